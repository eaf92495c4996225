#include "hosting/duel_behaviour.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "staged_duel.h"

#include "core/errors.h"
#include "hosting/duel_handoff.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "platform/host/application.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/link_panel.h"
#include "presentation/table/staged_table.h"
#include "session/native/in_process_duel_session.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;

TEST(SeatBadge, IsNoneOnlyForASeatWithNeitherRankNorAvatar) {
  EXPECT_FALSE(QuennathDuelBehaviour::Badge(std::nullopt, std::nullopt));
  EXPECT_EQ(QuennathDuelBehaviour::Badge(std::nullopt, "fox"),
            wire::SeatBadge(std::nullopt, 0, "fox"));
  EXPECT_EQ(QuennathDuelBehaviour::Badge(wire::SeatRank{"Gold", 3}, std::nullopt),
            wire::SeatBadge("Gold", 3, std::nullopt));
  EXPECT_EQ(QuennathDuelBehaviour::Badge(wire::SeatRank{"Gold", 3}, "fox"),
            wire::SeatBadge("Gold", 3, "fox"));
}

/// The duel scene, with or without its overlay host, and a seated behaviour on an object of its
/// own that the test starts by hand.
class Seated : public testing::Test {
 protected:
  void Open(bool overlay = true) {
    std::function<void(scene::Scene&)> build = presentation::BuildDuel;
    if (!overlay)
      build = [](scene::Scene& staged) {
        presentation::BuildStaged(staged);
        staged.Add("names").Add<presentation::ChairNames>();
      };
    const StagedDuel staged = StagedDuel::Load(game, std::move(build));
    duel = staged.Scene;
    ASSERT_TRUE(duel);
    board = staged.Board;
    names = staged.Names;
    host = staged.Host;
    // Added after the scene's first frame and adopted at once, so that its own start is not the
    // development path.
    seat = &DuelHandoff::Seat(*board);
    seat->PassOver();
    seat->screen = host;
  }

  presentation::DuelScreen* Overlay() const { return host ? host->Screen() : nullptr; }
  std::string Halting() const { return Overlay() ? Overlay()->Links().Halting().value_or("") : ""; }

  /// A seat over the in-process duel of the staged opening, or none while this build has no seat
  /// thread.
  std::shared_ptr<SeatedPlay> Hosted(PlayerId person = PlayerId::One) {
    const std::string opening = DuelOpening::Document();
    return SeatedPlay::Host(session::InProcessDuelSession::Open(opening),
                            StagedBaseSet::Describe(opening).Catalogue, person, 1ms);
  }

  Driver game;
  LogCapture log;
  scene::Scene* duel = nullptr;
  presentation::DuelPresenter* board = nullptr;
  presentation::ChairNames* names = nullptr;
  presentation::DuelUi* host = nullptr;
  QuennathDuelBehaviour* seat = nullptr;
};

TEST_F(Seated, ADevelopmentSeatWithoutAnAccountIsReportedAndHaltsTheOverlay) {
  game.AllowError("no account to take a seat as");
  Open();
  seat->Play(board, names, "127.0.0.1:9001", "", QuennathDuelBehaviour::NewMatch, 250, 32, 33);
  ASSERT_TRUE(seat->Stopped());
  EXPECT_FALSE(seat->Following());
  EXPECT_TRUE(log.Contains("this duel has no account to take a seat as."));
  EXPECT_EQ(Halting(), "THIS DUEL CAN NO LONGER BE PLAYED FROM HERE");
}

TEST_F(Seated, ADevelopmentSeatRefusesWhatIsNotAServerAddress) {
  game.AllowError("is not a server address");
  Open();
  for (const char* address : {"", "host", "host:", ":9001", "host:port"}) {
    seat->Play(board, names, address, "ada", 0, 250, 32, 33);
    ASSERT_TRUE(seat->Stopped()) << address;
    EXPECT_TRUE(log.Contains(std::string("`") + address +
                             "` is not a server address. It is a host and a port, as "
                             "`127.0.0.1:9000`"))
        << address;
  }
}

TEST_F(Seated, ASeatWithNoBoardToDrawOnIsReported) {
  game.AllowError("nothing for a seat to show");
  Open(false);
  seat->Redeem(nullptr, names, "127.0.0.1:9001", "ticket", 250, 32, 33);
  EXPECT_TRUE(seat->Stopped());
  EXPECT_TRUE(
      log.Contains("this duel has no presenter to draw on, so there is nothing for a seat "
                   "to show."));
}

TEST_F(Seated, AdoptingRefusesAMissingSeatOrPlayer) {
  Open();
  try {
    seat->Adopt(board, names, host, nullptr, 32, 33);
    ADD_FAILURE() << "adopted no seat";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "seated");
  }
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  try {
    seat->Adopt(board, names, host, hosted, QuennathDuelBehaviour::PlayedBy{});
    ADD_FAILURE() << "adopted without saying what plays the seat";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "playedBy");
  }
  hosted->Dispose();
}

