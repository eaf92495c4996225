#include "menus/kit/touch_targets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"

namespace quennath::menus {
namespace {

/// A phone root of 800 by 400 units at one density-independent point per unit, so that the
/// wanted touch size is 48 units.
class Targets : public testing::Test {
 protected:
  void SetUp() override {
    root().AddClass("touch--phone");
    root().Style().Set(ui::style::Width, ui::Length(800));
    root().Style().Set(ui::style::Height, ui::Length(400));
  }

  ui::Element& root() { return panel.Root(); }

  ui::Ref<ui::Button> Button(std::string name, Rect at) {
    auto button = ui::Make<ui::Button>(name);
    button->SetName(std::move(name));
    Place(*button, at);
    root().Add(button);
    return button;
  }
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

  TouchTargets::Targets Pass() {
    panel.Update();
    return TouchTargets::Keep(&root(), 1);
  }
  const TouchTarget* Of(const TouchTargets::Targets& targets, const ui::Element& control) {
    for (const auto& target : targets)
      if (target->Control.lock().get() == &control) return target.get();
    return nullptr;
  }
  ui::Element* Layer() { return root().Find(TouchTargets::LayerName).get(); }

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
  ExpectRect(Of(targets, *small)->Touch, {376, 176, 48, 48});
  ExpectRect(Of(targets, *big)->Touch, {100, 100, 60, 60});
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
  ExpectRect(Of(targets, *right)->Touch, {335, 291, 48, 48});
}

TEST_F(Targets, CoveredWholeScreenAndHiddenControlsAreSkippedWithTheirReason) {
  const auto under = Button("under", {100, 100, 30, 30});
  const auto whole = Button("whole", {0, 0, 800, 400});
  whole->SendToBack();
  auto veil = ui::Make();
  veil->SetName("veil");
  veil->AddClass("dialog__scrim");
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
  panel.Update();
  ASSERT_NE(Layer(), nullptr);
  ui::Element& pad = *Layer()->Children().front();  // the left strip
  const Vec2 at{378, 200};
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

TEST_F(Targets, OffAPhoneLayoutThePassTakesItsLayerAway) {
  Button("small", {385, 185, 30, 30});
  Pass();
  ASSERT_NE(Layer(), nullptr);
  root().RemoveClass("touch--phone");
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(Layer(), nullptr);
  EXPECT_TRUE(TouchTargets::Last(&root()).empty());
}

}  // namespace
}  // namespace quennath::menus
