/*
 * Pairs each output format with the function that prints a map in it. Both the list of formats and
 * the printing itself read the same table, so a format added there appears in both.
 */
#include "maps/map_output.h"

#include "charts/svg_map.h"
#include "maps/csv_output.h"
#include "maps/json_output.h"
#include "maps/map_chart.h"
#include "maps/markdown_output.h"
#include "maps/text_output.h"

namespace {

using Print = Printer<MapResult>;

// The lambdas give printers with different parameters one signature; only text and JSON take
// anything from the settings.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const MapResult& r, const PrintSettings& s) { return mapText(r, s.text); }},
    {OutputFormat::csv, [](const MapResult& r, const PrintSettings&) { return mapCsv(r); }},
    {OutputFormat::json,
     [](const MapResult& r, const PrintSettings& s) { return mapJson(r, s.version); }},
    {OutputFormat::svg,
     [](const MapResult& r, const PrintSettings&) { return mapSvg(mapChart(r)); }},
    {OutputFormat::markdown,
     [](const MapResult& r, const PrintSettings&) { return mapMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> mapFormats() { return formatsOf<MapResult>(printers); }

std::string mapOutput(const MapResult& result, OutputFormat format, const PrintSettings& settings) {
  return printWith<MapResult>(printers, format, result, settings);
}
