// A set-up and its game spread as the records of every command hold them
// (CSV columns, JSON objects): written once, so that compare's, race's and
// whatever else's records name and write them alike.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "figures/game_spread.h"
#include "setups/set_up.h"

// The nine field names, in their order: the CSV columns of a set-up.
std::vector<std::string> fieldColumns();
// Each field's value (a Single widened exactly), empty where the mode lacks
// the field.
std::vector<std::string> fieldCells(const SetUp& setUp);
// {"str": 60, ...}: every field of the mode.
nlohmann::ordered_json fieldsJson(const SetUp& setUp);

// game-spread-runs, -overflows, -lowest, -p5, -p95, -highest.
std::vector<std::string> spreadColumns();
// Their values; an average that overflowed is an empty field.
std::vector<std::string> spreadCells(const GameSpread& spread);
// {"runs", "overflows", "lowest", "p5", "p95", "highest"}; an average that
// overflowed is null.
nlohmann::ordered_json spreadJson(const GameSpread& spread);