TEST_F(Seated, APersonsChooserWithoutAnOverlayHostIsReported) {
  game.AllowError("no DuelUi for them to play it through");
  Open(false);
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  seat->Adopt(board, names, nullptr, hosted, [](const std::shared_ptr<HandedChoices>& handed) {
    return std::shared_ptr<session::IDuelChoices>(handed);
  });
  EXPECT_TRUE(seat->Stopped());
  EXPECT_FALSE(seat->Following());
  EXPECT_EQ(hosted->Standing(), SeatStanding::Stopped) << "the adopted seat is disposed";
}

TEST_F(Seated, WithoutAnOverlayHostTheSeatPlaysItselfToTheDecisionAndLogsItOnce) {
  Open(false);
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  host::Application::SetArguments({std::string(QuennathDuelBehaviour::QuitArgument)});
  seat->Adopt(board, names, nullptr, hosted, 32, 33);
  EXPECT_FALSE(seat->Handed()) << "the seeded chooser plays both seats";
  game.WaitUntil("the duel is decided", [&] { return seat->Decided(); }, 120s);
  EXPECT_EQ(host::Application::ExitCode(), 0);
  game.Step(10);
  int decisions = 0;
  for (const std::string& line : log.Lines())
    if (line.find("Quennath duel decided at revision ") != std::string::npos) ++decisions;
  EXPECT_EQ(decisions, 1);
  EXPECT_TRUE(seat->Following()) << "a decided seat is still followed";
  ASSERT_TRUE(seat->Showing());
  EXPECT_FALSE(seat->Showing()->Result.Is<wire::GameResult::Ongoing>());
  EXPECT_TRUE(board->HasView());
}

TEST_F(Seated, ThePersonsDecisionIsLaidOnTheBoardAndCarriedBackThroughTheHandedChooser) {
  Open();
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  seat->Adopt(board, names, host, hosted, 32, 33);
  ASSERT_TRUE(seat->Handed());
  game.WaitUntil(
      "a decision is laid on the board",
      [&] { return board->Offer() != nullptr || board->Question() != nullptr; }, 60s);
  const std::optional<HandedOffer> pending = seat->Handed()->Pending();
  ASSERT_TRUE(pending);
  const int drawn = board->Drawings();
  if (pending->Offer()) {
    EXPECT_EQ(board->Offer(), pending->Offer());
    Overlay()->Chosen.emit(pending->Offer()->Actions().front());
  } else {
    EXPECT_EQ(board->Question(), pending->Question());
    Overlay()->Cancelled.emit();
  }
  // A card played may ask what it is paid with or aimed at before the duel moves.
  game.WaitUntil(
      "the board moves on or asks the follow-up",
      [&] {
        const std::optional<HandedOffer> next = seat->Handed()->Pending();
        return board->Drawings() > drawn || (next && next->Question() && pending->Offer());
      },
      60s);
  EXPECT_FALSE(seat->Stopped());
}

TEST_F(Seated, ConcedingWhileTheSeatWaitsOnTheDecisionEndsTheDuel) {
  Open();
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  seat->Adopt(board, names, host, hosted, 32, 33);
  game.WaitUntil(
      "an offer with a concession", [&] { return board->Offer() && board->Conceding(); }, 60s);
  Overlay()->Chosen.emit(*board->Conceding());
  game.WaitUntil("the duel is decided", [&] { return seat->Decided(); }, 60s);
  EXPECT_TRUE(seat->Showing()->Result.Is<wire::GameResult::Won>());
}

TEST_F(Seated, ASecondAdoptionReleasesTheFirstSeat) {
  Open();
  std::shared_ptr<SeatedPlay> first = Hosted();
  seat->Adopt(board, names, host, first, 32, 33);
  seat->Adopt(board, names, host, Hosted(), 32, 33);
  EXPECT_EQ(first->Standing(), SeatStanding::Stopped);
  EXPECT_NE(seat->Followed(), first);
}

TEST_F(Seated, ASeatDeliveredByTheHandoffIsAddedToTheBoardsObjectWhenTheSceneHasNone) {
  std::shared_ptr<SeatedPlay> hosted = Hosted();
  DuelHandoff::HandOver(hosted, 32, 33);
  game.Launch([] {
    scene::Scenes::Register(presentation::kStagedScene, {.Build = presentation::BuildDuel});
    scene::Scenes::Load(presentation::kStagedScene);
  });
  game.Step(2);
  auto* staged = scene::Scenes::Find(presentation::kStagedScene);
  auto* adopted = staged->Find<presentation::DuelPresenter>()->Owner().Get<QuennathDuelBehaviour>();
  ASSERT_TRUE(adopted);
  EXPECT_EQ(adopted->Followed(), hosted);
  EXPECT_FALSE(DuelHandoff::Holding());
}

}  // namespace
}  // namespace quennath::hosting
