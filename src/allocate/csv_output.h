// allocate's CSV: one row per split shown (the best, the runners-up, the
// trade-off, the levelling), its part in the first column.
#pragma once

#include <string>

#include "allocate/allocate_evaluation.h"

std::string allocateCsv(const AllocateResult& result);
