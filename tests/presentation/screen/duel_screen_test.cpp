/*
 * Feeds a duel board with views, clocks and offers, and reads back what DuelScreen writes into the
 * loaded documents: label texts, style classes and visibility. The fixture owns the panel, the two
 * documents and the board; a test changes the board, opens a screen over it and runs frames at
 * times it chooses, since counting and clocks go by that time and not by a real one. Choices
 * travel the other way, from a click in either document through the screen's Chosen signal into a
 * list the test compares.
 */
#include "presentation/screen/duel_screen.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "core/unicode.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/coin_toss_overlay.h"
#include "presentation/screen/screen_records.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/hover_lift.h"

namespace quennath::presentation {
namespace {

using testing::HasSubstr;
using wire::DuelAction;
using wire::PlayerId;

/// The duel overlay built over the shipped documents in a panel of its own, over seat One's
/// board, with the turn strip's document beside it.
class Overlay : public testing::Test {
 protected:
  // Both documents hang in the same panel, so one panel.Update() reaches the overlay and the
  // strip. The names are written before a test opens its screen, and the second one carries markup
  // characters to tell a label that shows them from one that reads them as tags.
  Overlay() {
    panel.Root().Add(root);
    panel.Root().Add(strip);
    names.Write(PlayerId::One, "Ashwalker");
    names.Write(PlayerId::Two, "<b>Mirelle</b>");
  }

  // Builds the screen over the fixture's own root, so its effects are read through root and strip.
  // The recorder captures the fixture; the tests keep the screen in a local, which is destroyed
  // before the fixture is.
  std::unique_ptr<DuelScreen> Open(DuelPresenter* shown) {
    auto screen = std::make_unique<DuelScreen>(
        root, shown, &names, strip.get(), std::vector<DuelZoneLabel*>{},
        ui::LayoutDocument::Load("components/DuelMenuItem.xml"),
        ui::LayoutDocument::Load("components/DuelTrayEntry.xml"));
    screen->Chosen.connect([this](const session::OfferedAction& chosen) {
      heard.push_back(chosen.Action().KindName());
    });
    return screen;
  }

  // Runs one frame in a fixed order: layout, pointer, the two flags, then the time in seconds. The
  // pointer is put far outside the panel so that no hover affects what a test reads.
  void Frame(DuelScreen& screen, double now) {
    panel.Update();
    screen.Pointing({-1000, -1000});
    screen.Follow(false, false);
    screen.Timed(now);
  }

  // The name must belong to a label under root, because the result of Find is dereferenced
  // directly; the turn strip's labels are looked up through strip.
  std::string Text(std::string_view name) { return root->Find<ui::Label>(name)->Text(); }

