// `damage-estimator break-even` as a user runs it, each crossing it names
// checked by a bisection of its own over the figures `compare` prints for
// the set-up at each value; sweep's notes naming the same values; its
// records and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "setups/set_up_text.h"

namespace {

const std::vector<std::string> noSavedSetUps{"HOME=/nonexistent"};
// The hundreds of runs of this test on two processors, leaving the rest of
// the machine to the tests beside it.
const std::vector<std::string> twoProcessors{"/usr/bin/taskset", "-c", "0,1"};

Outcome run(std::vector<std::string> arguments) {
  return runProgram(arguments, "", noSavedSetUps, twoProcessors);
}

nlohmann::json jsonOf(std::vector<std::string> arguments) {
  arguments.push_back("--format=json");
  const Outcome outcome = run(arguments);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return nlohmann::json::parse(outcome.out);
}

struct Figure {
  const char* name;   // as --figure takes it
  const char* group;  // compare's JSON group
  const char* key;    // and key
  bool lowerIsBetter;
};

const Figure expected{"expected", "exact", "expected", false};
const Figure p5{"p5", "exact", "p5", false};
const Figure hitsToKill{"hits-to-kill", "kill", "hits-to-kill", true};

// The figures compare prints (null: not known), up to eight set-ups a run.
class CompareFigures {
 public:
  CompareFigures(Figure figure, std::vector<std::string> extra)
      : figure_(figure), extra_(std::move(extra)) {}

  std::vector<std::optional<double>> of(const std::vector<::SetUp>& setUps) {
    std::vector<std::string> arguments{"compare"};
    for (const ::SetUp& s : setUps) arguments.push_back(inlineText(s));
    arguments.insert(arguments.end(), extra_.begin(), extra_.end());
    const nlohmann::json json = jsonOf(arguments);
    std::vector<std::optional<double>> out;
    for (const auto& entry : json["set-ups"]) {
      const nlohmann::json& value = entry[figure_.group][figure_.key];
      out.push_back(value.is_null() ? std::nullopt : std::optional<double>(value.get<double>()));
    }
    return out;
  }

  // The order of each pair (1: the first ahead, -1: the second, 0: level; a
  // figure not known is behind any), the pairs in as few runs as take them.
  std::vector<int> orders(const std::vector<std::pair<::SetUp, ::SetUp>>& pairs) {
    std::vector<int> out;
    for (std::size_t from = 0; from < pairs.size(); from += 4) {
      std::vector<::SetUp> setUps;
      for (std::size_t i = from; i < std::min(pairs.size(), from + 4); ++i) {
        setUps.push_back(pairs[i].first);
        setUps.push_back(pairs[i].second);
      }
      const std::vector<std::optional<double>> figures = of(setUps);
      for (std::size_t i = 0; i + 1 < figures.size(); i += 2) {
        out.push_back(orderOf(figures[i], figures[i + 1]));
      }
    }
    return out;
  }

  int order(const ::SetUp& first, const ::SetUp& second) {
    return orders({{first, second}}).front();
  }

 private:
  int orderOf(const std::optional<double>& a, const std::optional<double>& b) const {
    if (a == b) return 0;
    if (!b) return 1;
    if (!a) return -1;
    return (*a > *b) != figure_.lowerIsBetter ? 1 : -1;
  }

  Figure figure_;
  std::vector<std::string> extra_;
};

::SetUp setUpOf(const std::string& text) {
  std::string error;
  const auto parsed = parseInlineSetUp(text, error);
  EXPECT_TRUE(parsed) << error;
  return parsed ? parsed->setUp : ::SetUp{};
}

::SetUp withField(::SetUp s, SetUpField field, Single v) {
  s[field] = v;
  return s;
}

// Singles as whole numbers in order (for values of one sign, as here).
std::uint32_t keyOf(Single v) { return std::bit_cast<std::uint32_t>(v); }

// The first Single in (lo, hi] for which a test holds, it failing at lo and
// holding at hi: the Singles between split in five at each step, the test
// asked of the four values between at once (`holds` gives a bool for each).
template <class Holds>
Single firstWhere(Single lo, Single hi, Holds holds) {
  std::uint32_t a = keyOf(lo);
  std::uint32_t b = keyOf(hi);
  while (b - a > 1) {
    std::vector<std::uint32_t> keys;
    for (std::uint32_t i = 1; i <= 4; ++i) {
      const std::uint32_t k = a + static_cast<std::uint32_t>((std::uint64_t{b - a} * i) / 5);
      if (k > a && k < b && (keys.empty() || k > keys.back())) keys.push_back(k);
    }
    if (keys.empty()) keys.push_back(a + 1);
    std::vector<Single> values;
    for (std::uint32_t k : keys) values.push_back(std::bit_cast<Single>(k));
    const std::vector<bool> held = holds(values);
    std::size_t first = keys.size();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (held[i]) {
        first = i;
        break;
      }
    }
    if (first < keys.size()) b = keys[first];
    a = first == 0 ? a : keys[first - 1];
  }
  return std::bit_cast<Single>(b);
}

