/*
 * Checks the store screen from its staged filling to its rail, grids, reel and balance line,
 * mostly by reading texts, classes and inline styles off named elements. Each fixture test
 * arranges its conditions first (card count, dressing, touch marks), calls Make, and updates the
 * panel again where a changed view has to be laid out before it is measured. The reel tests
 * replace real time with a driven clock, and the grid arithmetic is also tested alone through
 * static functions. Expected sizes are worked out from the measured width rather than fixed, so
 * they hold for whatever width the layout gives.
 */
#include "menus/collection/store/store_screen.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "menus/collection/store/store_panels.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/services/touch_layout.h"
#include "store_fixture.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Require is used rather than Find, so a missing label is reported by its name instead of being
// read through a null.
std::string TextOf(ui::Element& within, std::string_view name) {
  return within.Require<ui::Label>(name, "test")->Text();
}

/// The words on the price button of that name.
std::string PriceOn(ui::Element& within, std::string_view button) {
  return within.Require<ui::Button>(button, "test")->FindByClass<ui::Label>("btn__label")->Text();
}

TEST_F(StoreTest, TheFillingNamesEachStepAndMakesTheReelFourFacesAStep) {
  // Left unfilled, so that the steps can be taken one at a time below.
  Make(true);
  StoreScreen::FillSteps filling = screen->Filling();
  std::vector<std::string> names;
  while (const std::optional<std::string> next = filling.Next()) names.push_back(*next);
  // Ten printings make twenty faces: one, then four at a time, and a last step finds none left.
  EXPECT_THAT(names,
              ElementsAre("spotlight", "promos", "reel", "reel", "reel", "reel", "reel", "reel",
                          "reel", "value panels", "cosmetics", "pass and top-up", "grids", "nav"));
  // The reel holds the set twice over, so that the second copy can follow the first without a gap.
  // One copy is 10 faces of 99 each, which gives the 990.
  EXPECT_EQ(screen->Reeled().size(), 20u);
  EXPECT_FLOAT_EQ(screen->TrackHalf(), 990);
  EXPECT_EQ(pictures->shown.size(), 20u);
  // Names run copy first, then printing: child 10 is the first face after the ten of copy 0, hence
  // reel-1-0.
  EXPECT_EQ(screen->Track().Children()[10]->Name(), "reel-1-0");

  // A second filling of a filled screen has to end at once and must neither add faces nor register
  // a placeholder twice.
  const std::size_t registered = placeholders.NamesOn(MenuScreen::Store).size();
  EXPECT_FALSE(screen->Filling().Next());
  EXPECT_EQ(screen->Reeled().size(), 20u);
  EXPECT_EQ(placeholders.NamesOn(MenuScreen::Store).size(), registered);
}

TEST_F(StoreTest, ASetWithoutCardsGivesAStillEmptyReel) {
  // Zero cards make the length of one copy zero, the divisor case for wrapping: setting the reel
  // to 40 must still give 0.
  printings = 0;
  Make();
  EXPECT_TRUE(screen->Reeled().empty());
  EXPECT_EQ(screen->TrackHalf(), 0);
  screen->SetReel(40);
  EXPECT_EQ(screen->Reel(), 0);
}

// Each call supplies one argument more than the one before, so the parameter named in the error
// shows the order in which the constructor checks them.
TEST_F(StoreTest, MissingArgumentsAreNamedInOrder) {
  const auto back = [] { return true; };
  const auto cards = [] { return wire::CardCatalogue{}; };
  // Turns the outcome into a string: the name carried by the error, or a marker text when nothing
  // was thrown, so that a missing check fails the comparison readably.
  const auto parameter = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("(nothing thrown)");
  };
  EXPECT_EQ(
      parameter([&] { StoreScreen(nullptr, nullptr, nullptr, nullptr, nullptr, back, true); }),
      "root");
  EXPECT_EQ(
      parameter([&] { StoreScreen(tree.get(), nullptr, nullptr, nullptr, nullptr, back, true); }),
      "catalogue");
  EXPECT_EQ(
      parameter([&] { StoreScreen(tree.get(), nullptr, nullptr, cards, nullptr, back, true); }),
      "placeholders");
  EXPECT_EQ(parameter([&] {
              StoreScreen(tree.get(), &placeholders, nullptr, cards, nullptr, back, true);
            }),
            "settings");
  EXPECT_EQ(parameter([&] {
              StoreScreen(tree.get(), &placeholders, &settingsStore, cards, nullptr, back, true);
            }),
            "session");
}

