#include "setups/resolve_set_ups.h"

#include "console/visible_text.h"
#include "setups/set_up_text.h"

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
