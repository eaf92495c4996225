#pragma once

#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/detail/pass_state.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pass_options.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// A run of draws into one set of targets. Passes nest: one begun inside another gives the targets
/// back when it ends, so drawing off screen in the middle of a frame is safe. Main thread.
/// Without a device it draws nothing.
class Pass {
 public:
  explicit Pass(PassOptions options);
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  Int2 Size() const;
  /// The first, if there are several.
  const Texture& Target() const;
  const Mat4& View() const;
  const Mat4& Projection() const;
  /// Set when the pass draws nothing and only notes what its draws would read (`PassOptions`).
  DrawPrint* Print() const { return state_.Print(); }

  /// In pixels from the bottom-left corner; none lifts it.
  void Scissor(std::optional<Rect> area);
  /// Clears what the scissor leaves open.
  void Clear(Color color);
  void ClearDepth();
  void SetCamera(const Mat4& view, const Mat4& projection);

  /// A sub-mesh that the mesh lacks draws nothing.
  void Draw(const Mesh& mesh, const Material& material, const DrawOptions& options = {});
  /// Triangles without a mesh: the shader makes them from `gl_VertexID` and `gl_InstanceID`.
  void DrawGenerated(const Material& material, int vertices, int instances,
                     const DrawOptions& options = {});
  /// Covers the whole target with one pass of `material`: a triangle whose `inPosition` is in clip
  /// space and whose `inUv` runs from 0 to 1 across the target, with `uModelViewProjection` unit.
  void Cover(const Material& material, int shaderPass = 0,
             const PropertyBlock* properties = nullptr);

 private:
  detail::PassState state_;
};

/// Stretches `source` over `destination`; null is the window.
void Blit(std::shared_ptr<Texture> source, std::shared_ptr<Texture> destination,
          ColorSpace space = ColorSpace::Linear);
/// The same through `material`, which finds `source` in "_MainTex".
void Blit(std::shared_ptr<Texture> source, std::shared_ptr<Texture> destination,
          const Material& material, int shaderPass = 0, ColorSpace space = ColorSpace::Linear);
/// Copies texels between textures of one size and format, depth buffers among them. Cheaper than
/// `Blit`.
void Copy(const Texture& source, Texture& destination);

/// A target from the pool of temporaries, which has it back when the last holder lets go.
/// Its contents are whatever its last user left.
std::shared_ptr<Texture> TemporaryTarget(TextureOptions options);

}  // namespace quennath::render
