/*
 * Works out the second set-up's figure once as the target, then the first set-up's figure at each
 * grid value, and turns each pair into an order. The orders, with a function that finds the order
 * at a value between them, go to searchOrderChanges, and crossingsOf reads its changes as events.
 * A set-up whose figures cannot be worked out ends the run early with `failure` set, so a caller
 * must look at that before the rest.
 */
#include "break_even/break_even_evaluation.h"

#include "setups/set_up_text.h"
#include "sweep/sweep_evaluation.h"

BreakEvenResult runBreakEven(const BreakEvenRequest& request, std::atomic<std::size_t>* done,
                             unsigned threads) {
  BreakEvenResult result;
  result.request = request;
  const FigureRequest figures = breakEvenFigures(request);
  if (threads == 0) threads = breakEvenThreads(request);
  const PointResult target = pointFigures(request.second.setUp, request.figure, figures);
  if (!target.figures) {
    result.failure = request.second.name + ": " + target.why;
    return result;
  }
  result.target = target.figure;

  SweepRange range;
  range.field = request.field;
  range.from = request.from;
  range.to = request.to;
  range.values = request.values;
  // One set-up goes in, so the front of what evaluatePoints returns is its row of points, one per
  // grid value.
  const std::vector<SetUp> first{request.first.setUp};
  const std::vector<PointResult> points =
      evaluatePoints(
          first, range,
          [&](const SetUp& setUp) { return pointFigures(setUp, request.figure, figures); }, done,
          threads)
          .front();
  // points and request.values share their index, which lets the message name the value that
  // failed. A missing `figures` is a failure, while a missing `figure` is a valid answer and is
  // kept as nullopt.
  for (std::size_t v = 0; v < points.size(); ++v) {
    if (!points[v].figures) {
      result.failure = request.first.name + " at " + std::string(fieldName(request.field)) + "=" +
                       valueText(request.values[v]) + ": " + points[v].why;
      return result;
    }
    result.figures.push_back(points[v].figure);
  }

  const Better better = betterOf(request.figure);
  OrderLine line;
  for (const std::optional<double>& f : result.figures) {
    line.orders.push_back(orderOf(f, result.target, better));
  }
  // Captures locals by reference, so it may be called only while this function runs.
  line.orderAt = [&](Single value) -> std::optional<int> {
    const PointResult p =
        pointFigures(withValue(request.first.setUp, request.field, value), request.figure, figures);
    if (!p.figures) return std::nullopt;
    return orderOf(p.figure, result.target, better);
  };
  std::vector<OrderLine> lines;
  lines.push_back(std::move(line));
  result.changes =
      searchOrderChanges(range, std::move(lines), {{request.first.setUp}}, figures, threads)
          .front();
  result.events = crossingsOf(result.changes, 0, 1, request.values);
  return result;
}
