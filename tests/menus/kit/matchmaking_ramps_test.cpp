/*
 * Reads back the baked ramp textures and checks their size, sampling options, colour and alpha.
 * Each ramp is 256 texels long and one wide, white throughout, with only its alpha changing
 * between a few stops. The tests compare them with numbers worked out by hand and with what
 * BinderArt bakes from the same stops, and check that a ramp is shared until its texture is
 * released.
 */
#include "menus/kit/matchmaking_ramps.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "menus/kit/binder_art.h"
#include "platform/render/image.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

using Ramp = std::function<std::shared_ptr<render::Texture>()>;

class Ramps : public GraphicsTest {};

/// The alpha of texel `along` of a ramp, counted from the top or the left as the ramp runs.
int AlphaAlong(const render::Texture& ramp, int along) {
  // The ramp's direction is told from its size: more than one row means it runs down.
  const render::Image read = ramp.ReadBack();
  // A picture's first row is its bottom one.
  return ramp.Size().y > 1 ? read.At(0, ramp.Size().y - 1 - along).A : read.At(along, 0).A;
}

TEST_F(Ramps, EachRunsItsWayInWhiteWithTheStatedAlphas) {
  struct Case {
    const char* name;
    Ramp ramp;
    bool down;
    std::array<int, 4> alphas;  // at texels 0, 102, 153 and 255
  };
  // Texel i stands at (i + 0.5) / 256: 0.002, 0.4004, 0.5996 and 0.998.
  const Case cases[] = {
      {"Fade", MatchmakingRamps::Fade, true, {0, 102, 153, 254}},
      {"Glow", MatchmakingRamps::Glow, true, {0, 0, 69, 254}},
      {"Sheen", MatchmakingRamps::Sheen, true, {254, 51, 0, 0}},
      {"Sweep", MatchmakingRamps::Sweep, false, {1, 204, 204, 1}},
      {"Wash", MatchmakingRamps::Wash, false, {254, 69, 0, 0}},
      {"Light", MatchmakingRamps::Light, true, {0, 0, 85, 254}},
  };
  // Alpha is linear between stops. Glow, for one, stays clear until 0.45, so texel 153 has (0.5996
  // - 0.45) / 0.55 = 0.272, which is 69 of 255. The tolerance of 1 leaves room for rounding.
  for (const Case& c : cases) {
    const auto ramp = c.ramp();
    ASSERT_TRUE(ramp) << c.name;
    EXPECT_EQ(ramp->Options().Name, "Match Making ramp");
    EXPECT_EQ(ramp->Size(), c.down ? Int2(1, 256) : Int2(256, 1)) << c.name;
    EXPECT_EQ(ramp->Options().Wrap, render::Wrap::Clamp);
    EXPECT_EQ(ramp->Options().Filter, render::Filter::Bilinear);
    EXPECT_EQ(ramp->Options().Mips, 1);
    const int at[] = {0, 102, 153, 255};
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(AlphaAlong(*ramp, at[i]), c.alphas[i], 1) << c.name << " at " << at[i];
    const render::Image read = ramp->ReadBack();
    // The colour stays white where the alpha is 0, as at this texel of Sheen, which lies near its
    // clear lower end.
    EXPECT_EQ(read.Pixels[7].R, 255) << c.name;
    EXPECT_EQ(read.Pixels[7].B, 255) << c.name;
  }
}

TEST_F(Ramps, AreBakedOnceAndAgainOnlyOnceTheirTextureIsGone) {
  const auto light = MatchmakingRamps::Light();
  EXPECT_EQ(MatchmakingRamps::Light(), light);
  EXPECT_NE(MatchmakingRamps::Fade(), light);
  // The test still holds the released texture, so the new one cannot turn up at the same address
  // and pass for it.
  light->Release();
  const auto again = MatchmakingRamps::Light();
  EXPECT_NE(again, light);
  EXPECT_FALSE(again->Lost());
  EXPECT_EQ(MatchmakingRamps::Light(), again);
}

TEST_F(Ramps, AreWornStretchedOverTheWholeElement) {
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  const auto row = ui::Make<>();
  // Both values differ from what a ramp needs, so the checks below hold only if Wear overwrites
  // them.
  row->Style().Set(ui::style::BackgroundSize,
                   ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Cover});
  row->Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::Repeat);
  panel.Root().Add(row);
  MatchmakingRamps::Wear(*row, MatchmakingRamps::Wash());
  panel.Update();
  const ui::ComputedStyle& style = row->Resolved();
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&style.BackgroundImage);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(*texture, MatchmakingRamps::Wash());
  EXPECT_EQ(style.BackgroundSize, ui::BackgroundSize{});
  EXPECT_EQ(style.BackgroundRepeat, ui::BackgroundRepeat::NoRepeat);
}

TEST_F(Ramps, AreTheBinderArtsWhiteRampsOfTheirStops) {
  // The binder art bakes them; the stops are the ones each ramp states.
  using Stops = std::vector<std::pair<float, float>>;
  const struct {
    const char* name;
    Ramp ramp;
    bool down;
    Stops stops;
  } cases[] = {
      {"Fade", MatchmakingRamps::Fade, true, {{0, 0}, {1, 1}}},
      {"Glow", MatchmakingRamps::Glow, true, {{0, 0}, {0.45F, 0}, {1, 1}}},
      {"Sheen", MatchmakingRamps::Sheen, true, {{0, 1}, {0.5F, 0}, {1, 0}}},
      {"Sweep", MatchmakingRamps::Sweep, false, {{0, 0}, {0.5F, 1}, {1, 0}}},
      {"Wash", MatchmakingRamps::Wash, false, {{0, 1}, {0.55F, 0}, {1, 0}}},
      {"Light", MatchmakingRamps::Light, true, {{0, 0}, {0.4F, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<float, Color>> keys;
    // White at each stop, clear ones included, leaves alpha as the only thing that is blended.
    for (const auto& [at, alpha] : c.stops) keys.emplace_back(at, Color::White().WithAlpha(alpha));
    const std::vector<Rgba8> baked =
        BinderArt::BakedPixels(BinderArt::Ramp(keys), /*reversed=*/false, c.down);
    // Compared texel by texel without tolerance, in the row order that ReadBack gives.
    EXPECT_EQ(c.ramp()->ReadBack().Pixels, baked) << c.name;
  }
}

}  // namespace
}  // namespace quennath::menus
