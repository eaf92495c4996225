/*
 * Drives the deck builder screen on its real layout and reads back the elements, counts and styles
 * it leaves there. In most tests `Make` builds the screen over the fixture's store and shows a
 * deck; the test then edits the document behind `Editor().Editing()`, scrolls or resizes, and
 * looks again. An edit to that document is followed by `Redraw`, and a scroll by a panel update,
 * before the result is checked. The counted pictures stand in for card art, so painting afresh can
 * be told from handing a picture on. The tests of refused arguments, incomplete trees and an
 * unreadable card set construct the screen themselves, because `Make` passes only working parts.
 */
#include "menus/decks/builder/deck_builder_screen.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "deck_builder_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/live/live_card_foil.h"

namespace quennath::menus {
namespace {

using testing::HasSubstr;

// A label that is not there yields a text such as "(no count)" instead of a null dereference, so
// the failed comparison names the label that was sought.
std::string TextOf(ui::Element& holder, std::string_view name) {
  const auto label = holder.Find<ui::Label>(name);
  return label ? label->Text() : "(no " + std::string(name) + ")";
}

// Apart from the first case, each passes a single null, so the parameter named in the error can
// only be the one left out. The saved callback that the fixture passes as a seventh argument is
// omitted throughout, which shows that the screen does without it.
TEST_F(DeckBuilderTest, RefusesEachMissingArgumentInTurn) {
  const auto catalogue = [] { return rules::Catalogue(); };
  const auto back = [] { return true; };
  // Turns the outcome of a construction into a string to compare. Only ArgumentError is caught; an
  // exception of another type leaves the helper and fails the test.
  const auto named = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    // Reached when the constructor accepts the null: the text equals none of the expected names,
    // so the comparison fails.
    return std::string("nothing thrown");
  };
  // With everything null at once, the answer "root" also fixes the order of the checks: the tree
  // is looked at before the other arguments.
  EXPECT_EQ(named([&] { DeckBuilderScreen(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }),
            "root");
  EXPECT_EQ(named([&] {
              DeckBuilderScreen(tree.get(), nullptr, &settingsStore, catalogue, &session, back);
            }),
            "store");
  EXPECT_EQ(
      named([&] { DeckBuilderScreen(tree.get(), &decks, nullptr, catalogue, &session, back); }),
      "profile");
  EXPECT_EQ(named([&] {
              DeckBuilderScreen(tree.get(), &decks, &settingsStore, nullptr, &session, back);
            }),
            "catalogue");
  EXPECT_EQ(named([&] {
              DeckBuilderScreen(tree.get(), &decks, &settingsStore, catalogue, nullptr, back);
            }),
            "session");
  EXPECT_EQ(named([&] {
              DeckBuilderScreen(tree.get(), &decks, &settingsStore, catalogue, &session, nullptr);
            }),
            "back");
}

TEST_F(DeckBuilderTest, RefusesATreeThatLacksAnElementItFills) {
  // `Taken` is the element name removed from the layout, and `Said` the text that the resulting
  // error has to contain.
  struct Case {
    const char* Taken;
    std::string_view Said;
  };
  const Case cases[] = {
      {"subject", DeckBuilderScreen::MissingElement},
      {"status", DeckBuilderScreen::MissingElement},
      {"actions", DeckBuilderScreen::MissingElement},
      {"hero", DeckBuilderScreen::MissingElement},
      {"add", DeckBuilderScreen::MissingElement},
      {"remove", DeckBuilderScreen::MissingElement},
      {"grid-main", DeckBuilderScreen::MissingElement},
      {"grid-legend", DeckBuilderScreen::MissingElement},
      {"grid-wish", DeckBuilderScreen::MissingElement},
      {"vault", DeckBuilderScreen::MissingElement},
      {"search", DeckBuilderScreen::MissingElement},
      {"sort", DeckBuilderScreen::MissingElement},
      {"deck", DeckBuilderScreen::MissingColumn},
      {"collection", DeckBuilderScreen::MissingColumn},
      {"deck-header", DeckBuilderScreen::MissingHeader},
      {"collection-header", DeckBuilderScreen::MissingHeader},
      {"head-main", "screens/DeckBuilder is missing the MAIN DECK lane"},
      {"head-legend", "screens/DeckBuilder is missing the LEGENDS lane"},
      {"head-wish", "screens/DeckBuilder is missing the WISHES lane"},
  };
  // Every pass needs a layout of its own, since renaming spoils the tree for the next name. The
  // loop that renames further matches ends because a renamed element is no longer found under the
  // old name.
  for (const Case& c : cases) {
    ui::Ref<> lacking = ui::Instantiate(DeckBuilderScreen::Document);
    // Every element of the name goes: the hero's strip of buttons is also "actions", and the
    // top bar's is the first of them in the tree.
    lacking->Require(c.Taken, "test")->SetName("renamed");
    while (const ui::Ref<> more = lacking->Find(c.Taken)) more->SetName("renamed");
    try {
      DeckBuilderScreen(
          lacking.get(), &decks, &settingsStore, [] { return rules::Catalogue(); }, &session,
          [] { return true; });
      // ADD_FAILURE records the failure without leaving the test, so the remaining names are still
      // tried.
      ADD_FAILURE() << "built without " << c.Taken;
    } catch (const InvalidOperationError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string(c.Said))) << c.Taken;
    }
  }
}