struct Case {
  const char* why;
  const char* field;
  std::string first;
  std::string second;
  Figure figure;
  std::vector<std::string> extra;  // --range, --enemy-hp
  int crossings;
  int levels;
  // The figure worked out the same way in both commands: the kill figures
  // are worked on cells as fine as each command's budget allows, so that
  // two commands' hits to kill can differ within their bound.
  bool sameFigures = true;
};

const Case cases[] = {
    {"one crossing",
     "str",
     "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20",
     "axe=weapon:str=60,min=14,max=30,req-str=45,ac=30,blow=20,pierce=5",
     expected,
     {},
     1,
     0},
    {"one crossing, the hits to kill",
     "str",
     "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20",
     "axe=weapon:str=60,min=14,max=30,req-str=45,ac=30,blow=20,pierce=5",
     hitsToKill,
     {"--enemy-hp", "100", "--range", "0..100:5"},
     1,
     0,
     false},
    {"none",
     "ac",
     "sword=weapon:str=60,min=10,max=25,req-str=20,blow=10,pierce=20",
     "bow=bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40,blow=10,pierce=10",
     expected,
     {},
     0,
     0},
    {"level at one value: the same set-up at ac=20",
     "ac",
     "weapon:str=60,min=10,max=25",
     "weapon:str=60,min=10,max=25,ac=20",
     expected,
     {"--range", "0..40"},
     1,
     0},
    {"level over a stretch, then a crossing",
     "blow",
     "weapon:str=60,min=10,max=25,ac=20",
     "weapon:str=60,min=10,max=25,ac=20,blow=50",
     p5,
     {},
     1,
     0},
    {"level all along: piercing does nothing against no armour",
     "pierce",
     "weapon:str=60,min=10,max=25",
     "weapon:str=60,min=10,max=25",
     expected,
     {"--range", "0..60"},
     0,
     1},
};

// Each crossing break-even names is where compare's figures change order:
// found again by halving the Singles between two values of the other
// order, one compare a value. One case a test, so that they run side by
// side.
class BreakEvenCase : public ::testing::TestWithParam<Case> {};

TEST_P(BreakEvenCase, EachCrossingAsABisectionOfComparesFindsIt) {
  {
    const Case& c = GetParam();
    SCOPED_TRACE(c.why);
    std::vector<std::string> arguments{"break-even", c.field,    c.first,
                                       c.second,     "--figure", c.figure.name};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const nlohmann::json json = jsonOf(arguments);
    ASSERT_EQ(json["crossings"].size(), static_cast<std::size_t>(c.crossings)) << json.dump(1);
    ASSERT_EQ(json["level"].size(), static_cast<std::size_t>(c.levels)) << json.dump(1);
    const SetUpField field = *fieldNamed(c.field);
    const ::SetUp first = setUpOf(c.first);
    const ::SetUp second = setUpOf(c.second);
    std::vector<std::string> extra;
    for (std::size_t i = 0; i + 1 < c.extra.size(); i += 2) {
      if (c.extra[i] == "--enemy-hp") extra = {"--enemy-hp", c.extra[i + 1]};
    }
    CompareFigures compare(c.figure, extra);
    const auto ordersAt = [&](const std::vector<Single>& values) {
      std::vector<std::pair<::SetUp, ::SetUp>> pairs;
      for (Single v : values) pairs.emplace_back(withField(first, field, v), second);
      return compare.orders(pairs);
    };
    const auto orderAt = [&](Single v) { return ordersAt({v}).front(); };
    const auto where = [&](auto test) {
      return [&, test](const std::vector<Single>& values) {
        std::vector<bool> held;
        for (int order : ordersAt(values)) held.push_back(test(order));
        return held;
      };
    };
    const Single from = json["from"].get<Single>();
    const Single to = json["to"].get<Single>();
    for (const auto& crossing : json["crossings"]) {
      const Single levelFrom = crossing["level-from"].get<Single>();
      const Single at = crossing["from"].get<Single>();
      const int ahead = crossing["ahead"] == json["set-ups"][0]["name"] ? 1 : -1;
      // The bisection's own bracket: the range's ends, where the one
      // overtaken and the one overtaking are ahead.
      ASSERT_EQ(orderAt(from), -ahead);
      ASSERT_EQ(orderAt(to), ahead);
      const Single bisectedLevel = firstWhere(from, to, where([&](int o) { return o != -ahead; }));
      const Single bisected = firstWhere(from, to, where([&](int o) { return o == ahead; }));
      if (c.sameFigures) {
        EXPECT_EQ(bisectedLevel, levelFrom);
        EXPECT_EQ(bisected, at);
      } else {
        EXPECT_NEAR(bisected, at, at * 1e-3);
      }
    }
    for (const auto& level : json["level"]) {
      const Single a = level["from"].get<Single>();
      const Single b = level["to"].get<Single>();
      for (Single v : {a, b, (a + b) / 2}) EXPECT_EQ(orderAt(v), 0) << v;
    }
    if (c.crossings == 0 && c.levels == 0) {
      const int order = orderAt(from);
      EXPECT_NE(order, 0);
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(orderAt(from + (to - from) * i / 4), order);
      EXPECT_EQ(json["notes"][0].get<std::string>().rfind("never in this range: ", 0), 0u);
    }
  }
}