  ui::Panel panel;
  ui::Ref<> root = ui::Instantiate("screens/Duel.xml");
  ui::Ref<> strip = ui::Instantiate("components/DuelTurnStrip.xml");
  // Declared before names and board, whose initialisers add their components to this object and to
  // a child of it.
  scene::Object& world = scene::Scenes::Add("world");
  ChairNames& names = world.Add<ChairNames>();
  DuelPresenter& board = world.AddChild("board").Add<DuelPresenter>();
  // Kind names in the order chosen, held as views: the text KindName returns has to outlive the
  // action it came from.
  std::vector<std::string_view> heard;
};

TEST_F(Overlay, ABoardWithoutAViewShowsTheBlankState) {
  const auto screen = Open(&board);
  Frame(*screen, 1);
  EXPECT_EQ(Text("far-name"), "");
  EXPECT_EQ(Text("near-hp"), "");
  EXPECT_FALSE(root->Find("chronicle")->IsShown());
  EXPECT_FALSE(root->Find("far-target")->IsShown());
  EXPECT_FALSE(screen->Concluding());

  // Disposed, it no longer hears the board announce a change; twice is harmless.
  screen->Dispose();
  screen->Dispose();
  // This view has an opponent with a name to show, so a far name that stays empty proves the
  // announcement did not reach the overlay. No frame is run in between.
  board.Show(SeatView(PlayerId::One), std::nullopt, SmallCatalogue(), {});
  board.Announce();
  EXPECT_EQ(Text("far-name"), "");
}

TEST_F(Overlay, TheSeatPlatesShowTheBoardWithNamesAsWritten) {
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Hp = 17;
  view.Opponent.Board.Hp = 12;
  // The board has its view before the screen opens, so the screen has to take up the present state
  // and not wait for a change.
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  const auto screen = Open(&board);
  Frame(*screen, 1);
  EXPECT_EQ(Text("near-name"), "Ashwalker");
  EXPECT_EQ(Text("far-name"), "<b>Mirelle</b>");
  // Checked apart from the text: the tags must be kept in the string and also not be interpreted.
  EXPECT_FALSE(root->Find<ui::Label>("far-name")->Markup());
  EXPECT_EQ(Text("near-hp"), "17");
  EXPECT_EQ(Text("far-hp"), "12");
  EXPECT_EQ(strip->Find<ui::Label>("turn")->Text(), "TURN 1");
  EXPECT_TRUE(screen->Turning());
  EXPECT_TRUE(root->Find("settings-button")->IsShown());
}

TEST_F(Overlay, AStatusRowShowsTheSeatsOwnStatusesByOrderThenTheHeldOnes) {
  using wire::StatusName;
  wire::PlayerView view = SeatView(PlayerId::One);
  // Given in the reverse of their Order, so the row has to sort them: Golden (1) before Frostbite
  // (3). The held Poison has the lowest Order, 0, and still comes last, because held statuses
  // follow the seat's own.
  view.Own.Board.Statuses = {{.Name = StatusName::Frostbite, .Value = 2, .Order = 3},
                             {.Name = StatusName::Golden, .Value = 0, .Order = 1}};
  view.Own.Board.HeldStatuses = {{.Name = StatusName::Poison, .Value = 1, .Order = 0}};
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  const auto screen = Open(&board);
  Frame(*screen, 1);

  std::vector<std::string> chips;
  for (const ui::Ref<>& chip : root->Find("near-statuses")->Children()) {
    const auto* carried = chip->Attachment<Carried>();
    ASSERT_NE(carried, nullptr);
    // Null for a chip that shows no number, as with Golden, whose value is 0; the text built below
    // then has the bare name.
    const auto count = chip->FindByClass<ui::Label>("duel-status__count");
    std::string said =
        std::string(wire::Name(carried->Status().Name)) + (count ? " " + count->Text() : "");
    if (carried->Held()) said += " held";
    EXPECT_TRUE(chip->HasClass("duel-status"));
    EXPECT_TRUE(
        chip->HasClass("duel-status--" + unicode::ToLower(wire::Name(carried->Status().Name))));
    chips.push_back(said);
  }
  EXPECT_THAT(chips, testing::ElementsAre("Golden", "Frostbite 2", "Poison 1 held"));
  EXPECT_TRUE(root->Find("near-statuses")->IsShown());
  EXPECT_FALSE(root->Find("far-statuses")->IsShown());
}

TEST_F(Overlay, ALostHitPointCountsDownFrameByFrameAndComesToRest) {
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Hp = 20;
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  const auto screen = Open(&board);
  Frame(*screen, 1);
  EXPECT_EQ(Text("near-hp"), "20");

  // Ten lost count for 0.9 s from the last frame's time, easing out: 12.5 shows 13 halfway.
  view.Own.Board.Hp = 10;
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  // The reference is kept across the frames, so the count has to run in this same label.
  const ui::Label& hp = *root->Find<ui::Label>("near-hp");
  const struct {
    double at;
    const char* shown;
    bool falling;
  } frames[] = {{1.45, "13", true}, {2.0, "10", true}, {2.5, "10", false}};
  // At 2.0 the count, which ended at 1.9, already shows 10 while the falling class is still on; by
  // 2.5 the class is gone. The class thus outlasts the number, and a loss at no time sets the
  // rising one.
  for (const auto& frame : frames) {
    Frame(*screen, frame.at);
    EXPECT_EQ(hp.Text(), frame.shown) << frame.at;
    EXPECT_EQ(hp.HasClass("duel-hp--falling"), frame.falling) << frame.at;
    EXPECT_FALSE(hp.HasClass("duel-hp--rising")) << frame.at;
  }
}

TEST_F(Overlay, TheRopeShowsTheRunningSecondsOfTheViewersClock) {
  board.Show(SeatView(PlayerId::One), std::nullopt, SmallCatalogue(), {});
  const auto screen = Open(&board);
  ui::Element& rope = *root->Find("near-rope");
  const ui::Label& seconds = *rope.Find<ui::Label>("seconds");
  Frame(*screen, 1);
  EXPECT_EQ(rope.Style().Get(ui::style::Display), ui::Display::None);

  // The second argument is the time at which the clock was read, here 1. At 10.5 the viewer has
  // spent 9.5 of 150 seconds, and the 140.5 left show as 141. At 200 the 199 seconds spent exceed
  // the 150, and the rope stops at 0 instead of going negative.
  board.Clocked({.PlayerOneMillis = 150'000, .PlayerTwoMillis = 300'000, .Running = PlayerId::One},
                1);
  Frame(*screen, 10.5);
  EXPECT_EQ(rope.Style().Get(ui::style::Display), ui::Display::Flex);
  EXPECT_EQ(seconds.Text(), "141");
  Frame(*screen, 200);
  EXPECT_EQ(seconds.Text(), "0");
}

TEST_F(Overlay, AnOfferOfPassAndEndingThePhaseIsProposedAndPassing) {
  DuelPreferences::SetAutoChooseTheOnlyOption(false);
  board.Show(SeatView(PlayerId::One), std::nullopt, SmallCatalogue(), {});
  const auto screen = Open(&board);
  board.Offered(session::ActionOffer::Make(
      2, PlayerId::One, {DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}}));
  Frame(*screen, 1);
  ASSERT_TRUE(root->Find("surface-pass")->IsShown());
  EXPECT_TRUE(strip->Find("end-phase")->IsShown());
  // The two buttons live in different documents, yet both clicks must arrive through the one
  // Chosen signal, in click order.
  ui::Send(*root->Find("surface-pass"), ui::ClickEvent{});
  ui::Send(*strip->Find("end-phase"), ui::ClickEvent{});
  EXPECT_THAT(heard, testing::ElementsAre("Pass", "EndPhase"));
  // The preference is set through a static call and outlasts the fixture, so it is switched on
  // again for the tests that follow.
  DuelPreferences::SetAutoChooseTheOnlyOption(true);
}

TEST_F(Overlay, ADocumentWithoutAnElementNamesItAndTheLayout) {
  // Renamed before Open, because the screen looks its elements up while it is being built and the
  // error has to come from there.
  root->Find("far-pips")->SetName("elsewhere");
  try {
    Open(&board);
    FAIL() << "nothing was thrown";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), HasSubstr("has no Element named far-pips"));
    EXPECT_THAT(error.what(), HasSubstr("assets/UI/screens/Duel.xml"));
  }
}

