// allocate's JSON: the request, the best split and its runners-up, the
// trade-off, the levelling and the buying order.
#pragma once

#include <string>

#include "allocate/allocate_evaluation.h"

std::string allocateJson(const AllocateResult& result, const std::string& version);
