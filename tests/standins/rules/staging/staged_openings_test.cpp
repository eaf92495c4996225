/*
 * Checks the staged openings from three sides: what they contain, whether a duel can be played
 * from them, and whether the client's resource reader returns the same text. The contents are read
 * both as plain JSON, for the card set, and as an Opening, whose decks are compared with the
 * starter decklists. The playing test gives the parsed Opening to a Game and lets two bots answer
 * it until there is a result.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <variant>

#include "core/json.h"
#include "platform/host/resources.h"
#include "rules/bot/bot.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"
#include "rules/staging/staged_openings.h"
#include "support/starter_decklists.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

// Counts copies per id, so that a deck compares equal to a decklist whatever order its cards stand
// in: a, b, a gives {a: 2, b: 1}.
std::map<std::string, int> Counted(const std::vector<OpeningCard>& cards) {
  std::map<std::string, int> counted;
  for (const OpeningCard& card : cards) ++counted[card.Id];
  return counted;
}

TEST(StagedOpenings, AreTheBaseSetDuelOfTheStarterDecksAndABoardInTheMiddleOfOne) {
  const auto staged = StagedOpenings();
  ASSERT_EQ(staged.size(), 2u);
  EXPECT_EQ(staged[0].Name, "QuennathBaseSetOpeningSeed1");
  EXPECT_EQ(staged[1].Name, "QuennathOpeningSeed1");
  for (const StagedOpening& opening : staged) {
    const auto document = json::Document::Parse(opening.Text);
    EXPECT_EQ(document.Root().Find("cardSet")->String(), "baseset") << opening.Name;
  }

  const Opening base = Opening::Read(staged[0].Text);
  EXPECT_EQ(base.Seed, 1);
  EXPECT_FALSE(base.Start);
  EXPECT_EQ(Counted(base.Sides[0].MainDeck), kMercenaries.Main);
  EXPECT_EQ(Counted(base.Sides[0].NexusDeck), kMercenaries.NexusCounts());
  EXPECT_EQ(Counted(base.Sides[1].MainDeck), kRiseOfThePhoenix.Main);
  EXPECT_EQ(Counted(base.Sides[1].NexusDeck), kRiseOfThePhoenix.NexusCounts());

  const Opening board = Opening::Read(staged[1].Text);
  // Asserted rather than expected, because the next lines read through Start, which is empty in
  // the first document.
  ASSERT_TRUE(board.Start);
  EXPECT_EQ(board.Start->Turn, 7);
  EXPECT_EQ(board.Start->ActivePlayer, PlayerId::One);
}

TEST(StagedOpenings, EachOpensADuelThatIsPlayedToItsEnd) {
  for (const StagedOpening& opening : StagedOpenings()) {
    SCOPED_TRACE(opening.Name);
    std::array<Bot, 2> bots{Bot(Tier::Medium, PlayerId::One, 1),
                            Bot(Tier::Medium, PlayerId::Two, 2)};
    Game game = Game::Open(Opening::Read(opening.Text), nullptr);
    // The cap turns a duel that goes on too long into a failed expectation below instead of a
    // hang.
    for (int moves = 0; game.ToAct() && moves < 3000; ++moves) {
      const PlayerId seat = *game.ToAct();
      const BotChoice choice = bots[wire::SeatIndex(seat)].Move(game, {});
      ASSERT_TRUE(std::holds_alternative<Taken>(game.Play(
          {.Player = seat, .Action = choice.Ordinal, .Answers = choice.Answers}, nullptr)));
    }
    EXPECT_FALSE(game.Result().Is<wire::GameResult::Ongoing>());
  }
}

TEST(StagedOpenings, AreWhereTheClientReadsItsTextResources) {
  for (const StagedOpening& opening : StagedOpenings())
    EXPECT_EQ(host::Resources::Text(opening.Name), opening.Text) << opening.Name;
}

}  // namespace
}  // namespace quennath::rules
