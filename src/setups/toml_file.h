// What the program's TOML files (a saved set-up, a saved enemy) share: how a
// number is written, how a value is read by the forms' number rule, where a
// fault is, and the parse itself. For the files of this folder alone: it
// brings in toml++, which only they are built with.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>

#include "numerics/arithmetic.h"

// The text of `value` as a TOML number: an integer where it is whole and
// small enough to read back exactly, else the shortest decimal that reads
// back (with a point or an exponent, as TOML's floats need).
std::string tomlNumberText(Single value);

// "PATH:LINE:COLUMN: " for a place in the file (PATH shown visibly).
std::string tomlPlace(std::string_view path, const toml::source_region& region);

// The text of a TOML number or string as the number rule reads it (the
// shortest text of a double reads back to that very double); nullopt for
// anything else.
std::optional<std::string> tomlNumberSource(const toml::node& node);

// The value of key `name` by the forms' number rule; else nullopt with
// `error` naming the place ("PATH:3:7: min: 'x' is not a number").
std::optional<Single> tomlAnswer(const toml::node& node, std::string_view name,
                                 std::string_view path, std::string& error);

// The table of `text`; nullopt with `error` ("PATH:LINE:COLUMN: what is
// wrong") when it is not TOML.
std::optional<toml::table> parseTomlFile(std::string_view text, std::string_view path,
                                         std::string& error);
