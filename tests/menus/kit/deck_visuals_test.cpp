/*
 * Builds small decks against a made-up card set and checks what DeckVisuals picks and draws for
 * them. The fixture for choices keeps a card set and a deck side by side: a test fills the deck,
 * passes the set's lookup function in, and reads the chosen ids back in order. The sleeve tests
 * work on the static sleeve table instead of cards. The cell tests build real elements, send them
 * pointer and transition events by hand, and read the result from class names and inline styles.
 */
#include "menus/kit/deck_visuals.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decks/deck_document.h"
#include "menus/kit/deck_dressing.h"
#include "platform/ui/events.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using testing::ElementsAre;

/// A card set of a few printings by id.
class Printings {
 public:
  // The id is copied into the entry because it is still needed as the map key afterwards. Adding
  // an id a second time replaces the earlier printing.
  void Add(std::string id, wire::CardKind kind, int cost) {
    wire::CatalogueEntry entry;
    entry.Id.Value = id;
    entry.Name = id;
    entry.Kind = kind;
    entry.ResourceValue = cost;
    entries_[id] = std::move(entry);
  }
  // The returned function holds a pointer to this object, so the Printings must outlive it. An
  // unknown id gives null, which is how a test plays a card missing from the catalogue. The
  // pointers handed out survive later additions, since a map does not move its nodes.
  DeckVisuals::Lookup Lookup() const {
    return [this](std::string_view id) -> const wire::CatalogueEntry* {
      const auto found = entries_.find(std::string(id));
      return found == entries_.end() ? nullptr : &found->second;
    };
  }

 private:
  std::map<std::string, wire::CatalogueEntry> entries_;
};

std::vector<std::string> Ids(const std::vector<const wire::CatalogueEntry*>& entries) {
  std::vector<std::string> ids;
  for (const auto* entry : entries) ids.push_back(entry->Id.Value);
  return ids;
}

// Reads the id kept on the featured card itself, so a card without a printing is listed too.
std::vector<std::string> Ids(const std::vector<FeaturedCard>& cards) {
  std::vector<std::string> ids;
  for (const auto& card : cards) ids.push_back(card.Id);
  return ids;
}

// The costs are picked to make the rules visible: "a" and "twin" tie at 4, and "legend" costs 1,
// the least of all, so it can win a place by its kind but not by its cost.
class DeckChoices : public testing::Test {
 protected:
  DeckChoices() {
    set.Add("x", wire::CardKind::Spell, 7);
    set.Add("a", wire::CardKind::Creature, 4);
    set.Add("y", wire::CardKind::Creature, 2);
    set.Add("legend", wire::CardKind::LegendaryCreature, 1);
    set.Add("twin", wire::CardKind::Trap, 4);
  }
  Printings set;
  DeckDocument deck{"d1", "Ashes"};
};

TEST_F(DeckChoices, CostOrderIsDearestFirstAndTiesKeepTheDecksOrder) {
  // The deck holds y (2), twin (4), an unknown id, x (7) and y again, with a (4) in the nexus
  // deck. The result drops the unknown card, lists y once, and puts twin before a because the main
  // deck comes first in a tie.
  for (const char* id : {"y", "twin", "unknown", "x", "y"}) deck.MainDeck().Add(id);
  deck.NexusDeck().Add("a");
  EXPECT_THAT(Ids(DeckVisuals::ByCost(deck, set.Lookup())), ElementsAre("x", "twin", "a", "y"));
}

TEST_F(DeckChoices, TheBannerIsTheLegendWhateverItCostsElseTheDearestCard) {
  deck.MainDeck().Add("x");
  deck.MainDeck().Add("y");
  EXPECT_EQ(DeckVisuals::BannerCard(deck, set.Lookup())->Id.Value, "x");
  // The legend costs 1 against 7 for x and sits in the other deck, yet it takes the banner.
  deck.NexusDeck().Add("legend");
  EXPECT_EQ(DeckVisuals::BannerCard(deck, set.Lookup())->Id.Value, "legend");
}

TEST_F(DeckChoices, ADeckOfUnknownCardsHasNoBannerAndNothingFeatured) {
  deck.MainDeck().Add("ghost");
  EXPECT_TRUE(DeckVisuals::ByCost(deck, set.Lookup()).empty());
  // Callers must be ready for a null banner: a deck can hold cards and still have none that the
  // lookup knows.
  EXPECT_EQ(DeckVisuals::BannerCard(deck, set.Lookup()), nullptr);
  EXPECT_TRUE(DeckVisuals::FeaturedThree(deck, set.Lookup()).empty());
}

