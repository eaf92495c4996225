/*
 * Points a DuelTooltip at cards and status stickers and compares the title, the lines and the
 * place of the tip it shows. A test edits the view, pushes it to the board and calls Tell with a
 * pointer position, the card under it and a sticker index; the tooltip then reads the seats'
 * sticker rows from the overlay double and the card from the board. The wording of grants is also
 * tested directly on CardLines, which takes the current turn from the same board.
 */
#include "presentation/screen/duel_tooltip.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "overlay_tree.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/card_lines.h"
#include "support/graphics/graphics_test.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using wire::ContributionSource;
using wire::PlayerId;
using wire::StatusInstance;
using wire::StatusName;

// Fills in Effective, which carries the name that the tips print and the optional stats. Tests
// that reach into Effective afterwards rely on it being set here.
wire::CardView Shown(int id, std::string definition, std::string name,
                     std::optional<wire::CardStatsView> stats = std::nullopt) {
  wire::CardView card = Card(id, PlayerId::One, std::move(definition));
  card.Effective = wire::EffectiveView{.Name = std::move(name), .Stats = std::move(stats)};
  return card;
}

/// The tooltip over a 400 by 300 parent, and a board on turn 5 whose army holds the poisoned ogre
/// #1 and the queen #2, with one card in the opponent's hand, a blank.
class DuelTooltipTest : public GraphicsTest {
 protected:
  // The tree is built under root before the tooltip is made from it. The ogre's Poison is there so
  // that card #1 has something to tell, which several tests count on; its source, card 2, is the
  // queen beside it.
  DuelTooltipTest() : GraphicsTest({1000, 800}) {
    screen.Root().Add(root);
    root->Style().Set(ui::style::Position, ui::Position::Absolute);
    root->Style().SetRect({0, 0, 1000, 800});
    BuildOverlay(*root);
    tooltip = std::make_unique<DuelTooltip>(*root, &board, overlay);
    view.TurnNumber = 5;
    view.Opponent.HandCount = 1;
    wire::CardView ogre = Shown(1, "ogre", "Moss Ogre");
    ogre.Statuses = {StatusInstance{.Name = StatusName::Poison, .Value = 1, .Source = {2}}};
    Army(ogre);
  }

  // Replaces the whole army, with the given ogre in front of a fresh queen, and lays the panel out
  // again. A test that alters its ogre has to call this for the board to learn of it.
  void Army(wire::CardView ogre) {
    view.Own.Board.Army = {std::move(ogre), Shown(2, "queen", "Ash Queen")};
    board.Show(view, std::nullopt, InspectCatalogue(), {});
    screen.Update();
  }

  // Throws for an unknown id, so a wrong number in a test ends with a message that names it and
  // not with a null reference.
  CardEntity& Entity(int id) {
    CardEntity* entity = board.EntityFor({id});
    if (!entity) throw InvalidOperationError("no card " + std::to_string(id));
    return *entity;
  }

  // Relies on the HandCount of 1 set in the constructor: the opponent's hand is known by its
  // number of cards only.
  CardEntity& Blank() { return *board.Zone(At(PlayerId::Two, ZoneKind::Hand))->Cards().at(0); }

  // Goes by the inline display style, which needs no layout pass after Tell.
  bool Showing() const {
    return tooltip->Tip()->Style().Get(ui::style::Display) == ui::Display::Flex;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& label : tooltip->TipLines()->FindAll<ui::Label>())
      lines.push_back(label->Text());
    return lines;
  }

  ui::Panel screen{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> root = ui::Make();
  wire::PlayerView view = SeatView(PlayerId::One);
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  OverlayDouble overlay;
  // Declared last and so destroyed first, while the root, board and overlay it was built on still
  // exist.
  std::unique_ptr<DuelTooltip> tooltip;
};

TEST_F(DuelTooltipTest, ASeatsStickerWinsOverTheCardAndTheFarRowIsReadFirst) {
  const StatusInstance ignite{.Name = StatusName::Ignite, .Value = 2, .Source = {2}};
  const StatusInstance poison{.Name = StatusName::Poison, .Value = 1, .Source = {9}};
  // The rows overlap on purpose: x 525 lies in the far row's second sticker, Ignite, and also in
  // the near row's first, Poison. The Ignite tip therefore shows that the far row is asked first.
  overlay.far = StatusRow(*root, {500, 100}, {{poison, false}, {ignite, true}});
  overlay.near = StatusRow(*root, {520, 100}, {{poison, false}});
  screen.Update();

  // An index of -1 stands for no sticker of the card. The ogre is passed along with a tip of its
  // own to give, and the seat's sticker must still win.
  tooltip->Tell(525, 110, &Entity(1), -1);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(tooltip->TipTitle()->Text(), "IGNITE");
  EXPECT_THAT(Lines(), ElementsAre("Ignite 2, from Ash Queen, held by a Passive"));
  // The left edge is in the sticker, the right edge is not.
  tooltip->Tell(500, 100, nullptr, -1);
  EXPECT_THAT(Lines(), ElementsAre("Poison 1, from a card that has left play"));
  // The near row's sticker begins at 520 and ends before 540, so this point is past both rows, and
  // with no card either the tip is taken down.
  tooltip->Tell(540, 110, nullptr, -1);
  EXPECT_FALSE(Showing());
}