// Construction itself has to refuse the layout, since Make(true) runs no filling step. The message
// must name both the document and the part.
TEST_F(StoreTest, ALayoutWithoutAPartTheStoreNeedsIsRefusedByName) {
  struct Case {
    const char* Removed;
    const char* Message;
  };
  for (const Case& removed :
       {Case{"cat-header", "screens/Store has no Element named cat-header"},
        Case{"tile-template",
             "screens/Store has no StoreTile instance named tile-template for the grid to make "
             "its tiles from"},
        Case{"track", "screens/Store has no Element named track"}}) {
    // A fresh tree for each case, because the removal below would otherwise carry over into the
    // next one.
    tree = ui::Instantiate(StoreScreen::Document);
    panel.Root().Add(tree);
    Named(removed.Removed).RemoveFromParent();
    try {
      Make(true);
      // Reached only when Make returned normally, which means the missing part went unnoticed.
      ADD_FAILURE() << removed.Removed << " was not missed";
    } catch (const InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), removed.Message);
    }
  }
}

TEST_F(StoreTest, TheRailCountsEachCategoryAndChoosingOneShowsItsViewAlone) {
  Make();
  std::vector<std::string> counts;
  for (const StoreScreen::Rail& rail : StoreScreen::Rails)
    counts.push_back(TextOf(Named(rail.Element), "count"));
  // An empty string stands for a row that shows no count. The playmats read 2 from a dressing of
  // three, since the default one is not on offer.
  EXPECT_THAT(counts, ElementsAre("", "3", "1", "6", "2", "4", "", "4"));
  EXPECT_EQ(TextOf(Named("cat-mats"), "label"), "PLAYMATS");

  EXPECT_EQ(screen->Showing(), StoreCategory::Featured);
  EXPECT_EQ(screen->Title().Text(), "FEATURED");
  EXPECT_EQ(screen->Note().Text(), "PURCHASES ARE NOT AVAILABLE IN THIS BUILD");
  // Categories share two kinds of view: featured, pass and top-up have their own, while the others
  // show their grid inside view-grid.
  EXPECT_TRUE(Named("view-featured").IsShown());
  EXPECT_FALSE(Named("view-grid").IsShown());

  screen->Choose(StoreCategory::Playmats);
  panel.Update();
  EXPECT_EQ(screen->Title().Text(), "PLAYMATS");
  for (const auto& [category, row] : screen->Rows())
    EXPECT_EQ(row->HasClass("nav-row--on"), category == StoreCategory::Playmats) << row->Name();
  for (const char* view : {"view-featured", "view-pass", "view-topup"})
    EXPECT_FALSE(Named(view).IsShown()) << view;
  EXPECT_TRUE(Named("view-grid").IsShown());
  // The grids are siblings in one view, so showing view-grid is not enough; the grids of the other
  // categories must be hidden one by one.
  for (const auto& [category, grid] : screen->Grids())
    EXPECT_EQ(grid->IsShown(), category == StoreCategory::Playmats) << grid->Name();
  EXPECT_THAT(std::vector<std::string>({screen->Grids().at(StoreCategory::Playmats)->Name()}),
              ElementsAre("grid-playmats"));

  screen->Choose(StoreCategory::TopUp);
  EXPECT_TRUE(Named("view-topup").IsShown());
  EXPECT_FALSE(Named("view-grid").IsShown());
  // SeeAll leads from the featured page to the sleeves, whatever category was showing before.
  screen->SeeAll();
  EXPECT_EQ(screen->Showing(), StoreCategory::Sleeves);
}

