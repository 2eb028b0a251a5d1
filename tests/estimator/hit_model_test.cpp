/*
 * Checks the arithmetic of one hit against values worked out by hand. Three draws from 0 up to but
 * not including 1 go into playHit, in the order base damage, blow roll, piercing roll; the
 * piercing roll lowers the armour class, and the hit is base * blow / 100 - armour + base. Tests
 * of single steps call hitDamageOf and effectiveAcOf directly. Results are compared exactly nearly
 * throughout, since the rounding to Single is itself part of what must hold.
 */
#include "estimator/hit_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

HitInputs weapon(Single min, Single max) {
  HitInputs in;
  in.minDamage = min;
  in.maxDamage = max;
  return in;
}

// Equal whole bounds leave one possible base, so even the largest Single below 1 must not lift it
// to 11. The hit is 10 * 1 / 100 + 10, compared by its bits.
TEST(HitModel, FixedTenIsTheSingleNearestTenPointOne) {
  const HitInputs in = weapon(10, 10);
  for (Single r : {0.0f, 0.5f, 16777215.0f / 16777216.0f}) {
    const HitOutcome hit = playHit(in, r, r, r);
    EXPECT_EQ(hit.baseDamage, 10);
    EXPECT_EQ(hit.blowRoll, 1);
    EXPECT_EQ(hit.pierceRoll, 1);
    EXPECT_EQ(hit.effectiveAc, 0);  // 0 - 1 clamps
    EXPECT_EQ(std::bit_cast<std::uint32_t>(hit.hitDamage), 0x4121999Au);
  }
}

// 2281 * 69 / 100 is 1573.89; less 18 and plus 2281 it makes 3836.89, and the expected value is
// the Single nearest to that.
TEST(HitModel, IntermediatesKeepExtendedPrecision) {
  // Rounding each step to Single would give 3836.89013671875.
  EXPECT_EQ(hitDamageOf(2281, 69, 18), 3836.889892578125f);
}