// A case as the test's name shows it: why it is there.
void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

INSTANTIATE_TEST_SUITE_P(BreakEvenCommand, BreakEvenCase, ::testing::ValuesIn(cases));

// Two crossings, in a sweep, where both set-ups take the field's values:
// each note as a bisection of compares of the two finds it.
TEST(BreakEvenCommand, SweepsNotesAsBisectionsFindThemTwoCrossingsToo) {
  const std::string a = "a=weapon:str=70,min=21,max=22,req-str=150,ac=33,blow=98,pierce=39";
  const std::string b = "b=weapon:str=33,min=27,max=37,req-str=146,ac=10,blow=55,pierce=43";
  const Outcome sweep = run({"sweep", "max=0..100:5", a, b});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  const std::string notes = sweep.out.substr(sweep.out.rfind("\n\n") + 2);
  EXPECT_EQ(notes,
            "a overtakes b from max=15.550905\nb overtakes a from max=23.647718\n"
            "a overtakes b from max=75.59297\n");
  CompareFigures compare(expected, {});
  const ::SetUp first = setUpOf(a);
  const ::SetUp second = setUpOf(b);
  const auto ordersAt = [&](const std::vector<Single>& values) {
    std::vector<std::pair<::SetUp, ::SetUp>> pairs;
    for (Single v : values) {
      pairs.emplace_back(withField(first, SetUpField::max, v),
                         withField(second, SetUpField::max, v));
    }
    return compare.orders(pairs);
  };
  const auto orderAt = [&](Single v) { return ordersAt({v}).front(); };
  struct Bracket {
    Single lo, hi;
    int ahead;
    const char* note;
  };
  for (const Bracket& k : {Bracket{15, 20, 1, "15.550905"}, Bracket{20, 25, -1, "23.647718"},
                           Bracket{75, 80, 1, "75.59297"}}) {
    ASSERT_EQ(orderAt(k.lo), -k.ahead);
    ASSERT_EQ(orderAt(k.hi), k.ahead);
    const auto ahead = [&](const std::vector<Single>& values) {
      std::vector<bool> held;
      for (int order : ordersAt(values)) held.push_back(order == k.ahead);
      return held;
    };
    EXPECT_EQ(valueText(firstWhere(k.lo, k.hi, ahead)), k.note);
  }
}

