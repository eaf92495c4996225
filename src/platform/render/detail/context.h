#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/geometry.h"
#include "platform/render/detail/device_object.h"
#include "platform/render/device.h"

namespace quennath::render::detail {

class PassState;

struct Capabilities {
  bool Embedded = false;
  bool Bc3 = false;
  bool HalfFloatTargets = false;
  bool FloatTargets = false;
  bool FloatFiltering = false;
  bool ParallelCompile = false;
  /// The query that counts the fragments shaded, or 0 where the driver counts none.
  GLenum FragmentQuery = 0;
  int LargestTexture = 0;
  /// The colour outputs that one draw can write.
  int DrawBuffers = 1;
};

/// The fixed-function state of a draw, in the driver's enumerations. The defaults are the driver's.
struct RasterState {
  /// Source and destination factors of colour, then of alpha.
  std::array<GLenum, 4> Blend{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
  GLenum DepthTest = GL_NONE;
  bool DepthWrite = true;
  GLenum Cull = GL_NONE;
  GLenum FrontFace = GL_CCW;
};

/// The open graphics context. All changes of its state go through here, so that one that changes
/// nothing never reaches the driver. Main thread.
class Context : public std::enable_shared_from_this<Context> {
 public:
  /// Follows the 16 units that a shader may use.
  static constexpr int kEditingUnit = 16;
  /// The units from `kEditingUnit` on, so that several textures can be edited at once.
  static constexpr int kEditingUnits = 4;

  /// Null while the device is closed.
  static Context* Current();

  Context();

  const Capabilities& Can() const { return capabilities_; }
  DrawStats& Stats() { return stats_; }

  void Apply(const RasterState& state);
  void AllowDepthWrites();
  void EncodeSrgb(bool on);
  /// As x, y, width and height.
  void Scissor(const std::optional<glm::ivec4>& box);
  void UseProgram(GLuint program);
  void BindVertexArray(GLuint vertexArray);
  void BindTexture(int unit, GLuint texture);
  /// Makes the texture on `unit` the one that calls without a name act on.
  void SelectUnit(int unit);

  /// The pass whose targets are bound. Whoever binds others says so, and the pass binds its own
  /// again at its next draw: that is all that nesting takes.
  const PassState* BoundPass() const { return boundPass_; }
  void SetBoundPass(const PassState* pass) { boundPass_ = pass; }

  /// The names of the textures a framebuffer draws into: its colours in order, then its depth.
  using Attachments = std::array<GLuint, 5>;
  /// The framebuffer kept for `attached`; zero when there is none. A driver may finish the work it
  /// has queued at every change of framebuffer, even to an equal one, so each is made once and kept
  /// until one of its textures is deleted.
  GLuint KeptFramebuffer(const Attachments& attached) const;
  GLuint KeepFramebuffer(const Attachments& attached, DeviceObject framebuffer);

  void Delete(ObjectKind kind, GLuint name);

 private:
  struct Kept {
    Attachments Attached;
    DeviceObject Framebuffer;
  };

  void ApplyBlend(const std::array<GLenum, 4>& factors);

  Capabilities capabilities_;
  DrawStats stats_;
  RasterState raster_;
  bool encodesSrgb_ = false;
  std::optional<glm::ivec4> scissor_;
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  int unit_ = 0;
  std::array<GLuint, kEditingUnit + kEditingUnits> textures_{};
  const PassState* boundPass_ = nullptr;
  std::vector<Kept> framebuffers_;
};

}  // namespace quennath::render::detail
