/*
 * Plays whole sessions of the dialogue driver from scripted keys and compares the transcript,
 * screen rows, final state or error with exact expectations. A script is one string in which \r
 * ends each answer: first the mode, then the seven weapon or nine bow answers, then exit or
 * restart, so its order must follow the prompts. The driver's run ends by throwing ProgramEnd, for
 * a normal exit as for an error or the end of the input. Session turns that into a return value
 * for a redirected console; tests about clearing and wrapping build a screen console instead.
 */
#include "estimator/dialogue_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fakes.h"

namespace {

// Compared with the output letter for letter, so a change to the driver's wording has to be made
// here too, and again in WelcomeScreenRows, which has its own copy.
constexpr const char* welcome =
    "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any weapon "
    "or bow, acording to the boosted strength or agility, powerfull blow and armor piercig, "
    "of a character\r\nSpecial thanx to Verisse\r\n\r\n";
constexpr const char* menu = "Choose <<w>>eapon or <<b>>ow mode: ";
constexpr const char* again = "Whould you like to <<e>>xit or <<r>>estart?: ";

// The search resumes one character after each match, not after its end, so overlapping matches
// would count as well.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// Members are built in the order they are declared, so the order matters: the console is made from
// sink and keys, and the driver from console, random and clock.
struct Session {
  StringSink sink;
  ScriptedKeys keys;
  Console console;
  // It starts alike in each session, as the clock does, so two sessions with the same script play
  // the same hits and can be compared byte for byte.
  RandomSource random{};
  FakeClock clock{{43200.0f}};
  DialogueDriver driver;

  explicit Session(std::string script)
      : keys(std::move(script)),
        console(redirectedConsole(sink, &keys)),
        driver{console, random, clock} {}

