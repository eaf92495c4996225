/*
 * Drives a matchmaking screen and checks which elements it shows as the standing of the search
 * changes, and which events start or give up a search. Some tests set the standing straight
 * through StandingOf and read the elements back; others go through Pick, FindAsync and the flow,
 * with each web answer queued before the request that uses it. The tests that start a search or
 * enter a route end with Closed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/dispatch.h"
#include "menus/kit/phone_typing.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"
#include "screen_fixture.h"

namespace quennath::menus {
namespace {

/// The search's standing as the real layout and sheet show it.
using SearchOnScreen = ScreenTest;

TEST_F(SearchOnScreen, FindShowsWhileIdleAndCancelWhileASearchRunsOrIsFound) {
  SignIn();
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  SearchStanding& standing = screen->StandingOf();
  const auto shows = [&](bool find, bool cancel, const char* when) {
    panel.Update();
    EXPECT_EQ(e.Find->IsDisplayed(), find) << when;
    EXPECT_EQ(e.Cancel->IsDisplayed(), cancel) << when;
  };
  shows(true, false, "idle");
  standing.ShowSearching();
  shows(false, true, "searching");
  // A fresh offer is still to be answered, so neither button shows. Only the move to the Waiting
  // phase brings Cancel back.
  standing.ShowOffer("bob", std::chrono::seconds(10), false);
  shows(false, false, "answering an offer: its own choices stand in");
  standing.ShowOfferPhase(MatchOfferPhase::Waiting);
  shows(false, true, "waiting for the opponent");
  standing.ShowFound();
  shows(false, true, "found");
  standing.ShowIdle();
  shows(true, false, "idle again");
}

TEST_F(SearchOnScreen, AnOpponentsDeclineSaysSoInTheOfferBlock) {
  SignIn();
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  screen->StandingOf().ShowOffer("bob", std::chrono::seconds(10), false);
  screen->StandingOf().ShowDeclined();
  panel.Update();
  EXPECT_TRUE(e.OfferNotice->IsDisplayed());
  EXPECT_EQ(e.OfferNotice->Text(), "Your opponent declined the match. You are back in the queue.");
  EXPECT_FALSE(e.OfferChoices->IsDisplayed());
}

TEST_F(SearchOnScreen, TheCopyButtonsOwnWordSaysCopied) {
  SignIn();
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  // The clipboard is replaced by a function that drops the text, so the press tests the label
  // alone.
  screen->StandingOf().SetClipboard([](const std::string&) {});
  screen->StandingOf().ShowCode("K7Q");
  e.CopyButton->Clicked().emit();
  ASSERT_TRUE(e.CopyLabel);
  EXPECT_EQ(e.CopyLabel->Text(), "COPIED");
  EXPECT_EQ(e.CopyButton->Text(), "") << "the word is the label's, not the button's";
}

/// An on-screen keyboard whose Done key the test presses.
struct DoneKey : IScreenKeyboard {
  std::optional<host::KeyboardStatus> Status(const ui::TextField*) override { return status; }
  void Forget(const ui::TextField*) override {}
  // Answering from the core clock lets a DrivenClock move the keyboard's time along with the
  // timers.
  double Now() override { return Clock::Now().count(); }
  float Covered() override { return 0; }
  std::optional<host::KeyboardStatus> status;
};

TEST_F(SearchOnScreen, OnlyTheDoneKeyOfTouchTypingFindsFromTheCodeFieldAndOnlyWhileFindIsEnabled) {
  DrivenClock clock;
  const auto keyboard = std::make_shared<DoneKey>();
  PhoneTyping::SetKeyboard(keyboard);
  // A shared_ptr made from null with a deleter still runs that deleter at the end of the scope,
  // where a unique_ptr would skip it. The keyboard is static state, so it must be taken off even
  // when an ASSERT leaves the test early.
  const std::shared_ptr<void> restore(nullptr, [](void*) { PhoneTyping::SetKeyboard(nullptr); });
  SignIn();
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  screen->Pick(MatchFormat::Private);
  // One whole press of Done: the field has focus while Watch sees the status, the status is
  // cleared before the blur, and the clock then passes Settle by 0.1 seconds so that the timer
  // waiting on it is due.
  const auto done = [&] {
    e.Code->Focus();
    keyboard->status = host::KeyboardStatus::Done;
    PhoneTyping::Watch(&panel);
    keyboard->status.reset();
    e.Code->Blur();
    clock.Advance(Seconds{PhoneTyping::Settle + 0.1});
    ui::RunDueTimers();
  };
  tree->AddClass("touch");
  ASSERT_FALSE(e.Find->IsEnabled()) << "no deck is chosen";
  done();
  EXPECT_EQ(screen->StandingOf().Standing(), MatchmakingStanding::Idle);

  Store(Legal("d-alpha", "alpha"));
  screen->Refresh();
  ASSERT_TRUE(e.Find->IsEnabled());
  // Find is enabled by now, so a standing that stays Idle is down to the keys and not to a missing
  // deck.
  for (const host::Key key : {host::Key::Return, host::Key::KeypadEnter}) {
    ui::KeyDownEvent down;
    down.Key = key;
    ui::Send(*e.Code, down);
  }
  EXPECT_EQ(screen->StandingOf().Standing(), MatchmakingStanding::Idle)
      << "Return is the text field's own key; the field's one way on is the Done key";
  done();
  EXPECT_EQ(screen->StandingOf().Standing(), MatchmakingStanding::Searching);
  screen->Closed();
}

TEST_F(SearchOnScreen, AnotherFormatGivesUpAPrivateEntryStillOnItsWay) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  const auto screen = Make();
  screen->Pick(MatchFormat::Private);
  (void)screen->FindAsync();
  ASSERT_EQ(screen->Search().Entering(), QueueRoute::Private) << "the code is not answered yet";
  ASSERT_EQ(screen->Flow().Route(), QueueRoute::None);
  screen->Pick(MatchFormat::Ranked);
  EXPECT_EQ(screen->StandingOf().Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(screen->Search().SearchToken());
  screen->Closed();
}

TEST_F(SearchOnScreen, AnotherFormatGivesUpARedeemedCodeButNotTheRankedQueue) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  const auto screen = Make();
  screen->Pick(MatchFormat::Private);
  web->Answer(204);
  Await(screen->Flow().RedeemPrivateCodeAsync("K7Q", "d-alpha"));
  ASSERT_EQ(screen->Flow().Route(), QueueRoute::Private);
  // Queued before Pick, because picking another format sends the DELETE by itself. Seen()[0] is
  // the redeeming, Seen()[1] the leaving.
  web->Answer(204);
  screen->Pick(MatchFormat::VsAi);
  ASSERT_TRUE(web->AwaitCount(2));
  EXPECT_EQ(web->Seen()[1].Method, "DELETE");
  EXPECT_NE(web->Seen()[1].Url.find("/v1/matchmaking/private"), std::string::npos)
      << web->Seen()[1].Url;
  Await(screen->Working());
  EXPECT_EQ(screen->Flow().Route(), QueueRoute::None);

  screen->Pick(MatchFormat::Ranked);
  web->Answer(204);
  Await(screen->Flow().EnterRankedAsync("d-alpha"));
  for (const MatchFormat other : {MatchFormat::Private, MatchFormat::VsAi}) {
    screen->Pick(other);
    // Draining runs what the pick may have posted, so that a request it caused would be in the
    // count below.
    MainQueue::Drain();
    EXPECT_EQ(screen->Flow().Route(), QueueRoute::Ranked);
  }
  // The three are the redeemed code, its DELETE and the ranked entry.
  EXPECT_EQ(web->Count(), 3U) << "leaving the ranked format asks nothing of the queue";
  web->Answer(204);
  screen->Closed();
}

}  // namespace
}  // namespace quennath::menus
