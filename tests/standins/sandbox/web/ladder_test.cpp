/*
 * Pins the rating formula with worked cases on both sides of the points where the step changes.
 */
#include <gtest/gtest.h>

#include "sandbox/web/ladder.h"

namespace quennath::sandbox::ladder {
namespace {

// The step is the one the client's outcome panel foretells a rated duel's change by.
TEST(Ladder, ARatedDuelMovesARatingByTheStepOfTheRatedDuelsBehindIt) {
  struct Case {
    int Mine;
    int RatedDuels;
    int Theirs;
    Result Ended;
    int After;
  };
  // The rows fit the Elo formula, where the expected score is 1 / (1 + 10^((theirs - mine) /
  // 400)). The step is 40 up to 19 rated duels, then 20, and 10 above 2400. For 1000 beating 1400,
  // 40 * (1 - 1/11) is about 36.
  for (const Case& rated : {
           Case{1000, 0, 1000, Result::Win, 1020},
           Case{1000, 19, 1000, Result::Loss, 980},
           Case{1000, 20, 1000, Result::Loss, 990},
           Case{2400, 20, 2400, Result::Win, 2410},
           Case{2401, 20, 2401, Result::Win, 2406},
           Case{1000, 0, 1000, Result::Draw, 1000},
           Case{1000, 0, 1400, Result::Win, 1036},
           Case{1400, 0, 1000, Result::Draw, 1384},
       }) {
    EXPECT_EQ(Rated(rated.Mine, rated.RatedDuels, rated.Theirs, rated.Ended), rated.After)
        << rated.Mine << " after " << rated.RatedDuels << " against " << rated.Theirs;
  }
}

}  // namespace
}  // namespace quennath::sandbox::ladder
