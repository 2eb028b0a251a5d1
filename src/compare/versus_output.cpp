/*
 * Maps each output format to the function that prints it, and answers from that one table both
 * which formats exist and how a result is printed. The printers read the result's table, not its
 * failure text.
 */
#include "compare/versus_output.h"

#include "compare/versus_csv_output.h"
#include "compare/versus_json_output.h"
#include "compare/versus_markdown_output.h"
#include "compare/versus_text_output.h"

namespace {

using Print = Printer<VersusResult>;

// Each entry adapts a printer to one common signature and passes on just the setting that printer
// needs.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const VersusResult& r, const PrintSettings& s) { return versusText(r.table, s.text); }},
    {OutputFormat::csv,
     [](const VersusResult& r, const PrintSettings&) { return versusCsv(r.table); }},
    {OutputFormat::json,
     [](const VersusResult& r, const PrintSettings& s) { return versusJson(r.table, s.version); }},
    {OutputFormat::markdown,
     [](const VersusResult& r, const PrintSettings&) { return versusMarkdown(r.table); }},
};

}  // namespace

std::vector<OutputFormat> versusFormats() { return formatsOf<VersusResult>(printers); }

// A format added to the table counts as printing every figure unless it is excluded here.
bool printsEveryFigure(OutputFormat format) {
  return format != OutputFormat::text && format != OutputFormat::markdown;
}

std::string versusOutput(const VersusResult& result, OutputFormat format,
                         const PrintSettings& settings) {
  return printWith<VersusResult>(printers, format, result, settings);
}
