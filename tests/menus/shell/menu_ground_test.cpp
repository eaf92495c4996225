/*
 * Draws a small panel to real pixels to check that the transitions paint a moving ground over the
 * sheet's flat one and give the flat one back when disposed. The fixture owns the tree map and the
 * registry that the transitions are given by address, so both outlive the transitions in the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/shell/menu_transitions.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "platform/ui/style_sheet.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

/// The shipped ground over a window of 256 by 256, beneath a screen that the transitions drive.
class MenuGround : public GraphicsTest {
 protected:
  MenuGround() {
    // The sheet's ground is pure green, far from a warm dark, so one pixel tells which of the two
    // grounds was drawn.
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".screen { position: absolute; left: 0; top: 0; width: 256px; height: 256px; }"
        ".ground { position: absolute; left: 0; top: 0; right: 0; bottom: 0;"
        " background-color: #0f0; }",
        "ground.css"));
    const ui::Ref<> screen = ui::Make();
    screen->AddClass("screen");
    const ui::Ref<> ground = ui::Make();
    ground->AddClass("ground");
    screen->Add(ground);
    panel.Root().Add(screen);
    trees[MenuScreen::Dashboard] = screen;
  }

  render::Image Frame() {
    // The read comes last because it takes what the draw has just put in the window.
    render::Device::BeginFrame();
    panel.Update();
    panel.Renderer().Draw();
    return render::Device::ReadWindow();
  }

  /// The largest difference of a channel between two pictures.
  static int Apart(const render::Image& one, const render::Image& other) {
    // Both pictures must be of one size, since the first one's length indexes the second. Alpha is
    // left out: pixels 10, 20, 30 and 14, 20, 21 are 9 apart.
    int largest = 0;
    for (std::size_t index = 0; index < one.Pixels.size(); ++index)
      for (const auto channel : {&Rgba8::R, &Rgba8::G, &Rgba8::B})
        largest =
            std::max(largest, std::abs(one.Pixels[index].*channel - other.Pixels[index].*channel));
    return largest;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels, .Clear = Color::Black()}};
  MenuTransitions::Trees trees;
  SharedElementRegistry shared;
};

TEST_F(MenuGround, IsAWarmDarkThatMovesWithItsTime) {
  MenuTransitions transitions(&trees, &shared, MenuTransitions::ShippedGround(), nullptr,
                              [] { return false; });
  transitions.Driven = true;
  const render::Image first = Frame();
  // Top left, far from the fire: near-black, and warm rather than the sheet's green.
  const Rgba8 corner = first.At(2, first.Size.y - 3);
  // Rows count up from the bottom, so in a picture 256 high the corner is read from row 253.
  EXPECT_LT(corner.R, 40);
  EXPECT_GE(corner.R, corner.B);
  EXPECT_LT(corner.G, 40);

  transitions.Tick(30);
  const render::Image later = Frame();
  EXPECT_GT(Apart(first, later), 8) << "the smoke and the sparks have moved";

  transitions.Dispose();
  const render::Image plain = Frame();
  EXPECT_EQ(plain.At(128, 128), (Rgba8{0, 255, 0, 255})) << "the sheet's ground again";
}

}  // namespace
}  // namespace quennath::menus
