// explain's text: the steps of a hit with the set-up's own numbers, then
// the worth of a point in each field and the field to raise first.
#pragma once

#include <string>

#include "console/text_columns.h"
#include "explain/explain_evaluation.h"

std::string explainText(const ExplainResult& result, const TextStyle& style);
