// The enemies of one --vs argument: names, inline enemies whose own commas
// part the list, and weights.
#include "setups/enemy_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "argument[:weight] | ..." or the error.
std::string items(std::string_view list) {
  std::string error;
  const auto parsed = parseEnemyList(list, error);
  if (!parsed) return error;
  std::string text;
  for (const EnemyListItem& item : *parsed) {
    if (!text.empty()) text += " | ";
    text += item.argument;
    if (item.weight) text += ":" + std::to_string(static_cast<int>(*item.weight));
  }
  return text;
}

TEST(EnemyList, InlineEnemiesKeepTheirCommasWhileTheyAddAFieldTheyLack) {
  const std::pair<const char*, const char*> cases[] = {
      {"goblin", "goblin"},
      {"goblin,troll", "goblin | troll"},
      {"ac=40,hp=800", "ac=40,hp=800"},
      {"ac=40,hp=800,ac=20", "ac=40,hp=800 | ac=20"},  // a field given already
      {"ac=40,ac=20,hp=5", "ac=40 | ac=20,hp=5"},
      {"goblin,hp=5,ac=1", "goblin | hp=5,ac=1"},  // a name ends an inline enemy
      {"ac=1,goblin,ac=2", "ac=1 | goblin | ac=2"},
      {"t=ac=40,hp=800,k=ac=25", "t=ac=40,hp=800 | k=ac=25"},  // a label starts one
      {"goblin:30,troll:60,ac=25,hp=400:10", "goblin:30 | troll:60 | ac=25,hp=400:10"},
      {"ac=1:2,hp=3", "ac=1:2 | hp=3"},  // a weight ends its enemy
      {"goblin:0.5", "goblin:0"},
  };
  for (const auto& [list, expected] : cases) EXPECT_EQ(items(list), expected) << list;
}

TEST(EnemyList, FaultsNameTheList) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "--vs '': no enemies"},
      {"goblin,,troll", "--vs 'goblin,,troll': an empty item between commas"},
      {"goblin,", "--vs 'goblin,': a comma at the end"},
      {"goblin:0", "--vs 'goblin:0': the weight '0' is not a positive number"},
      {"goblin:x", "--vs 'goblin:x': the weight 'x' is not a positive number"},
      {"goblin:-1", "--vs 'goblin:-1': the weight '-1' is not a positive number"},
      {":3", "--vs ':3': a weight with no enemy before its ':'"},
  };
  for (const auto& [list, expected] : cases) EXPECT_EQ(items(list), expected) << list;
}

}  // namespace