TEST_F(DeckBuilderTest, DrawsAStarterDecksLanesAndTheWholeCardSetInTheVault) {
  // The local reference hides the fixture's owning pointer of the same name. Calling `Make` again
  // would replace the screen it refers to and leave it dangling.
  DeckBuilderScreen& screen = Make();
  EXPECT_EQ(screen.Subject().Text(), "SD: MERCENARIES");
  EXPECT_EQ(screen.Status().Text(), "LEGAL");
  EXPECT_TRUE(screen.Status().HasClass("status--ok"));
  EXPECT_TRUE(screen.SaveButton().IsEnabled());
  EXPECT_TRUE(screen.ShareButton().IsEnabled());
  // The layout's stand-ins give way to the screen's own buttons and chip.
  EXPECT_EQ(Named("actions").Children().size(), 3u);
  // Addresses are compared, not contents: looking up the name has to lead to the very element the
  // screen hands out.
  EXPECT_EQ(&*tree->Find("save"), &screen.SaveButton());
  EXPECT_EQ(&*tree->Find("collection-expand"), &screen.ExpandChip());

  // `Held` counts cards and `Tiles` counts places, empty ones included. `Met` is whether the count
  // wears the class for a satisfied lane.
  struct Lane {
    DeckLane Which;
    int Held, Tiles;
    const char* Head;
    const char* Count;
    bool Met;
  };
  // Thirty main deck cards fill three rows of ten and the lane shows a fourth, hence 40 tiles; two
  // legends take one row of ten, while the full wishes lane has exactly three places. "30 / 50"
  // already counts as met, so met does not mean full, and the legends count shows no limit.
  for (const Lane& lane : {Lane{DeckLane::Main, 30, 40, "head-main", "30 / 50", true},
                           Lane{DeckLane::Legends, 2, 10, "head-legend", "2", false},
                           Lane{DeckLane::Wishes, 3, 3, "head-wish", "3 / 3", true}}) {
    SCOPED_TRACE(lane.Head);
    EXPECT_EQ(screen.Held(lane.Which), lane.Held);
    EXPECT_EQ(screen.Tiles(lane.Which).size(), static_cast<std::size_t>(lane.Tiles));
    ui::Element& head = Named(lane.Head);
    EXPECT_EQ(TextOf(head, "count"), lane.Count);
    EXPECT_EQ(head.Find("count")->HasClass("section-head__count--met"), lane.Met);
  }
  EXPECT_EQ(TextOf(Named("head-main"), "title"), "MAIN DECK");
  EXPECT_EQ(TextOf(Named("head-wish"), "rule"), "EXACTLY 3 · ONE COPY OF EACH");
  EXPECT_TRUE(Named("head-legend").Find("bar")->HasClass("section-head__bar--legend"));
  EXPECT_FALSE(Named("head-legend").Find("bar")->HasClass("section-head__bar--main"));
  // Forty tiles at ten to a row make four row elements. Rows and tiles are both numbered from
  // zero, so the last tile is main-39.
  EXPECT_EQ(Named("grid-main").Children().size(), 4u);
  EXPECT_EQ(Named("grid-main").Children()[0]->Name(), "main-row-0");
  EXPECT_EQ(screen.Tiles(DeckLane::Main)[39]->Name(), "main-39");

  const std::vector<wire::CatalogueEntry> printings(rules::Catalogue().Printings.begin(),
                                                    rules::Catalogue().Printings.end());
  // Each printing stands in the vault in two finishes, and one with a signature in a third. The
  // expected number is therefore 2 * 69 = 138 plus the signatures counted here.
  std::size_t signatures = 0;
  for (const wire::CatalogueEntry& printing : printings)
    signatures += presentation::LiveCardFoil::HasSignature(printing.Metadata.Serial);
  EXPECT_EQ(screen.Vault().size(), 69u);
  EXPECT_EQ(screen.VaultCopies().size(), 2 * 69 + signatures);
  EXPECT_EQ(screen.CollectionCount().Text(), "69");
  // In name order, the first card by name leads the vault.
  EXPECT_EQ(screen.VaultCopies()[0].Card, "baseset-alchemy");
  EXPECT_EQ(screen.VaultCopies()[1].Finish, wire::Finish::Foil);
}

