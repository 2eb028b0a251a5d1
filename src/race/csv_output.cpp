/*
 * Turns a finished race into one header and records that must match it field by field. Two flags,
 * whether an enemy was given and whether the spread was worked out, are settled once and steer the
 * header, the set-up records and the tie alike. Columns line up by position only, so a column
 * added to the header needs its field at the same place in both kinds of record.
 */
#include "race/csv_output.h"

#include "figures/figure_enemy.h"
#include "figures/record_text.h"
#include "figures/set_up_record.h"

namespace {

// `fields` written already as CSV fields.
void addRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += fields[i];
  }
  out += "\r\n";
}

// A missing figure becomes an empty field, which keeps "never" apart from a real 0.
std::string number(const std::optional<double>& v) { return v ? shortestNumber(*v) : ""; }

}  // namespace

std::string raceCsv(const RaceResult& result) {
  const RaceFigures& f = result.figures;
  // The first racer decides for the whole table; a race without racers gets no spread columns.
  const bool spread = !result.racers.empty() && result.racers.front().spread.has_value();
  const bool enemy = result.enemy.given();
  std::vector<std::string> header{"kind", "name", "mode"};
  if (enemy) header.emplace_back("enemy");
  for (std::string& c : fieldColumns()) header.push_back(std::move(c));
  for (const char* c :
       {"chance", "chance-low", "chance-high", "hits-to-kill", "enemy-hp", "rounds", "accuracy"}) {
    header.emplace_back(c);
  }
  if (spread) {
    header.emplace_back("expected");
    for (std::string& c : spreadColumns()) header.push_back(std::move(c));
  }
  std::string out;
  addRecord(out, header);
  const std::optional<double> rounds =
      f.rounds ? std::optional<double>(f.rounds->value) : std::nullopt;
  // Appends the seven columns from chance to accuracy, in the header's order. Hit points, rounds
  // and accuracy belong to the whole race and so repeat on each record.
  auto figures = [&](std::vector<std::string>& fields, const BoundedFigure& chance,
                     const std::optional<double>& hits) {
    for (double v : {chance.value, chance.low, chance.high}) fields.push_back(shortestNumber(v));
    fields.push_back(number(hits));
    fields.push_back(shortestNumber(result.hitPoints()));
    fields.push_back(number(rounds));
    fields.push_back(shortestNumber(f.accuracy));
  };
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    const Racer& r = result.racers[i];
    std::vector<std::string> fields{"set-up", csvText(r.name), std::string(modeName(r.setUp.mode))};
    if (enemy) fields.push_back(csvText(enemyField(result.enemy)));
    for (std::string& c : fieldCells(r.setUp)) fields.push_back(std::move(c));
    figures(fields, f.wins[i], r.hitsToKill);
    if (spread) {
      fields.push_back(number(r.expected));
      // A racer without a spread still fills these columns, from a default one, so its record
      // keeps the header's width.
      for (std::string& c : spreadCells(r.spread.value_or(GameSpread{})))
        fields.push_back(std::move(c));
    }
    addRecord(out, fields);
  }
  std::vector<std::string> tie{"tie", "", ""};
  if (enemy) tie.push_back(csvText(enemyField(result.enemy)));
  // Adds an empty string per field column: with an enemy and nine such columns, 4 fields become
  // 13, and the chance lands under its heading.
  tie.resize(tie.size() + fieldColumns().size());
  figures(tie, f.tie, std::nullopt);
  // Pads the expected and spread columns, which a tie has no figures for.
  if (spread) tie.resize(header.size());
  addRecord(out, tie);
  return out;
}
