/*
 * Keeps one table of formats and their printing functions; the list of formats and the printing
 * both read it, so a format that is listed can also be printed.
 */
#include "break_even/break_even_output.h"

#include "break_even/csv_output.h"
#include "break_even/json_output.h"
#include "break_even/markdown_output.h"
#include "break_even/text_output.h"

namespace {

using Print = Printer<BreakEvenResult>;

// Each row fits its printer to the shared signature: text takes the style, JSON the version, the
// other two no settings. The order of the rows matters, as text is to come first.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const BreakEvenResult& r, const PrintSettings& s) { return breakEvenText(r, s.text); }},
    {OutputFormat::csv,
     [](const BreakEvenResult& r, const PrintSettings&) { return breakEvenCsv(r); }},
    {OutputFormat::json,
     [](const BreakEvenResult& r, const PrintSettings& s) { return breakEvenJson(r, s.version); }},
    {OutputFormat::markdown,
     [](const BreakEvenResult& r, const PrintSettings&) { return breakEvenMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> breakEvenFormats() { return formatsOf<BreakEvenResult>(printers); }

std::string breakEvenOutput(const BreakEvenResult& result, OutputFormat format,
                            const PrintSettings& settings) {
  return printWith<BreakEvenResult>(printers, format, result, settings);
}
