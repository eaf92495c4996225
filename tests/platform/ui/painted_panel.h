/*
 * Gives a renderer test a panel to fill, frames to run and pixels to measure. Box and Painter put
 * absolutely placed elements into the tree; Frames then updates and draws the panel and reads the
 * window back into `shown`, which the measuring methods use. They see the last call of Frames, so
 * a change to an element shows in them only after another one.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "platform/ui/style_sheet.h"
#include "support/graphics/graphics_test.h"

namespace quennath::ui {

/// A panel of 256 by 256 pixels over black, whose pixels are read from the top-left corner.
class PaintedPanel : public GraphicsTest {
 protected:
  static void Dress(Element& element, const std::string& style) {
    element.AddSheet(StyleSheet::Parse(":root { " + style + " }", "test.css"));
  }

  template <class T = Element>
  Ref<T> Box(const Rect& box, std::string_view style = {}, Element* parent = nullptr) {
    const auto element = Make<T>();
    // The style goes in as a sheet of the element's own, under `:root`, while the rectangle is set
    // directly on the style.
    Dress(*element, "position: absolute; " + std::string(style));
    element->Style().SetRect(box);
    (parent ? *parent : panel.Root()).Add(element);
    return element;
  }

  Ref<> Painter(std::function<void(Canvas&)> paint) {
    Ref<> element = Box({0, 0, 256, 256});
    element->SetPainter(std::move(paint));
    return element;
  }

  /// Answers the draws of the last frame.
  int Frames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
      render::Device::BeginFrame();
      panel.Update();
      panel.Renderer().Draw();
    }
    const int draws = render::Device::Stats().Draws;
    shown = render::Device::ReadWindow();
    return draws;
  }

  // Rows of `shown` run from the bottom up, so y = 0 reads row 255 of an image 256 high.
  Rgba8 At(int x, int y) const { return shown.At(x, shown.Size.y - 1 - y); }

  /// How many pixels' worth of red there is in `box`.
  double Red(const Rect& box = {0, 0, 256, 256}) const {
    double sum = 0;
    for (int y = box.Y; y < box.Max().y; ++y)
      for (int x = box.X; x < box.Max().x; ++x) sum += At(x, y).R / 255.0;
    return sum;
  }

  int LargestDifferenceFrom(const render::Image& other) const {
    int largest = 0;
    // `other` needs at least as many pixels as `shown`, or the index runs past its end. Alpha is
    // not compared.
    for (std::size_t index = 0; index < shown.Pixels.size(); ++index) {
      const Rgba8 one = shown.Pixels[index];
      const Rgba8 two = other.Pixels[index];
      largest = std::max(
          {largest, std::abs(one.R - two.R), std::abs(one.G - two.G), std::abs(one.B - two.B)});
    }
    return largest;
  }

  Panel panel{{.Mode = ScaleMode::ConstantPixels, .Clear = Color::Black()}};
  render::Image shown;
};

}  // namespace quennath::ui
