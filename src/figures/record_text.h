// How figures are written into records that programs read back (CSV and
// JSON): every number as the shortest text that reads back to the same
// double, a Single widened exactly first (0.1 as a Single is
// "0.10000000149011612").
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The shortest text that reads back to the same double.
std::string shortestNumber(double v);

// A CSV field (RFC 4180), quoted where it holds a comma, a quote, CR or LF.
std::string csvField(std::string_view text);

// A JSON number: whole numbers as integers, the way the fields were most
// likely typed; the value read back is the same double either way.
nlohmann::ordered_json jsonNumber(double v);

// The document with a 2-space indent and a final line feed, every number
// with a fraction or an exponent as shortestNumber writes it. Strings that
// are not UTF-8 have their bad bytes replaced rather than refused.
std::string jsonDocument(const nlohmann::ordered_json& root);
