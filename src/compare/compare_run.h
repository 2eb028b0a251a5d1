// One compare from resolved set-ups to the bytes of its output: refused up
// front when a set-up's figures would take too long, else every set-up's
// run and exact figures worked out in parallel and printed in one format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_table.h"
#include "compare/text_output.h"
#include "figures/figures_of_all.h"

enum class CompareFormat { text, csv, json, svg };

// "text", "csv", "json", "svg".
std::optional<CompareFormat> compareFormatNamed(std::string_view name);

inline constexpr std::size_t maxCompared = 8;

struct CompareRequest {
  std::vector<std::string> names;  // shown names, one per set-up
  std::vector<SetUp> setUps;
  std::optional<double> enemyHp;
};

// Why the compare cannot run, naming the first set-up at fault, e.g.
// "set-up 'huge': its exact figures would take more than about a second to
// work out"; nullopt when it can.
std::optional<std::string> compareRefusal(const CompareRequest& request);

// The figures of every set-up (the game's run on a clock of its own from
// `clockMaker`) in one table; `done` as for figuresOfAll.
CompareTable runCompare(const CompareRequest& request, const ClockMaker& clockMaker,
                        std::atomic<std::size_t>* done = nullptr);

// The table as text, CSV or JSON. SVG is drawn elsewhere (charts).
std::string compareOutput(const CompareTable& table, CompareFormat format, const TextLayout& layout,
                          std::string_view version);
