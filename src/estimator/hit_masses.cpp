/*
 * Takes the chance below each edge in turn and subtracts the one before it.
 */
#include "estimator/hit_masses.h"

std::vector<Probability> massesBetween(const ExactHit& hit, std::span<const Extended> edges) {
  std::vector<Probability> masses;
  if (edges.size() < 2) return masses;
  Probability below = chanceBelow(hit, edges[0]);
  for (std::size_t i = 1; i < edges.size(); ++i) {
    const Probability next =
        i + 1 == edges.size() ? chanceAtMost(hit, edges[i]) : chanceBelow(hit, edges[i]);
    // A chance that does not rise gives 0, never a negative mass.
    masses.push_back(next > below ? next - below : 0);
    below = next;
  }
  return masses;
}
