/*
 * Carries out a compare in one of two ways: a picture of the distributions alone, or a table of
 * the figures of all set-ups.
 */
#include "compare/compare_evaluation.h"

#include "compare/compare_picture.h"

CompareResult runCompare(const CompareRequest& request, const ClockMaker& clockMaker,
                         std::atomic<std::size_t>* done, unsigned threads) {
  CompareResult result;
  if (request.distributions) {
    // On failure comparePicture puts its reason straight into result.failure, and the picture
    // stays empty.
    if (auto picture = comparePicture(request.setUps, result.failure, done, threads)) {
      result.picture = std::move(*picture);
      // A picture shared on its own still says whom the damage is against.
      result.picture.title += enemyTitle(request.enemy);
    }
    return result;
  }
  std::vector<std::string> names;
  std::vector<SetUp> setUps;
  for (const NamedSetUp& s : request.setUps) {
    names.push_back(s.name);
    setUps.push_back(s.setUp);
  }
  const auto figures = figuresOfAll(setUps, figureRequestOf(request), clockMaker, done, threads);
  // Must run before names and setUps are moved into the table. The first set-up without exact
  // figures is reported, unless its own values rule them out: that one keeps its place in the
  // table.
  for (std::size_t i = 0; i < figures.size() && result.failure.empty(); ++i) {
    if (!figures[i].exact && !refusedForItsValues(setUps[i])) {
      result.failure = names[i] + ": " + figures[i].why;
    }
  }
  result.table =
      compareTable(std::move(names), std::move(setUps), figures, request.enemy, request.baseline);
  return result;
}
