/*
 * Looks up a format's printer in a single table and runs it on the race's result; the formats
 * offered are drawn from the same table, so a row added there serves both.
 */
#include "race/race_output.h"

#include "race/csv_output.h"
#include "race/json_output.h"
#include "race/markdown_output.h"
#include "race/text_output.h"

namespace {

using Print = Printer<RaceResult>;

// Each row narrows the shared settings to what its printer takes: text its style, JSON the
// version.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const RaceResult& r, const PrintSettings& s) { return raceText(r, s.text); }},
    {OutputFormat::csv, [](const RaceResult& r, const PrintSettings&) { return raceCsv(r); }},
    {OutputFormat::json,
     [](const RaceResult& r, const PrintSettings& s) { return raceJson(r, s.version); }},
    {OutputFormat::markdown,
     [](const RaceResult& r, const PrintSettings&) { return raceMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> raceFormats() { return formatsOf<RaceResult>(printers); }

// A new format answers false until it is named here.
bool printsSpread(OutputFormat format) {
  return format == OutputFormat::csv || format == OutputFormat::json;
}

std::string raceOutput(const RaceResult& result, OutputFormat format,
                       const PrintSettings& settings) {
  return printWith<RaceResult>(printers, format, result, settings);
}
