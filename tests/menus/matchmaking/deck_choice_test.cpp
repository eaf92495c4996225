/*
 * Drives the matchmaking screen to check which deck it settles on and what follows from that
 * choice: the marked cell, the status chip, the hint shown without a deck, the duel card and the
 * searching caption. Tests sign in and store decks before they call Make, since the first
 * selection is read straight after it. Later changes to the decks or hooks are followed by Refresh
 * or ShowDeck before the outcome is read.
 */
#include "menus/matchmaking/deck_choice.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/kit/deck_visuals.h"
#include "menus/matchmaking/duel_art.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "screen_fixture.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;

class DeckChoiceOnTheScreen : public ScreenTest {
 protected:
  ui::Label& Status() { return *screen->Elements().Status; }
  // The id must belong to a listed deck: Cell answers null for one that is not, and the result is
  // used unchecked here.
  bool Sweeping(std::string_view id) {
    return choice()
        .Cell(id)
        ->Find(DeckVisuals::SweepTrackName)
        ->HasClass(DeckVisuals::SweepAcrossClass);
  }
  bool Marked(std::string_view id) {
    return choice().Cell(id)->HasClass(DeckVisuals::CellSelectedClass);
  }
  DeckChoice& choice() { return screen->Decks(); }

  // Empty until a test assigns the result of Make, so the helpers above may be called only after
  // that.
  std::unique_ptr<MatchmakingScreen> screen;
};

// Names are ordered without regard to case: by plain character codes "Beta" would come before
// "alpha". Beta is also stored first, so the order of storing does not decide either.
TEST_F(DeckChoiceOnTheScreen, AnIllegalActiveDeckGivesWayToTheFirstLegalByName) {
  SignIn();
  Store(Illegal("d-active", "Aardvark"));
  decks.SetActiveDeck("d-active");
  Store(Legal("d-beta", "Beta"));
  Store(Legal("d-alpha", "alpha"));
  screen = Make();
  EXPECT_EQ(choice().SelectedDeck(), "d-alpha");
  EXPECT_THAT(choice().ListedDecks(), ElementsAre("d-alpha", "d-beta"));
  // The active deck is illegal and has no cell, so no listed cell may carry the active tag.
  for (std::string_view id : {"d-alpha", "d-beta"}) EXPECT_FALSE(choice().Cell(id)->Find("active"));
  EXPECT_TRUE(Marked("d-alpha"));
  EXPECT_FALSE(Marked("d-beta"));
  EXPECT_EQ(Status().Text(), "READY");
  EXPECT_TRUE(Status().HasClass("status--idle"));
  EXPECT_FALSE(Status().HasClass("status--warn"));
  EXPECT_FALSE(screen->Elements().NoDeck->IsShown());
  EXPECT_EQ(screen->Elements().DuelName->Text(), "alpha");
  EXPECT_EQ(screen->Elements().DuelCounts->Text(), "30 Main Deck / 4 Nexus Deck");
  EXPECT_EQ(screen->Elements().Art->Card()->Id.Value, "legend");
}

// Being active outweighs the order of names: "alpha" would otherwise be chosen ahead of "Zed".
TEST_F(DeckChoiceOnTheScreen, TheActiveDeckIsChosenFirstAndMarked) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  Store(Legal("d-zed", "Zed"));
  decks.SetActiveDeck("d-zed");
  screen = Make();
  EXPECT_EQ(choice().SelectedDeck(), "d-zed");
  const auto active = choice().Cell("d-zed")->Find<ui::Label>("active");
  ASSERT_TRUE(active);
  EXPECT_EQ(active->Text(), "ACTIVE DECK");
  EXPECT_FALSE(choice().Cell("d-alpha")->Find("active"));
  ui::Element& cell = *choice().Cell("d-zed");
  EXPECT_EQ(cell.Name(), "queue-deck-d-zed");
  EXPECT_EQ(cell.Find<ui::Label>("counts")->Text(), "30 Main Deck / 4 Nexus Deck");
  EXPECT_EQ(cell.Find("featured")->Children().size(), 3U);
}

