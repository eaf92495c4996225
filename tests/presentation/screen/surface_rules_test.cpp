/*
 * Pins down the decisions about the duel's action panel and what surrounds it: which actions
 * become tiles, how tiles and zones are marked, when the panel comes in, what it shows when
 * folded, and which buttons and flag go with it. Each rule is a static call that takes plain
 * values and returns an answer, so no scene or UI tree is built. Cases name only the fields that
 * matter to them; a field left out keeps the default its struct gives it, so changing a default
 * can change what a case tests.
 */
#include "presentation/screen/surface_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;
using wire::PlayerId;
using wire::Trigger;

DuelAction Quick(Trigger trigger) {
  return DuelAction::UseQuickEffect{.Effect = {.Controller = PlayerId::One, .Trigger = trigger}};
}

TEST(SurfaceRules, TriggersAreTilesAndQuickEffectsOfOwnMovesOnlyInAWindow) {
  // `inWindow` is the answer expected when the second argument of Paneled is true, `outside` when
  // it is false. `what` only labels a failing row.
  struct Case {
    DuelAction action;
    bool inWindow;
    bool outside;
    std::string what;
  };
  // The rows form three groups. Fired triggers and quick effects on Entrance or Trap are tiles
  // either way; Active, Haunt, Hand and playing a card need the window; Pass and DeclineTrigger
  // are never tiles.
  const Case cases[] = {
      {DuelAction::FireTrigger{}, true, true, "fire"},
      {Quick(Trigger::Entrance), true, true, "entrance"},
      {Quick(Trigger::Trap), true, true, "trap"},
      {Quick(Trigger::Active), true, false, "active"},
      {Quick(Trigger::Haunt), true, false, "haunt"},
      {Quick(Trigger::Hand), true, false, "hand"},
      {DuelAction::PlayCard{}, true, false, "play"},
      {DuelAction::Pass{}, false, false, "pass"},
      {DuelAction::DeclineTrigger{}, false, false, "decline"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SurfaceRules::Paneled(test.action, true), test.inWindow) << test.what;
    EXPECT_EQ(SurfaceRules::Paneled(test.action, false), test.outside) << test.what;
  }
}

TEST(SurfaceRules, ATileIsMarkedWithItsPendingTriggerOrTheHand) {
  // A quick effect is marked with its own trigger; playing a card has none and is marked as Hand.
  EXPECT_EQ(SurfaceRules::Activated(Quick(Trigger::Curse)), Trigger::Curse);
  EXPECT_EQ(SurfaceRules::Activated(DuelAction::PlayCard{}), Trigger::Hand);
  try {
    // Asking for the mark of a Pass is an error of the caller, refused with an exception and not
    // answered with some default trigger.
    SurfaceRules::Activated(DuelAction::Pass{});
    FAIL() << "marked a pass";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "action");
    EXPECT_THAT(error.what(), testing::HasSubstr("is neither, so it has no trigger to be marked"));
  }
}

TEST(SurfaceRules, ZoneMarksNameTheSlotFromOne) {
  // Slots count from 0 in an address and from 1 in a mark, so Army 0 gives army1 and TrapZone 2
  // gives trap3. The other marks drop the slot, as Hand 3 and Reserve 4 show, and the player is
  // never part of the mark. Both decks and Revealed have none.
  const std::pair<ZoneAddress, std::optional<std::string>> cases[] = {
      {{PlayerId::One, ZoneKind::Hand, 3}, "hand"},
      {{PlayerId::One, ZoneKind::Army, 0}, "army1"},
      {{PlayerId::Two, ZoneKind::TrapZone, 2}, "trap3"},
      {{PlayerId::One, ZoneKind::Legend, 0}, "legend"},
      {{PlayerId::One, ZoneKind::Discard, 0}, "archive"},
      {{PlayerId::One, ZoneKind::Exile, 0}, "exile"},
      {{PlayerId::One, ZoneKind::Reserve, 4}, "reserve"},
      {{std::nullopt, ZoneKind::Arena, 0}, "arena"},
      {{PlayerId::One, ZoneKind::MainDeck, 0}, std::nullopt},
      {{PlayerId::One, ZoneKind::NexusDeck, 0}, std::nullopt},
      {{PlayerId::One, ZoneKind::Revealed, 0}, std::nullopt},
  };
  for (const auto& [address, mark] : cases) EXPECT_EQ(SurfaceRules::ZoneMark(address), mark);
  // The resource path is the mark behind a fixed folder: slot 1 gives army2, hence
  // Menus/zones/army2.
  EXPECT_EQ(SurfaceRules::ZoneMarkResource({PlayerId::One, ZoneKind::Army, 1}),
            "Menus/zones/army2");
}

TEST(SurfaceRules, ABarePassComesInOnlyWhenItWouldNotBeTakenForThePlayer) {
  // A Pass alone with automatic choosing on is the base case that keeps the panel out.
  const SurfaceRules::Offered pass{.Pass = true, .AutoChoosing = true};
  EXPECT_FALSE(SurfaceRules::ComesIn(pass));
  EXPECT_FALSE(SurfaceRules::ComesIn({}));
  // Pointers to members let one loop switch on a single flag in a fresh copy of `pass`, which
  // proves that each of the six is enough by itself.
  for (auto lifts : {&SurfaceRules::Offered::Beside, &SurfaceRules::Offered::Showing,
                     &SurfaceRules::Offered::Verdict, &SurfaceRules::Offered::Items,
                     &SurfaceRules::Offered::Asking, &SurfaceRules::Offered::OrderedPick}) {
    SurfaceRules::Offered offered = pass;
    offered.*lifts = true;
    EXPECT_TRUE(SurfaceRules::ComesIn(offered));
  }
  // With automatic choosing off, the same lone Pass does bring the panel in.
  EXPECT_TRUE(SurfaceRules::ComesIn({.Pass = true, .AutoChoosing = false}));
  // Something beside the Pass, with no Pass and nothing to tile, stays out.
  EXPECT_FALSE(SurfaceRules::ComesIn({.Beside = true, .AutoChoosing = false}));
}