TEST_F(DeckBuilderTest, BadgesAVaultTileWithTheCopiesOfItsFinishInTheDeck) {
  decks::DeckDocument deck = Starter();
  // The id is copied into a string of its own because the deck's list is emptied on the next line.
  const std::string twice = deck.MainDeck()[0];
  deck.MainDeck().Clear();
  deck.MainDeck().Add(twice, wire::Finish::Foil);
  deck.MainDeck().Add(twice, wire::Finish::Foil);
  DeckBuilderScreen& screen = Make(deck);
  // `VaultCopies` and `VaultTiles` run in parallel, so one index gives both a copy and the tile
  // drawn for it. The card's other finishes must hide their badge although two foils of it are in
  // the deck: copies are counted by card and finish together.
  for (std::size_t at = 0; at < screen.VaultCopies().size(); ++at) {
    const decks::DeckCopy& copy = screen.VaultCopies()[at];
    if (copy.Card != twice) continue;
    const auto badge = screen.VaultTiles()[at]->Find<ui::Label>("count-badge");
    ASSERT_NE(badge, nullptr);
    if (copy.Finish == wire::Finish::Foil) {
      EXPECT_TRUE(badge->IsShown());
      EXPECT_EQ(badge->Text(), "2");
    } else {
      EXPECT_FALSE(badge->IsShown()) << static_cast<int>(copy.Finish);
    }
  }
}

TEST_F(DeckBuilderTest, MakesVaultFacesOnlyNearItsViewport) {
  DeckBuilderScreen& screen = Make();
  // The list has a slot for every tile, and a slot is null while no face is made for it. Its size
  // therefore says nothing about the faces that exist; `Made` counts those.
  const std::vector<TileFace>& faces = screen.VaultView().Faces();
  const std::size_t tiles = faces.size();
  // There must be far more tiles than the 36 faces allowed below, or the limit would hold even if
  // all of them were made.
  ASSERT_GT(tiles, 150u);
  EXPECT_NE(faces.front(), nullptr);
  EXPECT_EQ(faces.back(), nullptr);
  // Three shelves side by side times twelve rows: room for the visible rows and some beyond the
  // edges, but not for the whole vault.
  EXPECT_LE(Made(faces), 3 * 12);

  auto& vault = *tree->Find<ui::ScrollView>("vault");
  // `Range` is the furthest the view can scroll, so this offset shows the end of the vault. The
  // faces at the front must then be given up, not merely joined by new ones.
  vault.SetOffset({0, vault.Range().y});
  panel.Update();
  Settle();
  EXPECT_EQ(faces.front(), nullptr);
  EXPECT_NE(faces.back(), nullptr);
  EXPECT_LE(Made(faces), 3 * 12);
  // What was released is painted again when it comes back.
  const int before = pictures->paints;
  vault.SetOffset({0, 0});
  panel.Update();
  Settle();
  EXPECT_NE(faces.front(), nullptr);
  // The counted pictures do not count showing the same card again on a leaf that still has it, so
  // a higher number proves that the art had really been let go.
  EXPECT_GT(pictures->paints, before);
}

