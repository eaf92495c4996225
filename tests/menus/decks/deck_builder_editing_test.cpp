/*
 * Exercises editing in the deck builder: choosing a hero card, adding and removing copies,
 * refusals, legality, saving, leaving and sharing. Tests open a deck through Make, or through With
 * when the starter deck must differ first, then call the screen or emit a button's Clicked signal
 * and read back labels, lanes, the stored deck and the recorded sounds. Edits stay in the Editor's
 * working document until Save writes them to `decks`. Timed behaviour moves only through Wait,
 * which advances the driven clock and then updates the panels.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "deck_builder_fixture.h"
#include "decks/deck_code.h"
#include "menus/decks/deck_share_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/services/sounds.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using wire::Finish;

// Squire and Cleanse go in the Main Deck, Knight and Envoy are Legends, Grail and DoubleDown are
// Wishes. The starter deck holds three Squires, one Knight and one Grail, but no Envoy and no
// DoubleDown; the expected counts and refusals below depend on that.
constexpr std::string_view Squire = "baseset-brave-squire";
constexpr std::string_view Cleanse = "baseset-cleanse";
constexpr std::string_view Knight = "baseset-dragon-knight";
constexpr std::string_view Grail = "baseset-holy-grail";
constexpr std::string_view Envoy = "baseset-phoenix-envoy-hikara";
constexpr std::string_view DoubleDown = "baseset-double-down";

// Keeps the cues in the order they were played, so comparing the whole list also catches a sound
// too many or too few.
class Heard final : public presentation::ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

/// The deck builder over the Mercenaries starter deck (30 Main Deck cards, two Legends and three
/// Wishes), with the sounds it asks for and a clock the test drives.
class DeckBuilderEditing : public DeckBuilderTest {
 protected:
  // The sound output is static and outlasts a single test, which is why TearDown has to take this
  // recorder out again.
  void SetUp() override {
    DeckBuilderTest::SetUp();
    presentation::Sounds::SetOutput(heard);
  }
  void TearDown() override { presentation::Sounds::SetOutput(nullptr); }

  /// The starter deck with some copies changed, stored and opened.
  DeckBuilderScreen& With(const std::function<void(decks::DeckDocument&)>& change) {
    // The change is made before the screen exists, so no Redraw is needed, unlike a test that
    // writes to the Editor's document directly.
    decks::DeckDocument deck = Starter();
    change(deck);
    return Make(deck);
  }

  // Call it after Make or With, and with an id that the catalogue holds, because the lookup's
  // result is dereferenced as it comes.
  const wire::CatalogueEntry& Printing(std::string_view id) {
    return *screen->Guidance().Printing(id);
  }

  // The clock moves first so that the update sees the new time. One Wait gives one update, however
  // long the span.
  void Wait(Seconds span) {
    clock.Advance(span);
    ui::UpdatePanels();
  }

  // Looks for the mark among the tile's elements, so it tests what is drawn and not what the
  // Editor remembers.
  static int Marked(const std::vector<ui::Ref<>>& tiles) {
    int marked = 0;
    for (const ui::Ref<>& tile : tiles) marked += tile->Find("chosen") != nullptr;
    return marked;
  }

  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(DeckBuilderEditing, FillsTheHeroColumnWithTheDecksFirstCardAndItsCounts) {
  DeckBuilderScreen& screen = With([](decks::DeckDocument& deck) {
    // Two non-foil copies and one foil of the same card still count three against its limit.
    ASSERT_TRUE(deck.MainDeck().Remove(Squire));
    deck.MainDeck().Insert(0, std::string(Squire), Finish::Foil);
  });
  ASSERT_NE(screen.Hero(), nullptr);
  EXPECT_EQ(screen.Hero()->Id.Value, Squire);
  // The foil was put at the very front, yet the hero opens as non-foil: the first copy decides the
  // card, not the finish.
  EXPECT_EQ(screen.HeroFinish(), Finish::NonFoil);
  EXPECT_EQ(screen.HeroPanel().InDeck().Text(), "IN DECK 3 / 3");
  EXPECT_EQ(screen.HeroPanel().Owned().Text(), "OWNED 3");
  EXPECT_EQ(screen.Refusal(),
            "BRAVE SQUIRE IS IN THIS DECK 3 TIMES, AND A MAIN DECK HOLDS AT MOST 3 COPIES OF ANY "
            "CARD");
  EXPECT_FALSE(screen.AddButton().IsEnabled());
  EXPECT_TRUE(screen.RemoveButton().IsEnabled());
  ASSERT_NE(screen.HeroPanel().Face(), nullptr);
  EXPECT_TRUE(screen.HeroPanel().Face()->Shows(Printing(Squire), Finish::NonFoil));

  // The card's words scroll while the buttons stay at the column's foot.
  ui::Element& column = screen.HeroColumn();
  EXPECT_EQ(column.Children().front().get(), &screen.HeroDetails());
  EXPECT_EQ(column.Children().back()->Name(), "actions");
  EXPECT_NE(screen.HeroDetails().Find("owned-row"), nullptr);
  EXPECT_NE(screen.HeroDetails().Find("card-name"), nullptr);

  // The number after the slash is the card's own limit, 3 for a Main Deck card and 1 for a Legend.
  // Envoy is not in the deck, so its buttons are the reverse of Squire's.
  screen.Select(Knight);
  EXPECT_EQ(screen.HeroPanel().InDeck().Text(), "IN DECK 1 / 1");
  EXPECT_EQ(screen.HeroPanel().Owned().Text(), "OWNED 1");
  screen.Select(Envoy);
  EXPECT_EQ(screen.HeroPanel().InDeck().Text(), "IN DECK 0 / 1");
  EXPECT_TRUE(screen.AddButton().IsEnabled());
  EXPECT_FALSE(screen.RemoveButton().IsEnabled());
}

TEST_F(DeckBuilderEditing, RefusesEachAdditionTheRulesForbidWithItsSentence) {
  DeckBuilderScreen& screen = Make();
  // One addition tried on a fresh starter deck. `change`, when set, prepares the deck first, and
  // an empty `refusal` means that the copy must be accepted.
  struct Case {
    std::string_view card;
    Finish finish;
    std::function<void(decks::DeckDocument&)> change;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {Squire,
       Finish::NonFoil,
       {},
       "BRAVE SQUIRE IS IN THIS DECK 3 TIMES, AND A MAIN DECK HOLDS AT MOST 3 COPIES OF ANY CARD"},
      {Cleanse, Finish::Foil, {}, ""},
      {Cleanse, Finish::NonFoil,
       [](decks::DeckDocument& deck) {
         // The 30 starter cards and these 20 fill the deck to 50 before Cleanse is tried. Adding
         // straight to the document passes by the screen's limit of 3 copies.
         for (int at = 0; at < 20; ++at) deck.MainDeck().Add("baseset-incinerate");
       },
       "A MAIN DECK HOLDS AT MOST 50 CARDS"},
      {Knight,
       Finish::Foil,
       {},
       "DRAGON KNIGHT IS ALREADY IN THIS DECK, AND A NEXUS DECK HOLDS AT MOST 1 COPY OF ANY "
       "LEGEND OR WISH"},
      {Grail,
       Finish::NonFoil,
       {},
       "HOLY GRAIL IS ALREADY IN THIS DECK, AND A NEXUS DECK HOLDS AT MOST 1 COPY OF ANY LEGEND "
       "OR WISH"},
      {DoubleDown, Finish::NonFoil, {}, "A NEXUS DECK HOLDS EXACTLY 3 WISHES"},
      {DoubleDown, Finish::NonFoil,
       [](decks::DeckDocument& deck) { ASSERT_TRUE(deck.NexusDeck().Remove(Grail)); }, ""},
      // The number of Legends is not limited here.
      {Envoy, Finish::NonFoil, {}, ""},
  };
  for (const Case& each : cases) {
    // Each case overwrites the working document in place, so copies accepted earlier do not pile
    // up. The screen is not told of such a write, hence the Redraw before it is asked anything.
    decks::DeckDocument& editing = *screen.Editor().Editing();
    editing = Starter();
    if (each.change) each.change(editing);
    screen.Redraw();
    // WhyNot has to come before AddCopy, which changes the deck on success: asked afterwards,
    // Envoy would be refused as already there.
    EXPECT_EQ(screen.WhyNot(Printing(each.card), each.finish), each.refusal) << each.card;
    EXPECT_EQ(screen.AddCopy(each.card, each.finish), each.refusal.empty()) << each.card;
  }

  // The fiftieth Main Deck card goes in; the fifty-first does not.
  decks::DeckDocument& editing = *screen.Editor().Editing();
  editing = Starter();
  // 30 and 19 make 49, leaving room for exactly one more card.
  for (int at = 0; at < 19; ++at) editing.MainDeck().Add("baseset-incinerate");
  screen.Redraw();
  EXPECT_TRUE(screen.AddCopy(Cleanse));
  // The reference was taken before the addition and still shows it, because the screen edits this
  // same document.
  EXPECT_EQ(editing.MainDeck().Count(), 50u);
  EXPECT_FALSE(screen.AddCopy(Cleanse));
}

TEST_F(DeckBuilderEditing, RefusesAFinishTheCardIsNotPrintedInAndAKindWithoutALane) {
  DeckBuilderScreen& screen = Make();
  // Wanted is a Main Deck card without a signature printing and with no copy in the deck, so that
  // neither the copy limit nor the lane can cause the refusal. The loop runs to the end, so the
  // last match is the one used.
  const wire::CatalogueEntry* plain = nullptr;
  for (const wire::CatalogueEntry& printing : screen.Guidance().Printings())
    if (!Collection::Printed(&printing, Finish::Signature) &&
        DeckGrid::LaneOf(printing.Kind) == DeckLane::Main && screen.Copies(printing.Id.Value) == 0)
      plain = &printing;
  ASSERT_NE(plain, nullptr) << "the card set prints every card with a signature";

  screen.Select(plain->Id.Value, Finish::Signature);
  EXPECT_EQ(screen.HeroFinish(), Finish::NonFoil) << "a hero takes only a finish it exists in";
  EXPECT_TRUE(screen.AddButton().IsEnabled());
  // A finish that the card is not printed in gets the same sentence as one that is not owned.
  EXPECT_EQ(screen.WhyNot(*plain, Finish::Signature), "NOT OWNED");
  EXPECT_FALSE(screen.AddCopy(plain->Id.Value, Finish::Signature));

  // A deck file may hold such a copy all the same: chosen, it cannot be added to.
  screen.Editor().Editing()->MainDeck().Add(plain->Id.Value, Finish::Signature);
  screen.Redraw();
  // The new copy was appended, so it stands last: with 31 cards held, its index is 30.
  const int index = screen.Held(DeckLane::Main) - 1;
  ASSERT_TRUE(screen.SelectCopy(DeckLane::Main, index));
  // Select replaced the missing finish with non-foil, but SelectCopy shows the copy as it really
  // is in the deck.
  EXPECT_EQ(screen.HeroFinish(), Finish::Signature);
  EXPECT_EQ(screen.Refusal(), "NOT OWNED");
  EXPECT_FALSE(screen.AddButton().IsEnabled());
  EXPECT_FALSE(screen.Add());

  // Works on a copy of the entry, so the catalogue keeps its own. No lane takes kind 99, and since
  // the word for the kind is left open, only the sentence's two ends are compared.
  wire::CatalogueEntry stray = Printing(Squire);
  stray.Kind = static_cast<wire::CardKind>(99);
  const std::string nowhere = screen.WhyNot(stray, Finish::NonFoil);
  EXPECT_TRUE(nowhere.starts_with("A ")) << nowhere;
  EXPECT_TRUE(nowhere.ends_with(" GOES IN NEITHER DECK, SO THERE IS NOWHERE TO PUT IT")) << nowhere;
}

TEST_F(DeckBuilderEditing, AddsAndRemovesCopiesThroughTheLanesWithTheirSounds) {
  DeckBuilderScreen& screen = Make();
  screen.Select(Envoy, Finish::Foil);
  // Drops whatever sounded so far, so the list compared at the end begins with this addition.
  heard->cues.clear();
  screen.AddButton().Clicked().emit();
  EXPECT_TRUE(screen.Editor().Dirty());
  EXPECT_EQ(screen.CopiesIn(Envoy, Finish::Foil), 1);
  EXPECT_EQ(screen.Held(DeckLane::Legends), 3);
  // Edits through the lanes keep the Legends before the Wishes.
  EXPECT_EQ(screen.Editor().Editing()->NexusDeck()[2], Envoy);
  EXPECT_EQ(screen.HeroPanel().InDeck().Text(), "IN DECK 1 / 1");
  EXPECT_FALSE(screen.AddButton().IsEnabled());

  // A chosen copy is marked, and it is the one removed.
  ASSERT_TRUE(screen.SelectCopy(DeckLane::Main, 4));
  // Copied by value, because the removal below forgets the choice while the card's id is still
  // needed for counting.
  const decks::DeckCopy chosen = *screen.Chosen();
  EXPECT_EQ(Marked(screen.Tiles(DeckLane::Main)), 1);
  EXPECT_NE(screen.Tiles(DeckLane::Main)[4]->Find("chosen"), nullptr);
  EXPECT_EQ(Marked(screen.Tiles(DeckLane::Legends)), 0);
  const std::int64_t before = screen.Copies(chosen.Card);
  screen.RemoveButton().Clicked().emit();
  EXPECT_EQ(screen.Copies(chosen.Card), before - 1);
  EXPECT_EQ(screen.Held(DeckLane::Main), 29);
  EXPECT_FALSE(screen.Chosen()) << "every edit forgets the chosen copy";
  EXPECT_EQ(Marked(screen.Tiles(DeckLane::Main)), 0);

  // Three Wishes stand at 0 to 2, so 3 is one past the end. A refused index changes nothing and
  // makes no sound, as the cue list at the end confirms.
  EXPECT_FALSE(screen.SelectCopy(DeckLane::Wishes, 3));
  EXPECT_FALSE(screen.RemoveAt(DeckLane::Wishes, 3));
  EXPECT_FALSE(screen.RemoveAt(DeckLane::Main, -1));
  EXPECT_TRUE(screen.RemoveAt(DeckLane::Wishes, 0));
  EXPECT_EQ(screen.Held(DeckLane::Wishes), 2);
  EXPECT_EQ(heard->cues, (std::vector<SoundCue>{SoundCue::DeckCardAdd, SoundCue::DeckCardRemove,
                                                SoundCue::DeckCardRemove}));
}

TEST_F(DeckBuilderEditing, RemovesTheHerosFinishBeforeAnotherAndTheMainDeckBeforeTheNexus) {
  DeckBuilderScreen& screen = With([](decks::DeckDocument& deck) {
    ASSERT_TRUE(deck.MainDeck().Remove(Squire));
    deck.MainDeck().Add(std::string(Squire), Finish::Foil);
    // A copy of a Main Deck card misplaced in the Nexus Deck, in the hero's finish.
    deck.NexusDeck().Insert(0, std::string(Squire), Finish::Foil);
  });
  // Four Squires are in place: two non-foils and a foil in the Main Deck, and a foil at the front
  // of the Nexus Deck. With foil as the hero's finish, the Main Deck's foil goes first, then the
  // Nexus Deck's, then the two non-foils, and a fifth removal finds nothing.
  screen.Select(Squire, Finish::Foil);
  ASSERT_TRUE(screen.Remove());
  const decks::DeckDocument& deck = *screen.Editor().Editing();
  EXPECT_EQ(screen.CopiesIn(Squire, Finish::NonFoil), 2);
  EXPECT_EQ(deck.NexusDeck()[0], Squire) << "the Main Deck's foil went first";
  ASSERT_TRUE(screen.Remove());
  EXPECT_EQ(deck.NexusDeck()[0], Knight) << "then the Nexus Deck's foil";
  ASSERT_TRUE(screen.Remove());
  EXPECT_EQ(screen.CopiesIn(Squire, Finish::NonFoil), 1) << "then any finish";
  ASSERT_TRUE(screen.Remove());
  EXPECT_FALSE(screen.Remove());
  EXPECT_FALSE(screen.RemoveButton().IsEnabled());
}

TEST_F(DeckBuilderEditing, StatesTheDecksLegalityAndSavesItWithANoticeThatFades) {
  DeckBuilderScreen& screen = Make();
  EXPECT_EQ(screen.Status().Text(), "LEGAL");
  EXPECT_TRUE(screen.Status().HasClass("status--ok"));
  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 0));
  EXPECT_EQ(screen.Status().Text(), "A MAIN DECK HOLDS 30 TO 50 CARDS, AND THIS ONE HOLDS 29");
  EXPECT_TRUE(screen.Status().HasClass("status--warn"));
  EXPECT_FALSE(screen.SaveButton().IsEnabled());
  // Save itself refuses a deck that is not legal, so the disabled button is not the only guard.
  EXPECT_FALSE(screen.Save());
  EXPECT_FALSE(screen.SavedNotice().IsDisplayed());

  // Brings the deck back to 30 with a different copy from the one removed. The count alone would
  // then match the starter deck, so the written forms are compared as well.
  screen.Select(Cleanse, Finish::Foil);
  ASSERT_TRUE(screen.Add());
  heard->cues.clear();
  screen.SaveButton().Clicked().emit();
  EXPECT_FALSE(screen.Dirty());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(decks.Get(Starter().Id())->MainDeck().Count(), 30u);
  EXPECT_EQ(decks.Get(Starter().Id())->Write(), screen.Editor().Editing()->Write());
  EXPECT_EQ(heard->cues, std::vector<SoundCue>{SoundCue::DeckSaved});
  EXPECT_TRUE(screen.SavedNotice().IsDisplayed());

  Wait(Seconds{1.0});
  EXPECT_FALSE(screen.Notice().Fading());
  // A second save starts the notice's timing afresh.
  ASSERT_TRUE(screen.Save());
  // This is 2.0 seconds after the first save but only 1.0 after the second. On the first save's
  // timing the notice would be fading by now, as it is 1.7 seconds after the second save; at 2.2
  // it is gone.
  Wait(Seconds{1.0});
  EXPECT_FALSE(screen.Notice().Fading());
  EXPECT_TRUE(screen.SavedNotice().IsDisplayed());
  Wait(Seconds{0.7});
  EXPECT_TRUE(screen.Notice().Fading());
  EXPECT_TRUE(screen.SavedNotice().IsDisplayed());
  Wait(Seconds{0.5});
  EXPECT_FALSE(screen.SavedNotice().IsDisplayed());

  // Opening a deck hides a notice still showing, and stops its steps.
  ASSERT_TRUE(screen.Save());
  screen.Open(Starter().Id());
  EXPECT_FALSE(screen.SavedNotice().IsDisplayed());
  // Long enough to pass both the fade and the hiding, so a step left over from the save would have
  // had its turn.
  Wait(Seconds{2.5});
  EXPECT_FALSE(screen.SavedNotice().IsDisplayed());
}

TEST_F(DeckBuilderEditing, AsksBeforeLeavingUnsavedEditsAndDiscardsThemOnlyWhenTold) {
  DeckBuilderScreen& screen = Make();
  EXPECT_TRUE(screen.Leave());
  EXPECT_EQ(backs, 1) << "a clean deck leaves at once";

  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 0));
  // False means that the prompt went up instead; the way back runs only once the edits are
  // discarded, so `backs` stays as it was.
  EXPECT_FALSE(screen.Leave());
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(screen.Asking());
  EXPECT_TRUE(screen.Prompt().Overlay().IsDisplayed());
  EXPECT_EQ(screen.Root().Find<ui::Label>("prompt-title")->Text(), "LEAVE WITHOUT SAVING?");
  EXPECT_EQ(screen.Root().Find<ui::Label>("prompt-cancel-label")->Text(), "KEEP EDITING");
  EXPECT_EQ(screen.Root().Find<ui::Label>("prompt-discard-label")->Text(), "DISCARD");

  screen.CancelButton().Clicked().emit();
  EXPECT_FALSE(screen.Asking());
  EXPECT_FALSE(screen.Prompt().Overlay().IsDisplayed());
  EXPECT_EQ(screen.Held(DeckLane::Main), 29) << "keeping on editing keeps the edits";

  // The top bar's back asks too.
  screen.Chrome().GoBack();
  EXPECT_TRUE(screen.Asking());
  screen.DiscardButton().Clicked().emit();
  EXPECT_EQ(backs, 2);
  EXPECT_FALSE(screen.Asking());
  EXPECT_FALSE(screen.Editor().HasDeck());
  EXPECT_EQ(decks.Get(Starter().Id())->MainDeck().Count(), 30u);
  // Discarding left the Editor without a deck and the store untouched, so Refresh can load all 30
  // cards again.
  screen.Refresh();
  EXPECT_EQ(screen.Held(DeckLane::Main), 30) << "the deck comes back from the store as saved";

  // Saved edits leave at once.
  ASSERT_TRUE(screen.RemoveAt(DeckLane::Wishes, 0));
  // A Nexus Deck needs exactly 3 Wishes, so the one removed is replaced before saving.
  screen.Select(DoubleDown);
  ASSERT_TRUE(screen.Add());
  ASSERT_TRUE(screen.Save());
  EXPECT_TRUE(screen.Leave());
  EXPECT_EQ(backs, 3);
}

TEST_F(DeckBuilderEditing, OffersTheDeckAsItStandsToTheShareDialog) {
  DeckBuilderScreen& screen = Make();
  // The deck is now unsaved and, at 29 cards, not legal; sharing is offered all the same.
  ASSERT_TRUE(screen.RemoveAt(DeckLane::Main, 0));
  screen.ShareButton().Clicked().emit();
  ASSERT_TRUE(screen.Share()->Showing());
  EXPECT_EQ(screen.Share()->Code(),
            decks::DeckCode::Encode(*screen.Editor().Editing(), screen.Guidance()));
  EXPECT_NE(screen.Share()->Code(), decks::DeckCode::Encode(Starter(), screen.Guidance()))
      << "the unsaved edit is shared";
}

TEST_F(DeckBuilderEditing, WithoutADeckShowsTheVaultsFirstCardAndEditsNothing) {
  DeckBuilderScreen& screen = Make(std::nullopt);
  ASSERT_NE(screen.Hero(), nullptr);
  EXPECT_EQ(screen.Hero()->Id.Value, screen.Vault().front().Id.Value);
  // The limit of 3 still shows, since it comes from the card and not from a deck.
  EXPECT_EQ(screen.HeroPanel().InDeck().Text(), "IN DECK 0 / 3");
  EXPECT_FALSE(screen.AddButton().IsEnabled());
  EXPECT_FALSE(screen.RemoveButton().IsEnabled());
  EXPECT_FALSE(screen.Add());
  EXPECT_FALSE(screen.AddCopy(Cleanse));
  EXPECT_FALSE(screen.Remove());
  EXPECT_FALSE(screen.SelectCopy(DeckLane::Main, 0));
  // With no deck there are no unsaved edits to ask about.
  EXPECT_TRUE(screen.Leave());
  EXPECT_TRUE(heard->cues.empty());
}

}  // namespace
}  // namespace quennath::menus