TEST_F(StoreTest, EveryPurchaseIsAPlaceholderAndStaysDisabled) {
  Make();
  const std::vector<std::string>& names = placeholders.NamesOn(MenuScreen::Store);
  // A superset match, so that new placeholders can be added without touching this list; the loop
  // below still covers them, because it walks everything registered for the store.
  EXPECT_THAT(names, IsSupersetOf({"copy",
                                   "buy-pack",
                                   "buy-box",
                                   "limited",
                                   "limited-buy",
                                   "pass-promo",
                                   "pass-buy",
                                   "value-box",
                                   "value-box-buy",
                                   "value-starter-buy",
                                   "value-playmat-buy",
                                   "pass-panel",
                                   "pass-buy-full",
                                   "topup-500",
                                   "topup-1200-buy",
                                   "pack-founder",
                                   "pack-founder-buy",
                                   "sleeve-ashen-buy",
                                   "playmat-sky-palace-buy",
                                   "avatar-two-buy",
                                   "topup"}));
  for (const ui::Ref<>& element : placeholders.On(MenuScreen::Store)) {
    EXPECT_FALSE(element->IsEnabled()) << element->Name();
    EXPECT_TRUE(element->HasClass("placeholder")) << element->Name();
  }
  // Browsing is not buying.
  EXPECT_TRUE(Named("cat-packs").IsEnabled());
  EXPECT_TRUE(Named("see-all").IsEnabled());
  // A cosmetic in the featured row leads on to browsing, so it must not be registered among the
  // disabled purchases.
  EXPECT_EQ(std::ranges::count(names, "cosmetic-ember"), 0);
}

TEST_F(StoreTest, ATileShowsItsOffer) {
  Make();
  ui::Element& ember = *screen->Tiles().at("sleeve-ember");
  EXPECT_TRUE(ember.Require("art", "test")->HasClass("mat-sleeve-ember"));
  EXPECT_EQ(TextOf(ember, "name"), "EMBER SLEEVE");
  EXPECT_EQ(TextOf(ember, "sub"), "Sleeve · shown on every card back");
  // The owned mark and the tag are separate elements that exist in each tile and are shown or
  // hidden by the offer. An owned tile still carries its price.
  EXPECT_TRUE(ember.Require("owned", "test")->IsShown());
  EXPECT_FALSE(ember.Require("tag", "test")->IsShown());
  EXPECT_EQ(PriceOn(ember, "buy"), "◆ 250");

  ui::Element& founder = *screen->Tiles().at("pack-founder");
  EXPECT_TRUE(founder.Require("tag", "test")->IsShown());
  EXPECT_EQ(TextOf(founder, "tag"), "NEW");
  EXPECT_FALSE(founder.Require("owned", "test")->IsShown());
  EXPECT_EQ(TextOf(*screen->Tiles().at("playmat-the-colosseum"), "name"), "THE COLOSSEUM");
}

TEST_F(StoreTest, OnlyThePopularTopUpWearsABadge) {
  Make();
  for (const char* key : {"topup-500", "topup-1200", "topup-2500", "topup-6500"}) {
    // Find gives null for an absent label, which is the expected result for three of the four
    // keys; Require would fail the test there.
    const ui::Ref<ui::Label> tag = Named(key).Find<ui::Label>(std::string(key) + "-tag");
    EXPECT_EQ(tag != nullptr, std::string_view(key) == "topup-1200") << key;
    EXPECT_EQ(PriceOn(Named(key), std::string(key) + "-buy"), "COMING SOON") << key;
  }
  EXPECT_EQ(TextOf(Named("topup-1200"), "topup-1200-tag"), "POPULAR");
  // The amount is grouped by thousands, although the key spells it topup-1200.
  EXPECT_EQ(TextOf(Named("topup-1200"), "topup-1200-name"), "◆ 1,200");
}

