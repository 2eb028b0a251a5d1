/*
 * Lists what may surprise the owner of a valid set-up, without changing or refusing it. The field
 * comparisons need only the numbers, but a percent sign is gone once a value is a Single, so those
 * values come in separately as they were written. The messages keep a fixed order, with the
 * percent ones after the damage range and before the requirements.
 */
#include "setups/set_up_warnings.h"

#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

std::string valueIn(const SetUp& setUp, SetUpField field) {
  return std::string(fieldName(field)) + " (" + valueText(setUp[field]) + ")";
}

void percentWarnings(std::span<const WrittenValue> values, std::vector<std::string>& out) {
  for (const WrittenValue& value : values) {
    std::string number = value.text;
    // Each text must hold a '%', or erase would be given npos and throw. "10%" leaves "10".
    number.erase(number.find('%'));
    out.push_back(std::string(fieldName(value.field)) + ": " + quotedText(value.text) +
                  " is read as " + visibleText(number) +
                  ": % marks a whole number, not a percentage");
  }
}

}  // namespace

std::vector<std::string> setUpWarnings(const SetUp& setUp,
                                       std::span<const WrittenValue> percentValues) {
  std::vector<std::string> out;
  // Equal values give no warning, here or in the comparisons below.
  if (setUp[SetUpField::min] > setUp[SetUpField::max]) {
    out.push_back(valueIn(setUp, SetUpField::min) + " is above " + valueIn(setUp, SetUpField::max) +
                  ": the damage is still rolled between them");
  }
  percentWarnings(percentValues, out);
  if (setUp[SetUpField::reqStr] > setUp[SetUpField::str]) {
    out.push_back(valueIn(setUp, SetUpField::reqStr) + " is above " +
                  valueIn(setUp, SetUpField::str) +
                  ": the strength bonus is negative and lowers every hit");
  }
  if (setUp.mode == Mode::bow && setUp[SetUpField::reqAgi] > setUp[SetUpField::agi]) {
    out.push_back(valueIn(setUp, SetUpField::reqAgi) + " is above " +
                  valueIn(setUp, SetUpField::agi) +
                  ": the agility bonus is negative and lowers every hit");
  }
  return out;
}