TEST_F(DuelTooltipTest, WhatHasNothingToSayOrIsCoveredGivesNoTip) {
  // Shows the ogre's tip first, so a hidden tip afterwards means that the second call took it down
  // and not that nothing had been shown yet.
  const auto told = [&](CardEntity* card) {
    tooltip->Tell(100, 100, &Entity(1), -1);
    EXPECT_TRUE(Showing());
    tooltip->Tell(100, 100, card, -1);
    return Showing();
  };
  EXPECT_FALSE(told(nullptr));
  EXPECT_FALSE(told(&Blank()));
  // The queen carries no equipment, status, share or ability.
  EXPECT_FALSE(told(&Entity(2)));
  // The flags are raised one at a time and lowered again, so each has to hide the tip by itself,
  // over a card that would otherwise be told.
  for (bool* cover : {&overlay.inspecting, &overlay.viewerOpen, &overlay.logOpen}) {
    *cover = true;
    tooltip->Tell(100, 100, &Entity(1), -1);
    EXPECT_FALSE(Showing());
    *cover = false;
  }
  tooltip->Tell(100, 100, &Entity(1), -1);
  tooltip->Untip();
  EXPECT_FALSE(Showing());
}

TEST_F(DuelTooltipTest, ACardsStickerIsExplainedByItsStatus) {
  wire::CardView ogre =
      Shown(1, "ogre", "Moss Ogre", wire::CardStatsView{.Atk = 3, .MaxHp = 4, .CurrentHp = 4});
  ogre.Statuses = {
      StatusInstance{.Name = StatusName::Frozen, .Value = 1, .Source = {9}, .Permanent = true}};
  Army(ogre);
  const auto* readout = dynamic_cast<const CardReadout*>(Entity(1).Readout());
  ASSERT_TRUE(readout);
  // Pins the count that the indices below depend on: with one sticker, 0 is a valid place and 4 is
  // past the end.
  ASSERT_EQ(readout->Stickers().size(), 1u);

  tooltip->Tell(100, 100, &Entity(1), 0);
  EXPECT_EQ(tooltip->TipTitle()->Text(), "FROZEN");
  EXPECT_THAT(Lines(), ElementsAre("Frozen 1, from a card that has left play, permanent"));
  // A place past the stickers shown reads the card.
  tooltip->Tell(100, 100, &Entity(1), 4);
  EXPECT_EQ(tooltip->TipTitle()->Text(), "Moss Ogre");
}

// The board is on turn 5. The first grant of War Drum names card 2 as its source and is told under
// that card's name, Ash Queen; the second has no source and goes by its own name. Rally would have
// 9 - 5 - 1 = 3 turns left, but ending with the battle takes precedence. The last contribution
// changes nothing and gets no line. Cleave appears twice, once as a grant and once in the closing
// list of abilities.
TEST_F(DuelTooltipTest, ACardsLinesTellEachModifierWithItsSourceAndHowLongItLasts) {
  wire::CardView ogre = Wearing(
      Shown(
          1, "ogre", "Moss Ogre",
          wire::CardStatsView{
              .Atk = 5,
              .MaxHp = 3,
              .CurrentHp = 3,
              .Abilities = {wire::AbilityFlag::Cleave, wire::AbilityFlag::Lifesteal},
              .Contributions =
                  {{.Source = ContributionSource::PrintedOn{.Card = {2}},
                    .AtkDelta = 2,
                    .MaxHpDelta = -1},
                   {.Source = ContributionSource::GrantedBy{.Name = "War Drum",
                                                            .ExpiresAfterTurn = 7,
                                                            .Source = wire::CardInstanceId{2}},
                    .AtkDelta = 1},
                   {.Source = ContributionSource::GrantedBy{.Name = "War Drum",
                                                            .ExpiresAfterTurn = CardLines::Forever},
                    .Abilities = {wire::AbilityFlag::Cleave}},
                   {.Source = ContributionSource::GrantedBy{.Name = "Rally",
                                                            .ExpiresAfterTurn = 9,
                                                            .EndsWithBattle = true},
                    .MaxHpDelta = 1},
                   {.Source = ContributionSource::PrintedOn{.Card = {2}}}}}),
      {Shown(3, "blade", "Old Blade")});
  // Held statuses live in the effective view, apart from the card's own; the line for this one
  // comes after the equipment and before the grants.
  ogre.Effective->HeldStatuses = {
      StatusInstance{.Name = StatusName::Golden, .Value = 0, .Source = {2}}};
  Army(ogre);

  tooltip->Tell(100, 100, &Entity(1), -1);
  EXPECT_EQ(tooltip->TipTitle()->Text(), "Moss Ogre");
  EXPECT_THAT(Lines(),
              ElementsAre("Equipped with Old Blade", "Golden 0, from Ash Queen, held by a Passive",
                          "Granted by Ash Queen: +2 ATK, -1 max HP",
                          "Granted by Ash Queen: +1 ATK (until end of next turn)",
                          "Granted by War Drum: Cleave (Permanent)",
                          "Granted by Rally: +1 max HP (until end of battle)",
                          "Abilities: Cleave, Lifesteal"));
}

