// The run against the hit played step by step: thousands of random input
// sets, each with its own clock, must give every hit, the total, the
// generator, the number of readings and the overflow point bit for bit as
// the plain steps give them, draw by draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "estimator/hit_model.h"
#include "estimator/hit_simulator.h"
#include "estimator/result_report.h"
#include "numerics/clock_seconds.h"
#include "support/fakes.h"

namespace {

// How a run ended: normally, or by a run-time error at a site.
struct RunEnd {
  std::optional<ErrorLocation> fault;
  std::size_t reads = 0;
};

// The run as the steps are written: each draw reseeded from its own reading,
// each store made where the formula stores, the total an Extended sum stored
// to a Single.
RunEnd plainRun(EstimatorState& state, Mode mode, RandomSource& random, FakeClock& clock) {
  const HitInputs inputs = hitInputsOf(state, mode);
  auto draw = [&] {
    reseed(random, static_cast<double>(clock.clockSeconds()));
    return nextRandom(random);
  };
  RunEnd end;
  try {
    for (int i = 1; i <= hitCount; ++i) {
      const Single r1 = draw();
      state.baseDamage = baseDamageOf(inputs, rolledBase(inputs, r1));
      const Single r2 = draw();
      state.blowRoll = rollOf(rolledPart(r2, inputs.powerfulBlow), ErrorSite::blowRoll);
      const Single r3 = draw();
      state.pierceRoll = rollOf(rolledPart(r3, inputs.armorPiercing), ErrorSite::pierceRoll);
      state.effectiveAc = effectiveAcOf(inputs, state.pierceRoll);
      state.hitDamage = hitDamageOf(state.baseDamage, state.blowRoll, state.effectiveAc);
      state.hitTable[i] = state.hitDamage;
      state.totalDamage = storeSingle(
          static_cast<Extended>(state.totalDamage) + static_cast<Extended>(state.hitDamage),
          ErrorSite::totalDamage);
    }
  } catch (const ProgramEnd& stop) {
    end.fault = stop.location;
  }
  end.reads = clock.reads();
  return end;
}

RunEnd newRun(EstimatorState& state, Mode mode, RandomSource& random, FakeClock& clock) {
  RunEnd end;
  try {
    playHits(state, mode, random, clock);
  } catch (const ProgramEnd& stop) {
    end.fault = stop.location;
  }
  end.reads = clock.reads();
  return end;
}

// The average as the report makes it, or the fault it raises.
std::optional<ErrorLocation> averageFault(const EstimatorState& state, Integer16& average) {
  try {
    average = runFigures(state).averageDamage;
  } catch (const ProgramEnd& stop) {
    return stop.location;
  }
  return std::nullopt;
}

Integer16 plainAverage(const EstimatorState& state, std::optional<ErrorLocation>& fault) {
  try {
    return toInteger16(static_cast<Extended>(state.totalDamage) / Extended{10000},
                       ErrorSite::averageDamage);
  } catch (const ProgramEnd& stop) {
    fault = stop.location;
  }
  return 0;
}

std::uint32_t bitsOf(Single v) { return std::bit_cast<std::uint32_t>(v); }

class Cases {
 public:
  explicit Cases(std::uint32_t seed) : random_(seed) {}

  // A field value from one of the families that reach the edges.
  Single value() {
    switch (pick(12)) {
      case 0:
        return static_cast<Single>(pick(60));
      case 1:
        return static_cast<Single>(pick(1000));
      case 2:
        return -static_cast<Single>(pick(50));
      case 3:
        return uniform(-60, 60);  // fractional, either sign
      case 4:
        return static_cast<Single>(pick(4)) * 0.25f;  // quarter steps
      case 5:
        return 0.0f;
      case 6:
        return -0.0f;
      case 7:
        return from({1e38f, 3e38f, -3e38f, 3.39e38f, 2e38f, 1.7e38f});  // store overflows
      case 8:
        return from({1e35f, 3e34f, 4e34f, 1e36f});  // the total overflows deep in the run
      case 9:
        return from({40000.0f, 32767.0f, 32768.0f, 30000.0f});  // around the average's limit
      case 10:
        return std::ldexp(1.0f, static_cast<int>(pick(120)));  // powers of two
      default:
        return uniform(0, 1) * 1e6f;
    }
  }

