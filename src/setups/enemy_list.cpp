/*
 * Splits a list of enemies at its commas and puts the fields of one inline enemy together again.
 * Each item loses its weight first, is then sorted into name, field or labelled field, and either
 * joins the enemy before it or starts a new one. Whether names exist and values make sense is not
 * checked here.
 */
#include "setups/enemy_list.h"

#include <algorithm>

#include "console/visible_text.h"
#include "estimator/report_options.h"

namespace {

// The field an inline item gives ("ac", "hp"), and whether a label comes
// before it ("troll=ac=40"); nothing for a name.
struct ItemField {
  // A view into the caller's list, valid only as long as that text is.
  std::string_view field;
  bool labelled = false;
};

std::optional<ItemField> fieldOf(std::string_view item) {
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view first = item.substr(0, equals);
  if (first == "ac" || first == "hp") return ItemField{first, false};
  const std::string_view rest = item.substr(equals + 1);
  // For "troll=ac=40" this takes "ac" from between the two signs; with no second '=' it takes all
  // that follows the label.
  return ItemField{rest.substr(0, rest.find('=')), true};
}

}  // namespace

std::optional<std::vector<EnemyListItem>> parseEnemyList(std::string_view list,
                                                         std::string& error) {
  const auto fail = [&](const std::string& problem) -> std::optional<std::vector<EnemyListItem>> {
    error = "--vs " + quotedText(list) + ": " + problem;
    return std::nullopt;
  };
  if (list.empty()) return fail("no enemies");
  std::vector<EnemyListItem> items;
  // The fields of the inline enemy that later items may still join.
  std::vector<std::string_view> open;
  std::string_view rest = list;
  for (bool more = true; more;) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    more = comma != std::string_view::npos;
    rest = more ? rest.substr(comma + 1) : std::string_view{};
    // A final comma leaves one more, empty round with nothing after it, which tells it from an
    // empty item in the middle.
    if (item.empty()) return fail(more ? "an empty item between commas" : "a comma at the end");
    std::optional<double> weight;
    if (const std::size_t colon = item.rfind(':'); colon != std::string_view::npos) {
      const std::string_view text = item.substr(colon + 1);
      weight = hitPointsNamed(text);
      if (!weight) return fail("the weight " + quotedText(text) + " is not a positive number");
      item = item.substr(0, colon);
      if (item.empty()) return fail("a weight with no enemy before its ':'");
    }
    const std::optional<ItemField> field = fieldOf(item);
    // In "troll=ac=40,hp=800,ac=20" hp joins troll, which has only ac so far; the second ac is
    // already among the open fields, so it starts another enemy.
    const bool joins = field && !field->labelled && !open.empty() &&
                       std::find(open.begin(), open.end(), field->field) == open.end();
    if (joins) {
      items.back().argument += "," + std::string(item);
      // Nothing is lost here: an earlier weight would have closed the enemy to joining.
      items.back().weight = weight;
      open.push_back(field->field);
    } else {
      items.push_back({std::string(item), weight});
      open.clear();
      // A name leaves the list empty, so a field after "goblin" starts an enemy of its own.
      if (field) open.push_back(field->field);
    }
    if (weight) open.clear();  // a weight ends its enemy
  }
  return items;
}
