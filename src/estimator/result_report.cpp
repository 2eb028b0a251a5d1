#include "estimator/result_report.h"

namespace {

constexpr Single firstHit = 1;
constexpr Single lastHit = hitCount;
constexpr Single sampleStep = 200;

}  // namespace

Integer16 averageOfTotal(Single totalDamage) {
  // The quotient stays Extended; only the conversion rounds (ties to even).
  return toInteger16(static_cast<Extended>(totalDamage) / static_cast<Extended>(lastHit),
                     ErrorSite::averageDamage);
}

RunFigures runFigures(const EstimatorState& state) {
  RunFigures figures;
  figures.averageDamage = averageOfTotal(state.totalDamage);

  // No hit is below 0, so from the record's maximum (0 after the reset) this
  // is the largest hit. Every slot 1..10000 is read once per scan: a whole
  // number index reads the same slots as a counting loop of Singles.
  figures.maximumDamage = state.maximumDamage;
  for (int k = 1; k <= hitCount; ++k) {
    const Single hit = state.hitTable[k];
    if (hit > figures.maximumDamage) figures.maximumDamage = hit;
  }
  figures.minimumDamage = figures.maximumDamage;
  for (int k = 1; k <= hitCount; ++k) {
    const Single hit = state.hitTable[k];
    if (hit < figures.minimumDamage) figures.minimumDamage = hit;
  }
  return figures;
}

void ResultReport::run(Screen& screen, EstimatorState& state) {
  // Worked out before anything is printed: an Overflow of the average leaves
  // the cleared screen as it is.
  const RunFigures figures = runFigures(state);
  state.averageDamage = figures.averageDamage;
  state.maximumDamage = figures.maximumDamage;
  state.minimumDamage = figures.minimumDamage;

  printItem(screen, "Your average damage will be: ", Separator::Join);
  printItem(screen, state.averageDamage, Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
  printItem(screen, "Printing 50 of your hits", Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);

  Single j = 0;
  countingLoop(j, firstHit, lastHit, sampleStep, ErrorSite::cannotFail, [&] {
    printItem(screen, state.hitTable[toInteger16(j, ErrorSite::cannotFail)], Separator::Zone);
  });
  // Ends the line of samples if it is still open.
  printItem(screen, "", Separator::LineEnd);

  printItem(screen, "Your maximum damage will be ", Separator::Join);
  printItem(screen, state.maximumDamage, Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);

  printItem(screen, "Your minimum damage will be", Separator::Join);
  printItem(screen, state.minimumDamage, Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
}
