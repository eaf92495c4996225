#pragma once

#include "platform/math/geometry.h"

namespace quennath::host {

/// What is drawn into when the chosen resolution is not the window's own.
class ScaledFrame {
 public:
  explicit ScaledFrame(Int2 size);
  ~ScaledFrame();
  ScaledFrame(const ScaledFrame&) = delete;
  ScaledFrame& operator=(const ScaledFrame&) = delete;

  unsigned Framebuffer() const { return framebuffer_; }
  Int2 Size() const { return size_; }

  /// Its place in a window of `windowSize`: centred, as large as fits, with its shape kept.
  Rect PlaceIn(Int2 windowSize) const;
  /// Copies it there between black bars, and leaves the graphics state as it was.
  void ShowIn(Int2 windowSize) const;

 private:
  Int2 size_;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depthAndStencil_ = 0;
};

}  // namespace quennath::host