// A sweep relative to each set-up's own value names the same crossings as
// offsets: each the first offset whose value (the own value plus it, as a
// Single) is the crossing's, the offset before it short of it.
TEST(BreakEvenCommand, ARelativeSweepsNotesAreTheCrossingsAsOffsets) {
  constexpr Single own = 20;
  const std::string a = "a=weapon:str=70,min=21,max=20,req-str=150,ac=33,blow=98,pierce=39";
  const std::string b = "b=weapon:str=33,min=27,max=20,req-str=146,ac=10,blow=55,pierce=43";
  const Outcome values = run({"sweep", "max=0..100:5", a, b});
  const Outcome offsets = run({"sweep", "max+=-20..80:5", a, b});
  ASSERT_EQ(values.status, 0) << values.err;
  ASSERT_EQ(offsets.status, 0) << offsets.err;
  const auto notes = [](const std::string& out) { return out.substr(out.rfind("\n\n") + 2); };
  const std::string expected = notes(values.out);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 3) << expected;
  // Each offset in the notes as the value it stands for.
  std::string asValues;
  const std::string text = notes(offsets.out);
  const std::regex offset("max([+-][0-9.]+)");
  std::size_t last = 0;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), offset); m != std::sregex_iterator();
       ++m) {
    const Single x = std::stof((*m)[1].str());
    const Single v = static_cast<Single>(static_cast<Extended>(own) + x);
    const Single before = std::nextafter(x, -std::numeric_limits<Single>::infinity());
    EXPECT_LT(static_cast<Single>(static_cast<Extended>(own) + before), v) << m->str();
    asValues +=
        text.substr(last, static_cast<std::size_t>(m->position()) - last) + "max=" + valueText(v);
    last = static_cast<std::size_t>(m->position() + m->length());
  }
  asValues += text.substr(last);
  EXPECT_EQ(asValues, expected);
}

// Where only one set-up's figure moves with the field, sweep's notes and
// break-even's crossings are the same values.
TEST(BreakEvenCommand, SweepsNotesAreBreakEvensValues) {
  // The second has no armour against it: its piercing does nothing.
  const std::string first = "a=weapon:str=60,min=10,max=25,ac=30";
  const std::string second = "b=weapon:min=5,max=12";
  for (const char* figure : {"expected", "p50"}) {
    SCOPED_TRACE(figure);
    const Outcome sweep = run({"sweep", "pierce=0..100:10", first, second, "--figure", figure});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const Outcome breakEven =
        run({"break-even", "pierce", first, second, "--range", "0..100", "--figure", figure});
    ASSERT_EQ(breakEven.status, 0) << breakEven.err;
    const std::string note = breakEven.out.substr(breakEven.out.rfind("\n\n") + 2);
    EXPECT_NE(note.find("overtakes"), std::string::npos) << breakEven.out;
    EXPECT_NE(sweep.out.find("\n" + note), std::string::npos) << sweep.out << breakEven.out;
  }
}

TEST(BreakEvenCommand, TextAndRecords) {
  const std::vector<std::string> pair{
      "break-even", "str", "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20",
      "axe=weapon:str=60,min=14,max=30,req-str=45,ac=30,blow=20,pierce=5"};
  const Outcome text = run(pair);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "expected damage of sword by str, against axe's\n"
            "axe: 2.77; str from 0 to 200\n\n"
            "sword overtakes axe from str=21.76518\n");
  std::vector<std::string> csv = pair;
  csv.push_back("--format=csv");
  const Outcome records = run(csv);
  EXPECT_EQ(records.out,
            "kind,ahead,behind,field,level-from,from,to\r\n"
            "crossing,sword,axe,str,21.76518,21.76518,\r\n");
  const nlohmann::json json = jsonOf(pair);
  EXPECT_EQ(json["field"], "str");
  EXPECT_EQ(json["from"], 0);
  EXPECT_EQ(json["to"], 200);
  EXPECT_EQ(json["figure"], "expected");
  EXPECT_EQ(json["set-ups"][1]["name"], "axe");
  EXPECT_EQ(json["crossings"][0]["from"].get<Single>(), 21.76518f);
  EXPECT_EQ(json["notes"][0], "sword overtakes axe from str=21.76518");
}

TEST(BreakEvenCommand, RefusedCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"str", "weapon:"}, "break-even: two set-ups, not 1"},
      {{"speed", "weapon:", "weapon:"}, "break-even: unknown field 'speed'"},
      {{"agi", "weapon:", "bow:"}, "has no field agi"},
      {{"str", "weapon:", "weapon:", "--figure", "hits-to-kill"},
       "break-even: --figure hits-to-kill needs --enemy-hp N"},
      {{"str", "weapon:", "weapon:", "--range", "9..1"}, "from '9' is after to '1'"},
      {{"str", "weapon:", "weapon:", "--range", "0..1:0.0000001"}, "more than 1001 values"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"break-even"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(arguments[1]);
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  const Outcome help = run({"break-even", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Example:\n  damage-estimator break-even str"), std::string::npos);
}

}  // namespace
