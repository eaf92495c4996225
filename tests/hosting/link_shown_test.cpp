/*
 * Checks how LinkShown turns the state of a connection into what the duel overlay shows. The
 * translations from a health and from a stored exception come first, then the calls that write to
 * a screen for a seat, a watched duel and a stop. The screen tests share a fixture with a real
 * DuelScreen and read the result back from it and its link panel. Times are plain arguments, so no
 * clock runs.
 */
#include "hosting/link_shown.h"

#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "hosting/seat_ended.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "presentation/screen/duel_screen.h"
#include "session/server/server_errors.h"

namespace quennath::hosting {
namespace {

using presentation::DuelLink;
using wire::PlayerId;

template <class Failure>
std::exception_ptr Failed(Failure failure) {
  return std::make_exception_ptr(std::move(failure));
}

TEST(LinkShown, SaysEachHealthAsTheOverlaysStateOfTheSameName) {
  // The last row casts a raw 9 to the enum: a value without a state of its own is expected to show
  // as Healthy.
  const std::tuple<LinkHealth, DuelLink> cases[] = {
      {LinkHealth::Healthy, DuelLink::Healthy},           {LinkHealth::Slow, DuelLink::Slow},
      {LinkHealth::Reconnecting, DuelLink::Reconnecting}, {LinkHealth::Lost, DuelLink::Lost},
      {static_cast<LinkHealth>(9), DuelLink::Healthy},
  };
  for (const auto& [health, said] : cases)
    EXPECT_EQ(LinkShown::Said(health), said) << static_cast<int>(health);
}

TEST(LinkShown, TellsHowASeatEndedOnlyForTheFailureThatEndsOne) {
  EXPECT_EQ(LinkShown::Ended(Failed(SeatEndedException(SeatEnd::DuelEndedWhileAway))),
            DuelLink::EndedWhileAway);
  EXPECT_EQ(LinkShown::Ended(Failed(SeatEndedException(SeatEnd::DidNotReturnInTime))),
            DuelLink::DidNotReturnInTime);
  EXPECT_EQ(LinkShown::Ended(Failed(session::ServerUnreachableException("gone"))), std::nullopt);
  // An int derives from no exception class, so a handler for std::exception alone would let it
  // escape.
  EXPECT_EQ(LinkShown::Ended(Failed(42)), std::nullopt);
  // Rethrowing a null exception pointer is undefined, so null has to be answered before any
  // rethrow.
  EXPECT_EQ(LinkShown::Ended(nullptr), std::nullopt);
}

/// The duel overlay over the shipped documents, without a board.
class ShownOnTheOverlay : public testing::Test {
 protected:
  ShownOnTheOverlay() { panel.Root().Add(root); }

  presentation::LinkPanel& Links() { return screen.Links(); }

  ui::Panel panel;
  ui::Ref<> root = ui::Instantiate("screens/Duel.xml");
  presentation::DuelScreen screen{root,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  {},
                                  ui::LayoutDocument::Load("components/DuelMenuItem.xml"),
                                  ui::LayoutDocument::Load("components/DuelTrayEntry.xml")};
};

TEST_F(ShownOnTheOverlay, ASeatShowsItsHealthAndOnlyTheOpponentsCountdown) {
  LinkShown::Seat(&screen, LinkHealth::Slow, 9000, std::nullopt, 1);
  EXPECT_EQ(screen.Link(), DuelLink::Slow);
  EXPECT_FALSE(Links().AnyAway()) << "whose opponent is away is not known yet";

  // The seat is Two's, so the countdown belongs to One, and AwaySince gives the 2 passed as the
  // time, not the 9000.
  LinkShown::Seat(&screen, LinkHealth::Reconnecting, 9000, PlayerId::Two, 2);
  EXPECT_EQ(screen.Link(), DuelLink::Reconnecting);
  EXPECT_EQ(Links().AwaySince(PlayerId::One), 2.0);
  EXPECT_FALSE(Links().AwaySince(PlayerId::Two));

  LinkShown::Seat(&screen, LinkHealth::Healthy, std::nullopt, PlayerId::Two, 3);
  EXPECT_FALSE(Links().AnyAway());
  // No assertion follows: a null screen only has to be tolerated.
  LinkShown::Seat(nullptr, LinkHealth::Lost, 1, PlayerId::One, 4);
}

TEST_F(ShownOnTheOverlay, ASeatLeavesAFinalStateAloneWhereAWatchDoesNot) {
  for (const DuelLink final : {DuelLink::EndedWhileAway, DuelLink::DidNotReturnInTime}) {
    screen.Linked(final);
    // Neither the Healthy state nor the 5000 may replace an ending already on the screen.
    LinkShown::Seat(&screen, LinkHealth::Healthy, 5000, PlayerId::One, 1);
    EXPECT_EQ(screen.Link(), final);
    EXPECT_FALSE(Links().AnyAway());

    LinkShown::Watch(&screen, LinkHealth::Lost, 4000, 5000, 2);
    EXPECT_EQ(screen.Link(), DuelLink::Lost);
    EXPECT_EQ(Links().AwaySince(PlayerId::One), 2.0);
    EXPECT_EQ(Links().AwaySince(PlayerId::Two), 2.0);
    // Takes both countdowns down, so the next round's AnyAway check starts with none.
    LinkShown::Watch(&screen, LinkHealth::Healthy, std::nullopt, std::nullopt, 3);
  }
}

TEST_F(ShownOnTheOverlay, AStopClearsTheCountdownsAndShowsHowTheSeatEnded) {
  const std::tuple<std::exception_ptr, DuelLink, bool> cases[] = {
      {Failed(SeatEndedException(SeatEnd::DidNotReturnInTime)), DuelLink::DidNotReturnInTime, true},
      {Failed(SeatEndedException(SeatEnd::DuelEndedWhileAway)), DuelLink::EndedWhileAway, true},
      {Failed(InvalidOperationError("broken")), DuelLink::Healthy, false},
      {nullptr, DuelLink::Healthy, false},
  };
  for (const auto& [failure, shown, ended] : cases) {
    // Each case starts from Lost with both countdowns running, so a Healthy result shows that the
    // stop itself reset the state.
    screen.Linked(DuelLink::Lost);
    LinkShown::Watch(&screen, LinkHealth::Lost, 4000, 5000, 1);
    EXPECT_EQ(LinkShown::Stopped(&screen, failure, 2), ended);
    EXPECT_EQ(screen.Link(), shown);
    EXPECT_FALSE(Links().AnyAway());
  }
  // The same failure returns true with a screen; without one nothing is shown and the answer is
  // false.
  EXPECT_FALSE(
      LinkShown::Stopped(nullptr, Failed(SeatEndedException(SeatEnd::DuelEndedWhileAway)), 3));
}

}  // namespace
}  // namespace quennath::hosting
