/*
 * Words figures for printing, catching values that plain rounding would misstate.
 */
#include "figures/figure_text.h"

#include <algorithm>
#include <cmath>

std::string percentText(double chance) {
  if (chance < 1 && chance >= 0.9995) return ">99.9%";
  if (chance > 0 && chance < 0.0005) return "<0.1%";
  return formatted("%.1f%%", 100 * chance);
}

std::string boundText(double bound) {
  if (!(bound > 0)) return "exact";
  // The 1e-9 absorbs floating-point noise before rounding up: 0.0022 gives 22, hence 0.22.
  return formatted("%.2f pts", std::max(1.0, std::ceil(bound * 10000 - 1e-9)) / 100);
}

std::string hitPointsText(double hitPoints) { return formatted("%.10g", hitPoints); }