TEST(HitModel, RollsFollowTheDrawsAndTheRanges) {
  struct Case {
    const char* name;
    Single min, max, blow, piercing, ac;
    Single r1, r2, r3;
    Single base, blowRoll, pierceRoll, effectiveAc;
  };
  // A base is the floor of r * (max - min + 1) + min: 20 to 10 at .5 gives -4.5 + 20 = 15.5, so
  // 15. The other rolls are the floor of r * range + 1: blow -3 at .5 gives -0.5, so -1, where
  // truncation would give 0.
  const Case cases[] = {
      {"half bounds, low roll", 10.5f, 10.5f, 0, 0, 0, 0.49999994f, 0, 0, 10, 1, 1, 0},
      {"half bounds, high roll", 10.5f, 10.5f, 0, 0, 0, 0.5f, 0, 0, 11, 1, 1, 0},
      {"min above max, roll 0", 20, 10, 0, 0, 0, 0, 0, 0, 20, 1, 1, 0},
      {"min above max, roll .5", 20, 10, 0, 0, 0, 0.5f, 0, 0, 15, 1, 1, 0},
      {"min above max, top roll", 20, 10, 0, 0, 0, 0.99999994f, 0, 0, 11, 1, 1, 0},
      {"die, top roll", 1, 6, 0, 0, 0, 0.99999994f, 0, 0, 6, 1, 1, 0},
      {"die, bottom roll", 1, 6, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0},
      {"blow and piercing top", 0, 0, 50, 10, 5, 0, 0.99999994f, 0.99999994f, 0, 50, 10, 0},
      {"piercing bottom", 0, 0, 50, 10, 5, 0, 0, 0, 0, 1, 1, 4},
      {"armour exactly pierced", 0, 0, 0, 10, 5, 0, 0, 0.4f, 0, 1, 5, 0},
      {"negative blow", 0, 0, -3, 0, 0, 0, 0.5f, 0, 0, -1, 1, 0},
      {"fractional piercing", 0, 0, 0, 2.5f, 9, 0, 0, 0.99999994f, 0, 1, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitInputs in = weapon(c.min, c.max);
    in.powerfulBlow = c.blow;
    in.armorPiercing = c.piercing;
    in.enemyAc = c.ac;
    const HitOutcome hit = playHit(in, c.r1, c.r2, c.r3);
    EXPECT_EQ(hit.baseDamage, c.base);
    EXPECT_EQ(hit.blowRoll, c.blowRoll);
    EXPECT_EQ(hit.pierceRoll, c.pierceRoll);
    EXPECT_EQ(hit.effectiveAc, c.effectiveAc);
  }
}

TEST(HitModel, DamageClampsAtZeroButPassesExactZero) {
  HitInputs in = weapon(10, 10);
  in.enemyAc = 1000;
  EXPECT_EQ(playHit(in, 0.3f, 0.3f, 0.3f).hitDamage, 0);
  // 100 * 1 / 100 - 101 + 100 is exactly 0.
  in = weapon(100, 100);
  in.enemyAc = 102;
  const HitOutcome hit = playHit(in, 0, 0, 0);
  EXPECT_EQ(hit.effectiveAc, 101);
  EXPECT_EQ(hit.hitDamage, 0);
  // The comparison above takes -0 for 0, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(hit.hitDamage));
}

TEST(HitModel, BowBonusesAreAddedOnlyInBowMode) {
  HitInputs plain = weapon(3, 17);
  plain.powerfulBlow = 40;
  plain.armorPiercing = 7;
  plain.enemyAc = 4;
  HitInputs bow = plain;
  bow.mode = Mode::bow;
  // The two bonuses cancel, so bow hits match plain ones only if both are added. Strength counts
  // in weapon mode too; agility does not.
  bow.strengthBonus = -1;
  bow.agilityBonus = 1;
  HitInputs weaponWithAgility = plain;
  weaponWithAgility.agilityBonus = 5;  // the weapon model never reads it
  for (int i = 0; i < 200; ++i) {
    const Single r1 = static_cast<Single>((i * 7919) % 16777216) / 16777216.0f;
    const Single r2 = static_cast<Single>((i * 104729 + 3) % 16777216) / 16777216.0f;
    const Single r3 = static_cast<Single>((i * 1299709 + 11) % 16777216) / 16777216.0f;
    SCOPED_TRACE(i);
    EXPECT_EQ(playHit(bow, r1, r2, r3).hitDamage, playHit(plain, r1, r2, r3).hitDamage);
    EXPECT_EQ(playHit(weaponWithAgility, r1, r2, r3).hitDamage,
              playHit(plain, r1, r2, r3).hitDamage);
  }
  // The bonuses keep their fractions: only the rolled part is floored.
  HitInputs fractional = weapon(10, 10);
  fractional.strengthBonus = 0.5f;
  fractional.mode = Mode::bow;
  fractional.agilityBonus = 0.25f;
  // 0.9 + 10 floors to 10, then 0.75 is added; flooring the whole sum would give 11.
  EXPECT_EQ(playHit(fractional, 0.9f, 0, 0).baseDamage, 10.75f);
}

TEST(HitModel, OverflowIsRaisedAtTheStoreThatOverflows) {
  auto faultOf = [](const HitInputs& in) -> ProgramEnd {
    try {
      playHit(in, 0.5f, 0.5f, 0.5f);
    } catch (const ProgramEnd& end) {
      return end;
    }
    ADD_FAILURE() << "no fault";
    return {};
  };
  // The base itself overflows: 3e38 + 1e38.
  HitInputs bigBase = weapon(3e38f, 3e38f);
  bigBase.strengthBonus = 1e38f;
  // The base fits; the hit, base * 1.01, does not.
  HitInputs bigHit = weapon(3.39e38f, 3.39e38f);
  const ProgramEnd atBase = faultOf(bigBase);
  const ProgramEnd atHit = faultOf(bigHit);
  for (const ProgramEnd& end : {atBase, atHit}) {
    EXPECT_EQ(end.reason, EndReason::runTimeError);
    EXPECT_EQ(end.number, ErrorNumber::overflow);
  }
  // Reason and number are the same for both faults, so only the location tells which store
  // overflowed.
  EXPECT_EQ(atBase.location, errorLocation(ErrorSite::baseDamage));
  EXPECT_EQ(atHit.location, errorLocation(ErrorSite::hitDamage));
  // The armour class less a negative piercing roll.
  HitInputs hardEnemy = weapon(1, 1);
  hardEnemy.enemyAc = 3e38f;
  try {
    effectiveAcOf(hardEnemy, -3e38f);
    ADD_FAILURE() << "no fault";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.location, errorLocation(ErrorSite::effectiveAc));
  }
  // 1e38 bounds: each hit is about 1.01e38 and still stores.
  EXPECT_NEAR(playHit(weapon(1e38f, 1e38f), 0, 0, 0).hitDamage, 1.01e38f, 1e31f);
}

}  // namespace
