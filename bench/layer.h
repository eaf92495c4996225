#pragma once

#include <functional>
#include <memory>
#include <string>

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

/// Reports `name` as the median time of `draw`, finished on the device, in layers measured
/// between its runs.
void ReportLayers(const std::string& name, const std::function<void()>& draw, int runs = 21);

}  // namespace quennath::bench