TEST_F(DeckChoiceOnTheScreen, WithoutADeckTheChipWarnsAndTheHintShowsUnlessTheComputerHasOne) {
  SignIn();
  screen = Make();
  EXPECT_EQ(Status().Text(), "NO DECK");
  EXPECT_TRUE(Status().HasClass("status--warn"));
  EXPECT_TRUE(screen->Elements().NoDeck->IsShown());

  // The computer's deck comes from this hook, not from the stored decks, of which there are still
  // none; it counts once the format is VsAi.
  choice().SetAround({.VsAiDeck = [] { return std::optional(Legal("starter", "Starter")); }});
  screen->Pick(MatchFormat::VsAi);
  screen->ShowDeck();
  EXPECT_EQ(Status().Text(), "READY");
  EXPECT_FALSE(screen->Elements().NoDeck->IsShown());
  EXPECT_EQ(screen->Elements().DuelName->Text(), "Starter");
}

// With no deck stored, ShowDeck would turn the chip to the "NO DECK" warning. While the Idle hook
// answers false it must leave the chip as it is, so a running search keeps its word.
TEST_F(DeckChoiceOnTheScreen, OnlyTheStandingIdleSetsTheChip) {
  SignIn();
  screen = Make();
  DeckChoice::Wear(Status(), DeckChoice::Searching);
  choice().SetAround({.Idle = [] { return false; }});
  screen->ShowDeck();
  EXPECT_EQ(Status().Text(), "SEARCHING");
  EXPECT_TRUE(Status().HasClass("status--active"));
  EXPECT_FALSE(Status().HasClass("status--warn"));
}

TEST_F(DeckChoiceOnTheScreen, ChoosingAnswersWhetherADeckWasChosenAndSweepsOnlyANewChoice) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  Store(Legal("d-beta", "Beta"));
  Store(Illegal("d-bad", "Bad"));
  screen = Make();
  // This deck is already selected, being first by name. Choosing it again still answers true, but
  // nothing changes and so nothing sweeps.
  EXPECT_TRUE(choice().Choose("d-alpha"));
  EXPECT_FALSE(Sweeping("d-alpha"));
  EXPECT_TRUE(choice().Choose("d-beta"));
  EXPECT_TRUE(Sweeping("d-beta"));
  EXPECT_TRUE(Marked("d-beta"));
  EXPECT_FALSE(Marked("d-alpha"));
  // A refusal must leave the former choice standing; "d-bad" is stored but illegal, and "d-none"
  // was never stored.
  for (std::string_view refused : {"d-bad", "d-none", ""}) {
    EXPECT_FALSE(choice().Choose(refused)) << refused;
    EXPECT_EQ(choice().SelectedDeck(), "d-beta");
  }
  EXPECT_EQ(choice().Cell("d-bad"), nullptr);
}

TEST_F(DeckChoiceOnTheScreen, AHeldDeckSurvivesAShowingAndOneDeletedGivesWay) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  Store(Legal("d-beta", "Beta"));
  screen = Make();
  choice().Choose("d-beta");
  // Refreshing does not start the choice over, or "alpha", first by name, would win. Only when the
  // held deck is gone does the choice fall back to it.
  screen->Refresh();
  EXPECT_EQ(choice().SelectedDeck(), "d-beta");
  decks.Delete("d-beta");
  screen->Refresh();
  EXPECT_EQ(choice().SelectedDeck(), "d-alpha");
}

