/*
 * Puts an InspectPanel over a DuelPresenter board and a test-built overlay tree, then checks the
 * texts, styles, sounds and notifications that come out. A test edits `view`, pushes it to the
 * board with Show(), and passes a CardEntity to Inspect(), which fills the panel from that card.
 * The panel finds its elements by name while it is constructed, so the tree has to exist first.
 * Closing is told through the same Inspected notification as opening, with a null card. The
 * overlay double records what the panel asks of its surroundings, and sets the touch layout and
 * card position it is given.
 */
#include "presentation/screen/inspect_panel.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "overlay_tree.h"
#include "platform/host/resources.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/sounds.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using wire::PlayerId;

/// The cues asked for, in order.
class Heard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

/// The ogre as the table shows it: its name, its stats now and what lies on it.
wire::CardView Ogre(int id, std::string name = "Moss Ogre",
                    wire::CardStatsView stats = {.Atk = 3, .MaxHp = 4, .CurrentHp = 4}) {
  // The definition stays "ogre" whatever name is passed, so Ogre(1, "Big Ogre") is a renamed card
  // whose printed name still comes from the catalogue.
  wire::CardView card = Card(id, PlayerId::One, "ogre");
  card.Effective = wire::EffectiveView{.Name = std::move(name), .Stats = std::move(stats)};
  return card;
}

// Leaving `stats` out gives a card with no stats at all, which is different from stats of zero:
// the panel hides the attack and HP blocks for such a card.
wire::CardView Named(int id, std::string definition, std::string name,
                     std::optional<wire::CardStatsView> stats = std::nullopt) {
  wire::CardView card = Card(id, PlayerId::One, std::move(definition));
  card.Effective = wire::EffectiveView{.Name = std::move(name), .Stats = std::move(stats)};
  return card;
}

/// Icons for a resource and for a bounty, which the build does not ship. The index is process
/// state, so each test mounts them again.
void MountCostIcons() {
  // Static, so the folder and its files last until the process ends and stay valid for the mounts
  // of later tests.
  static const TemporaryFolder folder;
  // The initialiser of a local static runs once per process, so the files are written on the first
  // call only, while the mount at the end is repeated on each call.
  static const bool written = [] {
    const auto icons = folder / "Resources" / "Menus" / "icons";
    std::filesystem::create_directories(icons);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' "
        "height='8'/></svg>";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the folder is mounted.
    for (const char* name : {"mana.svg", "bounty.svg"}) std::ofstream(icons / name) << svg;
    return true;
  }();
  (void)written;
  host::Assets::Mount(folder.Path());
}

/// Every text beneath `holder`, in tree order.
std::vector<std::string> Texts(ui::Element& holder) {
  // Collects labels at any depth, so the words on a button inside `holder` count too. A live
  // effect row therefore yields "DECLARE" before its effect text.
  std::vector<std::string> texts;
  for (const auto& label : holder.FindAll<ui::Label>()) texts.push_back(label->Text());
  return texts;
}

/// Ogre #1 and the queen #2 in the army, and the ogre's blade #3 on it; one card in the
/// opponent's hand, which the viewer sees as a blank.
class InspectPanelTest : public GraphicsTest {
 protected:
  // The 1000 by 800 surface is what the root is stretched over below; the touch test works out its
  // expected lengths from that height.
  InspectPanelTest() : GraphicsTest({1000, 800}) {
    MountCostIcons();
    Sounds::SetOutput(heard);
    screen.Root().Add(root);
    root->Style().Set(ui::style::Position, ui::Position::Absolute);
    root->Style().SetRect({0, 0, 1000, 800});
    // Has to come before the panel is made, because the InspectPanel constructor throws
    // InvalidOperationError when an element it needs is not in the tree.
    BuildOverlay(*root);
    inspect = std::make_unique<InspectPanel>(*root, &board, overlay, notifications);
    // Records the notifications in order. A null entry means the panel was closed, so `told` shows
    // both what was inspected and when that ended.
    notifications.Inspected.connect([this](CardEntity* card) { told.push_back(card); });
    view.Own.Board.Army = {Wearing(Ogre(1), {Named(3, "blade", "Old Blade")}),
                           Named(2, "queen", "Ash Queen")};
    view.Opponent.HandCount = 1;
    Show();
  }