TEST_F(StoreTest, TheValuePanelsStandInARowWithTheLastFlushRight) {
  Make();
  std::vector<float> margins;
  for (const char* name : {"value-box", "value-starter", "value-playmat"}) {
    const ui::Element& panel = Named(name);
    EXPECT_EQ(panel.Style().Get(ui::style::Height), ui::Length(86)) << name;
    // A margin that was never set reads as -1, which keeps it apart from the explicit 0 expected
    // of the last panel.
    margins.push_back(panel.Style().Get(ui::style::MarginRight).value_or(ui::Length(-1)).Value);
  }
  EXPECT_THAT(margins, ElementsAre(14, 14, 0));
  EXPECT_EQ(TextOf(Named("value-playmat"), "value-playmat-name"), "THE COLOSSEUM");
  EXPECT_EQ(PriceOn(Named("value-box"), "value-box-buy"), "◆ 2,000");
  // The playmat's name is one of the menu phrases, and is said in the interface language.
  const ui::Ref<ui::Label> playmat = Named("value-playmat").Find<ui::Label>("value-playmat-name");
  // The language is shared by the whole process, so it is put back to English before the check.
  // The phrase is asked of the label's binding, which speaks the current language without the
  // label itself being rewritten.
  words::Narration::SetLanguage(words::GameLanguage::German);
  const std::string german = words::MenuWords::Held(*playmat)->Text();
  words::Narration::SetLanguage(words::GameLanguage::English);
  EXPECT_EQ(german, "DAS KOLOSSEUM");
}

TEST_F(StoreTest, TheCosmeticsAreTheSleevesThePlaymatsButTheDefaultAndTwoPortraits) {
  Make();
  std::vector<std::string> names;
  for (const ui::Ref<>& cosmetic : Named("cosmetics-row").Children())
    names.push_back(cosmetic->Name());
  // Ten in all, and in this order: six sleeves, the two playmats left once the default is dropped,
  // then the two portraits.
  EXPECT_THAT(names,
              ElementsAre("cosmetic-ember", "cosmetic-gilded", "cosmetic-verdant", "cosmetic-tidal",
                          "cosmetic-royal", "cosmetic-ashen", "cosmetic-the-colosseum",
                          "cosmetic-sky-palace", "cosmetic-marshal", "cosmetic-envoy"));
}

TEST_F(StoreTest, AMissingPlaymatLeavesTheFaintFrame) {
  // Must come before Make, which reads the dressing while filling. As a local it is destroyed
  // before the fixture's own `dressing`, so the two substitutions are undone in reverse order.
  const auto bare = presentation::TableDressingCatalogue::Substitute(
      std::make_shared<presentation::TableDressingCatalogue>());
  Make();
  const ui::Element& art = Named("value-playmat-art");
  EXPECT_EQ(art.Style().Get(ui::style::BackgroundColor), StorePanels::EmptyFill);
  EXPECT_EQ(art.Style().Get(ui::style::BorderTopWidth), 1.F);
  // Without the playmat there is no name to show, and the rail leaves its count blank instead of
  // writing 0.
  EXPECT_EQ(TextOf(Named("value-playmat"), "value-playmat-name"), "");
  EXPECT_EQ(TextOf(Named("cat-mats"), "count"), "");
}

