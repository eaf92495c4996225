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
#include "presentation/motion/coin_toss_overlay.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/scene_crossing.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

/// What the journeys of one device met, by kind of action ("PlayCard") or question ("AskArmySlot").
using Met = std::map<std::string, KindTally>;

/// The duel scene as the program enters it, with its board, overlay and camera.
struct Entered {
  DuelPresenter& Board;
  DuelScreen& Screen;
  scene::Camera& Eye;
};

Entered Enter(Driver& game) {
  game.Launch(app::Start);
  app::EnterDuel(CrossingSide{"Ash", std::nullopt}, CrossingSide{"Bot", std::nullopt});
  game.WaitUntil("the duel to arrive", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.WaitUntil("the plate to lower", [] { return !SceneCrossing::Blocking(); });
  scene::Scene& duel = scene::Scenes::Active();
  auto* board = duel.Find<DuelPresenter>();
  auto* host = duel.Find<DuelUi>();
  auto* eye = duel.Find<scene::Camera>();
  if (!board || !host || !eye || !host->Screen())
    throw DriverError("the duel scene has no board, no overlay or no camera");
  return {*board, *host->Screen(), *eye};
}

/// Enters the duel scene as the program does, seats the player, and plays the duel to its end.
void Journey(Driver& game, std::int64_t seed, Met& met) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const Entered entered = Enter(game);
  {
    JourneySeat seat(entered.Board, entered.Screen, seed);
    PointerPlayer player(game, entered.Board, entered.Screen, entered.Eye, seat,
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

/// Every kind that was offered was made by the pointer at least once. A kind met at one decision
/// alone may have stood beside its twin there (a step taken or declined), of which the player could
/// make only one: that one was at least found where the pointer reaches. Met twice, the player
/// makes the kind it has made less, so each of the two is made.
void ExpectEveryKindAnswered(const Met& met) {
  std::vector<std::string> unanswered;
  for (const auto& [kind, tally] : met) {
    std::cout << "  " << kind << ": offered " << tally.Offered << ", drawn " << tally.Drawn
              << ", made " << tally.Answered << "\n";
    const bool once = tally.Offered == 1;
    if (tally.Offered > 0 && tally.Answered == 0 && (!once || tally.Drawn == 0))
      unanswered.push_back(kind);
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

/// A duel whose opening carries a game server's toss, in which seat One calls.
struct TossCase {
  bool Phone;
  std::int64_t Seed;
  /// The seat that the rules' flip of this seed makes choose.
  wire::PlayerId Chooser;
};

// The opening carries a game server's toss: the player calls the coin on the toss, watches it
// land and, having won, chooses the turn order on it; or watches the computer choose. Then the
// toss goes and the duel goes on, by the pointer, into its second turn.
TEST(DuelJourneys, TheOpeningCoinIsCalledAndTheTurnOrderChosenByPointerOnTheDesktopAndOnAPhone) {
  for (const TossCase& toss :
       {TossCase{false, 7, wire::PlayerId::One}, TossCase{true, 9, wire::PlayerId::One},
        TossCase{false, 1, wire::PlayerId::Two}, TossCase{true, 2, wire::PlayerId::Two}}) {
    SCOPED_TRACE((toss.Phone ? "phone, seed " : "desktop, seed ") + std::to_string(toss.Seed));
    Driver game(toss.Phone ? Driver::Phone() : host::DeviceProfile{});
    const Entered entered = Enter(game);
    const auto turn = [&] { return entered.Board.HasView() ? entered.Board.TurnNumber() : 0; };
    Met met;
    {
      JourneySeat seat(entered.Board, entered.Screen, toss.Seed);
      seat.TossAtTheOpening();
      PointerPlayer player(game, entered.Board, entered.Screen, entered.Eye, seat,
                           static_cast<std::uint32_t>(toss.Seed), met);
      for (int step = 0; step < 400 && !seat.Over() && turn() < 2; ++step) {
        seat.Pump();
        if (seat.Over()) break;
        game.Step(2);
        if (!seat.Published()) player.Decide();
      }
      EXPECT_EQ(seat.Chooser(), toss.Chooser);
      ASSERT_TRUE(seat.Called().has_value()) << "the coin was never called";
      EXPECT_EQ(met["CallCoin"].Answered, 1) << "the coin was not called by the pointer";
      if (toss.Chooser == wire::PlayerId::One) {
        EXPECT_EQ(met["ChooseTurnOrder"].Answered, 1) << "the order was not chosen by the pointer";
        // The winner called right, so the coin shows the face it called.
        EXPECT_EQ(player.TossLanded(), *seat.Called() == wire::CoinFace::Heads ? "HEADS" : "TAILS");
      } else {
        EXPECT_EQ(met["ChooseTurnOrder"].Offered, 0);
      }
      // The coin's flight and the closing line that names who goes first take 4.9 s between them.
      EXPECT_LE(player.TossWatched(), Seconds(5)) << "the toss kept the prompts away too long";
      EXPECT_THAT(player.Unreached(), testing::IsEmpty());
      EXPECT_EQ(seat.Refusals(), 0);
      EXPECT_GE(turn(), 2) << "the duel did not go on after the toss";
      EXPECT_FALSE(entered.Screen.TossOverlay().Up());
    }
    game.Quit();
  }
}

}  // namespace
}  // namespace quennath::presentation
