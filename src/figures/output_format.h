// What every command that prints figures shares about its output: the
// formats, what a printer is told about its reader, and the one way a
// command picks its printer.
//
// A command keeps one table of printers (COMMAND/COMMAND_output.cpp), one
// entry per format, each printer in a file of its own; the command line
// offers exactly the formats of that table and refuses any other before
// anything runs. A new format is one printer file and one entry in each
// table that prints it (and its name here).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_columns.h"

enum class OutputFormat : std::uint8_t { text, csv, json, svg, markdown };

// "text", "csv", "json", "svg", "markdown".
std::string_view formatName(OutputFormat format);
std::optional<OutputFormat> formatNamed(std::string_view name);

// "text, csv, json or svg": formats as a message or a help line lists them.
// (A table printed as Markdown for a forum or a wiki goes through
// figures/markdown_table.h, as every command's markdown printer does.)
std::string formatList(std::span<const OutputFormat> formats);

// What a printer is told: how text reaches its reader, and the program's
// version for the records (JSON).
struct PrintSettings {
  TextStyle text;
  std::string version;
};

// One entry of a command's table of printers: the bytes of `Result` in
// `format`.
template <class Result>
struct Printer {
  OutputFormat format;
  std::string (*print)(const Result& result, const PrintSettings& settings);
};

// The formats of a table of printers, in its order.
template <class Result>
std::vector<OutputFormat> formatsOf(std::span<const Printer<Result>> printers) {
  std::vector<OutputFormat> formats;
  for (const Printer<Result>& p : printers) formats.push_back(p.format);
  return formats;
}

// The result printed by the table's printer of `format`, which the
// command has checked the table has (the first printer's otherwise).
template <class Result>
std::string printWith(std::span<const Printer<Result>> printers, OutputFormat format,
                      const Result& result, const PrintSettings& settings) {
  const Printer<Result>* chosen = &printers.front();
  for (const Printer<Result>& p : printers) {
    if (p.format == format) chosen = &p;
  }
  return chosen->print(result, settings);
}
