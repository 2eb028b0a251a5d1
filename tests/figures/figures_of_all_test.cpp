/*
 * Checks figuresOfAll against working out each set-up alone: results must sit at their set-up's
 * index and equal those of hitFigures and gameEstimate exactly. The game part is filled only when
 * a clock factory is passed. A set-up that is refused gets the reason in its own result and leaves
 * its neighbour's figures intact.
 */
#include "figures/figures_of_all.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/fakes.h"

namespace {

TEST(FiguresOfAll, EachSetUpInItsPlaceAsIfWorkedOutAlone) {
  std::vector<::SetUp> setUps;
  for (int i = 0; i < 8; ++i) {
    ::SetUp s;
    s.mode = i % 2 == 0 ? Mode::weapon : Mode::bow;
    s[SetUpField::str] = 40 + 5 * i;
    s[SetUpField::min] = 5 + i;
    s[SetUpField::max] = 20 + 3 * i;
    s[SetUpField::ac] = 25;
    s[SetUpField::blow] = 10;
    s[SetUpField::pierce] = 15;
    setUps.push_back(s);
  }
  const FigureRequest request{.enemyHp = 1000};
  std::atomic<std::size_t> done{0};
  // The factory builds a new FakeClock on each call, so runs need not share one.
  const auto all = figuresOfAll(
      setUps, request, [] { return std::make_unique<FakeClock>(std::vector<Single>{43200.5f}); },
      &done, 3);
  EXPECT_EQ(done.load(), setUps.size());
  ASSERT_EQ(all.size(), setUps.size());
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    SCOPED_TRACE(i);
    std::string why;
    const auto alone = hitFigures(setUps[i], request, why);
    ASSERT_TRUE(alone && all[i].exact);
    EXPECT_EQ(all[i].exact->expected, alone->expected);
    EXPECT_EQ(all[i].exact->sd, alone->sd);
    EXPECT_EQ(all[i].exact->p95, alone->p95);
    EXPECT_EQ(all[i].exact->kill->hits90, alone->kill->hits90);
    EXPECT_EQ(all[i].exact->kill->bound, alone->kill->bound);
    // The same reading as the factory's clocks give, since the game's hits depend on the clock.
    FakeClock clock({43200.5f});
    const GameEstimate game = gameEstimate(setUps[i], clock);
    ASSERT_TRUE(all[i].game);
    EXPECT_EQ(all[i].game->average, game.average);
    EXPECT_EQ(all[i].game->largest, game.largest);
  }
}

TEST(FiguresOfAll, WithoutAClockNoRunAndARefusalStaysWithItsSetUp) {
  ::SetUp huge;
  // A range up to 1e20 is too large to work out exactly, which forces the refusal.
  huge[SetUpField::max] = 1e20f;
  ::SetUp small;
  small[SetUpField::min] = 1;
  small[SetUpField::max] = 3;
  const std::vector<::SetUp> setUps{small, huge};
  const auto all = figuresOfAll(setUps, {});
  EXPECT_FALSE(all[0].game);
  EXPECT_TRUE(all[0].exact);
  EXPECT_FALSE(all[1].exact);
  EXPECT_FALSE(all[1].why.empty());
}

}  // namespace