TEST_F(DeckBuilderTest, MakesLaneFacesOnlyAsTheirRowsComeIntoView) {
  decks::DeckDocument deck = Starter();
  const std::string card = deck.MainDeck()[0];
  // The 2000 copies join the starter deck's 30. At 2030 cards the lane is past its 50, so it has a
  // tile for each card and no empty place.
  for (int copy = 0; copy < 2000; ++copy) deck.MainDeck().Add(card);
  DeckBuilderScreen& screen = Make(deck);
  const DeckLaneView& main = screen.Of(DeckLane::Main);
  ASSERT_EQ(main.Tiles().size(), 2030u);
  EXPECT_NE(main.Faces().front(), nullptr);
  EXPECT_EQ(main.Faces().back(), nullptr);
  // Ten columns times forty rows at most, out of the 203 rows the lane has.
  EXPECT_LE(Made(main.Faces()), 10 * 40);
  // The count gives the true number beyond the limit and is not capped at 50.
  EXPECT_EQ(TextOf(Named("head-main"), "count"), "2030 / 50");

  auto& lanes = *tree->Find<ui::ScrollView>("deck-lanes");
  lanes.SetOffset({0, lanes.Range().y});
  panel.Update();
  EXPECT_EQ(main.Faces().front(), nullptr);
  EXPECT_NE(main.Faces().back(), nullptr);
  // The lanes share one scroller, so its lower end shows the wishes as well as the last main deck
  // cards.
  EXPECT_NE(screen.Of(DeckLane::Wishes).Faces().front(), nullptr);
  EXPECT_LE(Made(main.Faces()), 10 * 40);
}

TEST_F(DeckBuilderTest, HandsTheFacesOfUnchangedCardsToTheNextDrawing) {
  DeckBuilderScreen& screen = Make();
  const int painted = pictures->paints;
  ASSERT_GT(painted, 0);
  decks::DeckDocument& deck = *screen.Editor().Editing();
  // The foil goes to the end of the list and so takes the first empty place. The thirty cards
  // before it keep their positions, and their pictures can pass from the old tiles to the new.
  deck.MainDeck().Add(deck.MainDeck()[0], wire::Finish::Foil);
  screen.Redraw();
  panel.Update();
  // Only the new copy's tile is painted; every other lane and vault tile trades its picture.
  EXPECT_EQ(pictures->paints, painted + 1);
  EXPECT_GT(pictures->trades, 30);
  EXPECT_EQ(screen.Held(DeckLane::Main), 31);

  // Drawing the vault again with nothing changed must not paint at all.
  screen.DrawVault();
  EXPECT_EQ(pictures->paints, painted + 1);
}

