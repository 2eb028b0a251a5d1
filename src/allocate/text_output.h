// allocate's text: the best split and its runners-up, the trade-off, the
// levelling table and how the splits were found, laid out by the text kit.
#pragma once

#include <string>

#include "allocate/allocate_evaluation.h"
#include "console/text_columns.h"

std::string allocateText(const AllocateResult& result, const TextStyle& style);