  // 30,000 readings and a few more, as a host clock might give them or not.
  std::vector<Single> readings() {
    std::vector<Single> out;
    out.reserve(30010);
    std::uint32_t hundredths = pick(8639999 - 100000);
    const unsigned style = pick(7);
    if (style == 6) hundredths = 8639900 + pick(100);
    Single fixed = uniform(0, 90000);
    for (int i = 0; i < 30010; ++i) {
      switch (style) {
        case 0:  // a steady clock: a new hundredth every few hundred readings
          if (pick(300) == 0) ++hundredths;
          out.push_back(secondsFromHundredths(hundredths));
          break;
        case 1:  // a fast clock: every few readings
          if (pick(4) == 0) hundredths += 1 + pick(3);
          out.push_back(secondsFromHundredths(hundredths));
          break;
        case 2:  // a frozen clock
          out.push_back(secondsFromHundredths(hundredths));
          break;
        case 3:  // near midnight: every hundredth is a new seedWord
          if (pick(50) == 0) ++hundredths;
          out.push_back(secondsFromHundredths(hundredths % 2000));
          break;
        case 4:  // any Single, now and then one whose low bits alone move
          if (pick(200) == 0) fixed = uniform(0, 90000);
          if (pick(20) == 0) {
            out.push_back(std::bit_cast<Single>(bitsOf(fixed) ^ pick(8)));
          } else {
            out.push_back(fixed);
          }
          break;
        case 6:  // across midnight, to the reading 0 and on
          if (pick(20) == 0) hundredths = (hundredths + 1) % 8640000;
          out.push_back(secondsFromHundredths(hundredths));
          break;
        default:  // a clock that moves on within many hits
          if (pick(3) == 0) ++hundredths;
          out.push_back(secondsFromHundredths(hundredths));
          break;
      }
    }
    return out;
  }

  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

 private:
  Single uniform(Single low, Single high) {
    return std::uniform_real_distribution<Single>(low, high)(random_);
  }
  Single from(std::initializer_list<Single> values) { return values.begin()[pick(values.size())]; }

