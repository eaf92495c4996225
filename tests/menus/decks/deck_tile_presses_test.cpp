/*
 * Checks how a press on a builder tile becomes a click, a secondary click, a tap or a travelled
 * press, and what each does to the hero, the chosen copy and the deck. Each test opens its own
 * Played builder, aims at vault or lane tiles through the driver, and then reads the screen and
 * the edited document. One test puts a recording handler in the place of the drag, so that the
 * hand-over can be counted.
 */
#include "menus/decks/builder/deck_tile_presses.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

#include "played_builder.h"

namespace quennath::menus {
namespace {

using wire::Finish;

constexpr std::string_view Cleanse = "baseset-cleanse";

/// Takes every press that travels, and remembers what it was told.
class Taking final : public TileTravel {
 public:
  // Answering true accepts the press, after which its moves and its release are reported here
  // instead of becoming a click.
  bool Begin(const TilePress& press, Vec2) override {
    begun.push_back(press.Card);
    return true;
  }
  void Move(const TilePress&, Vec2) override { ++moves; }
  void End(const TilePress&, Vec2) override { ++ends; }
  // Counted apart from the ends, because letting go is reported for a press that ended normally
  // too.
  void Cancel() override { ++cancels; }

  std::vector<std::string> begun;
  int moves = 0, ends = 0, cancels = 0;
};

TEST(DeckTilePresses, AClickOnAVaultTileMakesItsPrintingTheHeroAndAddAddsThatFinish) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  // Taken first and compared by difference, so the test does not depend on how many foils the
  // starter deck holds.
  const std::int64_t before = screen.CopiesIn(Cleanse, Finish::Foil);

  played.game.Click(played.VaultTile(Cleanse, Finish::Foil));
  ASSERT_NE(screen.Hero(), nullptr);
  EXPECT_EQ(screen.Hero()->Id.Value, Cleanse);
  EXPECT_EQ(screen.HeroFinish(), Finish::Foil);
  EXPECT_FALSE(screen.Chosen()) << "choosing a vault card forgets the chosen copy";
  ASSERT_NE(screen.HeroPanel().Face(), nullptr);
  EXPECT_TRUE(screen.HeroPanel().Face()->Shows(played.Printing(Cleanse), Finish::Foil));
  EXPECT_FALSE(screen.Presses().Pressing()) << "the release ends the press";

  // Add takes both card and finish from the hero, so the foil count is the one that must rise.
  played.game.Click("add");
  EXPECT_EQ(screen.CopiesIn(Cleanse, Finish::Foil), before + 1);
}

TEST(DeckTilePresses, AClickOnALaneCopyChoosesItAndRemoveTakesThatCopy) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  const int held = screen.Held(DeckLane::Main);
  const decks::DeckCopy fifth = played.Editing().MainDeck().Copies().at(4);
  // The neighbour that moves into index 4 once the fifth copy is gone. Finding it there shows that
  // the chosen place was emptied, where a count alone would accept the loss of any copy of the
  // card.
  const decks::DeckCopy sixth = played.Editing().MainDeck().Copies().at(5);
  const std::int64_t copies = screen.Copies(fifth.Card);

  played.game.Click(screen.Tiles(DeckLane::Main).at(4));
  ASSERT_TRUE(screen.Chosen());
  EXPECT_EQ(screen.Editor().ChosenIndex(), 4);
  EXPECT_EQ(screen.Hero()->Id.Value, fifth.Card);
  EXPECT_EQ(screen.HeroFinish(), fifth.Finish);
  EXPECT_NE(screen.Tiles(DeckLane::Main).at(4)->Find("chosen"), nullptr) << "the marker";
  EXPECT_EQ(screen.Tiles(DeckLane::Main).at(3)->Find("chosen"), nullptr);

  played.game.Click("remove");
  EXPECT_EQ(screen.Held(DeckLane::Main), held - 1);
  EXPECT_EQ(screen.Copies(fifth.Card), copies - 1);
  EXPECT_EQ(played.Editing().MainDeck().Copies().at(4), sixth) << "that copy, not another";
}

