// The figures of one split of the points: the set-up with them added,
// worked out exactly (figures/hit_figures.h), and what the search ranks it
// by.
#pragma once

#include <optional>
#include <string>

#include "allocate/allocate_request.h"
#include "allocate/split_search.h"

// How the splits of this request rank: by its goal, then by expected damage.
Ranking rankingOf(const AllocateRequest& request);

// The score of the split, or of a box's corner beyond the budget; `refused`
// says why where its figures cannot be worked out.
SplitScore splitScore(const AllocateRequest& request, const Split& split);

// The score of a split's set-up (withPoints) from its figures, as asked
// for by splitFigureRequest.
SplitScore scoreOf(const AllocateRequest& request, const HitFigures& figures, const SetUp& setUp);

// The goal among a split's figures.
std::optional<double> goalOf(const AllocateRequest& request, const HitFigures& figures,
                             const SetUp& setUp);
