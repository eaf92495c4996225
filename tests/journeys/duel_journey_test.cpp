// Whole seeded duels against the stand-in's bot, played through the program by the pointer alone:
// every decision is a press, a drag or a drop on what the duel scene really draws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/composition.h"
#include "journey_seat.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "pointer_player.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/scene_crossing.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

/// What the journeys of one device met, by kind of action ("PlayCard") or question ("AskArmySlot").
using Met = std::map<std::string, KindTally>;

/// Enters the duel scene as the program does, seats the player, and plays the duel to its end.
void Journey(Driver& game, std::int64_t seed, Met& met) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  game.Launch(app::Start);
  app::EnterDuel(CrossingSide{"Ash", std::nullopt}, CrossingSide{"Bot", std::nullopt});
  game.WaitUntil("the duel to arrive", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.WaitUntil("the plate to lower", [] { return !SceneCrossing::Blocking(); });
  scene::Scene& duel = scene::Scenes::Active();
  auto* board = duel.Find<DuelPresenter>();
  auto* host = duel.Find<DuelUi>();
  auto* eye = duel.Find<scene::Camera>();
  ASSERT_TRUE(board && host && eye && host->Screen());

  {
    JourneySeat seat(*board, *host->Screen(), seed);
    PointerPlayer player(game, *board, *host->Screen(), *eye, seat,
                         static_cast<std::uint32_t>(seed), met);
    int alone = 0;
    for (int step = 0; step < 3000 && !seat.Over(); ++step) {
      seat.Pump();
      if (seat.Over()) break;
      game.Step(2);
      if (seat.Published()) {
        ++alone;
        continue;
      }
      player.Decide();
    }
    EXPECT_TRUE(seat.Over()) << "the duel is not decided after " << player.Decisions()
                             << " decisions";
    EXPECT_THAT(player.Unreached(), testing::IsEmpty());
    // The computer's decks never settle a duel in a handful of moves.
    EXPECT_GT(player.Decisions(), 10);
    EXPECT_EQ(seat.Refusals(), 0);
    std::cout << "seed " << seed << ": " << seat.Outcome() << " after " << player.Decisions()
              << " decisions by pointer, " << alone << " made by the screen alone and "
              << seat.BotMoves() << " moves of the bot, " << seat.BotDeadlines()
              << " of them cut short\n";
  }
  game.Quit();
}

/// Every kind that was offered was made by the pointer at least once.
void ExpectEveryKindAnswered(const Met& met) {
  std::vector<std::string> unanswered;
  for (const auto& [kind, tally] : met) {
    std::cout << "  " << kind << ": offered " << tally.Offered << ", drawn " << tally.Drawn
              << ", made " << tally.Answered << "\n";
    if (tally.Offered > 0 && tally.Answered == 0) unanswered.push_back(kind);
  }
  EXPECT_THAT(unanswered, testing::IsEmpty());
}

// Every decision on offer is reached by the pointer in each duel; between the desktop's mouse and
// the phone's finger every kind on offer is also made at least once.
TEST(DuelJourneys, SeededDuelsArePlayedToTheirEndByPointerAloneOnTheDesktopAndOnAPhone) {
  Met met;
  for (const std::int64_t seed : {1, 2, 5, 7}) {
    Driver game;
    Journey(game, seed, met);
  }
  for (const std::int64_t seed : {3, 4, 6, 9}) {
    Driver game(Driver::Phone());
    Journey(game, seed, met);
  }
  ExpectEveryKindAnswered(met);
}

}  // namespace
}  // namespace quennath::presentation
