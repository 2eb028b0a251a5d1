/*
 * Chooses the folder for saved set-ups and ties the general folder handling to the set-up file
 * format. Loading and saving each pass folder_ a callback around parseSetUpFile, so both judge a
 * file by the same rules, and listing goes through load for its entries. The folder choice stands
 * apart and reads the environment only through the lookup it is given.
 */
#include "setups/set_up_store.h"

#include "setups/set_up_file.h"

namespace {

// Building a std::string from a null pointer is undefined, so an unset variable becomes an empty
// text here.
std::string nonEmpty(const char* value) { return value != nullptr ? value : ""; }

}  // namespace

std::optional<std::string> setUpsDirectory(const std::optional<std::string>& option,
                                           const EnvironmentLookup& lookup, std::string& error) {
  if (option) {
    // An option that is given but empty is an error and does not fall back to the environment.
    if (option->empty()) {
      error = "--set-ups needs a folder";
      return std::nullopt;
    }
    return *option;
  }
  // Calling an empty std::function throws, so without a lookup each variable counts as unset.
  const auto variable = [&](const char* name) { return lookup ? nonEmpty(lookup(name)) : ""; };
  if (std::string own = variable("DAMAGE_ESTIMATOR_SET_UPS"); !own.empty()) return own;
  if (const std::string config = variable("XDG_CONFIG_HOME"); config.starts_with('/')) {
    return joinedPath(config, "damage-estimator");
  }
  if (const std::string home = variable("HOME"); !home.empty()) {
    return joinedPath(joinedPath(home, ".config"), "damage-estimator");
  }
  error =
      "no folder for the saved set-ups: HOME is not set (give --set-ups DIR or set "
      "DAMAGE_ESTIMATOR_SET_UPS)";
  return std::nullopt;
}

SetUpStore::SetUpStore(std::string directory, WriteFileFunction write)
    : folder_(std::move(directory), std::move(write), "set-up") {}

SetUpStore::Loaded SetUpStore::load(std::string_view name) const {
  Loaded loaded;
  loaded.setUp =
      folder_.load(name, loaded.missing, loaded.error,
                   [&](std::string_view text, const std::string& path, std::string& error) {
                     // The callback returns only the set-up; the percent values reach loaded
                     // through the captured reference.
                     SetUpFileParse parse = parseSetUpFile(text, path);
                     error = std::move(parse.error);
                     loaded.percentValues = std::move(parse.percentValues);
                     return parse.setUp;
                   });
  return loaded;
}

bool SetUpStore::list(std::vector<Entry>& entries, std::string& error,
                      std::vector<std::string>* skipped) const {
  return folder_.listed(
      entries, error, skipped, [&](const std::string& name) { return load(name); },
      [](const std::string& name, Loaded& loaded) {
        Entry entry;
        entry.name = name;
        // A set-up that failed to load still makes an entry, with its error and no mode.
        if (loaded.setUp) entry.mode = loaded.setUp->mode;
        entry.error = std::move(loaded.error);
        return entry;
      });
}

SetUpStore::SaveOutcome SetUpStore::save(std::string_view name, const SetUp& setUp, bool force,
                                         std::string& error) const {
  // Saving needs only a yes or no and the reason, so the parsed values are dropped.
  const auto parses = [](std::string_view text, const std::string& path, std::string& problem) {
    SetUpFileParse parse = parseSetUpFile(text, path);
    problem = std::move(parse.error);
    return parse.setUp.has_value();
  };
  return folder_.save(name, setUpFileText(setUp), force, parses, error);
}

std::string missingNameHint(const SetUpStore& store, std::string_view name) {
  return missingNameHint(store.names(), name);
}
