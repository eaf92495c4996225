/*
 * Tests how the deck builder narrows and orders its vault through the filter list, the search
 * field and the sort row, how the deck header's chip sorts the lanes, and which errors an
 * incomplete tree raises. Clicks and presses are sent to elements of the fixture's tree, and
 * results are read from Vault(), labels and style classes. One trigger opens either a dropdown
 * whose ticks apply at once or, under the `touch` class, a dialog that holds them back until OK.
 * Tests that measure positions or fit call panel.Update() first to have the layout worked out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "deck_builder_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"

namespace quennath::menus {
namespace {

using wire::CardKind;
using wire::Finish;

// Positions of the sections as Filters().Row takes them. Within a section a row goes by its enum
// value: Finish::Signature is row 2 of Finishes.
constexpr std::size_t Type = 0, Resource = 1, Finishes = 2;

// The two are not interchangeable here: the trigger, rows and buttons are worked by a click, while
// the layer closes the list on a pointer press.
void Click(ui::Element& element) { ui::Send(element, ui::ClickEvent{}); }
void Press(ui::Element& element) { ui::Send(element, ui::PointerDownEvent{}); }

class DeckBuilderFiltersTest : public DeckBuilderTest {
 protected:
  ui::Element& Row(std::size_t section, int at) {
    ui::Element* row = screen->Filters().Row(section, at);
    EXPECT_NE(row, nullptr);
    return *row;
  }
  // Reads the tick as drawn, which in the touch dialog can run ahead of the filter in force.
  bool Checked(std::size_t section, int at) {
    return Row(section, at).Find("check")->HasClass("dropdown__check--on");
  }
  std::string Trigger() { return screen->Filters().Label().Text(); }
};

TEST_F(DeckBuilderFiltersTest, BuildsTheRowsOfEachSectionInTheirOrder) {
  Make();
  // Rows and Words run in parallel and need the same length. They differ only at row-NONFOIL,
  // whose label has a hyphen.
  struct Section {
    const char* Grid;
    std::vector<std::string> Rows, Words;
  };
  for (const Section& section :
       {Section{"filter-type",
                {"row-CREATURE", "row-SPELL", "row-TRAP", "row-EQUIPMENT", "row-ARENA",
                 "row-LEGEND", "row-WISH"},
                {"CREATURE", "SPELL", "TRAP", "EQUIPMENT", "ARENA", "LEGEND", "WISH"}},
        Section{"filter-resource",
                {"row-MANA", "row-FURY", "row-GOLD", "row-SPARKS", "row-UNIVERSAL"},
                {"MANA", "FURY", "GOLD", "SPARKS", "UNIVERSAL"}},
        Section{"filter-finishes",
                {"row-NONFOIL", "row-FOIL", "row-SIGNATURE"},
                {"NON-FOIL", "FOIL", "SIGNATURE"}}}) {
    SCOPED_TRACE(section.Grid);
    const ui::Ref<> grid = tree->Find(section.Grid);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Children().size(), section.Rows.size());
    for (std::size_t at = 0; at < section.Rows.size(); ++at) {
      EXPECT_EQ(grid->Children()[at]->Name(), section.Rows[at]);
      EXPECT_EQ(grid->Children()[at]->Find<ui::Label>("label")->Text(), section.Words[at]);
    }
  }
  EXPECT_EQ(Trigger(), "FILTERS");
  EXPECT_TRUE(screen->Filters().Trigger().HasClass("dropdown--cut"));
}

TEST_F(DeckBuilderFiltersTest, ATickInTheDropdownNarrowsTheVaultAtOnceAndCountsOnTheTrigger) {
  DeckBuilderScreen& screen = Make();
  ui::Element& plate = *screen.Filters().Trigger().Find("plate");
  Click(screen.Filters().Trigger());
  ASSERT_TRUE(screen.FiltersOpen());
  EXPECT_EQ(&screen.FilterList(), &screen.Filters().Panel());
  EXPECT_FALSE(screen.Filters().Dialog().IsDisplayed());

  Click(Row(Type, static_cast<int>(CardKind::Creature)));
  EXPECT_EQ(screen.Vault().size(), 24u);
  EXPECT_EQ(screen.CollectionCount().Text(), "24");
  EXPECT_EQ(Trigger(), "FILTERS · 1");
  // Sections combine, so a card must satisfy both: of the 24 creatures, 16 have a signature
  // printing. The trigger counts ticks, not cards.
  Click(Row(Finishes, static_cast<int>(Finish::Signature)));
  EXPECT_EQ(screen.Vault().size(), 16u);
  EXPECT_EQ(screen.VaultCopies().size(), 16u);
  EXPECT_TRUE(Checked(Type, 0));
  EXPECT_TRUE(Checked(Finishes, 2));
  EXPECT_FALSE(Checked(Finishes, 0));
  EXPECT_EQ(Trigger(), "FILTERS · 2");
  EXPECT_TRUE(screen.Filters().Trigger().HasClass("dropdown--active"));
  // The plate swaps one glass class for the other, so both are checked to catch a class left
  // behind.
  EXPECT_TRUE(plate.HasClass("plate--glass-edge"));
  EXPECT_FALSE(plate.HasClass("plate--glass"));
  // Still open: ticks in the dropdown keep it so.
  EXPECT_TRUE(screen.FiltersOpen());

  // A second click on a ticked row clears it, and with no tick left the full vault of 69 returns.
  Click(Row(Type, 0));
  Click(Row(Finishes, 2));
  EXPECT_EQ(screen.Vault().size(), 69u);
  EXPECT_EQ(Trigger(), "FILTERS");
  EXPECT_FALSE(screen.Filters().Trigger().HasClass("dropdown--active"));
  EXPECT_TRUE(plate.HasClass("plate--glass"));
}

TEST_F(DeckBuilderFiltersTest, OpensUnderItsTriggerAndClosesOnAPressBesideItOrOnExpanding) {
  DeckBuilderScreen& screen = Make();
  ui::Element& layer = screen.OverLayer();
  // While the list is closed the layer must ignore the pointer, or it would catch presses meant
  // for the screen beneath. Open, it takes them so that a press beside the list can close it.
  EXPECT_EQ(layer.Picking(), ui::Picking::Ignore);
  screen.OpenFilterList();
  // The rectangles below are only meaningful once this has laid out the opened list.
  panel.Update();
  const Rect trigger = screen.Filters().Trigger().WorldRect();
  const Rect list = screen.Filters().Panel().WorldRect();
  EXPECT_EQ(screen.Filters().Panel().Parent(), &layer);
  // The list hangs from the trigger's right edge, at least as wide as the trigger and its sheet's
  // floor for the longest row.
  EXPECT_NEAR(list.X + list.Width, trigger.X + trigger.Width, 1);
  EXPECT_NEAR(list.Y, trigger.Y + trigger.Height + 4, 1);
  EXPECT_GE(list.Width, trigger.Width - 1);
  // The wider of the two wins: a trigger narrower than the sheet's minimum leaves the list at that
  // minimum, its right edge still in line with the trigger's.
  EXPECT_NEAR(list.Width,
              std::max(trigger.Width, screen.Filters().Panel().ResolvedNow().MinWidth.Of(0)), 1);
  EXPECT_GT(screen.Filters().Panel().ResolvedNow().MinWidth.Of(0), 0);
  EXPECT_EQ(layer.Picking(), ui::Picking::Position);
  EXPECT_EQ(screen.Filters().Panel().ResolvedNow().Visibility, ui::Visibility::Visible);

  // A press within the panel leaves it open; one on the layer beside it closes it.
  Press(Row(Resource, 0));
  EXPECT_TRUE(screen.FiltersOpen());
  Press(layer);
  EXPECT_FALSE(screen.FiltersOpen());
  EXPECT_EQ(layer.Picking(), ui::Picking::Ignore);
  EXPECT_EQ(screen.Filters().Panel().ResolvedNow().Visibility, ui::Visibility::Hidden);

  // Opening twice leaves the list open; this call does not toggle.
  screen.OpenFilterList();
  screen.OpenFilterList();
  EXPECT_TRUE(screen.FiltersOpen());
  screen.Expand();
  EXPECT_FALSE(screen.FiltersOpen());
  // Widening to what it already is changes nothing, the open list included.
  screen.OpenFilterList();
  screen.Expand();
  EXPECT_TRUE(screen.FiltersOpen());
  screen.Collapse();
  EXPECT_FALSE(screen.FiltersOpen());
  // A click on the trigger does toggle, so two of them end with the list closed.
  Click(screen.Filters().Trigger());
  Click(screen.Filters().Trigger());
  EXPECT_FALSE(screen.FiltersOpen());
}

TEST_F(DeckBuilderFiltersTest, TheTouchDialogAppliesItsTicksOnlyOnOk) {
  DeckBuilderScreen& screen = Make();
  // This class is what makes the trigger open the dialog, so it has to be set before the click.
  Named("filter-group").AddClass("touch");
  Click(screen.Filters().Trigger());
  ASSERT_TRUE(screen.FiltersOpen());
  EXPECT_EQ(&screen.FilterList(), &screen.Filters().Dialog());
  EXPECT_TRUE(screen.Filters().Dialog().IsDisplayed());
  EXPECT_EQ(screen.Filters().Content().Ancestor<ui::ScrollView>()->Name(), "filter-rows");

  // Both ways out must drop the pending ticks and give back the rows as they were before opening.
  struct Leaving {
    const char* Name;
    std::function<void()> Leave;
  };
  for (const Leaving& leaving : {Leaving{"cancel", [&] { Click(*tree->Find("filter-cancel")); }},
                                 Leaving{"the layer", [&] { Press(screen.OverLayer()); }}}) {
    SCOPED_TRACE(leaving.Name);
    // On the first pass the dialog is still open from the click above, and opening it again
    // changes nothing.
    screen.OpenFilterList();
    Click(Row(Type, static_cast<int>(CardKind::Spell)));
    EXPECT_TRUE(Checked(Type, 1));
    // The row shows its tick already, but the trigger and the vault wait for OK.
    EXPECT_EQ(Trigger(), "FILTERS");
    EXPECT_EQ(screen.Vault().size(), 69u);
    leaving.Leave();
    EXPECT_FALSE(screen.FiltersOpen());
    EXPECT_FALSE(screen.Filters().Dialog().IsDisplayed());
    EXPECT_EQ(screen.Vault().size(), 69u);
    EXPECT_FALSE(Checked(Type, 1));
  }

  screen.OpenFilterList();
  Click(Row(Type, static_cast<int>(CardKind::Spell)));
  // Mana is ticked and cleared again, so of these four clicks only Spell and Fury remain. That is
  // why OK leads to a count of 2 on the trigger.
  Click(Row(Resource, static_cast<int>(wire::ResourceType::Mana)));
  Click(Row(Resource, static_cast<int>(wire::ResourceType::Mana)));
  Click(Row(Resource, static_cast<int>(wire::ResourceType::Fury)));
  EXPECT_EQ(screen.Vault().size(), 69u);
  Click(*tree->Find("filter-ok"));
  EXPECT_FALSE(screen.FiltersOpen());
  // Spells that cost Fury: Savage Roar, Call of the Wild and Nemesis.
  EXPECT_EQ(screen.Vault().size(), 3u);
  EXPECT_EQ(Trigger(), "FILTERS · 2");
  EXPECT_TRUE(Checked(Type, 1));
  EXPECT_TRUE(Checked(Resource, 1));
  EXPECT_FALSE(Checked(Resource, 0));
}

TEST_F(DeckBuilderFiltersTest, TypingInTheSearchNarrowsTheVault) {
  DeckBuilderScreen& screen = Make();
  // Setting the field's value is enough to filter; there is no separate step to apply it.
  screen.Search().SetValue("Dragon");
  EXPECT_EQ(screen.SearchText(), "Dragon");
  EXPECT_EQ(screen.Vault().size(), 7u);
  EXPECT_EQ(screen.CollectionCount().Text(), "7");
  // Works the other way round too: a search started from code also appears in the field.
  screen.SearchFor("no card says this");
  EXPECT_EQ(screen.Search().Value(), "no card says this");
  EXPECT_TRUE(screen.Vault().empty());
  EXPECT_EQ(screen.CollectionCount().Text(), "0");
  screen.Search().SetValue("");
  EXPECT_EQ(screen.Vault().size(), 69u);
}

TEST_F(DeckBuilderFiltersTest, TheSortRowLightsItsOrderAndTurnsTheDirectionMark) {
  DeckBuilderScreen& screen = Make();
  ui::Element& row = screen.SortRow();
  ASSERT_EQ(row.Children().size(), 5u);
  EXPECT_EQ(row.Children()[0]->Name(), "sort-word");
  const std::vector<std::string> chips{"sort-name", "sort-cost", "sort-kind"};
  for (std::size_t at = 0; at < chips.size(); ++at)
    EXPECT_EQ(row.Children()[at + 1]->Name(), chips[at]);
  ui::Element& direction = screen.Sorting().Direction();
  ui::Label& mark = screen.Sorting().DirectionMark();
  // The glyph stays the same in both directions; only its rotation tells them apart, 180 for the
  // usual order and 0 for the reversed one.
  EXPECT_EQ(mark.Text(), "▾");

  // Returns the state of every order chip, so a chip that stays lit after another is chosen fails
  // the comparison.
  const auto lit = [&] {
    std::vector<bool> on;
    for (const ui::Ref<>& chip : screen.Sorting().OrderChips())
      on.push_back(chip->HasClass("chip--on"));
    return on;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  // The fallback of -1 is neither angle, so a rotation that was never set cannot pass for one.
  EXPECT_EQ(mark.Style().Get(ui::style::Rotate).value_or(-1), 180.f);
  EXPECT_TRUE(mark.HasClass("t-gold"));

  Click(*tree->Find("sort-cost"));
  EXPECT_EQ(screen.Order(), VaultOrder::Cost);
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(screen.Sorting().OrderChips()[1]->Children()[0]->HasClass("plate--primary"));
  EXPECT_EQ(screen.Vault().front().Id.Value, "baseset-contract-with-the-devil");

  Click(direction);
  EXPECT_TRUE(screen.Reversed());
  // Reversing keeps the order by cost and brings the other end of the vault to the front.
  EXPECT_EQ(screen.Vault().front().Id.Value, "baseset-the-abominable-snowman");
  EXPECT_EQ(mark.Style().Get(ui::style::Rotate).value_or(-1), 0.f);
  EXPECT_FALSE(mark.HasClass("t-gold"));
  EXPECT_TRUE(direction.HasClass("chip--on"));
  Click(direction);
  EXPECT_FALSE(screen.Reversed());
  EXPECT_FALSE(direction.HasClass("chip--on"));
}

TEST_F(DeckBuilderFiltersTest, TightensTheSortRowOnlyWhenItsChipsDoNotFit) {
  DeckBuilderScreen& screen = Make();
  ui::Element& row = screen.SortRow();
  panel.Update();
  EXPECT_FALSE(row.HasClass(VaultSortRow::TightSortRow));
  // Growth is turned off and the row aligned to the start so that the flex layout does not stretch
  // it past the 120 set here.
  row.Style().Set(ui::style::Width, 120);
  row.Style().Set(ui::style::FlexGrow, 0.f);
  row.Style().Set(ui::style::AlignSelf, ui::Align::FlexStart);
  panel.Update();
  EXPECT_TRUE(row.HasClass(VaultSortRow::TightSortRow));
  // The tight class has to come off again once there is room, so a single update in each direction
  // must settle it.
  row.Style().Set(ui::style::Width, 600);
  panel.Update();
  EXPECT_FALSE(row.HasClass(VaultSortRow::TightSortRow));
}

TEST_F(DeckBuilderFiltersTest, TheDeckHeadersSortChipSortsTheLanes) {
  decks::DeckDocument deck("d-unsorted", "Unsorted");
  for (const char* card : {"baseset-alchemy", "baseset-colosseum", "baseset-brave-squire"})
    deck.MainDeck().Add(card);
  // The Wish goes in first, so the Nexus Deck must also change places when it is sorted.
  deck.NexusDeck().Add("baseset-holy-grail");
  deck.NexusDeck().Add("baseset-zuded-dragon");
  DeckBuilderScreen& screen = Make(deck);
  // Compares addresses: the chip that the screen hands out must be the very element in the tree.
  ASSERT_EQ(&*tree->Find("deck-sort"), &screen.DeckSortChip());
  EXPECT_EQ(screen.DeckSortChip().Parent()->Name(), "deck-sort-slot");
  ASSERT_TRUE(screen.SelectCopy(DeckLane::Main, 0));
  Click(screen.DeckSortChip());
  // The chosen copy stood at a place that sorting has given to another card.
  EXPECT_FALSE(screen.Editor().ChosenLane().has_value());
  // Sorting rewrites the working document itself, not just the order in which the lanes are drawn.
  const decks::DeckDocument& sorted = *screen.Editor().Editing();
  EXPECT_EQ(
      std::vector<std::string>(sorted.MainDeck().begin(), sorted.MainDeck().end()),
      (std::vector<std::string>{"baseset-brave-squire", "baseset-colosseum", "baseset-alchemy"}));
  EXPECT_EQ(std::vector<std::string>(sorted.NexusDeck().begin(), sorted.NexusDeck().end()),
            (std::vector<std::string>{"baseset-zuded-dragon", "baseset-holy-grail"}));
  // The lanes are drawn from the sorted deck, and the change is not saved by sorting.
  EXPECT_EQ(screen.Of(DeckLane::Main).Cards().front().Card, "baseset-brave-squire");
  EXPECT_TRUE(screen.Editor().Dirty());
}

TEST_F(DeckBuilderFiltersTest, KeepsTheFiltersSearchAndOrderWhenAnotherDeckOpens) {
  DeckBuilderScreen& screen = Make();
  screen.ToggleKind(CardKind::Wish);
  screen.SearchFor("heal");
  screen.OrderBy(VaultOrder::Kind);
  decks::DeckDocument other("d-other", "Other");
  // Open finds a deck by its id, so this one has to be in the store first.
  decks.Save(other);
  screen.Open("d-other");
  // Holy Grail alone among the wishes heals.
  ASSERT_EQ(screen.Vault().size(), 1u);
  EXPECT_EQ(screen.Vault().front().Id.Value, "baseset-holy-grail");
  EXPECT_EQ(screen.Order(), VaultOrder::Kind);
}

TEST_F(DeckBuilderFiltersTest, RefusesATreeWithoutItsFiltersOrItsDeckHeaderTitle) {
  struct Case {
    const char* Removed;
    const char* Message;
  };
  // The dropdown needs both its group and its trigger, and losing either gives the same message.
  for (const Case& each :
       {Case{"group-filter", "screens/DeckBuilder is missing the FILTERS MultiSelectDropdown"},
        Case{"trigger", "screens/DeckBuilder is missing the FILTERS MultiSelectDropdown"}}) {
    SCOPED_TRACE(each.Removed);
    // Each pass starts from a new tree, because the one before has lost an element. The panel is
    // emptied so that the old tree does not stay beside the new one.
    tree = ui::Instantiate(DeckBuilderScreen::Document);
    panel.Root().Clear();
    panel.Root().Add(tree);
    Named(each.Removed).RemoveFromParent();
    try {
      Make(std::nullopt);
      // Reached only if Make does not throw. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "made a screen";
    } catch (const InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), each.Message);
    }
  }
  // Built anew because the last pass left its tree without the trigger, and that error would hide
  // the one about the title.
  tree = ui::Instantiate(DeckBuilderScreen::Document);
  panel.Root().Clear();
  panel.Root().Add(tree);
  Named("deck-header").Find("title")->RemoveFromParent();
  try {
    Make(std::nullopt);
    ADD_FAILURE() << "made a screen";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "components/PanelHeader has no title for the DECK header to be found by");
  }
}

}  // namespace
}  // namespace quennath::menus
