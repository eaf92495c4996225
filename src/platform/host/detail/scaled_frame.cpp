/*
 * Holds an off-screen framebuffer of a fixed size and copies its colour, scaled, to the window's
 * framebuffer. The constructor and ShowIn both rebind framebuffers under a KeptState, whose
 * destructor brings the caller's bindings back on leaving. The graphics calls need a current
 * context, those of the destructor included.
 */
#include "platform/host/detail/scaled_frame.h"

#include <algorithm>
#include <array>

#include <epoxy/gl.h>

namespace quennath::host {
namespace {

/// The renderer remembers what it has set, so whatever is touched here is put back.
class KeptState {
 public:
  KeptState() : scissor_(glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask_.data());
  }
  ~KeptState() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw_);
    glColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
    // Nothing here turns the scissor test on, so a test that was off needs no restoring.
    if (scissor_) glEnable(GL_SCISSOR_TEST);
  }
  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;

 private:
  bool scissor_;
  GLint read_ = 0;
  GLint draw_ = 0;
  std::array<GLboolean, 4> mask_{};
};

GLuint Attach(GLenum attachment, GLenum format, Int2 size) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

}  // namespace

ScaledFrame::ScaledFrame(Int2 size) : size_(size) {
  const KeptState kept;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  color_ = Attach(GL_COLOR_ATTACHMENT0, GL_RGB8, size);
  depthAndStencil_ = Attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size);
}

ScaledFrame::~ScaledFrame() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depthAndStencil_);
}

Rect ScaledFrame::PlaceIn(Int2 windowSize) const {
  const Vec2 ratio = Vec2(windowSize) / Vec2(size_);
  // The smaller ratio makes both sides fit: 1280x720 in 1920x1200 gives min(1.5, 1.67) = 1.5, so
  // 1920x1080 with its corner at (0, 60).
  const Vec2 size = glm::round(Vec2(size_) * std::min(ratio.x, ratio.y));
  const Vec2 corner = glm::floor((Vec2(windowSize) - size) / 2.f);
  return Rect::Between(corner, corner + size);
}

void ScaledFrame::ShowIn(Int2 windowSize) const {
  constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
  const KeptState kept;
  const Rect place = PlaceIn(windowSize);
  const Int2 min = place.Min();
  const Int2 max = place.Max();

  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test would cut both the clear and the copy, and the colour mask could hold back
  // channels of the clear.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(true, true, true, true);
  // There are bars only when the picture leaves part of the window uncovered. glClearBufferfv is
  // handed its colour, so the renderer's own clear colour stays as set.
  if (max - min != windowSize) glClearBufferfv(GL_COLOR, 0, kBlack.data());
  glBlitFramebuffer(0, 0, size_.x, size_.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
}

}  // namespace quennath::host
