/*
 * Drives a number that counts towards its target and checks what it shows at chosen moments. The
 * tests pass the time in as seconds, so none of them waits. Set starts or redirects a count,
 * Advance brings the shown value and the swell up to a time, and Exact gives the unrounded value
 * at a time without moving anything.
 */
#include "presentation/board/rolling_number.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quennath::presentation {
namespace {

TEST(RollingNumber, TheFirstValueAndTheFirstAfterForgettingShowAtOnce) {
  RollingNumber number;
  EXPECT_FALSE(number.Moving());
  EXPECT_EQ(number.Shown, 0);

  // Nothing is known yet to count from, so the first value is taken over without a roll; the 0
  // shown before it is no starting point.
  number.Set(20, 5);
  EXPECT_EQ(number.Shown, 20);
  EXPECT_EQ(number.Target(), 20);
  EXPECT_EQ(number.Roll, NumberRoll::Resting);
  EXPECT_EQ(number.Swell, 0);

  number.Set(12, 6);
  EXPECT_TRUE(number.Moving());
  number.Forget();
  EXPECT_EQ(number.Shown, 0);
  EXPECT_EQ(number.Target(), 0);
  EXPECT_FALSE(number.Moving());
  number.Set(30, 7);
  EXPECT_EQ(number.Shown, 30);
  EXPECT_FALSE(number.Moving());
  EXPECT_FALSE(number.Advance(8));
}

TEST(RollingNumber, AFallOfOneCountsSwellsHoldsAndSettles) {
  RollingNumber number;
  number.Set(20, 0);
  number.Set(19, 0);
  EXPECT_EQ(number.Roll, NumberRoll::Falling);
  EXPECT_EQ(number.Shown, 20);

  number.Advance(0.12);
  EXPECT_EQ(number.Shown, 20);
  EXPECT_FLOAT_EQ(number.Swell, 1);
  number.Advance(0.14);
  EXPECT_EQ(number.Shown, 19);  // 19.5 is passed at about 0.132 s
  EXPECT_DOUBLE_EQ(number.Exact(0.45), 19);

  number.Advance(0.75);
  EXPECT_FLOAT_EQ(number.Swell, 1);
  number.Advance(0.875);
  EXPECT_NEAR(number.Swell, 0.5, 1e-6);
  number.Advance(1.0);
  EXPECT_NEAR(number.Swell, 0, 1e-6);
  // The swell has died away at 1.0, but the roll comes to rest with the next step beyond it.
  EXPECT_EQ(number.Roll, NumberRoll::Falling);

  EXPECT_TRUE(number.Advance(1.01));
  EXPECT_EQ(number.Roll, NumberRoll::Resting);
  EXPECT_EQ(number.Swell, 0);
  EXPECT_FALSE(number.Advance(2));
}

TEST(RollingNumber, CountLengthFollowsTheChange) {
  struct Case {
    int to;
    double seconds;
  };
  // A count takes 0.09 s for each unit of change, held between 0.45 and 1.2 s: a change of 1 takes
  // 0.45, of 6 takes 0.54, of 10 takes 0.9, and of 14 takes 1.2 instead of 1.26.
  for (const Case c :
       {Case{21, 0.45}, Case{30, 0.9}, Case{34, 1.2}, Case{80, 1.2}, Case{14, 0.54}}) {
    RollingNumber number;
    number.Set(20, 0);
    number.Set(c.to, 0);
    EXPECT_EQ(number.Roll, c.to < 20 ? NumberRoll::Falling : NumberRoll::Rising) << c.to;
    EXPECT_NE(number.Exact(c.seconds - 0.01), c.to) << c.to;
    EXPECT_DOUBLE_EQ(number.Exact(c.seconds), c.to) << c.to;
  }
}

TEST(RollingNumber, TheSameTargetDuringACountChangesNothing) {
  RollingNumber number;
  number.Set(10, 0);
  number.Set(0, 0);
  number.Advance(0.5);
  const int shown = number.Shown;
  const float swell = number.Swell;
  number.Set(0, 0.5);
  EXPECT_EQ(number.Shown, shown);
  EXPECT_EQ(number.Swell, swell);
  EXPECT_DOUBLE_EQ(number.Exact(0.9), 0);  // the count still ends where it began to
}

TEST(RollingNumber, AnInterruptedCountGoesOnFromTheExactValue) {
  RollingNumber number;
  number.Set(0, 0);
  number.Set(10, 0);  // 0.9 s
  const double reached = number.Exact(0.3);
  // A third of the way through, 1 - (2/3)^2 = 5/9 of the count is done, about 5.56. The way back
  // is timed from that value and not from the shown 6: 5.56 * 0.09 = 0.5 s.
  number.Set(0, 0.3);
  EXPECT_EQ(number.Roll, NumberRoll::Falling);
  EXPECT_DOUBLE_EQ(number.Exact(0.3), reached);
  EXPECT_DOUBLE_EQ(number.Exact(0.3 + reached * 0.09), 0);
}

TEST(RollingNumber, TimeNeverRunsBackwards) {
  RollingNumber number;
  number.Set(20, 0);
  number.Set(10, 0);
  number.Advance(2);
  EXPECT_EQ(number.Roll, NumberRoll::Resting);
  EXPECT_FALSE(number.Advance(0.1));
  EXPECT_EQ(number.Shown, 10);

  number.Set(0, 3);
  number.Advance(3.5);
  const int shown = number.Shown;
  // 3.1 lies before the 3.5 already reached, so the step is ignored.
  EXPECT_FALSE(number.Advance(3.1));
  EXPECT_EQ(number.Shown, shown);
}

TEST(RollingNumber, HalvesRoundAwayFromZero) {
  // A change of 2 counts for 0.45 s; halfway through, three quarters of it are done.
  for (const auto [from, to, half, rounded] : {std::tuple{11, 13, 12.5, 13}, {1, -1, -0.5, -1}}) {
    RollingNumber number;
    number.Set(from, 0);
    number.Set(to, 0);
    // Compared exactly, because only a true half tests the rounding: 11 + 1.5 = 12.5 shows 13, and
    // 1 - 1.5 = -0.5 shows -1, not 0.
    ASSERT_EQ(number.Exact(0.225), half);
    number.Advance(0.225);
    EXPECT_EQ(number.Shown, rounded) << half;
  }
}

TEST(RollingNumber, SnapShowsAtOnceAndTheNextValueCountsFromIt) {
  RollingNumber number;
  number.Set(5, 10);
  number.Set(9, 10);
  number.Snap(3);
  EXPECT_EQ(number.Shown, 3);
  EXPECT_EQ(number.Target(), 3);
  EXPECT_FALSE(number.Moving());
  EXPECT_FALSE(number.Advance(10.1));

  number.Set(4, 11);
  EXPECT_TRUE(number.Moving());
  EXPECT_EQ(number.Shown, 3);
  EXPECT_DOUBLE_EQ(number.Exact(11.45), 4);

  RollingNumber unknown;
  unknown.Snap(7);
  unknown.Set(8, 0);
  EXPECT_TRUE(unknown.Moving());  // a snapped number is known
}

TEST(RollingNumber, EaseIsSmoothstepClamped) {
  EXPECT_EQ(RollingNumber::Ease(-1), 0);
  EXPECT_EQ(RollingNumber::Ease(0.5), 0.5);
  // 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625.
  EXPECT_DOUBLE_EQ(RollingNumber::Ease(0.25), 0.15625);
  EXPECT_EQ(RollingNumber::Ease(2), 1);
}

}  // namespace
}  // namespace quennath::presentation