TEST_F(Overlay, OnlyTheTileButtonsOfThePilePanelLiftOnHover) {
  const auto screen = Open(&board);
  const HoverLift* lift = root->Attachment<HoverLift>();
  ASSERT_NE(lift, nullptr);
  // Puts the tile class on whatever it is given, so the class alone cannot decide. Of the three
  // tiles below, one is a button in the pile panel, one a button elsewhere and one a plain element
  // in the pile panel. They are added after the screen opened, so the lift has to judge an element
  // when asked.
  const auto tile = [](ui::Element& under, ui::Ref<> made) {
    made->AddClass("duel-tile");
    under.Add(made);
    return made;
  };
  const ui::Ref<> pileTile = tile(*root->Find("pile-rows"), ui::Make<ui::Button>());
  const ui::Ref<> surfaceTile = tile(*root->Find("surface-items"), ui::Make<ui::Button>());
  const ui::Ref<> pilePlain = tile(*root->Find("pile-rows"), ui::Make());
  EXPECT_EQ(lift->LiftingAt(pileTile.get()), pileTile.get());
  EXPECT_EQ(lift->LiftingAt(surfaceTile.get()), nullptr);
  EXPECT_EQ(lift->LiftingAt(pilePlain.get()), nullptr);
}

TEST_F(Overlay, TheZoneGroupsAreCalledBySideAndKind) {
  CardZoneGroup& group = world.AddChild("army").Add<CardZoneGroup>(TableSide::Near, ZoneKind::Army);
  EXPECT_EQ(DuelScreen::Called(group), "near-army");
  CardZoneGroup& traps =
      world.AddChild("traps").Add<CardZoneGroup>(TableSide::Far, ZoneKind::TrapZone);
  // The kind is lower-cased without a separator inside it: TrapZone becomes trapzone, not
  // trap-zone.
  EXPECT_EQ(DuelScreen::Called(traps), "far-trapzone");
}

}  // namespace
}  // namespace quennath::presentation