  // Hands the current `view` to the board. A change to `view` has no effect on the entities until
  // this is called again.
  void Show() { board.Show(view, std::nullopt, InspectCatalogue(), {}); }

  // Throws with the id instead of returning null, so a test that asks for a card not on the board
  // fails with a message that names it.
  CardEntity& Entity(int id) {
    CardEntity* entity = board.EntityFor({id});
    if (!entity) throw InvalidOperationError("no card " + std::to_string(id));
    return *entity;
  }

  // at() throws if the hand is empty, so this depends on the HandCount of 1 set in the
  // constructor.
  CardEntity& Blank() { return *board.Zone(At(PlayerId::Two, ZoneKind::Hand))->Cards().at(0); }

  // Goes through SectionFor(), so the tests find a section by the same name the panel gives it. It
  // must be a trigger's section; requirements and what lies on the card are looked up by their own
  // names.
  ui::Element& Section(wire::Trigger trigger) {
    return *inspect->SectionNamed(InspectPanel::SectionFor(trigger));
  }

  /// The texts of a section's lines, each row's texts joined by " | ".
  std::vector<std::string> Rows(ui::Element& section) {
    // One string per child of "lines", so a test can compare order and grouping together. A row
    // with the labels "1." and "Sacrifice a creature." becomes "1. | Sacrifice a creature.", and a
    // row without labels becomes an empty string.
    std::vector<std::string> rows;
    for (const ui::Ref<>& row : section.Find("lines")->Children()) {
      std::string joined;
      for (const std::string& text : Texts(*row)) joined += (joined.empty() ? "" : " | ") + text;
      rows.push_back(joined);
    }
    return rows;
  }