TEST_F(StoreTest, WideGridsLayTheirColumnsWithTheLastOfARowFlush) {
  Make();
  screen->Choose(StoreCategory::Sleeves);
  panel.Update();
  ui::Element& host = Named("view-grid");
  const float width = host.Layout().Width;
  ASSERT_GT(width, 0);
  // Six tiles have five gaps of 14 between them. A width of 1000 leaves 930, so 155 for each tile;
  // rounding down keeps the row from overflowing and wrapping early.
  const float tile = std::floor((width - 5 * 14) / 6);
  const std::span<const ui::Ref<>> tiles = screen->Grids().at(StoreCategory::Sleeves)->Children();
  ASSERT_EQ(tiles.size(), 6u);
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const ui::InlineStyle& style = tiles[k]->Style();
    EXPECT_EQ(style.Get(ui::style::Width), ui::Length(tile)) << k;
    // The sixth tile ends the row and has no gap after it; with a margin there the row would be 14
    // too wide.
    EXPECT_EQ(style.Get(ui::style::MarginRight), ui::Length(k == 5 ? 0 : 14)) << k;
    EXPECT_EQ(style.Get(ui::style::MarginBottom), ui::Length(14)) << k;
    // The picture is 26 narrower than its tile, and its height follows from that inner width.
    EXPECT_EQ(tiles[k]->Find("art")->Style().Get(ui::style::Height),
              ui::Length(StoreScreen::ArtHeight(StoreArt::Card, tile - 26)))
        << k;
  }
}

TEST(StoreGrid, ColumnsTileWidthsAndPictureHeights) {
  // Five columns in 700 would leave (700 - 56) / 5 = 128.8 for each, too narrow when columns may
  // be dropped, so four remain. Four have three gaps: (700 - 42) / 4 = 164.5, rounded down to 164.
  EXPECT_EQ(StoreScreen::ColumnsFor(5, 700, true), 4);
  EXPECT_EQ(StoreScreen::TileWidth(700, 4), 164);
  // With the last argument false the wanted number is kept, however narrow the tiles become.
  EXPECT_EQ(StoreScreen::ColumnsFor(5, 700, false), 5);
  // The wanted number is also the upper bound: a width of 2000 does not add a fourth column. The
  // lower bound is one, even where a single tile hardly fits.
  EXPECT_EQ(StoreScreen::ColumnsFor(3, 2000, true), 3);
  EXPECT_EQ(StoreScreen::ColumnsFor(5, 100, true), 1);
  struct Case {
    StoreArt Shape;
    float Width;
    float Height;
  };
  // The last two cases fix the rounding: halves go to the even neighbour, so 2.5 gives 2 and 3.5
  // gives 4. Rounding halves upwards would give 3 for the first.
  for (const Case& art :
       {Case{StoreArt::Card, 100, 140}, Case{StoreArt::Portrait, 138, 138},
        Case{StoreArt::Box, 100, 164}, Case{StoreArt::Mat, 120, 70}, Case{StoreArt::None, 100, 0},
        Case{StoreArt::Portrait, 2.5F, 2}, Case{StoreArt::Portrait, 3.5F, 4}})
    EXPECT_EQ(StoreScreen::ArtHeight(art.Shape, art.Width), art.Height)
        << static_cast<int>(art.Shape) << " " << art.Width;
}

TEST_F(StoreTest, TheReelRunsOnlyWhileFeaturedShowsAndMotionIsAllowed) {
  DrivenClock clock;
  Make();
  screen->SetReel(0);
  // The first tick after SetReel only starts the clock. The next one, 0.1 s later, moves the reel
  // by 1.8, a speed of 18 a second.
  screen->AdvanceReel();
  clock.Advance(Seconds{0.1});
  screen->AdvanceReel();
  EXPECT_NEAR(screen->Reel(), 1.8, 1e-3);
  // The track is shifted left by the reel's position, hence the negative sign.
  EXPECT_EQ(screen->Track().Style().Get(ui::style::Translate),
            (ui::LengthPair{ui::Length(-screen->Reel()), ui::Length(0)}));

  screen->Choose(StoreCategory::Packs);
  // These ticks move nothing but must still be noted as the latest time, which the return to the
  // featured view depends on.
  for (int tick = 0; tick < 5; ++tick) {
    clock.Advance(Seconds{0.1});
    screen->AdvanceReel();
  }
  EXPECT_NEAR(screen->Reel(), 1.8, 1e-3);
  screen->Choose(StoreCategory::Featured);
  clock.Advance(Seconds{0.1});
  screen->AdvanceReel();
  // From the last tick, not from when the reel last moved.
  EXPECT_NEAR(screen->Reel(), 3.6, 1e-3);

  // The new value is stored first and takes effect through Apply; the ASSERT makes sure of it
  // before the reel is expected to stand still.
  settingsStore.Profile().Set("reduceMotion", true);
  settingsStore.Apply();
  ASSERT_TRUE(settingsStore.ReduceMotion());
  clock.Advance(Seconds{0.1});
  screen->AdvanceReel();
  EXPECT_NEAR(screen->Reel(), 3.6, 1e-3);
}

