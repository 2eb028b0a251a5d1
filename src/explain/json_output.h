// explain's JSON: the values of each step, the figures and the worth of a
// point in each field, every number as it was worked out.
#pragma once

#include <string>

#include "explain/explain_evaluation.h"

std::string explainJson(const ExplainResult& result, const std::string& version);