TEST_F(DeckChoices, TheDisplayCaseKeepsItsPlacesAndTheCostOrderFillsTheGaps) {
  for (const char* id : {"x", "a", "y"}) deck.MainDeck().Add(id);
  // The deck now holds "a" in two entries, the second one foil, and the foil finish is the one the
  // featured card must report.
  deck.MainDeck().Add("a", wire::Finish::Foil);
  deck.Dress().Feature(0, "a");
  // Places 0 and 2 are set and place 1 is left open. By cost the deck runs x (7), a (4), y (2), so
  // x fills the gap. The card that is not in the deck keeps its place and its id but has no
  // printing to show.
  deck.Dress().Feature(2, "not-held");
  const auto featured = DeckVisuals::FeaturedThree(deck, set.Lookup());
  EXPECT_THAT(Ids(featured), ElementsAre("a", "x", "not-held"));
  EXPECT_EQ(featured[0].Finish, wire::Finish::Foil);
  EXPECT_TRUE(featured[1].Printing);
  EXPECT_FALSE(featured[2].Printing);
}

TEST_F(DeckChoices, TwoKnownCardsFeatureTwo) {
  deck.MainDeck().Add("y");
  deck.MainDeck().Add("x");
  // The list is not padded to three: with two known cards it has two entries, the dearer one
  // first.
  EXPECT_THAT(Ids(DeckVisuals::FeaturedThree(deck, set.Lookup())), ElementsAre("x", "y"));
}

TEST(DeckSleeves, OfferedAreTheHeldInTableOrderOrElseTheWholeTable) {
  const auto keys = [](const std::vector<const Sleeve*>& sleeves) {
    std::vector<std::string_view> all;
    for (const Sleeve* sleeve : sleeves) all.push_back(sleeve->Key);
    return all;
  };
  // The held keys are given as royal, gilded and come back as gilded, royal, so the order is the
  // table's and not the caller's.
  EXPECT_THAT(keys(DeckVisuals::OfferedSleeves(std::vector<std::string>{"royal", "gilded"})),
              ElementsAre("gilded", "royal"));
  // A held list that matches no sleeve falls back to the whole table of six, the same answer as
  // when there is no list at all.
  EXPECT_EQ(DeckVisuals::OfferedSleeves(std::vector<std::string>{"velvet"}).size(), 6U);
  EXPECT_EQ(DeckVisuals::OfferedSleeves(std::nullopt).size(), 6U);
}

TEST(DeckSleeves, ADecksOwnSleeveHoldsOverTheOfferedOnes) {
  DeckDocument deck("d1", "Ashes");
  // One sleeve is offered, so a deck without its own choice gets that one. After the deck names
  // "ashen" it wins although it is not among those offered, and with neither a deck nor an offer
  // the answer is "ember".
  const std::vector<const Sleeve*> offered{&DeckDressing::Sleeves[3]};
  EXPECT_EQ(DeckVisuals::SleeveOf(&deck, offered).Key, "tidal");
  deck.Dress().Sleeve = "ashen";
  EXPECT_EQ(DeckVisuals::SleeveOf(&deck, offered).Key, "ashen");
  EXPECT_EQ(DeckVisuals::SleeveOf(nullptr, {}).Key, "ember");
}

ui::PointerEnterEvent Entering(host::PointerType type) {
  ui::PointerEnterEvent entered;
  entered.Type = type;
  return entered;
}

class DeckCells : public GraphicsTest {
 protected:
  // The found track is used without a check, so this suits cells from DeckVisuals::Cell and not
  // bare elements.
  static bool Sweeping(ui::Element& cell) {
    return cell.Find(DeckVisuals::SweepTrackName)->HasClass(DeckVisuals::SweepAcrossClass);
  }
};

TEST_F(DeckCells, ACellHasItsLayersInDrawingOrderAndNoneTakesThePointer) {
  const ui::Ref<> cell = DeckVisuals::Cell("queue-deck-d1", nullptr, {});
  std::vector<std::string> names;
  for (const auto& child : cell->Children()) {
    names.push_back(child->Name());
    EXPECT_EQ(child->Picking(), ui::Picking::Ignore) << child->Name();
  }
  EXPECT_THAT(names,
              ElementsAre("mat", "scrim", "fade", "fade-foot", "glow", "sheen", "sweep-track"));
  EXPECT_TRUE(cell->HasClass("mm-deck"));
  EXPECT_TRUE(cell->Find("mat")->HasClass("playmat-art"));
  // The sweep is not among the direct children listed above; it is found deeper in the cell.
  EXPECT_TRUE(cell->Find("sweep")->HasClass("mm-deck__sweep"));
}

TEST_F(DeckCells, AMouseHoversAndSweepsOnceATouchDoesNothingAndAHeldListDoesNotSweep) {
  const ui::Ref<> cell = DeckVisuals::Cell("c", nullptr, {});
  // The touch goes first, while the cell is untouched, so a class left by the mouse cannot hide a
  // wrong reaction.
  ui::Send(*cell, Entering(host::PointerType::Touch));
  EXPECT_FALSE(cell->HasClass(DeckVisuals::CellHoverClass));
  EXPECT_FALSE(Sweeping(*cell));

  ui::Send(*cell, Entering(host::PointerType::Mouse));
  EXPECT_TRUE(cell->HasClass(DeckVisuals::CellHoverClass));
  EXPECT_TRUE(Sweeping(*cell));
  ui::PointerLeaveEvent left;
  ui::Send(*cell, left);
  EXPECT_FALSE(cell->HasClass(DeckVisuals::CellHoverClass));

  bool held = true;
  // The function captures the local by reference, so the flag has to outlive the cell. While it
  // answers true the hover still shows and just the sweep is held back.
  const ui::Ref<> locked = DeckVisuals::Cell("l", nullptr, [&held] { return held; });
  ui::Send(*locked, Entering(host::PointerType::Mouse));
  EXPECT_TRUE(locked->HasClass(DeckVisuals::CellHoverClass));
  EXPECT_FALSE(Sweeping(*locked));
}

