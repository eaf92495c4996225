/*
 * Lays out small controls at exact coordinates, runs the touch-target pass over them, and checks
 * the grown rectangles, the stop reasons and the pads the pass leaves. Taps sent to those pads
 * must then come out as clicks on the controls. Layout has to be current on both sides of a pass:
 * before it, because it measures the controls, and after it, because new pads have no rectangle
 * until the panel updates. Further tests cover wrapping a form column in a scroll view and the
 * interval at which the menu upkeep repeats the pass. The last test leaves the fixture and taps
 * through the whole game driver.
 */
#include "menus/kit/touch_targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menus/kit/menu_upkeep.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/scroller.h"
#include "presentation/services/touch_layout.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

/// A phone root of 800 by 400 units at one density-independent point per unit, so that the
/// wanted touch size is 48 units.
class Targets : public testing::Test {
 protected:
  void SetUp() override {
    // The pass works only while the root carries this class; without it Keep returns nothing and
    // removes its layer.
    root().AddClass("touch--phone");
    root().Style().Set(ui::style::Width, ui::Length(800));
    root().Style().Set(ui::style::Height, ui::Length(400));
  }

  ui::Element& root() { return panel.Root(); }

  // The name doubles as the button's text, so stop reasons read like Button#b "b". Make needs its
  // copy of the name before SetName moves it away.
  ui::Ref<ui::Button> Button(std::string name, Rect at) {
    auto button = ui::Make<ui::Button>(name);
    button->SetName(std::move(name));
    Place(*button, at);
    root().Add(button);
    return button;
  }
  // Absolute placement with padding and margin at zero makes the laid-out rectangle equal `at`,
  // measured from the parent. Inside a scroll view that means from the content, so x 10 in a view
  // at x 100 ends up at 110.
  static void Place(ui::Element& element, Rect at) {
    auto& style = element.Style();
    style.Set(ui::style::Position, ui::Position::Absolute);
    style.Set(ui::style::Left, ui::Length(at.X));
    style.Set(ui::style::Top, ui::Length(at.Y));
    style.Set(ui::style::Width, ui::Length(at.Width));
    style.Set(ui::style::Height, ui::Length(at.Height));
    style.SetPadding(ui::Length(0));
    style.SetMargin(ui::Length(0));
  }

