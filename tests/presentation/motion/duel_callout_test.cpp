/*
 * Drives a DuelCallout through a real panel, style sheet and layout, and checks what a player
 * would see: the words, the hole around a target, the pointer towards it and the sheet that ends a
 * tutorial. The fixture builds the document, lets the callout put its parts into it, and only then
 * hangs the root in a panel. Tests call Say, Follow, Quiet or Complete and read the result back,
 * with a layout pass or a tick between where rectangles or timers matter. The callbacks read
 * `inspecting` and `seen` afresh, so a test steers the callout by changing them.
 */
#include "presentation/motion/duel_callout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/style_sheet.h"
#include "presentation/board/card_entity.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

// Records cues instead of sounding them, so a test can count how often one was played.
class Heard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  long Count(SoundCue cue) const { return std::ranges::count(cues, cue); }
  std::vector<SoundCue> cues;
};

/// A duel document of 1000 by 600 units with a "dialogs" layer, and a callout over it; the screen
/// inspects while `inspecting` is set and sees every card at `seen`.
class Callout : public testing::Test {
 protected:
  Callout() {
    Sounds::SetOutput(heard);
    panel.Root().Add(root);
    panel.Update();
  }
  // The output is set through a static call and outlasts the fixture, so it is cleared lest a
  // later test play into this one's recorder.
  ~Callout() override { Sounds::SetOutput(nullptr); }

  ui::Ref<> Document() {
    const ui::Ref<> made = ui::Make<ui::Element>();
    made->AddSheet(ui::StyleSheet::Parse(
        R"(:root { position: absolute; left: 0; top: 0; width: 1000px; height: 600px; }
           .guide, .guide__veil { position: absolute; left: 0; top: 0; right: 0; bottom: 0; }
           .guide__dim, .guide__ring { position: absolute; }
           .guide__callout { position: absolute; width: 400px; height: 150px; }
           .guide__foot { flex-direction: row; }
           #layer { position: absolute; left: 0; top: 0; right: 0; bottom: 0; }
           #target { position: absolute; left: 50px; top: 60px; width: 30px; height: 20px; })",
        "duel.css"));
    layer->SetName("layer");
    made->Add(layer);
    target->SetName("target");
    layer->Add(target);
    dialogs->SetName("dialogs");
    layer->Add(dialogs);
    return made;
  }

  // Timers run first, so that whatever a due one changes is laid out within the same tick.
  void Tick() {
    ui::RunDueTimers();
    panel.Update();
  }

  // It takes both: a place, and no Visibility value in the panel's own style.
  bool Revealed() const {
    return callout.Placed() && !callout.Panel()->Style().Get(ui::style::Visibility);
  }

  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  // These three come before `root`, whose initialiser hangs them in the tree, and `root` before
  // `callout`, which is handed its pointer. Members are initialised in the order they are
  // declared, so moving one down would use it before it exists.
  ui::Ref<> layer = ui::Make<ui::Element>();
  ui::Ref<> target = ui::Make<ui::Element>();
  ui::Ref<> dialogs = ui::Make<ui::Element>();
  ui::Ref<> root = Document();
  bool inspecting = false;
  std::optional<Rect> seen = Rect{400, 300, 60, 90};
  DuelCallout callout{{.Inspecting = [this] { return inspecting; },
                       .ProjectedCard = [this](const CardEntity&) { return seen; },
                       .ProjectedGroup = [](const CardZoneGroup&) { return Rect{0, 0, 5, 5}; }},
                      root.get()};
};

