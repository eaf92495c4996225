#include <memory>

#include <gtest/gtest.h>

#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/ui/button.h"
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
  screen->StandingOf().SetClipboard([](const std::string&) {});
  screen->StandingOf().ShowCode("K7Q");
  e.CopyButton->Clicked().emit();
  ASSERT_TRUE(e.CopyLabel);
  EXPECT_EQ(e.CopyLabel->Text(), "COPIED");
  EXPECT_EQ(e.CopyButton->Text(), "") << "the word is the label's, not the button's";
}

}  // namespace
}  // namespace quennath::menus