TEST_F(DeckBuilderTest, TakesVanishingTilesAwayAndSlidesTheLanesBelow) {
  decks::DeckDocument deck = Starter();
  DeckBuilderScreen& screen = Make(deck);
  ASSERT_EQ(screen.Tiles(DeckLane::Main).size(), 40u);
  ASSERT_FLOAT_EQ(screen.LaneGutter(), 5);
  // Eleven of the thirty cards go. The nineteen left, with one empty place, fill two rows exactly.
  decks::DeckDocument& editing = *screen.Editor().Editing();
  while (editing.MainDeck().Count() > 19) editing.MainDeck().RemoveAt(0);
  screen.Redraw();
  EXPECT_EQ(screen.Tiles(DeckLane::Main).size(), 20u);
  // The 20 tiles lost, 40 before less 20 after, are moved to the carried layer instead of
  // disappearing at once.
  EXPECT_EQ(screen.CarriedLayer().Children().size(), 20u);
  // Two rows fewer (four to two): the lanes below start two row pitches (77 + 5) lower and rise
  // into place.
  const std::optional<ui::LengthPair> slid = Named("head-legend").Style().Get(ui::style::Translate);
  ASSERT_TRUE(slid.has_value());
  EXPECT_FLOAT_EQ(slid->Y.Value, 164);

  // A quiet drawing moves nothing.
  editing.MainDeck().Clear();
  // Emptying the lane would take more tiles away, yet the layer still holds just the 20 from the
  // drawing before.
  screen.Quietly([&] { screen.Redraw(); });
  EXPECT_EQ(screen.CarriedLayer().Children().size(), 20u);
}

TEST_F(DeckBuilderTest, FitsTheColumnsToTheWindowAndWidensTheVault) {
  DeckBuilderScreen& screen = Make();
  EXPECT_EQ(screen.Columns(), 10);
  EXPECT_FLOAT_EQ(screen.LaneGutter(), 5);
  EXPECT_EQ(screen.Shelves(), 3);
  EXPECT_FALSE(screen.Roomy());

  // The wider window keeps ten columns but narrows the gutter from 5 to 2, and the vault doubles
  // from three shelves to six.
  screen.Resize(1600, 900);
  EXPECT_EQ(screen.Columns(), 10);
  EXPECT_FLOAT_EQ(screen.LaneGutter(), 2);
  EXPECT_EQ(screen.Shelves(), 6);
  EXPECT_TRUE(screen.Roomy());
  EXPECT_EQ(screen.DeckColumn().Style().Get(ui::style::Width), ui::Length(580));
  EXPECT_EQ(Named("shelf").Children().front()->Children().size(), 6u);

  // Going straight from the roomy size to a smaller one shows that nothing of the former layout
  // sticks: the gutter is 5 again, and the rows are rebuilt with nine places.
  screen.Resize(1280, 800);
  EXPECT_EQ(screen.Columns(), 9);
  EXPECT_FLOAT_EQ(screen.LaneGutter(), 5);
  EXPECT_EQ(screen.Shelves(), 3);
  EXPECT_FALSE(screen.Roomy());
  EXPECT_EQ(Named("main-row-0").Children().size(), 9u);

  // Hiding the deck column gives its width to the vault, here from three shelves to nine.
  // Collapsing has to return to the three of the current window, not to the six of the earlier
  // one.
  screen.Expand();
  EXPECT_TRUE(screen.Expanded());
  EXPECT_FALSE(screen.DeckColumn().IsDisplayed());
  EXPECT_EQ(screen.Shelves(), 9);
  EXPECT_EQ(TextOf(screen.ExpandChip(), "label"), "COLLAPSE");
  screen.ToggleExpanded();
  EXPECT_FALSE(screen.Expanded());
  EXPECT_TRUE(screen.DeckColumn().IsDisplayed());
  EXPECT_EQ(screen.Shelves(), 3);
  EXPECT_EQ(TextOf(screen.ExpandChip(), "label"), "EXPAND");
}

// The menus' slim scroller is wider than the 10 units the column arithmetic keeps for it; the
// vault's own must not take the last shelf's edge.
TEST_F(DeckBuilderTest, HoldsEveryShelfOfTheVaultBesideItsScroller) {
  DeckBuilderScreen& screen = Make();
  auto& vault = *tree->Find<ui::ScrollView>("vault");
  // Without anything to scroll there might be no scroller beside the shelves, and the width check
  // below would prove nothing.
  ASSERT_GT(vault.Range().y, 0) << "the vault shows its scroller";
  const float pitch = DeckGrid::VaultTileWidth + DeckGrid::TileMargin;
  EXPECT_GE(vault.Viewport().Layout().Width, screen.Shelves() * pitch);
}