  ui::Panel screen{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> root = ui::Make();
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  wire::PlayerView view = SeatView(PlayerId::One);
  // A reference only: the scene holds the presenter, and the fixture does not destroy it.
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  OverlayDouble overlay;
  DuelNotifications notifications;
  std::vector<CardEntity*> told;
  // Declared last, so it is destroyed first, while the root, overlay and notifications it was
  // built with, and the `told` list its notifications write to, still exist.
  std::unique_ptr<InspectPanel> inspect;
};

// Catches only InvalidOperationError; another exception type passes through and fails the test by
// itself. If nothing is thrown, the returned words match none of the expected messages, so that
// fails as well and says why.
std::string Failure(const auto& attempt) {
  try {
    attempt();
  } catch (const InvalidOperationError& error) {
    return error.what();
  }
  return "nothing was thrown";
}

// The first two cases leave a named element out of the tree, the third keeps a section but strips
// it of its "lines". The messages must give the element's type or the section at fault, so a
// mistake in the markup can be found from the text alone. There is no board here, so the failure
// comes from the lookup.
TEST(InspectPanelDocument, NamesTheElementOrTheSectionThatIsMissing) {
  DuelNotifications notifications;
  OverlayDouble overlay;
  struct Case {
    const char* leaveOut;
    const char* bareSection;
    const char* said;
  };
  for (const Case& test : {
           Case{"inspect-hp-max", "",
                "has no Label named inspect-hp-max, so assets/UI/screens/Duel.xml"},
           Case{"inspect-sections", "", "has no ScrollView named inspect-sections"},
           Case{"", "inspect-section-wish",
                "the section inspect-section-wish of assets/UI/components/InspectCard.xml has no "
                "element named lines"},
       }) {
    auto root = ui::Make();
    BuildOverlay(*root, test.leaveOut, test.bareSection);
    EXPECT_THAT(Failure([&] { InspectPanel(*root, nullptr, overlay, notifications); }),
                HasSubstr(test.said));
  }
}

TEST_F(InspectPanelTest, TitlesEverySectionAndNamesThemByTrigger) {
  EXPECT_EQ(InspectPanel::SectionFor(wire::Trigger::Wish), "inspect-section-wish");
  EXPECT_EQ(Section(wire::Trigger::Wish).Find<ui::Label>("title")->Text(), "WISH");
  EXPECT_EQ(inspect->SectionNamed("inspect-section-requirements")->Find<ui::Label>("title")->Text(),
            "REQUIREMENTS");
  EXPECT_EQ(inspect->SectionNamed("inspect-section-on-this-card")->Find<ui::Label>("title")->Text(),
            "ON THIS CARD");
}

// The second Inspect() on an open panel swaps the card without a second opening cue, but it is
// still announced. The second CloseInspect() finds the panel closed and does nothing. That leaves
// two cues and three notifications: card 1, card 2 and null. The overlay is surfaced three times
// as well.
TEST_F(InspectPanelTest, OpensWithOneCueRefillsWhileOpenAndClosesOnce) {
  inspect->Inspect(&Entity(1));
  inspect->Inspect(&Entity(2));
  EXPECT_TRUE(inspect->Open());
  EXPECT_EQ(inspect->Inspecting(), &Entity(2));
  EXPECT_TRUE(root->HasClass("duel--inspecting"));
  EXPECT_TRUE(inspect->InspectOverlay()->IsShown());
  EXPECT_EQ(inspect->InspectedName()->Text(), "Ash Queen");

  inspect->CloseInspect();
  inspect->CloseInspect();
  EXPECT_FALSE(inspect->Open());
  EXPECT_EQ(inspect->Inspecting(), nullptr);
  EXPECT_FALSE(root->HasClass("duel--inspecting"));
  EXPECT_THAT(heard->cues, ElementsAre(SoundCue::InspectOpen, SoundCue::InspectClose));
  EXPECT_THAT(told, ElementsAre(&Entity(1), &Entity(2), nullptr));
  EXPECT_EQ(overlay.surfaced, 3);
}

// A blank has nothing to read, so inspecting it acts like inspecting null. On a closed panel
// neither opens it nor announces anything; on an open one it closes it with a single null
// notification. Hence `told` stays empty at first and then alternates between card 1 and null.
TEST_F(InspectPanelTest, ACardThatCannotBeReadClosesThePanelInstead) {
  inspect->Inspect(&Blank());
  EXPECT_FALSE(inspect->Open());
  EXPECT_TRUE(told.empty());

  inspect->Inspect(&Entity(1));
  inspect->Inspect(&Blank());
  EXPECT_FALSE(inspect->Open());
  inspect->Inspect(&Entity(1));
  inspect->Inspect(nullptr);
  EXPECT_FALSE(inspect->Open());
  EXPECT_THAT(told, ElementsAre(&Entity(1), nullptr, &Entity(1), nullptr));
}

TEST_F(InspectPanelTest, ThePanelClosesOnARefreshOnceItsCardIsGone) {
  inspect->Inspect(&Entity(2));
  view.Own.Board.Army = {Wearing(Ogre(1), {Named(3, "blade", "Old Blade")})};
  Show();
  // Destroys the removed queen's entity before the refresh, so Shown() has to cope with an
  // inspected card that no longer exists, not merely one that has left the army.
  scene::DestroyDoomed();
  inspect->Shown();
  EXPECT_FALSE(inspect->Open());
  // Card 2 can no longer be looked up, since Entity(2) would throw by now. The first entry can
  // only be checked for not being null.
  EXPECT_THAT(told, ElementsAre(testing::NotNull(), nullptr));
}

// Inspect() raises a guard so that the press which opened the panel does not also close it. The
// first press on the overlay uses the guard up, and the next one there closes the panel. The press
// on the name comes after the guard is gone, so only its place inside the panel keeps the panel
// open.
TEST_F(InspectPanelTest, TheOpeningPressOnlyLiftsTheGuardAndAPressInsideNeverCloses) {
  const auto press = [&](ui::Element& on) { ui::Send(on, ui::PointerDownEvent{}); };
  inspect->Inspect(&Entity(1));
  EXPECT_TRUE(inspect->Opening());
  press(*inspect->InspectOverlay());
  EXPECT_TRUE(inspect->Open());
  EXPECT_FALSE(inspect->Opening());
  press(*inspect->InspectedName());
  EXPECT_TRUE(inspect->Open());
  press(*inspect->InspectOverlay());
  EXPECT_FALSE(inspect->Open());

  // An opener that took its own press lets the first press outside close the panel.
  inspect->Inspect(&Entity(1));
  inspect->Unguard();
  press(*inspect->InspectOverlay());
  EXPECT_FALSE(inspect->Open());

  // Inspecting another card while open clears the guard too.
  inspect->Inspect(&Entity(1));
  inspect->Inspect(&Entity(2));
  press(*inspect->InspectOverlay());
  EXPECT_FALSE(inspect->Open());
}

// Attack 5 is above the printed value and takes the raised colour. HP 2 under a maximum of 4 takes
// the lowered one, and the maximum, equal to the printed value, keeps the ordinary ink. The
// colours are read from each label's own style, where the panel sets them.
TEST_F(InspectPanelTest, ARenamedCardShowsItsPrintedNameAndItsStatsAgainstThePrintedOnes) {
  view.Own.Board.Army = {
      Ogre(1, "Big Ogre", {.Atk = 5, .MaxHp = 4, .CurrentHp = 2}),
      Named(2, "queen", "Ash Queen", wire::CardStatsView{.Atk = 2, .MaxHp = 6, .CurrentHp = 6})};
  Show();
  inspect->Inspect(&Entity(1));
  EXPECT_EQ(inspect->InspectedName()->Text(), "Big Ogre");
  EXPECT_EQ(inspect->InspectedPrintedName()->Text(), "PRINTED MOSS OGRE");
  EXPECT_TRUE(inspect->InspectedPrintedName()->IsShown());
  const auto ink = [](const ui::Ref<ui::Label>& label) {
    return label->Style().Get(ui::style::Color);
  };
  EXPECT_EQ(inspect->InspectedAtk()->Text(), "5");
  EXPECT_EQ(ink(inspect->InspectedAtk()), InspectPanel::Raised);
  EXPECT_EQ(inspect->InspectedHp()->Text(), "2");
  EXPECT_EQ(ink(inspect->InspectedHp()), InspectPanel::Lowered);
  EXPECT_EQ(inspect->InspectedHpMax()->Text(), "4");
  EXPECT_EQ(ink(inspect->InspectedHpMax()), InspectPanel::InkStrong);
  EXPECT_EQ(inspect->InspectedFooter()->Text(), "ART BY ANA RUIZ  ·  CORE  ·  RARE  ·  001");

  // The queen goes by her printed name, so the line filled for the ogre must be emptied and hidden
  // again; nothing of the earlier card may stay behind. Her footer is an empty string, without
  // stray separators.
  inspect->Inspect(&Entity(2));
  EXPECT_EQ(inspect->InspectedPrintedName()->Text(), "");
  EXPECT_FALSE(inspect->InspectedPrintedName()->IsShown());
  EXPECT_TRUE(inspect->InspectedAtkBlock()->IsShown());
  EXPECT_EQ(inspect->InspectedFooter()->Text(), "");
}

// The chips list the kind first and then the subtypes, in capitals. Inspecting the ogre after the
// blade checks that the stat blocks hidden for a card without stats come back for one that has
// them.
TEST_F(InspectPanelTest, ACardWithoutStatsHidesThemAndTheKindAndSubtypesAreChips) {
  wire::CardView beast = Ogre(1);
  beast.Effective->Subtypes = {wire::Subtype::Beast};
  view.Own.Board.Army = {Wearing(beast, {Named(3, "blade", "Old Blade")})};
  Show();
  inspect->Inspect(&Entity(3));
  EXPECT_FALSE(inspect->InspectedAtkBlock()->IsShown());
  EXPECT_FALSE(inspect->InspectedHpBlock()->IsShown());
  EXPECT_EQ(Texts(*inspect->InspectedTypes()), std::vector<std::string>{"EQUIPMENT"});

  inspect->Inspect(&Entity(1));
  EXPECT_EQ(Texts(*inspect->InspectedTypes()), (std::vector<std::string>{"CREATURE", "BEAST"}));
  EXPECT_TRUE(inspect->InspectedAtkBlock()->IsShown());
}

TEST_F(InspectPanelTest, TheCostShowsItsResourcesIconAndNumber) {
  view.Own.Hand = {Named(4, "odd", "Odd Charm")};
  Show();
  // Looked up once and used for all three cards, so the panel must keep this element and change
  // only its picture and visibility between fillings.
  const auto icon = inspect->InspectedCost()->Find(InspectPanel::InspectedCostIconName);
  const auto bountyPicture = ScreenElements::Picture("Menus/icons/bounty");

  inspect->Inspect(&Entity(1));
  EXPECT_TRUE(icon->IsShown());
  EXPECT_EQ(inspect->InspectedCostValue()->Text(), "2");

  inspect->Inspect(&Entity(2));
  EXPECT_TRUE(icon->IsShown());
  // Compares the picture itself, which works because asking ScreenElements for the same path again
  // gives an equal value. Bounty's icon is one of the two that MountCostIcons() writes.
  EXPECT_EQ(icon->Style().Get(ui::style::BackgroundImage), bountyPicture);
  EXPECT_EQ(inspect->InspectedCostValue()->Text(), "5");

  // Every resource of the card set ships its icon, so no cost is left to be said in words.
  for (const char* resource : {"mana", "fury", "gold", "sparks", "universal"})
    EXPECT_FALSE(std::holds_alternative<std::monostate>(
        ScreenElements::Picture(std::string("Menus/icons/") + resource)))
        << resource;
  inspect->Inspect(&Entity(4));
  EXPECT_TRUE(icon->IsShown());
  EXPECT_EQ(icon->Style().Get(ui::style::BackgroundImage),
            ScreenElements::Picture("Menus/icons/gold"));
  EXPECT_EQ(inspect->InspectedCostValue()->Text(), "3");
}

// A keyword gets its own explaining row after the first effect that uses it, and afterwards
// appears only in bold. Sturdy is explained under Entrance, so the Passive section explains Haunt
// alone, although its second effect names both. Which section explains a keyword thus depends on
// the order in which the sections are filled.
TEST_F(InspectPanelTest, EffectsStandUnderTheirTriggersWithEachKeywordExplainedOncePerFilling) {
  inspect->Inspect(&Entity(1));
  EXPECT_THAT(Rows(*inspect->SectionNamed(InspectPanel::RequirementsSection)),
              ElementsAre("1. | Sacrifice a creature.", "2. | Pay 1 life."));
  EXPECT_THAT(
      Rows(Section(wire::Trigger::Entrance)),
      ElementsAre("Deal 1 damage. | It gains <b>Sturdy</b>.", "<b>Sturdy</b> — Survives one hit."));
  // Sturdy was explained above: here it is only bold.
  EXPECT_THAT(Rows(Section(wire::Trigger::Passive)),
              ElementsAre("<b>Sturdy</b> allies.", "<b>Haunt</b> and <b>Sturdy</b>.",
                          "<b>Haunt</b> — Acts from the discard pile."));
  EXPECT_THAT(Rows(Section(wire::Trigger::Active)), ElementsAre("Draw a card."));
  EXPECT_TRUE(Section(wire::Trigger::Entrance).IsShown());
  EXPECT_FALSE(Section(wire::Trigger::Battle).IsShown());
  EXPECT_TRUE(Section(wire::Trigger::Entrance).Find("icon")->IsShown());
  EXPECT_FALSE(Section(wire::Trigger::Entrance).Find("bar")->IsShown());
  const auto first = Section(wire::Trigger::Entrance).Find("lines")->Children()[0];
  EXPECT_EQ(first->Name(), "inspect-effect-0");
  // A row that declares nothing ignores the pointer, unlike a live row, whose picking is Position.
  EXPECT_EQ(first->Picking(), ui::Picking::Ignore);

  // A refill explains afresh and names its rows on from the last.
  inspect->Shown();
  EXPECT_EQ(overlay.glossings, 2);
  EXPECT_THAT(
      Rows(Section(wire::Trigger::Entrance)),
      ElementsAre("Deal 1 damage. | It gains <b>Sturdy</b>.", "<b>Sturdy</b> — Survives one hit."));
  EXPECT_EQ(Section(wire::Trigger::Entrance).Find("lines")->Children()[0]->Name(),
            "inspect-effect-4");
  // Only effects are counted, not keyword explanations or requirements: one under Entrance, two
  // under Passive and one under Active make four per filling. The first filling names them 0 to 3,
  // the second starts at 4, and the total is 8. Glosses, by contrast, are asked for once per
  // filling, hence 2.
  EXPECT_EQ(inspect->Rows(), 8);
}

// The ogre has one Active effect and two Passive ones, and the offer holds a play for each
// trigger. Only the Active row goes live, because there the play can mean just one effect. The
// offer is in place before Inspect() fills the rows.
TEST_F(InspectPanelTest, TheOneDeclarableEffectOfALoneEffectIsALiveRowThatDeclaresIt) {
  const auto pending = [](wire::Trigger trigger) {
    return wire::PendingTrigger{
        .Controller = PlayerId::One, .Card = {1}, .CardName = "Moss Ogre", .Trigger = trigger};
  };
  board.Offered(session::ActionOffer::Make(
      2, PlayerId::One,
      {wire::DuelAction::FireTrigger{.Trigger = pending(wire::Trigger::Active)},
       wire::DuelAction::FireTrigger{.Trigger = pending(wire::Trigger::Passive)},
       wire::DuelAction::Concede{}}));
  inspect->Inspect(&Entity(1));

  const auto row = Section(wire::Trigger::Active).Find("lines")->Find<ui::Button>();
  // Stops the test here if no row is a button, since the lines below dereference it.
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->HasClass("inspect-effect--live"));
  EXPECT_EQ(row->Picking(), ui::Picking::Position);
  EXPECT_THAT(Texts(*row), ElementsAre("DECLARE", "Draw a card."));
  ui::Send(*row, ui::ClickEvent{{.Button = host::PointerButton::Primary}});
  ASSERT_EQ(overlay.declared.size(), 1u);
  EXPECT_EQ(overlay.declared[0], InspectPanel::Declaring(Entity(1), wire::Trigger::Active));
  EXPECT_TRUE(overlay.declared[0]->Action().Is<wire::DuelAction::FireTrigger>());

