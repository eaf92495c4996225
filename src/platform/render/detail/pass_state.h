#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/render/detail/device_object.h"
#include "platform/render/detail/draw_inputs.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pass_options.h"

namespace quennath::render::detail {

/// What stands behind a `Pass`: its targets as a framebuffer, its camera and its scissor.
class PassState {
 public:
  explicit PassState(PassOptions options);
  /// Onto the screen itself, which only the device draws to. Its buffer is never asked to encode:
  /// in linear space textures are decoded on the way in and the shader encodes what it writes.
  explicit PassState(Rect screenArea, ColorSpace space = ColorSpace::Display);
  ~PassState();
  PassState(const PassState&) = delete;
  PassState& operator=(const PassState&) = delete;

  Int2 Size() const { return size_; }
  /// Set when the pass draws nothing and only notes what its draws would read.
  DrawPrint* Print() const { return print_; }
  const Texture& Target() const { return *targets_.front(); }
  const Viewpoint& Camera() const { return camera_; }
  void SetScissor(std::optional<Rect> area);
  void SetCamera(const Viewpoint& camera) { camera_ = camera; }

  void Clear(Color color);
  void ClearDepth();
  void Draw(const Mesh& mesh, const Material& material, const DrawOptions& options);
  void DrawGenerated(const Material& material, int vertices, int instances,
                     const DrawOptions& options);
  void Cover(const Material& material, const DrawOptions& options);

 private:
  /// Empty for the screen.
  std::span<const std::shared_ptr<Texture>> Targets() const;
  /// Binds the targets, about to change. Null without a device.
  Context* Bind();
  void BindFramebuffer(Context& context);
  /// The framebuffer of the targets, kept by the context; zero for the screen.
  unsigned Framebuffer(Context& context);
  /// Sets everything up but the vertices. Null when nothing can be drawn.
  Context* Prepare(const Material& material, const DrawOptions& options, const Viewpoint& camera);
  /// Notes in the print what `Prepare` would set up.
  void Note(const Material& material, const DrawOptions& options, const Viewpoint& camera);
  /// Where the scissor leaves the pass open, for the print.
  void NoteScissor();

  ColorTargets targets_;
  std::shared_ptr<Texture> depth_;
  Int2 origin_{0};
  Int2 size_{0};
  bool linear_ = false;
  Viewpoint camera_;
  std::optional<glm::ivec4> scissor_;
  DrawPrint* print_ = nullptr;
};

}  // namespace quennath::render::detail
