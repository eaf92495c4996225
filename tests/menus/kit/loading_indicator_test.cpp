/*
 * Checks the sweep of a loading spot: Offset turns a time into a share of the track, and Move
 * writes that share as the spot's left edge.
 */
#include "menus/kit/loading_indicator.h"

#include <gtest/gtest.h>

#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::menus {
namespace {

TEST(LoadingIndicator, SweepsToTheRightEndAndBackInAPeriod) {
  // The period is 1.6 s and the far end is 0.8, where a spot 20% wide touches the track's right
  // edge. Times wrap, negative ones too: 3.3 - 3.2 = 0.1.
  const struct {
    double Seconds, Offset;
  } cases[] = {{0, 0},     {0.4, 0.4},  {0.8, 0.8},  {1.2, 0.4}, {1.6, 0},
               {2.0, 0.4}, {-0.4, 0.4}, {-1.2, 0.4}, {0.1, 0.1}, {3.3, 0.1}};
  for (const auto& at : cases)
    EXPECT_NEAR(LoadingIndicator::Offset(at.Seconds), at.Offset, 1e-9) << at.Seconds;
}

TEST(LoadingIndicator, MovesTheSpotAlongItsTrack) {
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  panel.Root().AddSheet(ui::StyleSheet::Parse(
      ".track { width: 500px; height: 8px; } .spot { position: absolute; width: 20%; top: 0; "
      "bottom: 0; }",
      "track.css"));
  const ui::Ref<> track = ui::Make();
  track->AddClass("track");
  const ui::Ref<> spot = ui::Make();
  spot->AddClass("spot");
  track->Add(spot);
  panel.Root().Add(track);

  LoadingIndicator::Move(spot.get(), 0.6);
  panel.Update();
  EXPECT_EQ(spot->Style().Get(ui::style::Left), ui::Length::Percent(60));
  EXPECT_FLOAT_EQ(spot->Layout().X, 300);
  // A missing spot is accepted and nothing happens.
  LoadingIndicator::Move(nullptr, 0.6);
}

}  // namespace
}  // namespace quennath::menus
