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

namespace quennath::rules {
namespace {

using wire::PlayerId;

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
  EXPECT_EQ(Counted(base.Sides[0].MainDeck),
            (std::map<std::string, int>{{"baseset-brave-squire", 3},
                                        {"baseset-messenger-dragon", 3},
                                        {"baseset-blacksmith", 3},
                                        {"baseset-goldenclad-dragon", 3},
                                        {"baseset-golden-idol", 2},
                                        {"baseset-goldenclad-knight", 2},
                                        {"baseset-damaged-sword", 2},
                                        {"baseset-dragonsteel-sword", 2},
                                        {"baseset-soulbound-sword", 2},
                                        {"baseset-colosseum", 2},
                                        {"baseset-cleanse", 1},
                                        {"baseset-reinforcements", 1},
                                        {"baseset-dragons-hoard", 2},
                                        {"baseset-boss-battle", 2}}));
  EXPECT_EQ(Counted(base.Sides[0].NexusDeck),
            (std::map<std::string, int>{{"baseset-dragon-knight", 1},
                                        {"baseset-zuded-dragon", 1},
                                        {"baseset-holy-grail", 1},
                                        {"baseset-one-more-chance", 1},
                                        {"baseset-to-be-just-like-you", 1}}));
  EXPECT_EQ(Counted(base.Sides[1].MainDeck),
            (std::map<std::string, int>{{"baseset-martyr-of-the-phoenix", 3},
                                        {"baseset-studious-sorceress", 3},
                                        {"baseset-storm-elemental", 3},
                                        {"baseset-fire-dancer", 2},
                                        {"baseset-flame-elemental", 2},
                                        {"baseset-staff-of-the-fireborn", 1},
                                        {"baseset-temple-of-the-phoenix", 2},
                                        {"baseset-alchemy", 3},
                                        {"baseset-rune-of-flames", 2},
                                        {"baseset-rune-of-knowledge", 3},
                                        {"baseset-ignite", 1},
                                        {"baseset-nexus", 1},
                                        {"baseset-incinerate", 2},
                                        {"baseset-radiance", 2}}));
  EXPECT_EQ(Counted(base.Sides[1].NexusDeck),
            (std::map<std::string, int>{{"baseset-phoenix-envoy-hikara", 1},
                                        {"baseset-the-immortal-phoenix", 1},
                                        {"baseset-double-down", 1},
                                        {"baseset-gluttony", 1},
                                        {"baseset-immortality", 1}}));

  const Opening board = Opening::Read(staged[1].Text);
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
