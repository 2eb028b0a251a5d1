/*
 * Maps each output format to the function that prints it, for a result that runCompare has filled
 * in. The list of formats and the choice of printer both read the one table, so a new format needs
 * one entry there.
 */
#include "compare/compare_output.h"

#include "charts/svg_chart.h"
#include "compare/csv_output.h"
#include "compare/json_output.h"
#include "compare/markdown_output.h"
#include "compare/text_output.h"

namespace {

using Print = Printer<CompareResult>;

// The lambdas capture nothing and bring printers with different parameters to one signature.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const CompareResult& r, const PrintSettings& s) { return compareText(r.table, s.text); }},
    {OutputFormat::csv,
     [](const CompareResult& r, const PrintSettings&) { return compareCsv(r.table); }},
    {OutputFormat::json, [](const CompareResult& r,
                            const PrintSettings& s) { return compareJson(r.table, s.version); }},
    {OutputFormat::svg,
     [](const CompareResult& r, const PrintSettings&) { return distributionSvg(r.picture); }},
    {OutputFormat::markdown,
     [](const CompareResult& r, const PrintSettings&) { return compareMarkdown(r.table); }},
};

}  // namespace

std::vector<OutputFormat> compareFormats() { return formatsOf<CompareResult>(printers); }

// Must agree with the table above: the svg entry alone reads r.picture, and runCompare fills
// either the picture or the table.
bool printsDistributions(OutputFormat format) { return format == OutputFormat::svg; }

std::string compareOutput(const CompareResult& result, OutputFormat format,
                          const PrintSettings& settings) {
  return printWith<CompareResult>(printers, format, result, settings);
}
