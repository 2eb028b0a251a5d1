// A list of enemies in one argument, as compare --vs takes it:
// "goblin,troll=ac=40,hp=800,ac=20", each with a weight if wanted
// ("goblin:30,troll:60,ac=20:10"). An inline enemy's own commas part the
// list too, so an item joins the inline enemy before it while it adds a
// field that enemy lacks; a name, a label, a field given already or a weight
// ends it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EnemyListItem {
  std::string argument;          // as resolveEnemy takes it: "goblin", "ac=40,hp=800"
  std::optional<double> weight;  // positive, where given
};

// The items in order; nullopt with `error` (one line naming the list:
// "--vs 'a,,b': an empty item between commas") when the list is empty, has
// an empty item or a weight that is not a positive number. Whether every
// item has a weight, and how many there are, is the caller's to judge.
std::optional<std::vector<EnemyListItem>> parseEnemyList(std::string_view list, std::string& error);