TEST_F(DeckBuilderTest, ShowsADecksNameAsItStands) {
  // The name contains characters that a label with markup would take for tags. They have to
  // survive as plain text, upper-cased with the rest, and the single card makes the deck too small
  // to be saved.
  decks::DeckDocument deck("marked", "<b>Ember</b> [tide]");
  deck.MainDeck().Add(Starter().MainDeck()[0]);
  DeckBuilderScreen& screen = Make(deck);
  EXPECT_EQ(screen.Subject().Text(), "<B>EMBER</B> [TIDE]");
  EXPECT_FALSE(screen.Subject().Markup());
  EXPECT_TRUE(screen.Status().HasClass("status--warn"));
  EXPECT_FALSE(screen.SaveButton().IsEnabled());
}

TEST_F(DeckBuilderTest, OpensTheActiveDeckElseTheFirstAndNothingForAnUnknownId) {
  DeckBuilderScreen& screen = Make(std::nullopt);
  EXPECT_EQ(screen.Subject().Text(), "NO DECK");
  EXPECT_FALSE(screen.Status().IsDisplayed());
  EXPECT_FALSE(screen.SaveButton().IsEnabled());
  EXPECT_FALSE(screen.ShareButton().IsEnabled());
  EXPECT_EQ(screen.Held(DeckLane::Main), 0);
  // An empty main deck lane still shows one row of ten places.
  EXPECT_EQ(screen.Tiles(DeckLane::Main).size(), 10u);

  decks::DeckDocument deck = Starter();
  // The deck is stored but not made the Active Deck, so `Refresh` has to fall back on the first
  // one in the store.
  decks.Save(deck);
  screen.Refresh();
  EXPECT_EQ(screen.Editor().Editing()->Id(), deck.Id());
  // An unknown id closes the open deck; there is no fallback here, though a stored deck exists.
  screen.Open("no-such-deck");
  EXPECT_FALSE(screen.Editor().HasDeck());
  EXPECT_EQ(screen.Subject().Text(), "NO DECK");
}

TEST_F(DeckBuilderTest, SavesOnlyALegalDeckAndTellsItsOwner) {
  decks::DeckDocument deck = Starter();
  DeckBuilderScreen& screen = Make(deck);
  decks::DeckDocument& editing = *screen.Editor().Editing();
  // Twenty-nine cards are one too few, so `Save` refuses and the deck stays dirty.
  editing.MainDeck().RemoveAt(0);
  screen.Redraw();
  EXPECT_TRUE(screen.Editor().Dirty());
  EXPECT_FALSE(screen.Save());
  editing.MainDeck().Add(deck.MainDeck()[0]);
  screen.Redraw();
  EXPECT_TRUE(screen.Save());
  EXPECT_FALSE(screen.Editor().Dirty());
  // One call in total: the refused attempt did not reach the saved callback.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(decks.Get(deck.Id())->MainDeck().Count(), 30u);
}

TEST_F(DeckBuilderTest, BuildsOverAnUnreadableCardSetWithAnEmptyVault) {
  int asked = 0;
  // The return type is written out because the body only throws; it would otherwise be deduced as
  // void and not fit a function that returns a catalogue.
  screen = std::make_unique<DeckBuilderScreen>(
      tree.get(), &decks, &settingsStore,
      [&asked]() -> wire::CardCatalogue {
        ++asked;
        throw IoError("no card set");
      },
      &session, [] { return true; });
  screen->Redraw();
  // Construction and redraw together ask once, so a failed read is not tried again with each
  // drawing.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(screen->Vault().empty());
  EXPECT_EQ(screen->CollectionCount().Text(), "0");
  EXPECT_TRUE(Log().Contains("could not read this build's card set"));
}

}  // namespace
}  // namespace quennath::menus
