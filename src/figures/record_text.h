// How figures are written into records that programs read back (CSV and
// JSON): the one number writer and the one text writer of every command's
// records.
//
// A number is written in the precision it was worked out in. A Single (an
// answer, a field, a damage of the hit model: smallest, largest, the
// percentiles, the game's hits) is the shortest text that reads back to the
// same Single ("0.1", "22.15"; as `show` writes a field, setups/set_up_text.h
// valueText), and reads back to it both as a Single and through a double. A
// double (an expected damage, a chance, the expected hits) is the shortest
// text that reads back to the same double. Whole numbers have no fraction.
#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "numerics/arithmetic.h"

// A number of a record with its precision. Built from a Single, a double or
// a whole number alike, so that a printer hands over each figure as the
// figures hold it.
struct RecordNumber {
  double value = 0;     // a Single widened exactly
  bool single = false;  // written as the Single it is

  RecordNumber(double v) : value(v) {}  // NOLINT: a figure converts as it is held
  RecordNumber(Single v) : value(static_cast<double>(v)), single(true) {}  // NOLINT
  template <std::integral Whole>
  RecordNumber(Whole v) : value(static_cast<double>(v)) {}  // NOLINT
};

// The number's text, as above; "1e+21" for a double that large.
std::string shortestNumber(RecordNumber v);

// A figure of a CSV record: shortestNumber, or an empty field for a figure
// that is not known.
std::string csvFigure(const std::optional<RecordNumber>& v);

// A CSV field (RFC 4180) of the program's own text (a key, a mode, a
// number): quoted where it holds a comma, a quote, CR or LF.
std::string csvField(std::string_view text);

// A CSV field of outside text (a label, a saved name): as csvField, and
// after a "'" where it starts with '=', '+', '-' or '@', which a spreadsheet
// would take for the start of a formula and run ("@SUM(A1)" is written
// "'@SUM(A1)"). Only CSV, which spreadsheets open, gets the quote.
std::string csvText(std::string_view outside);

// A JSON number as the document writes it (jsonDocument): the text of
// shortestNumber, whole numbers as integers.
nlohmann::ordered_json jsonNumber(RecordNumber v);

// A figure of a JSON record: jsonNumber, or null for a figure that is not
// known.
nlohmann::ordered_json jsonFigure(const std::optional<RecordNumber>& v);

// The document with a 2-space indent and a final line feed, every number
// with a fraction or an exponent as shortestNumber writes it. Strings that
// are not UTF-8 have their bad bytes replaced rather than refused.
std::string jsonDocument(const nlohmann::ordered_json& root);
