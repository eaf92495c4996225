/*
 * Copies a parent's scene layer to generated objects and adds the card layer to a camera's late
 * layers, keeping those already set.
 */
#include "presentation/board/board_cards.h"

namespace quennath::presentation {

void BoardCards::Under(scene::Object& made, const scene::Object& parent) {
  made.SetLayer(parent.Layer());
}

void BoardCards::DrawLate(scene::CameraSettings& camera) { camera.LateLayers |= Mask; }

}  // namespace quennath::presentation