TEST_F(Callout, ItStandsJustBeforeTheDialogsAndItsSheetAfterThem) {
  ASSERT_EQ(layer->Children().size(), 4u);
  EXPECT_EQ(layer->Children()[1], callout.Root());
  EXPECT_EQ(layer->Children()[2], dialogs);
  EXPECT_EQ(layer->Children()[3], callout.Sheet());
  EXPECT_EQ(callout.Root()->Name(), "tutorial-callout");
  EXPECT_EQ(callout.Sheet()->Name(), "tutorial-complete");
  EXPECT_EQ(callout.Root()->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(callout.Look().Field()->Picking(), ui::Picking::Ignore);
  EXPECT_FALSE(callout.Root()->IsShown());
  EXPECT_FALSE(callout.Sheet()->IsShown());
  EXPECT_EQ(callout.NextButton()->Name(), "next");
  EXPECT_TRUE(callout.NextButton()->HasClass("guide__next"));
  EXPECT_EQ(GuideLook::LabelOf(*callout.NextButton())->Text(), "NEXT");
  EXPECT_EQ(callout.SheetTitle()->Text(), "TUTORIAL COMPLETE");
  EXPECT_EQ(GuideLook::LabelOf(*callout.NextTutorialButton())->Text(), "NEXT TUTORIAL");
}

// With no element named "dialogs" to stand before, the parts follow the child already there. Empty
// callbacks are accepted at construction; a null root is not.
TEST(CalloutParts, WithoutDialogsBothGoAtTheEndOfTheRoot) {
  const ui::Ref<> root = ui::Make<ui::Element>();
  root->Add(ui::Make<ui::Element>());
  DuelCallout callout({}, root.get());
  ASSERT_EQ(root->Children().size(), 3u);
  EXPECT_EQ(root->Children()[1], callout.Root());
  EXPECT_EQ(root->Children()[2], callout.Sheet());
  EXPECT_THROW(DuelCallout({}, nullptr), ArgumentError);
}

// The hole is the target's rectangle grown by 8 on each side: 50, 60, 30, 20 becomes 42, 52, 46,
// 36. The foot is hidden together with the button, and the second Say, with its third argument
// true, brings both back.
TEST_F(Callout, SayingShowsTheWordsAroundTheTargetAndNextOnlyWhenItWaits) {
  callout.Say("Play a creature.", std::nullopt, false, nullptr, nullptr, target.get());
  panel.Update();
  EXPECT_TRUE(callout.Showing());
  EXPECT_TRUE(callout.Root()->IsDisplayed());
  EXPECT_EQ(callout.Body()->Text(), "Play a creature.");
  EXPECT_FALSE(callout.NextButton()->IsShown());
  EXPECT_FALSE(callout.Look().Foot()->IsShown());
  EXPECT_FALSE(callout.Look().Title()->IsShown());
  EXPECT_EQ(callout.CutOut(), (Rect{42, 52, 46, 36}));
  EXPECT_TRUE(Revealed());

  callout.Say("Read this, then go on.", std::nullopt, true, nullptr, nullptr, target.get());
  EXPECT_TRUE(callout.Waits());
  EXPECT_TRUE(callout.NextButton()->IsShown());
  EXPECT_TRUE(callout.Look().Foot()->IsShown());

  int pressed = 0;
  callout.NextPressed().connect([&] { ++pressed; });
  callout.NextButton()->Clicked().emit();
  EXPECT_EQ(pressed, 1);
}

// The last argument, 22, is the least distance kept from the callout's corners. The callout spans
// 100 to 300 across and 100 to 200 down. A hole at 320, 0 has its middle at height 10, which is
// brought down to 100 + 22 = 122. The hole at 500, 0 is also off to both sides, 200 across but
// only 80 up, and still gets the right edge: a side edge wins over top and bottom. The hole at
// 299.8 overlaps by 0.2, which passes as touching.
TEST(CalloutPointer, StandsOnTheEdgeThatFacesTheHoleLevelWithItsMiddle) {
  const Rect callout{100, 100, 200, 100};
  const struct {
    Rect Cut;
    std::optional<CalloutPointer> Wanted;
  } cases[] = {
      {{320, 130, 40, 20}, CalloutPointer{PointerEdge::Right, {300, 140}}},
      {{20, 150, 60, 20}, CalloutPointer{PointerEdge::Left, {100, 160}}},
      // Level with the hole's middle, but kept clear of the callout's corners.
      {{320, 0, 40, 20}, CalloutPointer{PointerEdge::Right, {300, 122}}},
      {{150, 230, 20, 40}, CalloutPointer{PointerEdge::Bottom, {160, 200}}},
      {{150, 0, 20, 60}, CalloutPointer{PointerEdge::Top, {160, 100}}},
      {{500, 0, 40, 20}, CalloutPointer{PointerEdge::Right, {300, 122}}},
      // Touching counts as beside; overlapping points nowhere.
      {{299.8f, 130, 40, 20}, CalloutPointer{PointerEdge::Right, {300, 140}}},
      {{250, 150, 100, 20}, std::nullopt},
  };
  for (const auto& wanted : cases) {
    EXPECT_EQ(PointerBeside(callout, wanted.Cut, 22), wanted.Wanted)
        << wanted.Cut.X << ", " << wanted.Cut.Y;
  }
  // A callout too short for both insets points from its middle.
  EXPECT_EQ(PointerBeside({0, 0, 100, 30}, {120, 90, 10, 10}, 22),
            (CalloutPointer{PointerEdge::Right, {100, 15}}));
}

TEST_F(Callout, ItsPointerStandsOnTheCalloutsEdgeTowardsTheHoleWhileItShows) {
  EXPECT_FALSE(callout.Pointer()->IsShown());
  callout.Say("Play a creature.", std::nullopt, false, nullptr, nullptr, target.get());
  panel.Update();
  callout.Follow();
  panel.Update();
  // The hole (42, 52, 46, 36) is at the left: the callout stands to its right, 14 away.
  ASSERT_TRUE(callout.Pointer()->IsShown());
  EXPECT_TRUE(callout.Pointer()->HasClass("guide__pointer--left"));
  // The hole ends at 42 + 46 = 88, and 14 more gives 102; its middle is at 52 + 36 / 2 = 70.
  EXPECT_EQ(callout.Pointer()->Style().Get(ui::style::Left), ui::Length(102));
  EXPECT_EQ(callout.Pointer()->Style().Get(ui::style::Top), ui::Length(70));

  inspecting = true;
  callout.Follow();
  EXPECT_FALSE(callout.Pointer()->IsShown());
  inspecting = false;
  // Brought back first, so that the hiding checked below is the work of Quiet and not left over
  // from inspecting.
  callout.Follow();
  callout.Quiet();
  callout.Follow();
  EXPECT_FALSE(callout.Pointer()->IsShown());
  EXPECT_FALSE(callout.Pointer()->HasClass("guide__pointer--left"));
}

// An element of another panel, such as the turn strip's, is cut out where it shows on the screen,
// in the callout's own panel's units.
TEST_F(Callout, AnElementOfAnotherPanelIsCutOutWhereItShows) {
  ui::Panel strip{{.Mode = ui::ScaleMode::ConstantPixels, .Scale = 2}};
  const ui::Ref<> button = ui::Make<ui::Element>();
  button->AddSheet(ui::StyleSheet::Parse(
      "#end-phase { position: absolute; left: 10px; top: 20px; width: 30px; height: 20px; }",
      "strip.css"));
  button->SetName("end-phase");
  strip.Root().Add(button);
  strip.Update();
  ASSERT_EQ(button->WorldRect(), (Rect{10, 20, 30, 20}));
  callout.Say("End the phase.", std::nullopt, false, nullptr, nullptr, button.get());
  panel.Update();
  // At scale 2 the button's 10, 20, 30, 20 covers 20, 40, 60, 40 on the screen, and the margin of
  // 8 makes that 12, 32, 76, 56.
  EXPECT_EQ(callout.CutOut(), (Rect{12, 32, 76, 56}));
}

TEST_F(Callout, AHiddenElementOrAnUnseenCardLeavesNoHole) {
  target->SetShown(false);
  callout.Say("Look.", std::nullopt, false, nullptr, nullptr, target.get());
  EXPECT_EQ(callout.CutOut(), std::nullopt);

  scene::Object& object = scene::Scenes::Add("card");
  CardEntity& card = object.Add<CardEntity>();
  // Given both a card and an element, the callout keeps the card and drops the element. CutOut
  // asks for the card's place each time, which is why emptying `seen` removes the hole without
  // another Say.
  callout.Say("This card.", std::nullopt, false, &card, nullptr, target.get());
  EXPECT_EQ(callout.Card(), &card);
  EXPECT_EQ(callout.Element(), nullptr);
  EXPECT_EQ(callout.CutOut(), (Rect{392, 292, 76, 106}));
  seen.reset();
  EXPECT_EQ(callout.CutOut(), std::nullopt);
  callout.Quiet();
  EXPECT_EQ(callout.Card(), nullptr);
  EXPECT_EQ(callout.CutOut(), std::nullopt);
  // The object lives in the scenes and not in the fixture, so it is destroyed by hand, after Quiet
  // has made the callout let go of the card.
  scene::Destroy(scene::Handle<scene::Object>(object));
}

// The clock moves 1.1 seconds to bring the ring to its low beat, a state that a restarted pulse
// would lose. Changing only the waiting flag, with the same words, does count as something new and
// hides the callout again.
TEST_F(Callout, TheSameWordsAgainOnlyPlaceItAgain) {
  root->AddClass("touch");
  callout.Say("Draw a card.", std::nullopt, true);
  Tick();
  Tick();
  ASSERT_TRUE(Revealed());
  clock.Advance(Seconds{1.1});
  Tick();
  ASSERT_TRUE(callout.Ring()->HasClass(GuideLook::RingLowClass));

  callout.Say("Draw a card.", std::nullopt, true);
  EXPECT_TRUE(Revealed());
  // A second pulse would have begun on the high beat.
  EXPECT_TRUE(callout.Ring()->HasClass(GuideLook::RingLowClass));

  callout.Say("Draw a card.", std::nullopt, false);
  EXPECT_FALSE(Revealed());
}

TEST_F(Callout, InspectingSetsItAsideWithoutForgettingIt) {
  root->AddClass("touch");
  callout.Say("Attack.", std::nullopt, false);
  Tick();
  Tick();
  ASSERT_TRUE(Revealed());

  inspecting = true;
  callout.Follow();
  EXPECT_TRUE(callout.StandingAside());
  EXPECT_FALSE(callout.Root()->IsShown());
  EXPECT_EQ(callout.Text(), "Attack.");

  inspecting = false;
  callout.Follow();
  EXPECT_TRUE(callout.Root()->IsShown());
  // Back, it restarts: hidden until it settles again.
  EXPECT_FALSE(Revealed());
  Tick();
  Tick();
  EXPECT_TRUE(Revealed());
}

// The touch class on the root picks the wording, and Follow looks at it again, so a change of
// layout needs no new Say. Without touch words the plain ones serve both layouts.
TEST_F(Callout, TouchWordsShowOnATouchLayout) {
  callout.Say("Click the card.", "Tap the card.", false);
  EXPECT_EQ(callout.Body()->Text(), "Click the card.");
  root->AddClass("touch");
  callout.Follow();
  EXPECT_EQ(callout.Body()->Text(), "Tap the card.");
  root->RemoveClass("touch");
  callout.Follow();
  EXPECT_EQ(callout.Body()->Text(), "Click the card.");

  root->AddClass("touch");
  callout.Say("Only words.", std::nullopt, false);
  EXPECT_EQ(callout.Body()->Text(), "Only words.");
}

// Completing ends the callout and opens the sheet in its place. Continue is the primary button
// while it stands alone and turns to glass beside a next tutorial. At the second Complete the
// sheet is already open, so the buttons change but the opening sound is not played again.
TEST_F(Callout, CompletingOffersContinueAndTheNextTutorialWhenThereIsOne) {
  callout.Say("Nearly done.", std::nullopt, false);
  callout.Complete(false);
  EXPECT_FALSE(callout.Showing());
  EXPECT_FALSE(callout.Root()->IsShown());
  EXPECT_TRUE(callout.Completing());
  EXPECT_TRUE(callout.Sheet()->IsShown());
  EXPECT_FALSE(callout.NextTutorialButton()->IsShown());
  EXPECT_TRUE(callout.ContinueButton()->HasClass("btn--primary"));
  EXPECT_FALSE(callout.OffersNextTutorial());

  callout.Complete(true);
  EXPECT_TRUE(callout.NextTutorialButton()->IsShown());
  EXPECT_TRUE(callout.ContinueButton()->HasClass("btn--glass"));
  EXPECT_FALSE(callout.ContinueButton()->HasClass("btn--primary"));
  EXPECT_TRUE(callout.OffersNextTutorial());
  EXPECT_EQ(heard->Count(SoundCue::DialogOpen), 1);

  int next = 0;
  int onwards = 0;
  callout.ContinuePressed().connect([&] { ++onwards; });
  callout.NextTutorialPressed().connect([&] { ++next; });
  callout.ContinueButton()->Clicked().emit();
  callout.NextTutorialButton()->Clicked().emit();
  EXPECT_EQ(onwards, 1);
  EXPECT_EQ(next, 1);

  panel.Update();
  callout.Follow();
  EXPECT_TRUE(callout.SheetPlaced());
}

}  // namespace
}  // namespace quennath::presentation
