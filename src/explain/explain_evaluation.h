// The evaluation of an explain: the hit taken apart and the worth of a
// point in each field, worked out on the work pool.
#pragma once

#include <string>
#include <vector>

#include "explain/explain_request.h"
#include "explain/hit_steps.h"
#include "explain/point_worth.h"

struct ExplainResult {
  ExplainRequest request;
  HitSteps steps;
  std::vector<FieldWorth> worth;  // the most worth first
  std::string failure;            // why it could not be worked out after all
};

ExplainResult runExplain(const ExplainRequest& request);