TEST(SurfaceRules, TheButtonsBesideThePanelFollowTheSight) {
  struct Case {
    SurfaceRules::Sight sight;
    bool concede, leave, pace;
  };
  // Conceding needs a view and is ruled out by a tutorial, by watching and by a halt, each of
  // which offers Leave instead. An empty sight gives no button at all, and the pace appears only
  // for a replay.
  const Case cases[] = {
      {{.HasView = true}, true, false, false},
      {{.HasView = true, .Tutorial = true}, false, true, false},
      {{.HasView = true, .Watching = true}, false, true, false},
      {{.HasView = true, .Watching = true, .Replaying = true}, false, true, true},
      {{.Tutorial = true}, false, true, false},
      {{}, false, false, false},
      // A seat that stopped can no longer concede, so it leaves, with a view or before one.
      {{.HasView = true, .Halted = true}, false, true, false},
      {{.Halted = true}, false, true, false},
  };
  for (const Case& test : cases) {
    const SurfaceRules::Row row = SurfaceRules::Beside(test.sight);
    EXPECT_EQ(row.Concede, test.concede);
    EXPECT_EQ(row.Leave, test.leave);
    EXPECT_EQ(row.Pace, test.pace);
  }
}

TEST(SurfaceRules, TheFlagKeepsItsStateBetweenOffersAndFallsWithTheDuel) {
  // Conceding raises the flag by itself. Without it, an earlier flag stands only while no offer is
  // open: Was alone keeps it up, and Was with Open takes it down.
  EXPECT_TRUE(SurfaceRules::FlagUp({.Conceding = true, .Open = true}));
  EXPECT_TRUE(SurfaceRules::FlagUp({.Was = true}));
  EXPECT_FALSE(SurfaceRules::FlagUp({.Was = false}));
  EXPECT_FALSE(SurfaceRules::FlagUp({.Was = true, .Open = true}));
  EXPECT_TRUE(SurfaceRules::FlagUp({.Link = DuelLink::Slow, .Conceding = true}));
  // From here on Was and Conceding are both set, which would otherwise hold the flag up, so the
  // halt, the end of the duel or the broken link must outrank them. A slow link does not count as
  // broken.
  EXPECT_FALSE(SurfaceRules::FlagUp({.Was = true, .Halted = true, .Conceding = true}));
  EXPECT_FALSE(SurfaceRules::FlagUp({.Was = true, .Ongoing = false, .Conceding = true}));
  for (DuelLink link : {DuelLink::Reconnecting, DuelLink::Lost, DuelLink::DidNotReturnInTime})
    EXPECT_FALSE(SurfaceRules::FlagUp({.Was = true, .Link = link, .Conceding = true}));
}

TEST(SurfaceRules, AFoldedPanelKeepsOnlyItsChevron) {
  const SurfaceRules::Look open = SurfaceRules::Folded({.Items = true, .PassShown = true});
  EXPECT_TRUE(open.ItemsShown && open.OkShown && open.ActionsShown && open.TakesPointer);
  // Collapsed is the one field that differs from the open panel, so it alone hides the items, OK
  // and actions and lets go of the pointer.
  const SurfaceRules::Look folded =
      SurfaceRules::Folded({.Items = true, .Collapsed = true, .PassShown = true});
  EXPECT_TRUE(folded.CollapsedClass && folded.ChevronShown);
  EXPECT_FALSE(folded.ItemsShown || folded.OkShown || folded.ActionsShown || folded.TakesPointer);
  // Nothing to pick nor to press: no chevron, and the pointer goes through.
  const SurfaceRules::Look bare = SurfaceRules::Folded({});
  EXPECT_FALSE(bare.ChevronShown || bare.ActionsShown || bare.TakesPointer);
}

TEST(SurfaceRules, OkWaitsForConfirmationOnlyWhereThePicksCompleteThemselves) {
  // An open set or an ordered pick hides OK unless ConfirmMultipleChoice is on. Plain items
  // without OpenSet show it regardless, as the folding test expects of its open panel.
  EXPECT_FALSE(SurfaceRules::Folded({.Items = true, .OpenSet = true}).OkShown);
  EXPECT_FALSE(SurfaceRules::Folded({.OrderedPick = true}).OkShown);
  EXPECT_TRUE(SurfaceRules::Folded({.Items = true, .OpenSet = true, .ConfirmMultipleChoice = true})
                  .OkShown);
  EXPECT_TRUE(SurfaceRules::Folded({.OrderedPick = true, .ConfirmMultipleChoice = true}).OkShown);
  // The preference alone shows no OK, as there is nothing to confirm.
  EXPECT_FALSE(SurfaceRules::Folded({.ConfirmMultipleChoice = true}).OkShown);
}

}  // namespace
}  // namespace quennath::presentation
