#include "estimator/hit_masses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The base is 10 to 29, each a twentieth, and each hit 1.01 times its base
// (10.1, 11.11, ..., 29.29).
const HitInputs club{10, 29, 0, 0, 0, 0, 0, Mode::weapon};

TEST(HitMasses, AddUpToTheChancesOfTheirIntervals) {
  const auto hit = analyseHit(club);
  ASSERT_TRUE(hit);
  const std::vector<Extended> edges = {10, 15, 20, static_cast<Extended>(29.29f)};
  const std::vector<Probability> masses = massesBetween(*hit, edges);
  ASSERT_EQ(masses.size(), 3u);
  EXPECT_NEAR(static_cast<double>(masses[0]), 0.25, 1e-12);  // 10.1 .. 14.14
  EXPECT_NEAR(static_cast<double>(masses[1]), 0.25, 1e-12);  // 15.15 .. 19.19
  EXPECT_NEAR(static_cast<double>(masses[2]), 0.5, 1e-12);   // 20.2 .. 29.29, the top included
  EXPECT_TRUE(massesBetween(*hit, std::vector<Extended>{10}).empty());
}

}  // namespace
