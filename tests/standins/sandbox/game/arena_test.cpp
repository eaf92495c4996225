#include "sandbox/arena.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quennath::sandbox {
namespace {

using testing::ElementsAre;
using testing::Field;
using wire::PlayerId;

TEST(Arena, AFreshTicketTakesThePlaceOfTheLastAndIsUsedOnce) {
  Arena arena;
  const auto match = arena.Plan(true, {Sitter{.IsBot = true}, Sitter{.Account = "ada"}}).Match;
  EXPECT_EQ(arena.TicketFor(match, "bo"), std::nullopt);
  EXPECT_EQ(arena.TicketFor(match + 1, "ada"), std::nullopt);
  EXPECT_EQ(arena.TicketFor(match, ""), std::nullopt);

  const std::string first = arena.TicketFor(match, "ada").value();
  const std::string second = arena.TicketFor(match, "ada").value();
  EXPECT_EQ(second.size(), 64U);
  EXPECT_NE(first, second);
  EXPECT_EQ(arena.Redeem(first), std::nullopt);
  const auto redeemed = arena.Redeem(second);
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->Match, match);
  EXPECT_EQ(redeemed->Seat, PlayerId::Two);
  EXPECT_EQ(redeemed->Account, "ada");
  EXPECT_EQ(arena.Redeem(second), std::nullopt);
}

TEST(Arena, AFinishedDuelLeavesTheLiveListOnceAndEndsItsTickets) {
  Arena arena;
  std::vector<std::int64_t> told;
  arena.OnFinished = [&](const FinishedDuel& duel) { told.push_back(duel.Match); };
  std::vector<PlannedMatch> planned;
  arena.OnPlanned = [&](const PlannedMatch& match) { planned.push_back(match); };
  const auto first = arena.Plan(false, {Sitter{.Account = "ada"}, Sitter{.Account = "bo"}});
  const auto second = arena.Plan(false, {Sitter{.Account = "cy"}, Sitter{.IsBot = true}});
  EXPECT_THAT(planned, ElementsAre(Field(&PlannedMatch::Match, first.Match),
                                   Field(&PlannedMatch::Match, second.Match)));
  const std::string ticket = arena.TicketFor(first.Match, "bo").value();
  arena.Playing({.Match = second.Match, .Turn = 3});
  arena.Playing({.Match = first.Match, .Turn = 1});
  EXPECT_THAT(arena.Live(), ElementsAre(Field(&LiveDuel::Match, first.Match),
                                        Field(&LiveDuel::Match, second.Match)));

  arena.Finish({.Match = first.Match});
  arena.Finish({.Match = first.Match});
  arena.Playing({.Match = first.Match, .Turn = 2});
  EXPECT_THAT(told, ElementsAre(first.Match));
  EXPECT_THAT(arena.Live(), ElementsAre(Field(&LiveDuel::Turn, 3)));
  EXPECT_EQ(arena.Redeem(ticket), std::nullopt);
  EXPECT_EQ(arena.TicketFor(first.Match, "ada"), std::nullopt);
  EXPECT_EQ(arena.Planned(first.Match)->Seats[1].Account, "bo");
}

}  // namespace
}  // namespace quennath::sandbox
