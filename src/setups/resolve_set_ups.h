// The set-ups named on a command line, each either inline or the name of a
// saved one (perhaps with fields changed: "sword,str=70"), with the name it
// is shown under.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "setups/set_up.h"
#include "setups/set_up_store.h"

struct NamedSetUp {
  // The label of an inline set-up or a what-if, else the saved name (the
  // what-if as written: "sword,str=70"), else MODE-N with N the argument's
  // position counted from 1 ("weapon-1", "bow-2").
  std::string name;
  SetUp setUp;
  // Its values written with a '%' suffix, inline, in a what-if or in its
  // file, for the warnings (setups/set_up_warnings.h).
  std::vector<WrittenValue> percentValues = {};
};

// Resolves each argument in order; a name is looked up in `store`. On the
// first failure gives nothing and sets `error` to one line without the
// program's name or a line end, e.g.
//   set-up 'sword=weapon:min=x': min: 'x' is not a number
//   set-up 'axe': no saved set-up of that name in /home/ann/.config/damage-estimator
//   set-up 'sword,agi=3': agi: a weapon has no such field (only str, ...)
//   set-ups 1 and 2 are both named 'sword' (give an inline one a label ...)
// Two set-ups are never shown under one name. Every failure here is the
// user's input to correct (status 2).
std::optional<std::vector<NamedSetUp>> resolveSetUps(std::span<const std::string> arguments,
                                                     const SetUpStore& store, std::string& error);
