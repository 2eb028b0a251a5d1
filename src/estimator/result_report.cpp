#include "estimator/result_report.h"

namespace {

constexpr Single firstHit = 1;
constexpr Single lastHit = hitCount;
constexpr Single sampleStep = 200;

}  // namespace

void ResultReport::run(Screen& screen, EstimatorState& state) {
  // The quotient stays Extended; only the conversion rounds (ties to even).
  state.averageDamage =
      toInteger16(static_cast<Extended>(state.totalDamage) / static_cast<Extended>(lastHit),
                  ErrorSite::averageDamage);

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

  // The scan starts from the record's maximum, 0 after the reset; no hit is
  // below 0, so this is the largest hit.
  Single k = 0;
  countingLoop(k, firstHit, lastHit, 1, ErrorSite::cannotFail, [&] {
    const Single hit = state.hitTable[toInteger16(k, ErrorSite::cannotFail)];
    if (hit > state.maximumDamage) state.maximumDamage = hit;
  });
  state.minimumDamage = state.maximumDamage;
  printItem(screen, "Your maximum damage will be ", Separator::Join);
  printItem(screen, state.maximumDamage, Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);

  countingLoop(k, firstHit, lastHit, 1, ErrorSite::cannotFail, [&] {
    const Single hit = state.hitTable[toInteger16(k, ErrorSite::cannotFail)];
    if (hit < state.minimumDamage) state.minimumDamage = hit;
  });
  printItem(screen, "Your minimum damage will be", Separator::Join);
  printItem(screen, state.minimumDamage, Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
}
