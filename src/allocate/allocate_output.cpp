/*
 * Binds each output format to the printer that renders an allocate result, through one table that
 * feeds both the list of formats offered and the dispatch, so an entry added there reaches both.
 */
#include "allocate/allocate_output.h"

#include "allocate/csv_output.h"
#include "allocate/json_output.h"
#include "allocate/markdown_output.h"
#include "allocate/text_output.h"

namespace {

using Print = Printer<AllocateResult>;

// The lambdas give printers with different parameters one shape: JSON takes the version, text its
// own settings.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const AllocateResult& r, const PrintSettings& s) { return allocateText(r, s.text); }},
    {OutputFormat::csv,
     [](const AllocateResult& r, const PrintSettings&) { return allocateCsv(r); }},
    {OutputFormat::json,
     [](const AllocateResult& r, const PrintSettings& s) { return allocateJson(r, s.version); }},
    {OutputFormat::markdown,
     [](const AllocateResult& r, const PrintSettings&) { return allocateMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> allocateFormats() { return formatsOf<AllocateResult>(printers); }

std::string allocateOutput(const AllocateResult& result, OutputFormat format,
                           const PrintSettings& settings) {
  return printWith<AllocateResult>(printers, format, result, settings);
}
