#pragma once

#include <memory>

#include "core/clock.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"

namespace quennath::bench {

/// The unit of frame times: one textured, blended quad over the whole window. Needs the device.
class Layer {
 public:
  static constexpr Int2 kScreen{1280, 720};

  Layer();

  Seconds Cost() const { return (TimeToDraw(9) - TimeToDraw(1)) / 8; }

 private:
  Seconds TimeToDraw(int layers) const;

  std::shared_ptr<render::Material> material_;
};

}  // namespace quennath::bench