  // Two effects under one trigger: which of them the play declares is not known.
  for (const ui::Ref<>& passive : Section(wire::Trigger::Passive).Find("lines")->Children())
    EXPECT_FALSE(passive->HasClass("inspect-effect--live")) << passive->Name();
  // The play for Passive does exist, so its rows stay plain because of the two effects and not for
  // want of an action.
  EXPECT_NE(InspectPanel::Declaring(Entity(1), wire::Trigger::Passive), nullptr);

  // The document outlives the panel: its row and its buttons then do nothing.
  const ui::Ref<ui::Button> close = inspect->InspectClose();
  const ui::Ref<> overlayElement = inspect->InspectOverlay();
  inspect.reset();
  ui::Send(*row, ui::ClickEvent{{.Button = host::PointerButton::Primary}});
  ui::Send(*close, ui::ClickEvent{{.Button = host::PointerButton::Primary}});
  ui::Send(*overlayElement, ui::PointerDownEvent{});
  EXPECT_EQ(overlay.declared.size(), 1u);
  // Still the one entry from Inspect(): destroying an open panel announces no close, and the later
  // presses add nothing.
  EXPECT_EQ(told.size(), 1u);
}

// Firing the trigger and using it as a quick effect are two plays for the same card and trigger,
// so Declaring() returns null instead of choosing one. A trigger with no play at all, such as
// Entrance here, gives null as well.
TEST_F(InspectPanelTest, TwoPlaysOfOneTriggerMakeNoneTheDeclaringOne) {
  const wire::PendingTrigger active{
      .Controller = PlayerId::One, .Card = {1}, .Trigger = wire::Trigger::Active};
  board.Offered(session::ActionOffer::Make(
      2, PlayerId::One,
      {wire::DuelAction::FireTrigger{.Trigger = active},
       wire::DuelAction::UseQuickEffect{.Effect = active}, wire::DuelAction::Concede{}}));
  EXPECT_EQ(InspectPanel::Declaring(Entity(1), wire::Trigger::Active), nullptr);
  EXPECT_EQ(InspectPanel::Declaring(Entity(1), wire::Trigger::Entrance), nullptr);
}