// Ignite and Frozen share Order 1 and keep the order in which they were given. Frostbite has the
// lowest Order, 0, yet follows the card's own statuses because it is held. The two held ones leave
// Value unset and are told with a 0, unlike the chips of the overlay's status row, which drop the
// number. No source is set, so none is found in play.
TEST_F(DuelTooltipTest, ACardsStatusesAreToldByAscendingOrderOwnOnesFirst) {
  wire::CardView ogre = Shown(1, "ogre", "Moss Ogre");
  ogre.Statuses = {StatusInstance{.Name = StatusName::Poison, .Value = 1, .Order = 4},
                   StatusInstance{.Name = StatusName::Ignite, .Value = 2, .Order = 1},
                   StatusInstance{.Name = StatusName::Frozen, .Value = 3, .Order = 1}};
  ogre.Effective->HeldStatuses = {StatusInstance{.Name = StatusName::Golden, .Order = 3},
                                  StatusInstance{.Name = StatusName::Frostbite, .Order = 0}};
  Army(ogre);

  tooltip->Tell(100, 100, &Entity(1), -1);
  EXPECT_THAT(Lines(), ElementsAre("Ignite 2, from a card that has left play",
                                   "Frozen 3, from a card that has left play",
                                   "Poison 1, from a card that has left play",
                                   "Frostbite 0, from a card that has left play, held by a Passive",
                                   "Golden 0, from a card that has left play, held by a Passive"));
}

TEST_F(DuelTooltipTest, AGrantLastsByTheTurnsLeftAfterTheShownOne) {
  const ContributionSource::GrantedBy seven{.Name = "War Drum", .ExpiresAfterTurn = 7};
  // Made once, before the turns change, so it has to ask the board for the turn on each call.
  const CardLines lines(&board);
  struct Case {
    int turn;
    const char* lasts;
  };
  // The turns left are the expiry minus the turn minus one: 7 - 3 - 1 = 3, then 1 on turn 5 and 0
  // on turn 6. One left reads as the next turn. Turn 9 gives -3, which is worded like 0 and not as
  // a negative number.
  for (const Case& test : {Case{3, "for 3 more turns"}, Case{5, "until end of next turn"},
                           Case{6, "until end of turn"}, Case{9, "until end of turn"}}) {
    view.TurnNumber = test.turn;
    board.Show(view, std::nullopt, InspectCatalogue(), {});
    EXPECT_EQ(lines.Lasting(seven), test.lasts) << test.turn;
  }
  // A grant from the far past does not wrap round into a long one.
  EXPECT_EQ(CardLines::TurnsLeft(INT_MIN, 5), INT_MIN);
  EXPECT_EQ(lines.Lasting({.Name = "Curse", .ExpiresAfterTurn = INT_MIN}), "until end of turn");
  // Zero takes a plus sign, while a negative number brings its own minus.
  EXPECT_EQ(CardLines::Signed(0), "+0");
  EXPECT_EQ(CardLines::Signed(-3), "-3");
  // Without a board every source has left play, and it is turn 0.
  const CardLines alone(nullptr);
  EXPECT_EQ(alone.SourceName({2}), "a card that has left play");
  // With the turn taken as 0, the sum is 7 - 0 - 1 = 6.
  EXPECT_EQ(alone.Lasting(seven), "for 6 more turns");
}

TEST_F(DuelTooltipTest, TheTipStandsBesideThePointerAndFlipsAtTheParentsEdges) {
  // Tells twice with a layout pass in between: the tip's size depends on the lines the first call
  // wrote, and the second call can place it by the size laid out.
  const auto placed = [&](float x, float y) {
    tooltip->Tell(x, y, &Entity(1), -1);
    screen.Update();
    tooltip->Tell(x, y, &Entity(1), -1);
    const ui::InlineStyle& style = tooltip->Tip()->Style();
    return std::pair{style.Get(ui::style::Left)->Value, style.Get(ui::style::Top)->Value};
  };
  // The parent is 400 by 300 and the tip 100 by 40.
  EXPECT_EQ(placed(100, 100), std::pair(118.f, 120.f));
  // The tip normally stands 18 right of and 20 below the pointer. Here 350 + 18 + 100 = 468 passes
  // the parent's 400, so it goes to the left: 350 - 18 - 100 = 232. In the next case 280 + 20 + 40
  // = 340 passes 300, giving 280 - 20 - 40 = 220. The axes flip independently.
  EXPECT_EQ(placed(350, 100), std::pair(232.f, 120.f));
  EXPECT_EQ(placed(100, 280), std::pair(118.f, 220.f));
  EXPECT_EQ(placed(20, 30), std::pair(38.f, 50.f));
}

}  // namespace
}  // namespace quennath::presentation
