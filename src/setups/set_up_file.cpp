/*
 * Turns a set-up into TOML text and such text back into a set-up. Reading settles the mode first,
 * because it decides which keys are allowed, then walks the table and stops at the first fault.
 * The set-up is handed over only after the whole table has passed, so a caller gets either a
 * complete one or an error.
 */
#include "setups/set_up_file.h"

#include "console/visible_text.h"
#include "setups/toml_file.h"

std::string setUpFileText(const SetUp& setUp) {
  std::string text = "# damage-estimator set-up\n";
  text += "mode = \"";
  text.append(modeName(setUp.mode));
  text += "\"\n";
  for (const SetUpField field : fieldsOf(setUp.mode)) {
    text.append(fieldName(field));
    text += " = ";
    text += tomlNumberText(setUp[field]);
    text += '\n';
  }
  return text;
}

SetUpFileParse parseSetUpFile(std::string_view text, std::string_view path) {
  SetUpFileParse result;
  const std::optional<toml::table> parsed = parseTomlFile(text, path, result.error);
  if (!parsed) return result;
  const toml::table& table = *parsed;

  const toml::node* modeNode = table.get("mode");
  if (modeNode == nullptr) {
    result.error = visibleText(path) + ": no mode (mode = \"weapon\" or mode = \"bow\")";
    return result;
  }
  const auto* modeString = modeNode->as_string();
  // A mode that is no string, as in mode = 1, ends in the same error as an unknown name.
  const std::optional<Mode> mode =
      modeString != nullptr ? modeNamed(modeString->get()) : std::nullopt;
  if (!mode) {
    result.error = tomlPlace(path, modeNode->source()) + "mode must be \"weapon\" or \"bow\"";
    return result;
  }

  SetUp setUp;
  setUp.mode = *mode;
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    // The walk meets the mode key too, which is no field and would be refused below as unknown.
    if (name == "mode") continue;
    const std::optional<SetUpField> field = fieldNamed(name);
    if (!field) {
      result.error = tomlPlace(path, key.source()) + "unknown key " + quotedText(name);
      return result;
    }
    if (!modeHasField(*mode, *field)) {
      result.error = tomlPlace(path, key.source()) + "a " + std::string(modeName(*mode)) +
                     " set-up has no " + std::string(name) + " field";
      return result;
    }
    const std::optional<Single> value = tomlAnswer(node, name, path, result.error);
    if (!value) return result;
    setUp[*field] = *value;
    if (const auto* text = node.as_string();
        text != nullptr && text->get().find('%') != std::string::npos) {
      // The field already holds the number; only the spelling, such as "10%", is kept here for the
      // warnings.
      result.percentValues.push_back({*field, text->get()});
    }
  }
  result.setUp = setUp;
  return result;
}
