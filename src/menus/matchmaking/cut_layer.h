#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// A layer of the matchmaking screen that covers its parent and fills a shape whose top-left corner
/// is cut off at 45 degrees, drawn as a mesh in colours that the style sheet gives as custom
/// properties. A missing colour or a box too small for the cut draws nothing.
///
/// Main thread. The screen places each layer in the panel it dresses; the toolkit repaints it when
/// its size or its custom properties change, and only then is its mesh made again.
class CutLayer : public ui::Element {
 public:
  static constexpr float Cut = 16;
  static constexpr float Inset = 1.5F;
  /// Where the cut lies: the line x + y = `Chamfer`, `Inset` outside the line x + y = `Cut`, as
  /// every other edge lies `Inset` inside the content box.
  static constexpr float Chamfer = 18.12132F;

  CutLayer(std::string_view name, std::string_view className);

  /// The meshes for a content box of `wide` by `tall`, from its top-left corner, back to front;
  /// none when a colour is missing or the box cannot hold the cut.
  virtual std::vector<ui::CanvasMesh> Draw(float wide, float tall) const = 0;

  void Paint(ui::Canvas& canvas) final;

  /// The left edge at height `y`: the cut runs from (1.5, Chamfer - 1.5) to (Chamfer - 1.5, 1.5).
  static float Left(float y);
  /// The right edge at height `y`; `cutBelow` also cuts the bottom-right corner.
  static float Right(float y, float wide, float tall, bool cutBelow);
  /// One vertex, `colour` with its alpha multiplied by `alpha` (clamped to 0..1), on 8-bit steps.
  static ui::MeshVertex Point(Vec2 at, Color colour, float alpha, Vec2 uv = Vec2(0));
  /// Two triangles over each band's four vertices, which every drawing writes top-left, top-right,
  /// bottom-right, bottom-left.
  static void Quads(ui::CanvasMesh& mesh, std::size_t bands);

 protected:
  /// Reads the layer's colours; called each time its custom properties change.
  virtual void Resolve() = 0;
  /// The custom colour `property` as it holds here, or none when the sheet does not set it.
  std::optional<Color> Read(std::string_view property) const;
};

}  // namespace quennath::menus