  // Hands back how the session ended. The value comes from the catch, since even a normal exit
  // arrives as an exception; other exceptions pass through and fail the test.
  ProgramEnd run() {
    try {
      driver.run();
    } catch (const ProgramEnd& end) {
      return end;
    }
  }
};

TEST(DialogueDriver, TenPointOneSessionTranscript) {
  // Strength, armour class, blow and piercing are 0 and both bounds are 10, so whatever the rolls,
  // each hit is 10 * 1.01 = 10.1 and the transcript can be written out in full.
  Session session("w\r0\r10\r10\r0\r0\r0\r0\re\r");
  const ProgramEnd end = session.run();
  EXPECT_EQ(end.reason, EndReason::normal);
  std::string expected = welcome;
  expected += std::string(menu) + "w\r\n\r\n";
  // The console echoes each answer after its prompt, then the driver leaves a blank line.
  for (const char* prompt :
       {"Input your boosted Strength: 0", "Input your weapons min damage: 10",
        "Input your weapons max damage: 10", "Input required strength to wield your weapon: 0",
        "Input your enemys AC: 0", "Input your powerfull blow: 0",
        "input your armor piercing: 0"}) {
    expected += std::string(prompt) + "\r\n\r\n";
  }
  expected += "\r\nNow simulating average damage for 10000 hits.\r\n\r\nPlease wait...\r\n\r\n";
  expected += "Your average damage will be:  10 \r\n\r\nPrinting 50 of your hits\r\n\r\n";
  // Fifty hits, five to a row.
  for (int r = 0; r < 10; ++r) {
    expected += " 10.1          10.1          10.1          10.1          10.1 \r\n";
  }
  expected +=
      "\r\nYour maximum damage will be  10.1 \r\n\r\nYour minimum damage will be 10.1 \r\n\r\n";
  expected += std::string(again) + "e\r\n\r\n";
  EXPECT_EQ(session.sink.bytes(), expected);
  // Not 10000 * 10.1 = 101000: the hits are added one by one in single precision, and the rounding
  // of each addition builds up to about 9.66. Summing in a wider type or another way would change
  // this figure.
  EXPECT_EQ(session.driver.state.totalDamage, 101009.65625f);
}

TEST(DialogueDriver, MenuAnswersOtherThanWAndBAskAgain) {
  // The capital, the whole word and the empty answer are refused; the w with blanks around it is
  // taken. That makes three refusals and one acceptance, the four menus counted below.
  Session session("W\rweapon\r\r  w  \r0\r1\r1\r0\r0\r0\r0\re\r");
  EXPECT_EQ(session.run().reason, EndReason::normal);
  const std::string& text = session.sink.bytes();
  EXPECT_EQ(count(text, menu), 4u);
  EXPECT_EQ(count(text, welcome), 1u);  // asking again clears and prints nothing else
  EXPECT_NE(text.find(std::string(menu) + "W\r\n\r\n" + menu + "weapon\r\n\r\n" + menu +
                      "\r\n\r\n" + menu + "  w  \r\n\r\nInput your boosted Strength: "),
            std::string::npos);
}

TEST(DialogueDriver, AgainPromptAsksAgainAndRestartsFromAFullyResetRecord) {
  // A bow run with agility, "x", "E", then "r" and a weapon run.
  Session session(
      "b\r40\r70\r1\r6\r50\r60\r0\r0\r0\r"
      "x\rE\rr\r"
      "w\r0\r2\r2\r0\r0\r0\r0\r"
      "e\r");
  EXPECT_EQ(session.run().reason, EndReason::normal);
  const std::string& text = session.sink.bytes();
  EXPECT_EQ(count(text, welcome), 2u);
  // One prompt each for x, E, r and the final e; the welcome, counted above, returns for r alone.
  EXPECT_EQ(count(text, again), 4u);
  EXPECT_NE(text.find(std::string(again) + "x\r\n\r\n" + again + "E\r\n\r\n" + again + "r\r\n\r\n" +
                      welcome),
            std::string::npos);
  const EstimatorState& state = session.driver.state;
  // The weapon form never asks for agility, so the 70 and 60 of the bow run would still be here if
  // the restart had not cleared them.
  EXPECT_EQ(state.boostedAgility, 0);
  EXPECT_EQ(state.requiredAgility, 0);
  EXPECT_EQ(state.agilityBonus, 0);
  EXPECT_EQ(state.strengthBonus, 0);
  // The second run's figures alone: 2 * 1.01 each, maximum started from 0.
  EXPECT_EQ(state.maximumDamage, 2.02f);
  EXPECT_EQ(state.averageDamage, 2);
}

TEST(DialogueDriver, ExtrasComeBetweenTheReportAndTheAgainPrompt) {
  Session session("w\r0\r10\r10\r0\r0\r0\r0\re\r");
  // Must be set before the run. Each hit is 10.1, so nine hits make 90.9 and ten make 101: the
  // kill comes at exactly the tenth hit, and the expected number and all three chances give 10.
  session.driver.options.enemyHp = 100.0;
  EXPECT_EQ(session.run().reason, EndReason::normal);
  EXPECT_NE(
      session.sink.bytes().find("Your minimum damage will be 10.1 \r\n\r\n"
                                "Chance to kill an enemy of 100 hit points within n hits:\r\n"),
      std::string::npos);
  EXPECT_NE(session.sink.bytes().find("Expected number of hits: 10.00\r\n"
                                      "Hits for a 50%, 90%, 99% chance: 10, 10, 10\r\n\r\n" +
                                      std::string(again)),
            std::string::npos);
}

TEST(DialogueDriver, OverflowEndsThePathWithoutAReport) {
  struct Case {
    const char* bound;
    const char* lastOutput;  // the transcript ends here
    bool announcementStays;  // on the screen; else the screen is left cleared
  };
  // With 1E38 each hit is 1.01E38: three add up to 3.03E38, the fourth passes the single-precision
  // limit of about 3.4E38. With 40000 the total of about 4.04E8 fits, but the average of about
  // 40400 does not fit where it is kept.
  const Case cases[] = {
      // The fourth addition to the total, during the run.
      {"1E38", "Please wait...\r\n\r\n", true},
      // The average, after the run, before any line of the report.
      {"40000", "Please wait...\r\n\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    Session session(std::string("w\r0\r") + c.bound + "\r" + c.bound + "\r0\r0\r0\r0\re\r");
    const ProgramEnd end = session.run();
    EXPECT_EQ(end.reason, EndReason::runTimeError);
    EXPECT_EQ(end.number, ErrorNumber::overflow);
    const std::string& text = session.sink.bytes();
    ASSERT_GE(text.size(), std::string(c.lastOutput).size());
    // Both transcripts end with the same text, because clearing the screen leaves no trace in
    // redirected output. The second half of the loop therefore repeats the session on a screen,
    // where the two cases differ.
    EXPECT_EQ(text.substr(text.size() - std::string(c.lastOutput).size()), c.lastOutput);

    ScriptedKeys keys(std::string("w\r0\r") + c.bound + "\r" + c.bound + "\r0\r0\r0\r0\r");
    Console console = screenConsole(&keys);
    RandomSource random{};
    FakeClock clock({100.0f});
    DialogueDriver driver{console, random, clock};
    EXPECT_THROW(driver.run(), ProgramEnd);
    bool announced = false;
    bool blank = true;
    // Scans all 25 rows, so the result does not depend on where the announcement stands.
    for (int r = 1; r <= 25; ++r) {
      announced = announced || rowText(console.screen, r) == "Please wait...";
      blank = blank && rowText(console.screen, r).empty();
    }
    EXPECT_EQ(announced, c.announcementStays);
    EXPECT_EQ(blank, !c.announcementStays);
  }
}

// Each step that can fail reports the address of its own site, whatever the
// path that led there.
TEST(DialogueDriver, EachFailingStepReportsItsSite) {
  struct Case {
    const char* script;
    ErrorNumber number;
    ErrorSite site;
  };
  // In the cases that run out of input, the site is that of the first prompt left without an
  // answer. A refused mode and a restart both lead back to modePrompt. The last four overflow in
  // turn at the base, the hit, the total and the average, each with the steps before it still in
  // range.
  const Case cases[] = {
      {"", ErrorNumber::inputPastEndOfFile, ErrorSite::modePrompt},
      {"x\r", ErrorNumber::inputPastEndOfFile, ErrorSite::modePrompt},
      {"w\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponStrength},
      {"w\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponMinDamage},
      {"w\r0\r1\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponMaxDamage},
      {"w\r0\r1\r1\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponRequiredStrength},
      {"w\r0\r1\r1\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponEnemyAc},
      {"w\r0\r1\r1\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponPowerfulBlow},
      {"w\r0\r1\r1\r0\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::weaponArmorPiercing},
      {"b\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowStrength},
      {"b\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowAgility},
      {"b\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowMinDamage},
      {"b\r0\r0\r1\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowMaxDamage},
      {"b\r0\r0\r1\r1\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowRequiredStrength},
      {"b\r0\r0\r1\r1\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowRequiredAgility},
      {"b\r0\r0\r1\r1\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowEnemyAc},
      {"b\r0\r0\r1\r1\r0\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowPowerfulBlow},
      {"b\r0\r0\r1\r1\r0\r0\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::bowArmorPiercing},
      {"w\r0\r1\r1\r0\r0\r0\r0\r", ErrorNumber::inputPastEndOfFile, ErrorSite::againPrompt},
      {"w\r0\r1\r1\r0\r0\r0\r0\rr\r", ErrorNumber::inputPastEndOfFile, ErrorSite::modePrompt},
      // The bonus (3e38 + 3e38) / 5 fits; the base damage 3e38 + 1.2e38 does not.
      {"w\r3E38\r3E38\r3E38\r-3E38\r0\r0\r0\r", ErrorNumber::overflow, ErrorSite::baseDamage},
      // The base fits; the hit, base * 1.01, does not.
      {"w\r0\r3.39E38\r3.39E38\r0\r0\r0\r0\r", ErrorNumber::overflow, ErrorSite::hitDamage},
      {"w\r0\r1E38\r1E38\r0\r0\r0\r0\r", ErrorNumber::overflow, ErrorSite::totalDamage},
      {"w\r0\r40000\r40000\r0\r0\r0\r0\r", ErrorNumber::overflow, ErrorSite::averageDamage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session session(c.script);
    const ProgramEnd end = session.run();
    EXPECT_EQ(end.reason, EndReason::runTimeError);
    EXPECT_EQ(end.number, c.number);
    EXPECT_EQ(end.location, errorLocation(c.site));
  }
}

TEST(DialogueDriver, WelcomeScreenRows) {
  ScriptedKeys keys("");
  Console console = screenConsole(&keys);
  RandomSource random{};
  FakeClock clock({0.0f});
  DialogueDriver driver{console, random, clock};
  // The throw leaves the console as it was, so its rows can be read afterwards.
  EXPECT_THROW(driver.run(), ProgramEnd);  // the input ends at the menu
  const Screen& screen = console.screen;
  const std::string text =
      "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any weapon "
      "or bow, acording to the boosted strength or agility, powerfull blow and armor piercig, "
      "of a character";
  EXPECT_EQ(rowText(screen, 1), text.substr(0, 80));
  // The second row begins with the blank after the 80th character.
  EXPECT_EQ(rowText(screen, 2), text.substr(80, 79));
  EXPECT_EQ(text[159], ' ');
  EXPECT_EQ(rowText(screen, 3), text.substr(160));
  EXPECT_EQ(rowText(screen, 4), "Special thanx to Verisse");
  EXPECT_EQ(rowText(screen, 5), "");
  EXPECT_EQ(rowText(screen, 6), "Choose <<w>>eapon or <<b>>ow mode:");
}

}  // namespace

namespace {

// Whoever keeps the answers hears of each form answered in full, before its
// run, and of nothing else; the session is the same with or without it.
TEST(DialogueDriver, FormAnsweredIsToldOfEveryFullFormBeforeItsRun) {
  // A full weapon form and its run, a restart, then a bow form that stops after four of its nine
  // answers.
  const std::string script = "w\r60\r10\r25\r20\r30\r10\r20\rr\rb\r40\r70\r8\r20\r";
  Session plain(script);
  plain.run();
  Session told(script);
  std::vector<std::pair<Mode, Single>> forms;
  // The state is looked at inside the call because the run that follows changes it; the form's
  // maximum is kept to show that the answers were already stored.
  told.driver.formAnswered = [&](const EstimatorState& state, Mode mode) {
    EXPECT_EQ(state.totalDamage, 0.0f) << "told before the hits are played";
    forms.emplace_back(mode, state.maxDamage);
  };
  const ProgramEnd end = told.run();
  EXPECT_EQ(end.reason, EndReason::runTimeError) << "the input ends inside the bow form";
  // The unfinished bow form must not be reported.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].first, Mode::weapon);
  EXPECT_EQ(forms[0].second, 25.0f);
  // Setting formAnswered adds no output and leaves the rolls as they were.
  EXPECT_EQ(told.sink.bytes(), plain.sink.bytes());
}

}  // namespace
