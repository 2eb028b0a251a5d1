/*
 * Reads an enemy from its inline form and writes it back, and puts its armour class into a set-up.
 * Parsing takes off an optional label first, then goes through the fields one by one, noting which
 * were given so that repeats and a missing armour class are refused. Every failure sets the
 * caller's error and returns nothing, so a partly read enemy never gets out.
 */
#include "setups/enemy.h"

#include <charconv>

#include "console/visible_text.h"
#include "estimator/report_options.h"
#include "setups/set_up_text.h"

SetUp againstEnemy(SetUp setUp, const Enemy& enemy) {
  setUp[SetUpField::ac] = enemy.ac;
  return setUp;
}

bool isInlineEnemy(std::string_view argument) {
  return argument.find('=') != std::string_view::npos;
}

std::optional<NamedEnemy> parseInlineEnemy(std::string_view argument, std::string& error) {
  const auto fail = [&](const std::string& message) -> std::optional<NamedEnemy> {
    error = "enemy " + quotedText(argument) + ": " + message;
    return std::nullopt;
  };
  NamedEnemy result;
  std::string_view rest = argument;
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return fail("no fields (write ac=N or ac=N,hp=N)");
  const std::string_view first = rest.substr(0, equals);
  // The text before the first '=' is a label unless it is a field's name, so no enemy can be
  // labelled "ac" or "hp". From "troll=ac=40,hp=800" the label is cut and "ac=40,hp=800" goes on
  // to the loop.
  if (first != "ac" && first != "hp") {
    if (const auto problem = nameProblem(first)) {
      return fail("the label " + quotedText(first) + " " + *problem);
    }
    result.name = std::string(first);
    rest.remove_prefix(equals + 1);
  }
  std::optional<std::string_view> acGiven;
  std::optional<std::string_view> hpGiven;
  while (!rest.empty()) {
    std::string_view item;
    if (const char* problem = takeFieldItem(rest, item)) return fail(problem);
    const std::size_t itemEquals = item.find('=');
    // Without a '=' this is the whole item, which the message below then quotes.
    const std::string_view name = item.substr(0, itemEquals);
    if (itemEquals == std::string_view::npos) {
      return fail(quotedText(name) + " has no value (write FIELD=VALUE)");
    }
    const std::string_view value = item.substr(itemEquals + 1);
    // Points at the slot of the field named, so one check for repeats serves both fields; null
    // marks an unknown name.
    std::optional<std::string_view>* given = name == "ac"   ? &acGiven
                                             : name == "hp" ? &hpGiven
                                                            : nullptr;
    if (given == nullptr) return fail(visibleText(name) + ": unknown field (an enemy has ac, hp)");
    // Tested before the slot is overwritten, as the message quotes both values.
    if (*given) {
      return fail(visibleText(name) + ": given twice (" + quotedText(**given) + " and " +
                  quotedText(value) + ")");
    }
    *given = value;
    if (name == "ac") {
      std::string problem;
      const std::optional<Single> ac = answerValue(value, problem);
      if (!ac) return fail("ac: " + problem);
      result.enemy.ac = *ac;
    } else {
      result.enemy.hitPoints = hitPointsNamed(value);
      if (!result.enemy.hitPoints) {
        return fail("hp: " + quotedText(value) + " is not a positive number of hit points");
      }
    }
  }
  // Also reached when nothing follows the label, as in "troll=", where the loop never runs.
  if (!acGiven) return fail("no armour class (write ac=N)");
  return result;
}

std::string enemyText(const Enemy& enemy) {
  std::string text = "ac=" + valueText(enemy.ac);
  if (enemy.hitPoints) text += ",hp=" + hitPointsValueText(*enemy.hitPoints);
  return text;
}

std::string hitPointsValueText(double hitPoints) {
  char buffer[64];
  // Without a format to_chars writes the shortest text that reads back to the same double, at most
  // 24 characters, so the buffer always has room.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, hitPoints);
  std::string text(buffer, end.ptr);
  // Long digits without a point or an exponent would be a TOML integer
  // beyond its range ("12345678901234567000").
  if (text.size() > 15 && text.find_first_of(".e") == std::string::npos) {
    // The plain digits can be the shorter form and so be chosen above: 12345678901234567000 has 20
    // characters, 1.2345678901234567e+19 has 22. The exponent makes it a TOML float.
    end = std::to_chars(buffer, buffer + sizeof buffer, hitPoints, std::chars_format::scientific);
    text.assign(buffer, end.ptr);
  }
  return text;
}
