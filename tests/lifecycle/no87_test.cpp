/*
 * Runs no87Echo over small hand-made environments and checks which entry it picks and which part
 * of the value it hands back. Each table row becomes a null-terminated array of C strings, the
 * layout of environ, so the process's own environment plays no part.
 */
#include "lifecycle/no87.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(No87, Table) {
  struct Case {
    const char* why;
    std::vector<const char*> environment;
    std::optional<std::string_view> echo;
  } const cases[] = {
      {"no such entry", {"PATH=/bin", "HOME=/root"}, std::nullopt},
      {"a word", {"PATH=/bin", "NO87=off"}, "off"},
      {"leading blanks skipped, trailing kept", {"NO87=  off  "}, "off  "},
      {"blanks only", {"NO87=   "}, std::nullopt},
      {"empty", {"NO87="}, std::nullopt},
      {"lower case is another variable", {"no87=x"}, std::nullopt},
      {"mixed case is another variable", {"No87=x"}, std::nullopt},
      {"a longer name is another variable", {"NO87X=1", "XNO87=2"}, std::nullopt},
      {"no equals sign", {"NO87"}, std::nullopt},
      {"the first entry counts", {"NO87=first", "NO87=second"}, "first"},
      {"a blank first entry ends the search", {"NO87= ", "NO87=second"}, std::nullopt},
      {"a tab is not skipped", {"NO87=\tx"}, "\tx"},
      {"an equals sign in the value", {"NO87==x"}, "=x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<const char*> entries = c.environment;
    // The table is const, so the terminator goes into a copy; no87Echo gets a bare pointer and has
    // only this null to tell it where the entries stop.
    entries.push_back(nullptr);
    EXPECT_EQ(no87Echo(entries.data()), c.echo);
  }
}

TEST(No87, NoEnvironment) { EXPECT_EQ(no87Echo(nullptr), std::nullopt); }

}  // namespace
