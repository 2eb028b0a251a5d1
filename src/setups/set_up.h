// A set-up: the mode and the answers of its form, as one value. Everything
// outside the dialogue (the command line, saved files, compare and sweep)
// speaks of a character and a weapon through this type; texts are parsed into
// it at the edges and never carried around as strings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "estimator/estimator_state.h"
#include "estimator/hit_model.h"
#include "numerics/arithmetic.h"

// The answers of the forms, under the names used on the command line, in
// files, CSV headers and JSON keys alike.
enum class SetUpField : std::uint8_t { str, agi, min, max, reqStr, reqAgi, ac, blow, pierce };

inline constexpr int setUpFieldCount = 9;

// "str", "agi", "min", "max", "req-str", "req-agi", "ac", "blow", "pierce".
std::string_view fieldName(SetUpField field);
std::optional<SetUpField> fieldNamed(std::string_view name);

// "weapon" and "bow".
std::string_view modeName(Mode mode);
std::optional<Mode> modeNamed(std::string_view name);

// The fields a mode's form asks for, in the order it asks them.
std::span<const SetUpField> fieldsOf(Mode mode);
bool modeHasField(Mode mode, SetUpField field);

struct SetUp {
  Mode mode = Mode::weapon;
  // Indexed by SetUpField; a field the mode does not have stays 0.
  std::array<Single, setUpFieldCount> values{};

  Single& operator[](SetUpField field) { return values[static_cast<int>(field)]; }
  Single operator[](SetUpField field) const { return values[static_cast<int>(field)]; }

  friend bool operator==(const SetUp&, const SetUp&) = default;
};

// The record the mode's form leaves after these answers: the answers and the
// strength (and agility) bonus, computed as the form computes them. The hit
// table and the run's values are reset.
void enterAnswers(const SetUp& setUp, EstimatorState& state);

// The answers held in a record that a form has filled in.
SetUp setUpOf(const EstimatorState& state, Mode mode);

// What one hit depends on, bonuses included.
HitInputs hitInputsOf(const SetUp& setUp);
