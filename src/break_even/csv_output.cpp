/*
 * Writes the events of eventsInOrder as CSV records under one header, leaving cells empty where a
 * kind of event has nothing to say.
 */
#include "break_even/csv_output.h"

#include "break_even/break_even_text.h"
#include "figures/figure_enemy.h"
#include "figures/record_text.h"

std::string breakEvenCsv(const BreakEvenResult& result) {
  const BreakEvenRequest& r = result.request;
  const std::string names[] = {r.first.name, r.second.name};
  const std::string field(fieldName(r.field));
  const auto number = [](Single v) { return shortestNumber(v); };
  // The enemy, where one was given, before the field as in sweep's records.
  const std::string enemy = r.enemy.given() ? csvText(enemyField(r.enemy)) + "," : "";
  // `enemy` brings its own comma, so the same test adds or drops the column in header and records
  // together.
  std::string out = std::string("kind,ahead,behind,") + (enemy.empty() ? "" : "enemy,") +
                    "field,level-from,from,to\r\n";
  for (const BreakEvenEvent& e : eventsInOrder(result)) {
    if (e.crossing != nullptr) {
      const Crossing& c = *e.crossing;
      out += "crossing," + csvText(names[c.ahead]) + "," + csvText(names[c.behind]) + "," + enemy +
             field + "," + number(c.levelFrom) + "," + number(c.from) + ",\r\n";
    } else {
      // Empty cells keep the columns aligned with the header: without an enemy, a stretch from 40
      // to 55 is "level,,,str,,40,55", seven cells like a crossing's.
      out += "level,,," + enemy + field + ",," + number(e.level->from) + "," + number(e.level->to) +
             "\r\n";
    }
  }
  return out;
}
