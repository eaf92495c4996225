#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// What the numbers in a pass's shaders mean.
enum class ColorSpace {
  /// Light: sRGB textures and colours are decoded on the way in and encoded on the way out.
  Linear,
  /// Colours as written, sampled, blended and stored without conversion. The interface draws so.
  Display,
};

struct PassOptions {
  /// Up to four colour attachments of one size; none means the window.
  std::vector<std::shared_ptr<Texture>> Targets;
  ColorSpace Space = ColorSpace::Linear;
  std::optional<Color> Clear;
  bool ClearDepth = false;
  Mat4 View{1};
  Mat4 Projection{1};
};

struct DrawOptions {
  Mat4 Model{1};
  int SubMesh = 0;
  int ShaderPass = 0;
  const PropertyBlock* Properties = nullptr;
};

/// A run of draws into one set of targets. Passes nest: one begun inside another gives the targets
/// back when it ends, so drawing off screen in the middle of a frame is safe. Main thread.
class Pass {
 public:
  explicit Pass(PassOptions options);
  ~Pass();
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  Int2 Size() const;
  /// In pixels from the bottom-left corner; none lifts it.
  void Scissor(std::optional<Rect> area);
  void Draw(const Mesh& mesh, const Material& material, const DrawOptions& options = {});
  /// Covers the whole target with one pass of `material`.
  void Cover(const Material& material, int shaderPass = 0);
};

/// A target from the pool of temporaries, which has it back when the last holder lets go.
std::shared_ptr<Texture> TemporaryTarget(TextureOptions options);

}  // namespace quennath::render
