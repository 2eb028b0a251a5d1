/*
 * Flattens a point's nested optional figures into a list of keys and values whose length and order
 * depend on `kill` alone, so callers can line up records of known and unknown points.
 */
#include "sweep/point_record.h"

std::vector<RecordField> pointRecord(const PointResult& point, bool kill) {
  const std::optional<HitFigures>& f = point.figures;
  // Takes a pointer to member so that each figure keeps its own type inside RecordNumber; without
  // figures, all eight values are nullopt.
  const auto known = [&](auto member) -> std::optional<RecordNumber> {
    if (!f) return std::nullopt;
    return (*f).*member;
  };
  std::vector<RecordField> fields = {
      {"expected", known(&HitFigures::expected)},
      {"sd", known(&HitFigures::sd)},
      {"smallest", known(&HitFigures::smallest)},
      {"largest", known(&HitFigures::largest)},
      {"p5", known(&HitFigures::p5)},
      {"p50", known(&HitFigures::p50)},
      {"p95", known(&HitFigures::p95)},
      {"zero-chance", known(&HitFigures::zeroChance)},
  };
  if (!kill) return fields;
  // Points into `point`, and is null when either the figures or their kill part is missing.
  const KillFigures* k = f && f->kill ? &*f->kill : nullptr;
  const auto hits = [&](std::optional<double> KillFigures::*member) -> std::optional<RecordNumber> {
    if (k == nullptr || !(k->*member)) return std::nullopt;
    return *(k->*member);
  };
  fields.push_back({"hits-to-kill", k != nullptr && k->hitsToKill
                                        ? std::optional<RecordNumber>(*k->hitsToKill)
                                        : std::nullopt});
  fields.push_back({"hits-50", hits(&KillFigures::hits50)});
  fields.push_back({"hits-90", hits(&KillFigures::hits90)});
  fields.push_back({"hits-99", hits(&KillFigures::hits99)});
  // The bound is not optional itself, so it is given whenever the kill figures exist, even if the
  // hit counts are not known.
  fields.push_back(
      {"kill-bound", k != nullptr ? std::optional<RecordNumber>(k->bound) : std::nullopt});
  return fields;
}
