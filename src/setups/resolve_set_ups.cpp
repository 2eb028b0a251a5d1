#include "setups/resolve_set_ups.h"

#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

// Whether the FIELD=VALUE pairs of a what-if set `field`.
bool setsField(std::string_view pairs, SetUpField field) {
  while (!pairs.empty()) {
    const std::size_t comma = pairs.find(',');
    const std::string_view item = pairs.substr(0, comma);
    pairs = comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1);
    if (fieldNamed(item.substr(0, item.find('='))) == field) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<NamedSetUp>> resolveSetUps(std::span<const std::string> arguments,
                                                     const SetUpStore& store, std::string& error) {
  std::vector<NamedSetUp> setUps;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    NamedSetUp named;
    if (isInlineSetUp(argument)) {
      std::optional<InlineSetUp> parsed = parseInlineSetUp(argument, error);
      if (!parsed) return std::nullopt;
      named.setUp = parsed->setUp;
      named.percentValues = percentValues(argument.substr(argument.find(':') + 1));
      named.name = !parsed->label.empty()
                       ? parsed->label
                       : std::string(modeName(parsed->setUp.mode)) + "-" + std::to_string(i + 1);
    } else {
      const std::string prefix = "set-up " + quotedText(argument) + ": ";
      std::optional<WhatIf> whatIf = parseWhatIf(argument, error);
      if (!whatIf) return std::nullopt;
      SetUpStore::Loaded loaded = store.load(whatIf->name);
      if (loaded.missing) {
        error = prefix + "no saved set-up " +
                (whatIf->name == argument ? "of that name" : "named " + quotedText(whatIf->name)) +
                " in " + visibleText(store.directory());
        if (modeNamed(whatIf->name)) {
          error += " (a set-up of the mode itself is written " + whatIf->name + ":)";
        } else {
          error += missingNameHint(store, whatIf->name);
        }
        return std::nullopt;
      }
      if (!loaded.setUp) {
        error = prefix + loaded.error;
        return std::nullopt;
      }
      named.setUp = *loaded.setUp;
      std::string problem;
      if (!setFields(whatIf->pairs, named.setUp, problem)) {
        error = prefix + problem;
        return std::nullopt;
      }
      // The file's values that the what-if leaves as they are, then its own.
      const std::vector<WrittenValue> changed = percentValues(whatIf->pairs);
      for (const WrittenValue& value : loaded.percentValues) {
        if (!setsField(whatIf->pairs, value.field)) named.percentValues.push_back(value);
      }
      named.percentValues.insert(named.percentValues.end(), changed.begin(), changed.end());
      // A what-if without a label is shown as written: "sword,str=70" beside "sword".
      named.name = !whatIf->label.empty()  ? whatIf->label
                   : whatIf->pairs.empty() ? whatIf->name
                                           : argument;
    }
    // Two set-ups under one name would be one to every reader that keys
    // them by name (a CSV or JSON script, a chart's legend): refused, so
    // that the command line names each as the user means it.
    for (std::size_t j = 0; j < setUps.size(); ++j) {
      if (setUps[j].name != named.name) continue;
      const std::string which = std::to_string(j + 1) + " and " + std::to_string(i + 1);
      if (arguments[j] == argument && !isInlineSetUp(argument)) {
        error = "set-up " + quotedText(argument) + " is given twice (set-ups " + which + ")";
      } else {
        error = "set-ups " + which + " are both named " + quotedText(named.name) +
                " (give an inline one a label of its own: LABEL=MODE:...)";
      }
      return std::nullopt;
    }
    setUps.push_back(std::move(named));
  }
  return setUps;
}
