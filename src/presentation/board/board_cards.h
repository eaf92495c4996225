#pragma once

#include "platform/scene/camera.h"
#include "platform/scene/object.h"

namespace quennath::presentation {

/// The board-card layer: the cards and everything drawn with them stand on scene layer `Layer`,
/// which the table's cameras draw after the post-processing, against the scene's depth, so that
/// the cards stay sharp and untouched by the table's effects.
struct BoardCards {
  static constexpr int Layer = 6;
  /// The layer of everything that is not drawn with the cards.
  static constexpr int Off = 0;
  static constexpr scene::LayerMask Mask = scene::MaskOf(Layer);

  /// Gives `made`, an object generated under a card, the layer of `parent`.
  static void Under(scene::Object& made, const scene::Object& parent);
  /// Makes a camera that sees the board-card layer draw it after the post-processing. A camera
  /// drawn at a reduced render scale keeps the layer sharp at the window's own size.
  static void DrawLate(scene::CameraSettings& camera);
};

}  // namespace quennath::presentation
