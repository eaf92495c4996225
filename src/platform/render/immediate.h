#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/pass.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// Draws straight over the window, one draw a call, for what must show before any panel can.
/// Rectangles are in pixels from the top-left corner. Lives within one frame; main thread.
class Immediate {
 public:
  Immediate();

  Int2 Size() const { return pass_.Size(); }
  void Fill(const Rect& area, Color color);
  /// Stretches `lettering` over `area` in `color`. An `R8` texture is taken as coverage.
  void Label(const Rect& area, std::shared_ptr<Texture> lettering, Color color);

 private:
  Pass pass_;
};

}  // namespace quennath::render