TEST_F(StoreTest, SettingTheReelWrapsItIntoOneCopyAndRestartsItsClock) {
  DrivenClock clock;
  Make();
  // One copy is 990 long and the result lies from 0 up to but not including 990: -10 becomes 980,
  // 990 becomes 0, and 1980.5 loses two copies and leaves 0.5.
  for (const auto& [set, wrapped] :
       std::vector<std::pair<float, float>>{{-10, 980}, {995, 5}, {990, 0}, {1980.5F, 0.5F}}) {
    screen->SetReel(set);
    EXPECT_NEAR(screen->Reel(), wrapped, 1e-3) << set;
  }
  screen->SetReel(100);
  clock.Advance(Seconds{1});
  screen->AdvanceReel();
  // The whole second before the first tick is dropped because SetReel restarted the clock. Only
  // the 0.2 s after that tick count: 0.2 × 18 = 3.6.
  EXPECT_NEAR(screen->Reel(), 100, 1e-3);
  clock.Advance(Seconds{0.2});
  screen->AdvanceReel();
  EXPECT_NEAR(screen->Reel(), 103.6, 1e-3);
  // Past the end of one copy, the reel starts the copy again.
  screen->SetReel(989);
  screen->AdvanceReel();
  clock.Advance(Seconds{0.1});
  screen->AdvanceReel();
  // 989 + 1.8 = 990.8, which is 0.8 into the next copy.
  EXPECT_NEAR(screen->Reel(), 0.8, 1e-3);
}

TEST_F(StoreTest, TheReelLeavesUndrawnTheFacesOutsideItsViewport) {
  // 24 printings make 48 faces, far more than the viewport can show, so that some are certain to
  // lie outside it.
  printings = 24;
  Make();
  panel.Update();
  const float width = screen->Viewport().Layout().Width;
  ASSERT_GT(width, 0);
  const auto hidden = [this](std::size_t at) {
    return screen->Reeled()[at]->Root().Style().Get(ui::style::Visibility) ==
           ui::Visibility::Hidden;
  };
  screen->SetReel(0);
  EXPECT_FALSE(hidden(0));
  EXPECT_TRUE(hidden(47));
  const int culled = screen->Culled();
  // At position 0 the viewport shows the start of the first copy, so the whole second copy and
  // part of the first are undrawn, yet not all 48.
  EXPECT_GT(culled, 24);
  EXPECT_LT(culled, 48);
  // Moved by one copy less a face, the first copy's last face shows and its first is gone.
  screen->SetReel(23 * 99);
  EXPECT_TRUE(hidden(0));
  EXPECT_FALSE(hidden(23));
  EXPECT_FALSE(hidden(24));
}

