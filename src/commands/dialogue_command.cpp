// The dialogue, and what --save-as adds to it: the answers of the last form
// answered in full, kept as a saved set-up when the session ends.
#include <memory>
#include <optional>

#include "commands/commands.h"
#include "console/visible_text.h"
#include "lifecycle/end_report.h"
#include "lifecycle/start_program.h"
#include "setups/set_up_text.h"

namespace {

struct SaveAs {
  std::string name;
  std::optional<SetUpStore> store;
  std::optional<SetUp> latest;
};

std::string checkSaveAs(const CommandLine& line, CommandContext& context, SaveAs& saveAs) {
  if (!line.saveAs) return {};
  const std::string& name = *line.saveAs;
  if (const auto problem = nameProblem(name)) {
    return "--save-as: the name " + quotedText(name) + " " + *problem;
  }
  context.setUpsOption = line.setUpsFolder;
  std::string error;
  std::optional<SetUpStore> store = context.store(error);
  if (!store) return "--save-as: " + error;
  // Refused before the session rather than after it: the answers would
  // otherwise be typed for nothing.
  if (const auto problem = store->folderProblem()) return "--save-as: " + *problem;
  if (const SetUpStore::Loaded taken = store->load(name); !taken.missing) {
    // A file that cannot be read or parsed is named, as `save` names it:
    // one that cannot be read may not even be there.
    if (!taken.setUp) {
      return "--save-as: " + taken.error + " (not overwritten: fix or remove the file first)";
    }
    return "--save-as: a set-up named " + quotedText(name) + " already exists in " +
           visibleText(store->directory()) + " (remove it or choose another name)";
  }
  saveAs.name = name;
  saveAs.store = std::move(store);
  return {};
}

// One line on standard error, after the terminal is given back.
int finishSaveAs(int status, const CommandContext& context, const SaveAs& saveAs) {
  if (!saveAs.store) return status;
  if (!saveAs.latest) {
    (void)context.failure("nothing saved as " + saveAs.name + ": no form was answered in full");
    return status;
  }
  std::string error;
  // Create-only: a set-up saved under the name during the session is kept.
  switch (saveAs.store->save(saveAs.name, *saveAs.latest, false, error)) {
    case SetUpStore::SaveOutcome::saved:
      context.savedAs(saveAs.name);
      return status;
    case SetUpStore::SaveOutcome::exists:
      error = "a set-up named " + quotedText(saveAs.name) + " was saved meanwhile in " +
              visibleText(saveAs.store->directory());
      break;
    case SetUpStore::SaveOutcome::failed:
      break;
  }
  (void)context.failure("not saved as " + saveAs.name + ": " + error);
  return status == 0 ? exitRecordNotSaved : status;
}

}  // namespace

int runDialogue(int argc, char** argv) {
  CommandContext context = dialogueCommandContext();
  SaveAs saveAs;
  DialogueHooks hooks;
  hooks.check = [&](const CommandLine& line) { return checkSaveAs(line, context, saveAs); };
  hooks.formAnswered = [&](const EstimatorState& state, Mode mode) {
    if (saveAs.store) saveAs.latest = setUpOf(state, mode);
  };
  hooks.finish = [&](int status) { return finishSaveAs(status, context, saveAs); };
  return startProgram(argc, argv, hooks);
}