  std::mt19937 random_;
};

std::string locationText(const std::optional<ErrorLocation>& location) {
  if (!location) return "none";
  return std::to_string(location->segment) + ":" + std::to_string(location->offset);
}

TEST(HitRunEquivalence, EveryHitTotalAndOverflowPointAsThePlainSteps) {
  Cases cases(20261224);
  int faults = 0;
  int averageFaults = 0;
  for (int n = 0; n < 2500; ++n) {
    EstimatorState plain{};
    const Mode mode = cases.pick(2) == 0 ? Mode::weapon : Mode::bow;
    plain.minDamage = cases.value();
    plain.maxDamage = cases.pick(3) == 0 ? plain.minDamage : cases.value();
    plain.strengthBonus = cases.pick(2) == 0 ? 0 : cases.value();
    plain.agilityBonus = cases.pick(2) == 0 ? 0 : cases.value();
    plain.powerfulBlow = cases.value();
    plain.armorPiercing = cases.value();
    plain.enemyAc = cases.value();
    EstimatorState fresh = plain;
    const std::vector<Single> readings = cases.readings();
    // The generator carries its low byte from run to run.
    RandomSource plainRandom{static_cast<std::uint32_t>(cases.pick(1 << 24))};
    RandomSource newRandom = plainRandom;
    FakeClock plainClock(readings);
    FakeClock newClock(readings);

    const RunEnd expected = plainRun(plain, mode, plainRandom, plainClock);
    const RunEnd got = newRun(fresh, mode, newRandom, newClock);
    SCOPED_TRACE("case " + std::to_string(n) + ", expected fault at " +
                 locationText(expected.fault));
    ASSERT_EQ(locationText(got.fault), locationText(expected.fault));
    ASSERT_EQ(got.reads, expected.reads);
    ASSERT_EQ(newRandom.randomState, plainRandom.randomState);
    ASSERT_EQ(bitsOf(fresh.totalDamage), bitsOf(plain.totalDamage));
    for (int i = 0; i <= hitCount; ++i) {
      ASSERT_EQ(bitsOf(fresh.hitTable[i]), bitsOf(plain.hitTable[i])) << "hit " << i;
    }
    if (expected.fault) {
      ++faults;
      continue;
    }
    // A completed run leaves its last hit's stored values in the record.
    EXPECT_EQ(bitsOf(fresh.baseDamage), bitsOf(plain.baseDamage));
    EXPECT_EQ(bitsOf(fresh.blowRoll), bitsOf(plain.blowRoll));
    EXPECT_EQ(bitsOf(fresh.pierceRoll), bitsOf(plain.pierceRoll));
    EXPECT_EQ(bitsOf(fresh.effectiveAc), bitsOf(plain.effectiveAc));
    EXPECT_EQ(bitsOf(fresh.hitDamage), bitsOf(plain.hitDamage));

    std::optional<ErrorLocation> plainFault;
    const Integer16 plainValue = plainAverage(plain, plainFault);
    Integer16 newValue = 0;
    const std::optional<ErrorLocation> newFault = averageFault(fresh, newValue);
    ASSERT_EQ(locationText(newFault), locationText(plainFault));
    if (plainFault) {
      ++averageFaults;
    } else {
      ASSERT_EQ(newValue, plainValue);
    }
  }
  // The families above reach both kinds of overflow often enough to count.
  EXPECT_GT(faults, 100);
  EXPECT_GT(averageFaults, 20);
}

// Each overflow site of a hit is met by at least one input set, and the run
// and the plain steps stop at the same hit with the same readings taken.
TEST(HitRunEquivalence, EachSiteOfAHitStopsBothAtTheSameHit) {
  struct Case {
    const char* name;
    Single min, max, strength, blow, pierce, ac;
    ErrorSite site;
  };
  const Case cases[] = {
      {"base", 3e38f, 3e38f, 1.2e38f, 0, 0, 0, ErrorSite::baseDamage},
      {"armour", 0, 0, 0, 0, -3e38f, 3e38f, ErrorSite::effectiveAc},
      {"hit", 3.39e38f, 3.39e38f, 0, 0, 0, 0, ErrorSite::hitDamage},
      {"total at the fourth hit", 1e38f, 1e38f, 0, 0, 0, 0, ErrorSite::totalDamage},
      {"total deep in the run", 1e35f, 2e35f, 0, 30, 0, 0, ErrorSite::totalDamage},
  };
  Cases clocks(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EstimatorState plain{};
    plain.minDamage = c.min;
    plain.maxDamage = c.max;
    plain.strengthBonus = c.strength;
    plain.powerfulBlow = c.blow;
    plain.armorPiercing = c.pierce;
    plain.enemyAc = c.ac;
    EstimatorState fresh = plain;
    const std::vector<Single> readings = clocks.readings();
    RandomSource plainRandom{};
    RandomSource newRandom{};
    FakeClock plainClock(readings);
    FakeClock newClock(readings);
    const RunEnd expected = plainRun(plain, Mode::weapon, plainRandom, plainClock);
    const RunEnd got = newRun(fresh, Mode::weapon, newRandom, newClock);
    ASSERT_TRUE(expected.fault.has_value());
    EXPECT_EQ(*expected.fault, errorLocation(c.site));
    EXPECT_EQ(locationText(got.fault), locationText(expected.fault));
    EXPECT_EQ(got.reads, expected.reads);
    EXPECT_EQ(bitsOf(fresh.totalDamage), bitsOf(plain.totalDamage));
    for (int i = 0; i <= hitCount; ++i) {
      ASSERT_EQ(bitsOf(fresh.hitTable[i]), bitsOf(plain.hitTable[i])) << "hit " << i;
    }
  }
}

}  // namespace
