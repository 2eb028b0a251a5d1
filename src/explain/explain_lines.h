// What explain says, as its text and its Markdown both show it: each step
// of the hit with the set-up's own numbers, the worth of a point in each
// field as cells, and the field to raise first.
#pragma once

#include <string>
#include <vector>

#include "explain/explain_evaluation.h"

// "How a hit of sword is worked out (weapon:str=60,...)" with the name as
// given (a printer shows it as its reader needs).
std::string explainTitle(const ExplainResult& result, const std::string& shownName);

// One step: its formula and value, and the lines that go on with it (the
// range a roll takes, where the chance of 0 comes from).
struct ExplainStep {
  std::string text;
  std::vector<std::string> more;
};

std::vector<ExplainStep> explainSteps(const ExplainResult& result);

// "The worth of a point: expected damage with one more and one less".
std::string worthTitle(const ExplainResult& result);

// The worth table: the column titles, then a row of cells per field, the
// most worth first.
struct WorthCells {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

WorthCells worthCells(const ExplainResult& result);

// "Raise max first: a point more adds 0.5275 to the expected damage.", or
// "No field gains from a point more."
std::string raiseFirstLine(const ExplainResult& result);