TEST_F(DeckChoiceOnTheScreen, ALockedListKeepsItsDeckAndRefusesEveryChange) {
  SignIn();
  Store(Legal("d-alpha", "alpha"));
  Store(Legal("d-beta", "Beta"));
  screen = Make();
  choice().Lock(true);
  EXPECT_TRUE(choice().DeckList().HasClass("mm-decks--locked"));
  EXPECT_FALSE(choice().Choose("d-beta"));
  ui::ClickEvent click;
  // The click goes to a child of the cell, as a real one would. The same click selects the deck
  // after unlocking below, which shows that the lock is what stops it here.
  ui::Send(*choice().Cell("d-beta")->Find("words"), click);
  EXPECT_EQ(choice().SelectedDeck(), "d-alpha");
  EXPECT_FALSE(choice().EditButton("d-beta")->IsEnabledSelf());
  choice().EditDeck("d-beta");
  EXPECT_TRUE(edited.empty());
  // On a fresh screen the active deck would be chosen. The locked list keeps its own through the
  // refresh, which must not enable the edit buttons again either.
  decks.SetActiveDeck("d-beta");
  screen->Refresh();
  EXPECT_EQ(choice().SelectedDeck(), "d-alpha");
  EXPECT_FALSE(choice().EditButton("d-alpha")->IsEnabledSelf());

  choice().Lock(false);
  EXPECT_TRUE(choice().EditButton("d-beta")->IsEnabledSelf());
  choice().EditButton("d-beta")->Clicked().emit();
  // A single entry also shows that the edit asked for under the lock was dropped, not kept for
  // later.
  EXPECT_THAT(edited, ElementsAre("d-beta"));
  ui::Send(*choice().Cell("d-beta")->Find("words"), click);
  EXPECT_EQ(choice().SelectedDeck(), "d-beta");
}

TEST_F(DeckChoiceOnTheScreen, SignedOutOnlyTheComputerCanBeChosen) {
  screen = Make();
  screen->Pick(MatchFormat::Private);
  // Without an account the pick of Private is ignored and the format stays at the starting one,
  // Ranked.
  EXPECT_EQ(screen->Format(), MatchFormat::Ranked);
  screen->Pick(MatchFormat::VsAi);
  EXPECT_EQ(screen->Format(), MatchFormat::VsAi);
  EXPECT_TRUE(tree->Find("format-vs-ai")->HasClass("mm-seg--on"));
  EXPECT_FALSE(tree->Find("format-ranked")->HasClass("mm-seg--on"));
  EXPECT_TRUE(choice().ListedDecks().empty());
}

TEST_F(DeckChoiceOnTheScreen, TheFormatSaysItsCaptionAndShowsTheCodeRowForPrivateAlone) {
  SignIn();
  screen = Make();
  EXPECT_FALSE(screen->Elements().CodeRow->IsShown());
  EXPECT_EQ(screen->Elements().SearchingCaption->Text(), "SEARCHING · RANKED");
  screen->Pick(MatchFormat::Private);
  EXPECT_TRUE(screen->Elements().CodeRow->IsShown());
  EXPECT_EQ(screen->Elements().SearchingCaption->Text(), "SEARCHING · PRIVATE");
  screen->Pick(MatchFormat::VsAi);
  EXPECT_FALSE(screen->Elements().CodeRow->IsShown());
  EXPECT_EQ(DeckChoice::Word(MatchFormat::VsAi), "VS AI");
}

TEST_F(DeckChoiceOnTheScreen, TheSearchingCaptionIsSaidAgainInAnotherLanguage) {
  SignIn();
  screen = Make();
  screen->Pick(MatchFormat::Private);
  words::Narration::SetLanguage(words::GameLanguage::German);
  // Setting the language does not by itself prove that words already on screen change; Resay is
  // the step that says them again.
  words::MenuWords::Resay();
  EXPECT_EQ(screen->Elements().SearchingCaption->Text(), "SUCHE · PRIVAT");
  // The language is set through a static call and outlives this test, so it must go back to
  // English for the others. The check above is an EXPECT, not an ASSERT, so this runs even when it
  // fails.
  words::Narration::SetLanguage(words::GameLanguage::English);
  words::MenuWords::Resay();
  EXPECT_EQ(screen->Elements().SearchingCaption->Text(), "SEARCHING · PRIVATE");
}

}  // namespace
}  // namespace quennath::menus
