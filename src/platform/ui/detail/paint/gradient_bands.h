#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/detail/paint/polygon.h"
#include "platform/ui/style_values.h"

namespace quennath::ui::detail {

/// The part `area` of `gradient` laid over `tile`, as polygons between its stops whose tints say it
/// all. Bands that are wholly transparent are left out.
std::vector<Polygon> GradientBands(const Gradient& gradient, const Rect& tile, const Rect& area);

}  // namespace quennath::ui::detail