// The lines come in a fixed order: equipment, then statuses, then stat contributions. Both sources
// are given as card id 2 and written as "Ash Queen", so an id has to be turned into a name. Deltas
// carry their sign, as in "+2 ATK, -1 max HP".
TEST_F(InspectPanelTest, WhatLiesOnTheCardIsListedAndTheSectionHidesWhenNothingDoes) {
  wire::CardView ogre = Ogre(1);
  ogre.Statuses = {
      wire::StatusInstance{.Name = wire::StatusName::Poison, .Value = 2, .Source = {2}}};
  ogre.Effective->Stats->Contributions = {wire::StatContribution{
      .Source = wire::ContributionSource::PrintedOn{.Card = {2}}, .AtkDelta = 2, .MaxHpDelta = -1}};
  view.Own.Board.Army = {Wearing(ogre, {Named(3, "blade", "Old Blade")}),
                         Named(2, "queen", "Ash Queen")};
  Show();
  inspect->Inspect(&Entity(1));
  // The reference stays in use after the next Inspect(), because a refill replaces the rows and
  // keeps the section.
  ui::Element& onIt = *inspect->SectionNamed(InspectPanel::OnThisCardSection);
  EXPECT_THAT(Rows(onIt), ElementsAre("Equipped with Old Blade", "Poison 2, from Ash Queen",
                                      "Granted by Ash Queen: +2 ATK, -1 max HP"));
  EXPECT_TRUE(onIt.IsShown());

  inspect->Inspect(&Entity(2));
  EXPECT_TRUE(Rows(onIt).empty());
  EXPECT_FALSE(onIt.IsShown());
}

