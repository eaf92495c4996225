#include "presentation/services/entrance.h"

#include <gtest/gtest.h>

#include "platform/ui/element.h"
#include "platform/ui/events.h"

namespace quennath::presentation {
namespace {

class Entrances : public testing::Test {
 protected:
  Entrances() {
    holder->Add(panel);
    entrance.Gone.connect([this] { ++gone; });
  }

  float Opacity() const { return panel->Style().Get(ui::style::Opacity).value_or(1); }

  ui::Ref<> holder = ui::Make();
  ui::Ref<> panel = ui::Make();
  Entrance entrance{holder, panel, {0, -28}, 0.25, 0.2};
  int gone = 0;
};

TEST_F(Entrances, BeforeTheFirstTickShowingAndHidingAreAtOnce) {
  entrance.Set(true);
  EXPECT_TRUE(holder->IsShown());
  EXPECT_EQ(entrance.Progress(), 1);
  entrance.Set(false);
  EXPECT_FALSE(holder->IsShown());
  EXPECT_EQ(gone, 1);
}

TEST_F(Entrances, APanelEasesInAndOutAndIsHiddenOnlyOnceOut) {
  entrance.Tick(10);
  entrance.Set(true);
  EXPECT_EQ(entrance.Progress(), 0);
  entrance.Tick(10.05);
  EXPECT_NEAR(entrance.Progress(), 0.2, 1e-9);
  // (1 - 0.2)^3 of the way out: 0.512.
  EXPECT_NEAR(Opacity(), 0.488, 1e-5);
  EXPECT_NEAR(panel->Style().Get(ui::style::Translate)->Y.Value, 0.512f * -28, 1e-4);
  for (double now = 10.1; now < 10.5; now += 0.05) entrance.Tick(now);
  EXPECT_EQ(entrance.Progress(), 1);
  EXPECT_FALSE(panel->Style().Get(ui::style::Opacity).has_value());

  entrance.Set(false);
  EXPECT_TRUE(entrance.Leaving());
  entrance.Tick(10.55);
  EXPECT_TRUE(holder->IsShown());
  for (double now = 10.6; now < 11; now += 0.05) entrance.Tick(now);
  EXPECT_FALSE(holder->IsShown());
  EXPECT_EQ(gone, 1);
}

TEST_F(Entrances, ALongPauseMovesAFifteenthOfASecondAtMost) {
  entrance.Tick(1);
  entrance.Set(true);
  entrance.Tick(100);
  EXPECT_NEAR(entrance.Progress(), (1.0 / 15) / 0.25, 1e-9);
  // Time going backwards moves nothing.
  entrance.Tick(50);
  EXPECT_NEAR(entrance.Progress(), (1.0 / 15) / 0.25, 1e-9);
}

TEST_F(Entrances, PressesOnALeavingPanelReachNothing) {
  int pressed = 0;
  panel->On<ui::PointerDownEvent>([&] { ++pressed; });
  entrance.Tick(0);
  entrance.Set(true);
  for (double now = 0.05; now < 1; now += 0.05) entrance.Tick(now);
  ui::Send(*panel, ui::PointerDownEvent{});
  entrance.Set(false);
  ui::Send(*panel, ui::PointerDownEvent{});
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace quennath::presentation
