#include "figures/figure_text.h"

std::string percentText(double chance) {
  if (chance < 1 && chance >= 0.9995) return ">99.9%";
  if (chance > 0 && chance < 0.0005) return "<0.1%";
  return formatted("%.1f%%", 100 * chance);
}

std::string hitPointsText(double hitPoints) { return formatted("%.10g", hitPoints); }