TEST_F(DeckCells, ASweepRunsOnceUntilItsTransitionEnds) {
  const ui::Ref<> cell = DeckVisuals::Cell("c", nullptr, {});
  ui::Element& track = *cell->Find(DeckVisuals::SweepTrackName);
  DeckVisuals::Sweep(cell.get());
  DeckVisuals::Sweep(cell.get());
  // Counts the class instead of asking whether it is there, so a second sweep that added it again
  // would be caught.
  EXPECT_EQ(std::ranges::count(track.Classes(), DeckVisuals::SweepAcrossClass), 1);
  ui::TransitionEndEvent ended;
  // The event goes to the track, the element that carries the sweep class. An end and a cancel
  // both clear it; if a cancel did not, a broken-off sweep would stay marked as running and block
  // the next one.
  ui::Send(track, ended);
  EXPECT_FALSE(Sweeping(*cell));
  DeckVisuals::Sweep(cell.get());
  EXPECT_TRUE(Sweeping(*cell));
  ui::TransitionCancelEvent cancelled;
  ui::Send(track, cancelled);
  EXPECT_FALSE(Sweeping(*cell));
  // Nothing is expected afterwards: null and an element without a track must simply be put up
  // with.
  DeckVisuals::Sweep(nullptr);
  DeckVisuals::Sweep(ui::Make().get());
}

TEST_F(DeckCells, ABackWearsOnlyItsSleevesMaterial) {
  const ui::Ref<> slot = DeckVisuals::CardSlot("sleeve", 35);
  // The slot is given its width alone, and the height follows as 35 * 1.4 = 49.
  EXPECT_EQ(slot->Style().Get(ui::style::Height), ui::Length(49));
  ui::Element& leaf = *slot->Find("art");
  DeckVisuals::Back(*slot, &DeckDressing::Sleeves[2]);
  // Goes through the whole table, so a second material on the leaf fails just as a missing one
  // does. The sleeve at index 2 is the one keyed "verdant".
  for (const Sleeve& sleeve : DeckDressing::Sleeves)
    EXPECT_EQ(leaf.HasClass(sleeve.MaterialClass), sleeve.Key == "verdant") << sleeve.Key;
  EXPECT_FALSE(leaf.HasClass(DeckVisuals::EmptyClass));
  // Taking the back away must also remove the material put on before, or a reused slot would keep
  // showing the old sleeve.
  DeckVisuals::Back(*slot, nullptr);
  for (const Sleeve& sleeve : DeckDressing::Sleeves)
    EXPECT_FALSE(leaf.HasClass(sleeve.MaterialClass)) << sleeve.Key;
}

TEST_F(DeckCells, ASlotWithNothingToShowIsMarkedEmpty) {
  const ui::Ref<> slot = DeckVisuals::CardSlot("featured-0", 30);
  // The cast gives the null a type, so that the call goes to the Face that takes a catalogue
  // entry.
  DeckVisuals::Face(*slot, static_cast<const wire::CatalogueEntry*>(nullptr),
                    wire::Finish::NonFoil);
  EXPECT_TRUE(slot->Find("art")->HasClass(DeckVisuals::EmptyClass));
}

TEST_F(DeckCells, AStillTileWithoutItsPictureTakesTheEmptyLook) {
  const ui::Ref<> tile = DeckVisuals::StillTile("Menus/arenas/nowhere", 40, 24);
  EXPECT_EQ(tile->Name(), "art");
  EXPECT_EQ(tile->Style().Get(ui::style::Width), ui::Length(40));
  // The fallback look is set as inline style, so it can be read here without any style sheet.
  EXPECT_EQ(tile->Style().Get(ui::style::BackgroundColor), DeckVisuals::EmptyFill);
  EXPECT_EQ(tile->Style().Get(ui::style::BorderTopWidth), 1.0F);
  EXPECT_EQ(tile->Style().Get(ui::style::BorderLeftColor), DeckVisuals::EmptyEdge);
  // No path at all ends in the same fill as a path whose picture is not there.
  const ui::Ref<> none = DeckVisuals::StillTile(std::nullopt, 40, 24);
  EXPECT_EQ(none->Style().Get(ui::style::BackgroundColor), DeckVisuals::EmptyFill);
}

}  // namespace
}  // namespace quennath::menus
