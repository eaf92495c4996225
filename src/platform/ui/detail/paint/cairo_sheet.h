#pragma once

#include <memory>

#include <cairo.h>

#include "platform/math/geometry.h"
#include "platform/render/image.h"

namespace quennath::ui::detail {

/// A transparent picture for Cairo to draw on.
class CairoSheet {
 public:
  explicit CairoSheet(Int2 size);

  cairo_t* Context() const { return context_.get(); }
  /// With colours multiplied by alpha.
  render::Image Pixels() const;

 private:
  Int2 size_;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
};

}  // namespace quennath::ui::detail
