#pragma once

#include "platform/text/detail/raster.h"
#include "platform/text/detail/rasterizer.h"

namespace quennath::text::detail {

/// For each pixel of the rectangle at `corner` (from the pen, y up), how many pixels its centre is
/// from the edge of the glyph's ink: positive inside, negative outside.
///
/// The edge is traced on a dense coverage rather than taken from the contours, so that contours
/// which overlap leave no seams.
Raster<float> DistanceField(Rasterizer& outlines, const GlyphSetting& setting, Int2 corner,
                            Int2 size);

}  // namespace quennath::text::detail