TEST(DeckTilePresses, ASecondaryClickAddsAVaultFinishOrRemovesALaneCopyAndChoosesNothing) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  // Kept as a pointer: the same catalogue entry must still be the hero after the secondary click.
  const wire::CatalogueEntry* hero = screen.Hero();
  const std::int64_t foils = screen.CopiesIn(Cleanse, Finish::Foil);

  played.game.Click(played.VaultTile(Cleanse, Finish::Foil), host::PointerButton::Secondary);
  EXPECT_EQ(screen.CopiesIn(Cleanse, Finish::Foil), foils + 1);
  EXPECT_EQ(screen.Hero(), hero) << "the hero stays";
  EXPECT_FALSE(screen.Presses().Pressing());

  const int held = screen.Held(DeckLane::Main);
  // Moves up to index 0 when the first copy is removed.
  const decks::DeckCopy second = played.Editing().MainDeck().Copies().at(1);
  played.game.Click(screen.Tiles(DeckLane::Main).at(0), host::PointerButton::Secondary);
  EXPECT_EQ(screen.Held(DeckLane::Main), held - 1);
  EXPECT_EQ(played.Editing().MainDeck().Copies().at(0), second);
  EXPECT_FALSE(screen.Chosen());
}

TEST(DeckTilePresses, AMousePressIsAClickUntilItTravelsTheThresholdThenItIsHandedOn) {
  Played played({.ScreenSize = {1344, 840}});
  DeckBuilderScreen& screen = *played.screen;
  Driver& game = played.game;
  const ui::Ref<> tile = played.VaultTile(Cleanse, Finish::Foil);
  const Vec2 on = game.PointOn(tile);
  ASSERT_FLOAT_EQ(screen.Presses().Threshold(false), DeckTilePresses::DragThreshold);

  // A press that travels past the threshold is the drag's, not a click: its release chooses
  // nothing.
  const wire::CatalogueEntry* hero = screen.Hero();
  game.Press(tile);
  // Exactly the threshold of 4 already counts as travel, while the 3 units further down do not.
  game.MoveTo(on + Vec2(4, 0));
  game.Release();
  EXPECT_EQ(screen.Hero(), hero);
  EXPECT_FALSE(screen.Presses().Pressing());

  game.Press(tile);
  game.MoveTo(on + Vec2(3, 0));
  game.Release();
  ASSERT_NE(screen.Hero(), nullptr);
  EXPECT_EQ(screen.Hero()->Id.Value, Cleanse) << "three units is still a click";

  auto taking = std::make_shared<Taking>();
  screen.Presses().SetTravel(taking);
  // The click before this left Cleanse as the hero. Another card is selected first, or the last
  // check could not tell a travelled press from a click.
  screen.Select(played.deck.MainDeck().Copies().at(0).Card);
  game.Press(tile);
  // Travels straight up or down this time, so the distance counts and not only the sideways part.
  game.MoveTo(on + Vec2(0, 12));
  EXPECT_EQ(taking->begun, std::vector<std::string>{std::string(Cleanse)});
  EXPECT_TRUE(screen.Presses().Travelling());
  game.Release();
  EXPECT_EQ(taking->ends, 1);
  // At least one, since letting go may be reported more than once for a press.
  EXPECT_GE(taking->cancels, 1) << "every press ends by letting go of what is carried";
  EXPECT_NE(screen.Hero()->Id.Value, Cleanse) << "a travelled press is no click";
  EXPECT_FALSE(screen.Presses().Pressing());
}

TEST(DeckTilePresses, OnAPhoneATapChoosesTheCopyAndTheThresholdIsTheTouchSlop) {
  Played played(Driver::Phone());
  DeckBuilderScreen& screen = *played.screen;
  ASSERT_TRUE(screen.Touch());
  EXPECT_GT(screen.Presses().Threshold(true), DeckTilePresses::DragThreshold);
  // Changed while the screen is open, and the threshold follows at once: it is read from this
  // field when asked for.
  screen.Presses().TouchSlop = 20;
  EXPECT_FLOAT_EQ(screen.Presses().Threshold(true), 20);

  const decks::DeckCopy first = played.Editing().MainDeck().Copies().at(0);
  played.game.Tap(screen.Tiles(DeckLane::Main).at(0));
  ASSERT_TRUE(screen.Chosen());
  EXPECT_EQ(screen.Editor().ChosenIndex(), 0);
  EXPECT_EQ(screen.Hero()->Id.Value, first.Card);
  EXPECT_NE(screen.Tiles(DeckLane::Main).at(0)->Find("chosen"), nullptr);

  // A tap on a vault card replaces the hero and also drops the choice of the lane copy made just
  // before.
  played.game.Tap(played.VaultTile(Cleanse, Finish::NonFoil));
  EXPECT_EQ(screen.Hero()->Id.Value, Cleanse);
  EXPECT_EQ(screen.HeroFinish(), Finish::NonFoil);
  EXPECT_FALSE(screen.Chosen());
}

}  // namespace
}  // namespace quennath::menus
