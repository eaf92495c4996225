#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/draw_print.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// What the numbers in a pass's shaders mean.
enum class ColorSpace {
  /// Light: sRGB textures and colours are decoded on the way in and encoded on the way out.
  Linear,
  /// Colours as written, sampled, blended and stored without conversion. The interface draws so.
  Display,
};

/// Up to four colour attachments of one size, from the front.
using ColorTargets = std::array<std::shared_ptr<Texture>, 4>;

struct PassOptions {
  /// None means the window.
  ColorTargets Targets;
  ColorSpace Space = ColorSpace::Linear;
  std::optional<Color> Clear;
  bool ClearDepth = false;
  Mat4 View{1};
  Mat4 Projection{1};
  /// Used in place of the first target's own.
  std::shared_ptr<Texture> DepthBuffer;
  /// Draws nothing: the pass notes in it what each of its draws, clears and scissors would read.
  DrawPrint* Print = nullptr;
};

struct DrawOptions {
  Mat4 Model{1};
  int SubMesh = 0;
  int ShaderPass = 0;
  const PropertyBlock* Properties = nullptr;
};

}  // namespace quennath::render