  // Updates first, because Keep works from laid-out rectangles. The pads it adds are not laid out
  // yet on return, which is why Pads and TapPad update again.
  TouchTargets::Targets Pass() {
    panel.Update();
    return TouchTargets::Keep(&root(), 1);
  }
  // Matches by address and gives null when the pass made no target for the control. The pointer
  // belongs to `targets`, so the caller must keep that list while using it.
  const TouchTarget* Of(const TouchTargets::Targets& targets, const ui::Element& control) {
    for (const auto& target : targets)
      if (target->Control.lock().get() == &control) return target.get();
    return nullptr;
  }
  ui::Element* Layer() { return root().Find(TouchTargets::LayerName).get(); }
  /// A finger's tap at a panel point, sent to whatever the panel picks there as a pad would
  /// hear it; false when no pad is there.
  bool TapPad(Vec2 at) {
    panel.Update();
    const ui::Ref<> picked = panel.Input().Pick(at);
    // Nothing is sent unless a pad was picked, so a tap that would hit the control directly cannot
    // pass for a pad tap.
    if (!picked || !picked->HasClass(TouchTargets::PadClass)) return false;
    ui::Send(*picked, Finger<ui::PointerDownEvent>(at));
    ui::Send(*picked, Finger<ui::PointerUpEvent>(at));
    return true;
  }
  /// The laid-out rectangles of the pads.
  std::vector<Rect> Pads() {
    panel.Update();
    std::vector<Rect> pads;
    if (Layer())
      for (const ui::Ref<>& pad : Layer()->Children()) pads.push_back(pad->WorldRect());
    return pads;
  }
  /// A vertical scroll view at `at` whose content is much taller than it.
  ui::Ref<ui::ScrollView> View(Rect at) {
    auto view = ui::Make<ui::ScrollView>(ui::ScrollMode::Vertical);
    view->SetName("view");
    Place(*view, at);
    auto tall = ui::Make();
    // In a view 100 high this leaves 500 units to scroll.
    tall->Style().Set(ui::style::Height, ui::Length(600));
    view->Add(tall);
    root().Add(view);
    return view;
  }
  /// A pointer event of a finger.
  template <class Event>
  static Event Finger(Vec2 at, int id = 5) {
    // The default id is the same for down, move and up, so events sent one after another belong to
    // one finger.
    return Event{{.Id = id,
                  .Type = host::PointerType::Touch,
                  .Button = host::PointerButton::Primary,
                  .Position = at}};
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
};

void ExpectRect(const Rect& actual, Rect expected) {
  EXPECT_NEAR(actual.X, expected.X, 0.01f);
  EXPECT_NEAR(actual.Y, expected.Y, 0.01f);
  EXPECT_NEAR(actual.Width, expected.Width, 0.01f);
  EXPECT_NEAR(actual.Height, expected.Height, 0.01f);
}

TEST_F(Targets, ASmallControlGrowsEvenlyToTheWantedSizeAndABigOneGetsNoPad) {
  const auto small = Button("small", {385, 185, 30, 30});
  const auto big = Button("big", {100, 100, 60, 60});
  const auto targets = Pass();
  ASSERT_NE(Of(targets, *small), nullptr);
  // 30 is 18 short of 48, so each side gains 9: 385 - 9 = 376 and 185 - 9 = 176. The big control
  // already exceeds 48 and keeps its drawn rectangle.
  ExpectRect(Of(targets, *small)->Touch, {376, 176, 48, 48});
  ExpectRect(Of(targets, *big)->Touch, {100, 100, 60, 60});
  // An empty stop means that nothing held that side back.
  for (const std::string& stop : Of(targets, *small)->Stops) EXPECT_EQ(stop, "");
  ASSERT_NE(Layer(), nullptr);
  EXPECT_EQ(Layer()->Children().size(), 4u) << "four pads round the small one, none round the big";
}

TEST_F(Targets, GrowthStopsAtTheEdgeAndHalfwayToANeighbour) {
  const auto edge = Button("edge", {0, 100, 30, 30});
  const auto left = Button("left", {300, 300, 30, 30});
  const auto right = Button("right", {340, 300, 30, 30});
  const auto targets = Pass();
  // Against the left edge the whole need goes right, and that is no stop.
  ExpectRect(Of(targets, *edge)->Touch, {0, 91, 48, 48});
  EXPECT_EQ(Of(targets, *edge)->Stops[0], "");
  // Ten apart: five towards each other, thirteen away.
  ExpectRect(Of(targets, *left)->Touch, {287, 291, 48, 48});
  // The gap runs from 330 to 340, so its middle is 335. The left area spans 287 to 335 and the
  // right one 335 to 383: they meet there without overlapping, and both are still 48 wide.
  ExpectRect(Of(targets, *right)->Touch, {335, 291, 48, 48});
}

TEST_F(Targets, CoveredWholeScreenAndHiddenControlsAreSkippedWithTheirReason) {
  const auto under = Button("under", {100, 100, 30, 30});
  const auto whole = Button("whole", {0, 0, 800, 400});
  // Added after `under`, this button would otherwise be drawn over it and cover it before the veil
  // does.
  whole->SendToBack();
  auto veil = ui::Make();
  veil->SetName("veil");
  veil->AddClass("dialog__scrim");
  // Spans 90 to 150 both ways and so hides all of `under`, which spans 100 to 130. Being added
  // later, it is drawn on top.
  Place(*veil, {90, 90, 60, 60});
  root().Add(veil);
  const auto hidden = Button("hidden", {500, 100, 30, 30});
  hidden->SetShown(false);
  const auto targets = Pass();
  EXPECT_EQ(Of(targets, *under), nullptr);
  EXPECT_EQ(TouchTargets::WhySkipped(under.get()), "covered by Element#veil.dialog__scrim");
  EXPECT_EQ(TouchTargets::WhySkipped(whole.get()), "the whole screen");
  EXPECT_EQ(Of(targets, *hidden), nullptr) << "a control without display is not walked";
}

TEST_F(Targets, ATapOnAPadClicksTheControlAndARightPressDoesNothing) {
  const auto small = Button("small", {385, 185, 30, 30});
  int clicks = 0;
  small->Clicked().connect([&] { ++clicks; });
  Pass();
  // Gives the fresh pads their rectangles; the events below go straight to the pad and bring no
  // layout of their own.
  panel.Update();
  ASSERT_NE(Layer(), nullptr);
  ui::Element& pad = *Layer()->Children().front();  // the left strip
  // The left strip covers x 376 to 385, between the touch area's edge and the control's, so this
  // point is on the pad and off the button.
  const Vec2 at{378, 200};
  // Both press and release are sent, so a pad that looked at the button on only one of them would
  // still be caught.
  ui::Send(pad, ui::PointerDownEvent{{.Id = 1,
                                      .Type = host::PointerType::Mouse,
                                      .Button = host::PointerButton::Secondary,
                                      .Position = at}});
  ui::Send(pad, ui::PointerUpEvent{{.Id = 1,
                                    .Type = host::PointerType::Mouse,
                                    .Button = host::PointerButton::Secondary,
                                    .Position = at}});
  EXPECT_EQ(clicks, 0);
  ui::Send(pad, ui::PointerDownEvent{{.Id = 2,
                                      .Type = host::PointerType::Touch,
                                      .Button = host::PointerButton::Primary,
                                      .Position = at}});
  ui::Send(pad, ui::PointerUpEvent{{.Id = 2,
                                    .Type = host::PointerType::Touch,
                                    .Button = host::PointerButton::Primary,
                                    .Position = at}});
  EXPECT_EQ(clicks, 1);
}

// A control that moved under its own pad after the pass: the click forwarded from the pad lands on
// the pad again, and goes no further.
TEST_F(Targets, AClickForwardedOntoAPadIsNotForwardedAgain) {
  const auto small = Button("small", {385, 185, 30, 30});
  int clicks = 0;
  small->Clicked().connect([&] { ++clicks; });
  Pass();
  ASSERT_EQ(Pads().size(), 4u);
  // Copied, since Pads returns a temporary list.
  const Rect left = Pads().front();
  // No second pass follows, so the pads stay where they were while the control slides beneath the
  // left one.
  Place(*small, left);
  panel.Update();
  ASSERT_TRUE(TapPad(left.Center()));
  EXPECT_EQ(clicks, 0) << "the pad lies over the control, so nothing reached it";
}

TEST_F(Targets, OffAPhoneLayoutThePassTakesItsLayerAway) {
  Button("small", {385, 185, 30, 30});
  Pass();
  ASSERT_NE(Layer(), nullptr);
  root().RemoveClass("touch--phone");
  // A pass off the phone layout cleans up as well as returning nothing: the layer goes, and so
  // does the result that Last would hand out.
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(Layer(), nullptr);
  EXPECT_TRUE(TouchTargets::Last(&root()).empty());
}

TEST_F(Targets, ControlsDrawnOverEachOtherEachKeepTheirOwnSideOfTheMidlineBetweenTheirCentres) {
  struct Case {
    Rect A, B;
    // Sides count 0 left, 1 top, 2 right, 3 bottom, the order of Stops. Adding 2 modulo 4 gives
    // the opposite side: 2 becomes 0, 3 becomes 1.
    int SideOfA;    // which side of `a` gives way; `b` gives way on the opposite one
    Vec2 OnA, OnB;  // pad points just either side of the line
  };
  // The line lies midway between the centres: in the first case these are at x 115 and 135, hence
  // 125. The pad points sit 5 outside the buttons on the other axis, within the 9 units of growth,
  // so they hit pads and not the buttons themselves.
  const Case cases[] = {
      // Side by side, 10 drawn over each other: the line is at x 125.
      {{100, 100, 30, 30}, {120, 100, 30, 30}, 2, {123, 95}, {127, 95}},
      // One above the other: the line is at y 125.
      {{300, 100, 30, 30}, {300, 120, 30, 30}, 3, {295, 123}, {295, 127}},
      // The second to the left of the first: the line is at x 525.
      {{520, 100, 30, 30}, {500, 100, 30, 30}, 0, {527, 95}, {523, 95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a at " << c.A.X << "," << c.A.Y);
    // Buttons left from the case before would count as neighbours too and could change the stops.
    root().Clear();
    const auto a = Button("a", c.A);
    const auto b = Button("b", c.B);
    int clicksA = 0, clicksB = 0;
    a->Clicked().connect([&] { ++clicksA; });
    b->Clicked().connect([&] { ++clicksB; });
    const auto targets = Pass();
    const TouchTarget* ta = Of(targets, *a);
    const TouchTarget* tb = Of(targets, *b);
    ASSERT_TRUE(ta && tb);
    const int sideOfB = (c.SideOfA + 2) % 4;
    EXPECT_EQ(ta->Stops[c.SideOfA], "drawn over neighbour Button#b \"b\"");
    EXPECT_EQ(tb->Stops[sideOfB], "drawn over neighbour Button#a \"a\"");
    // Neither may lay a pad across the line on the other's side.
    const float line = c.SideOfA % 2 == 0 ? (c.OnA.x + c.OnB.x) / 2 : (c.OnA.y + c.OnB.y) / 2;
    // Gives the coordinate of one side. Even sides are measured along x and odd ones along y,
    // matching how `line` is chosen.
    const auto edge = [](const Rect& r, int side) {
      return side == 0 ? r.X : side == 1 ? r.Y : side == 2 ? r.X + r.Width : r.Y + r.Height;
    };
    // Allowed is the room a target may take up, so both must end on exactly the same line: no gap
    // and no overlap.
    EXPECT_FLOAT_EQ(edge(ta->Allowed, c.SideOfA), line);
    EXPECT_FLOAT_EQ(edge(tb->Allowed, sideOfB), line);
    ASSERT_TRUE(TapPad(c.OnA));
    EXPECT_EQ(clicksA, 1);
    ASSERT_TRUE(TapPad(c.OnB));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 1) << "the tap across the line went to the neighbour";
  }
}

TEST_F(Targets, APassDoesNotTakeItsOwnPadsForCoversOrPadWhatLiesInATouchTargetsLayer) {
  const auto small = Button("small", {385, 185, 30, 30});
  auto layered = ui::Make();
  // The name is what sets this element apart: the pass does not look for controls inside an
  // element called this.
  layered->SetName("touch-targets");
  Place(*layered, {0, 300, 800, 100});
  auto inLayer = ui::Make<ui::Button>("in layer");
  Place(*inLayer, {100, 20, 30, 30});
  layered->Add(inLayer);
  root().Add(layered);

  const auto first = Pass();
  // Runs with the pads of the first pass lying all round the button. Were they taken for covers or
  // neighbours, the button would be skipped or its growth stopped.
  const auto second = Pass();
  ASSERT_NE(Of(second, *small), nullptr);
  ExpectRect(Of(second, *small)->Touch, {376, 176, 48, 48});
  for (const std::string& stop : Of(second, *small)->Stops) EXPECT_EQ(stop, "");
  EXPECT_EQ(Pads().size(), 4u) << "the pads are reused, not doubled";
  EXPECT_EQ(Of(second, *inLayer), nullptr);
  // No value differs from a reason: a reason means the pass looked at the control and turned it
  // down.
  EXPECT_EQ(TouchTargets::WhySkipped(inLayer.get()), std::nullopt) << "never considered";
}

TEST_F(Targets, AScrollBarIsLeftAloneAndPadsStayInsideTheViewportThatClipsTheirControl) {
  const auto view = View({100, 50, 200, 100});
  // The bar is marked pressable and given a button as a part, so both would be candidates if
  // scroll bars were walked like other elements.
  TouchTargets::Pressable(&view->VerticalScroller());
  auto onTheBar = ui::Make<ui::Button>("bar");
  view->VerticalScroller().AddPart(onTheBar);
  const auto top = ui::Make<ui::Button>("top");
  Place(*top, {10, 0, 30, 30});
  view->Add(top);
  auto targets = Pass();
  const Rect viewport = view->Viewport().WorldRect();
  ASSERT_FLOAT_EQ(viewport.Y, 50);

  EXPECT_EQ(Of(targets, view->VerticalScroller()), nullptr);
  EXPECT_EQ(Of(targets, *onTheBar), nullptr);
  EXPECT_EQ(TouchTargets::WhySkipped(&view->VerticalScroller()), std::nullopt);
  EXPECT_EQ(TouchTargets::WhySkipped(onTheBar.get()), std::nullopt);
  // Against the viewport's top the whole height goes downwards.
  ASSERT_NE(Of(targets, *top), nullptr);
  // The button is drawn at 110, 50. Sideways it gains 9 each way, from 101; upwards there is no
  // room, so all 18 go below, down to 98.
  ExpectRect(Of(targets, *top)->Touch, {101, 50, 48, 48});

  // Scrolled half out of sight, it is drawn and padded only within the viewport.
  view->SetOffset({0, 15});
  // Targets keep the rectangles of the pass that made them, so the scroll shows only after another
  // one.
  targets = Pass();
  ASSERT_NE(Of(targets, *top), nullptr);
  // The button now runs from y 35 to 65, of which 50 to 65 is visible. The remaining 15 need 33
  // more, all downwards, so the touch area ends at 98 as before.
  ExpectRect(Of(targets, *top)->Drawn, {110, 50, 30, 15});
  ExpectRect(Of(targets, *top)->Touch, {101, 50, 48, 48});
  for (const Rect& pad : Pads()) {
    EXPECT_GE(pad.Y, viewport.Y - 0.01f);
    EXPECT_LE(pad.Y + pad.Height, viewport.Y + viewport.Height + 0.01f);
  }
}

TEST_F(Targets, AFingerThatMovesPastTheSlopScrollsAndOneLiftedOffThePadClicksNothing) {
  const auto view = View({100, 50, 200, 100});
  const auto inside = ui::Make<ui::Button>("inside");
  Place(*inside, {10, 40, 30, 30});
  view->Add(inside);
  int clicks = 0;
  inside->Clicked().connect([&] { ++clicks; });
  Pass();
  panel.Update();
  // The left pad runs from x 101 to 110, beside the control's 90 to 120.
  const ui::Ref<> pad = panel.Input().Pick({105, 100});
  ASSERT_TRUE(pad && pad->HasClass(TouchTargets::PadClass));
  const float slop = presentation::TouchLayout::SlopUnitsHere(&panel);
  // The short moves further down cover 3 and 4 units and must stay within the slop, or they would
  // count as drags.
  ASSERT_GT(slop, 4);

  const Vec2 down{105, 100};
  // The finger goes up, which moves the content up and so raises the offset.
  const Vec2 up{105, 100 - 1.5f * slop};
  ui::Send(*pad, Finger<ui::PointerDownEvent>(down));
  ui::Send(*pad, Finger<ui::PointerMoveEvent>(up));
  ui::Send(*pad, Finger<ui::PointerUpEvent>(up));
  EXPECT_EQ(clicks, 0) << "a drag is no tap";
  EXPECT_NEAR(view->Offset().y, 1.5f * slop, 0.01f) << "the whole move scrolls, slop included";

  // Returns to the offset at which the pads were laid, so that the coordinates below fit them
  // again.
  view->SetOffset({0, 0});
  panel.Update();
  // A short move that ends beside the pad, over the viewport's edge, clicks nothing...
  ui::Send(*pad, Finger<ui::PointerDownEvent>({102, 100}));
  // The events go to the pad although x 99 lies left of its edge at 101, as they would for a
  // pointer it holds. The pad has to compare the release point with its own rectangle.
  ui::Send(*pad, Finger<ui::PointerMoveEvent>({99, 100}));
  ui::Send(*pad, Finger<ui::PointerUpEvent>({99, 100}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(view->Offset().y, 0) << "nor does it scroll";
  // ...and one that ends on it does.
  ui::Send(*pad, Finger<ui::PointerDownEvent>({108, 100}));
  ui::Send(*pad, Finger<ui::PointerMoveEvent>({104, 100}));
  ui::Send(*pad, Finger<ui::PointerUpEvent>({104, 100}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Targets, WrapScrollsAFormColumnOnlyOnADensityScaledLayoutAndLeavesItsPlatesInPlace) {
  auto column = ui::Make();
  column->SetName("form");
  auto plate = ui::Make();
  plate->AddClass("plate");
  auto first = ui::Make(), second = ui::Make();
  column->Add(plate);
  column->Add(first);
  column->Add(second);
  root().Add(column);

  EXPECT_EQ(TouchScroll::Wrap(column.get()), nullptr) << "phone-sized menus are not wrapped";
  root().RemoveClass("touch--phone");
  EXPECT_EQ(TouchScroll::Wrap(column.get()), nullptr) << "nor is a desktop layout";
  EXPECT_EQ(TouchScroll::Wrap(nullptr), nullptr);
  // The refused calls must leave the column as it was, with nothing moved or added.
  ASSERT_EQ(column->Children().size(), 3u);

  root().AddClass("touch--density");
  const ui::Ref<> view = TouchScroll::Wrap(column.get());
  ASSERT_NE(view, nullptr);
  // The view takes the column's name with "-scroll" appended.
  EXPECT_EQ(view->Name(), "form-scroll");
  EXPECT_TRUE(view->HasClass("touch-scroll"));
  ASSERT_EQ(column->Children().size(), 2u);
  // The plate stays a direct child ahead of the view, so it does not scroll with the content.
  EXPECT_EQ(column->Children()[0], plate);
  EXPECT_EQ(column->Children()[1], view);
  ASSERT_EQ(view->Content().Children().size(), 2u);
  // Compared by reference: the same elements move into the view, in their old order.
  EXPECT_EQ(view->Content().Children()[0], first);
  EXPECT_EQ(view->Content().Children()[1], second);
}

TEST_F(Targets, AFreshUpkeepPassesAtOnceWithNoTimeAndThenWaitsAQuarterSecond) {
  const auto small = Button("small", {385, 185, 30, 30});
  panel.Update();
  MenuUpkeep upkeep;
  upkeep.Keep(&root(), 0);
  auto targets = TouchTargets::Last(&root());
  ASSERT_EQ(targets.size(), 1u) << "the first call passes at once";
  EXPECT_FLOAT_EQ(targets[0]->Drawn.X, 385);

  // The move tells the passes apart: Drawn.X stays 385 until a new pass runs and then reads 100.
  Place(*small, {100, 185, 30, 30});
  panel.Update();
  upkeep.Keep(&root(), 0);
  EXPECT_FLOAT_EQ(TouchTargets::Last(&root())[0]->Drawn.X, 385) << "a second call in the frame";
  // Waiting time adds up over the calls: 0.2 is still short of 0.25, and the next 0.05 reaches it.
  upkeep.Keep(&root(), 0.2f);
  EXPECT_FLOAT_EQ(TouchTargets::Last(&root())[0]->Drawn.X, 385);
  upkeep.Keep(&root(), 0.05f);
  EXPECT_FLOAT_EQ(TouchTargets::Last(&root())[0]->Drawn.X, 100) << "a quarter second on";
}

// Through the whole road of a finger on a phone: the host's touch, the panel's picking, the pad,
// and the click it forwards.
TEST(PadTaps, ATapJustBesideASmallControlPressesItThroughItsPad) {
  Driver game(Driver::Phone());
  ui::Element& root = scene::Scenes::Add("screen").Add<ui::PanelHost>(ui::PanelSettings{}).Root();
  root.AddClass("touch--phone");
  auto small = ui::Make<ui::Button>("x");
  small->SetName("small");
  auto& style = small->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Left, ui::Length(300));
  style.Set(ui::style::Top, ui::Length(200));
  style.Set(ui::style::Width, ui::Length(30));
  style.Set(ui::style::Height, ui::Length(30));
  root.Add(small);
  int clicks = 0;
  small->Clicked().connect([&] { ++clicks; });
  game.Step();

  // Beside counts from the control's middle. The button reaches 15 up from there, so 20 is 5 units
  // above its edge.
  game.Tap(game.Beside("small", {0, -20}));
  EXPECT_EQ(clicks, 0) << "without pads, beside it is beside it";
  ASSERT_FALSE(TouchTargets::Keep(&root, 1).empty());
  // Lays out the new pads before the tap is picked against them.
  game.Step();
  // The touch area reaches 24 above the middle of the control, 9 beyond its edge.
  game.Tap(game.Beside("small", {0, -20}));
  EXPECT_EQ(clicks, 1);
  // 5 units left of the edge, so this goes through a side pad instead of the top one.
  game.Tap(game.Beside("small", {-20, 5}));
  EXPECT_EQ(clicks, 2);
  game.Tap(game.Beside("small", {0, -30}));
  EXPECT_EQ(clicks, 2) << "past the touch area nothing is pressed";
  // The pads surround the control without covering it, so a direct tap still counts, and counts
  // once.
  game.Tap("small");
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace quennath::menus
