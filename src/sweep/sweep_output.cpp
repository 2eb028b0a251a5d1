/*
 * Picks the printer for a sweep's result from one table, which serves both the list of formats and
 * the printing, so a format added there reaches both.
 */
#include "sweep/sweep_output.h"

#include "charts/svg_chart.h"
#include "sweep/csv_output.h"
#include "sweep/json_output.h"
#include "sweep/markdown_output.h"
#include "sweep/sweep_chart.h"
#include "sweep/text_output.h"

namespace {

using Print = Printer<SweepResult>;

// The small lambdas give printers with different parameters one signature: text takes its own
// settings, json the version, and the rest ignore the settings. Text stays in the first row, as
// sweepFormats promises it first.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const SweepResult& r, const PrintSettings& s) { return sweepText(r, s.text); }},
    {OutputFormat::csv, [](const SweepResult& r, const PrintSettings&) { return sweepCsv(r); }},
    {OutputFormat::json,
     [](const SweepResult& r, const PrintSettings& s) { return sweepJson(r, s.version); }},
    {OutputFormat::svg,
     [](const SweepResult& r, const PrintSettings&) { return lineChartSvg(sweepChart(r)); }},
    {OutputFormat::markdown,
     [](const SweepResult& r, const PrintSettings&) { return sweepMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> sweepFormats() { return formatsOf<SweepResult>(printers); }

std::string sweepOutput(const SweepResult& result, OutputFormat format,
                        const PrintSettings& settings) {
  return printWith<SweepResult>(printers, format, result, settings);
}
