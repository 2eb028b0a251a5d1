/*
 * Works out one figure for each set-up at each cell in parallel, then picks the winner of each
 * cell in a single-threaded pass. Workers share the result but write to separate elements, so only
 * the failure message needs the lock. The winners are chosen after parallelFor, when the figures
 * of all series are in place.
 */
#include "maps/map_evaluation.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "figures/best_of.h"
#include "figures/work_pool.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_point.h"

MapResult runMap(const MapRequest& request, std::atomic<std::size_t>* done, unsigned threads) {
  MapResult result;
  result.x = request.x;
  result.y = request.y;
  result.figure = request.figure;
  result.enemy = request.enemy;
  result.scale = request.scale;
  const std::size_t cells = request.cells();
  for (const NamedSetUp& s : request.setUps) {
    // Sized in full before the workers start, so that none of them makes a vector grow while
    // others write to it.
    result.series.push_back({s.name, s.setUp, std::vector<std::optional<double>>(cells)});
  }
  const FigureRequest figures = mapFigureRequest(request);
  if (threads == 0) threads = mapThreads(request);
  std::mutex failureLock;
  std::size_t firstFailed = SIZE_MAX;
  parallelFor(
      result.series.size() * cells,
      [&](std::size_t item) {
        // One index covers set-ups and cells: with 6 cells in rows of 3, item 10 is set-up 1, cell
        // 4, which is row 1, column 1.
        const std::size_t s = item / cells;
        const std::size_t cell = item % cells;
        const std::size_t row = cell / request.x.values.size();
        const std::size_t column = cell % request.x.values.size();
        MapSeries& series = result.series[s];
        // The y value is set first and the x value on top, so the two fields must differ, as
        // mapRangesProblem checks; otherwise x would replace y.
        const SetUp setUp =
            withValue(withValue(series.setUp, request.y.field, request.y.values[row]),
                      request.x.field, request.x.values[column]);
        PointFigure point = pointFigure(setUp, request.figure, figures);
        series.figures[cell] = point.figure;
        if (point.worked) return;
        const std::lock_guard<std::mutex> hold(failureLock);
        // Keeps the failure with the lowest item number, whichever thread reports first, so the
        // message is the same for any number of threads.
        if (item > firstFailed) return;
        firstFailed = item;
        result.failure = series.name + " at " + std::string(fieldName(request.x.field)) + "=" +
                         valueText(request.x.values[column]) + ", " +
                         std::string(fieldName(request.y.field)) + "=" +
                         valueText(request.y.values[row]) + ": " + point.why;
      },
      done, threads);

  result.best.assign(cells, noSetUpAhead);
  // With a single set-up there is nothing to compare, and each cell keeps noSetUpAhead.
  if (result.series.size() < 2) return result;
  const Better better = betterOf(request.figure);
  std::vector<std::optional<double>> row(result.series.size());
  for (std::size_t cell = 0; cell < cells; ++cell) {
    for (std::size_t s = 0; s < result.series.size(); ++s) row[s] = result.series[s].figures[cell];
    const std::vector<bool> marked = bestOf(row, better);
    // Two set-ups sharing the best figure give a count of 2, and none marked gives 0; both leave
    // the cell at noSetUpAhead.
    if (std::count(marked.begin(), marked.end(), true) != 1) continue;
    result.best[cell] =
        static_cast<int>(std::find(marked.begin(), marked.end(), true) - marked.begin());
  }
  return result;
}
