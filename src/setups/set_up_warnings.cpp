#include "setups/set_up_warnings.h"

#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

std::string valueIn(const SetUp& setUp, SetUpField field) {
  return std::string(fieldName(field)) + " (" + valueText(setUp[field]) + ")";
}

// The values of inline text written with the "%" suffix.
void percentWarnings(std::string_view argument, std::vector<std::string>& out) {
  if (!isInlineSetUp(argument)) return;
  std::string_view rest = argument.substr(argument.find(':') + 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view value = item.substr(equals + 1);
    if (value.find('%') == std::string_view::npos) continue;
    const std::optional<SetUpField> field = fieldNamed(item.substr(0, equals));
    if (!field) continue;
    std::string number(value);
    number.erase(number.find('%'));
    out.push_back(std::string(fieldName(*field)) + ": " + quotedText(value) + " is read as " +
                  visibleText(number) + ": % marks a whole number, not a percentage");
  }
}

}  // namespace

std::vector<std::string> setUpWarnings(const SetUp& setUp, std::string_view argument) {
  std::vector<std::string> out;
  if (setUp[SetUpField::min] > setUp[SetUpField::max]) {
    out.push_back(valueIn(setUp, SetUpField::min) + " is above " + valueIn(setUp, SetUpField::max) +
                  ": the damage is still rolled between them");
  }
  percentWarnings(argument, out);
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