TEST_F(StoreTest, OnATouchLayoutThePanelsStackAndTheRailAndContentScroll) {
  // Marked before Make, because the screen chooses its touch arrangement while it is being built.
  presentation::TouchLayout::Mark(tree.get(), true, true);
  Make();
  panel.Update();
  EXPECT_TRUE(tree->Find("rail-scroll"));
  EXPECT_TRUE(tree->Find("content-scroll"));
  EXPECT_EQ(Named("value-panels").Style().Get(ui::style::FlexDirection), ui::FlexDirection::Column);
  for (const char* name : {"value-box", "value-starter", "value-playmat"}) {
    // Hides the fixture's `panel` inside the loop; the panel.Update() further down means the
    // fixture's again.
    const ui::Element& panel = Named(name);
    // Stacked panels get a minimum height instead of a fixed one, so longer contents can stretch
    // them, and here the last one keeps its lower margin too.
    EXPECT_EQ(panel.Style().Get(ui::style::MinHeight), ui::Length(86)) << name;
    EXPECT_EQ(panel.Style().Get(ui::style::MarginBottom), ui::Length(14)) << name;
  }
  EXPECT_GT(Named("view-featured").Layout().Height, 300) << "the featured view keeps its height";

  screen->Choose(StoreCategory::Packs);
  panel.Update();
  const float width = Named("view-grid").Layout().Width;
  ASSERT_GT(width, 0);
  // On touch the five wanted columns may be reduced to what the width allows, so the expected
  // number is computed, not assumed.
  const int columns = StoreScreen::ColumnsFor(5, width, true);
  const std::span<const ui::Ref<>> tiles = screen->Grids().at(StoreCategory::Packs)->Children();
  EXPECT_EQ(tiles[0]->Style().Get(ui::style::Width),
            ui::Length(StoreScreen::TileWidth(width, columns)));
}

TEST_F(StoreTest, OnAShortTouchScreenATallPictureIsCappedAndCentredInItsTile) {
  presentation::TouchLayout::Mark(tree.get(), true, true);
  // The fixture lets the tree grow to fill the panel; that has to be switched off for the height
  // of 520 to hold.
  tree->Style().Set(ui::style::FlexGrow, 0.F);
  tree->Style().Set(ui::style::Height, ui::Length(520));
  Make();
  screen->Choose(StoreCategory::Packs);
  panel.Update();
  // A cast to a reference throws if the element is no ScrollView, so the test cannot go on with a
  // null.
  const auto& scroll = dynamic_cast<const ui::ScrollView&>(Named("grid-scroll"));
  const float room = scroll.Viewport().Layout().Height;
  const float width = Named("view-grid").Layout().Width;
  ASSERT_GT(room, 0);
  ASSERT_GT(width, 0);
  // The height left below the grid's top, less 220 for the rest of the tile, but never under 96: a
  // room of 400 with the grid at 50 gives 130.
  const float limit = std::max(96.F, room - Named("view-grid").Layout().Y - 220);
  const float tile = StoreScreen::TileWidth(width, StoreScreen::ColumnsFor(5, width, true));
  const float full = StoreScreen::ArtHeight(StoreArt::Box, tile - 26);
  // Guards the premise: were the box to fit uncapped, the checks below would not test the cap.
  ASSERT_LT(limit, full) << "the screen is short enough to cap a box";
  const ui::InlineStyle& art = screen->Tiles().at("pack-box")->Find("art")->Style();
  EXPECT_EQ(art.Get(ui::style::Height), ui::Length(limit));
  // The width shrinks in the same proportion as the height. A picture 120 wide and 200 tall, held
  // to 100, becomes 60 wide, and is centred because it no longer fills the tile.
  EXPECT_EQ(art.Get(ui::style::Width), ui::Length(std::nearbyint((tile - 26) * limit / full)));
  EXPECT_EQ(art.Get(ui::style::AlignSelf), ui::Align::Center);
}

TEST_F(StoreTest, TheBalanceLineReadsTheInventory) {
  Make();
  EXPECT_EQ(screen->Balance().Text(), "◆ 0 RUNESTONES");
  // Signing in again changes the session the screen already holds; the line is expected to follow
  // once Refresh has been called. With no inventory it reads 0.
  SignIn(web::InventoryView{.Runestones = 1250});
  screen->Refresh();
  EXPECT_EQ(screen->Balance().Text(), "◆ 1,250 RUNESTONES");
  EXPECT_EQ(StoreScreen::BalanceLine(1000000), "◆ 1,000,000 RUNESTONES");
  EXPECT_EQ(screen->Chrome().Title().Text(), "STORE");
}

}  // namespace
}  // namespace quennath::menus