TEST_F(InspectPanelTest, OnATouchLayoutTheDetailStandsBesideTheStagedCardUntilTouchEnds) {
  inspect->Inspect(&Entity(1));
  // Lays the tree out first, since StandBesideCard() measures the overlay and would have no sizes
  // to work from.
  screen.Update();
  overlay.touch = true;
  // Top and bottom of the staged card as fractions of the 800 high screen: 0.5 is 400 and 0.75 is
  // 600, so the card is 200 tall. The bottom offset is 800 - 600, also 200, and the overlay's
  // padding is not taken off it.
  overlay.extent = std::pair{0.5f, 0.75f};
  inspect->StandBesideCard();
  // The overlay spans 300 to 800 of 800 with a padding of 10: the card's bottom, 600, is its
  // bottom line, and from there it rises as far as the card is tall, 200.
  ui::Element& detail = *inspect->InspectDetail();
  EXPECT_EQ(detail.Style().Get(ui::style::Bottom), ui::Length(200));
  EXPECT_EQ(detail.Style().Get(ui::style::MinHeight), ui::Length(200));
  EXPECT_EQ(detail.Style().Get(ui::style::MaxHeight), ui::Length(200));
  EXPECT_EQ(detail.Style().Get(ui::style::Position), ui::Position::Absolute);
  EXPECT_EQ(overlay.askedAbout, false);

  overlay.touch = false;
  inspect->StandBesideCard();
  // Leaving the touch layout must clear the inline value, not set it to zero, so that the detail
  // falls back to its ordinary layout.
  EXPECT_FALSE(detail.Style().Get(ui::style::Bottom).has_value());
  EXPECT_FALSE(inspect->BesideCard());
}

}  // namespace
}  // namespace quennath::presentation
