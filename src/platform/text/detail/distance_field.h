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

/// The dense coverage that a distance field is traced on. Only this step needs the rasteriser.
Coverage FieldSamples(Rasterizer& outlines, const GlyphSetting& setting);

/// `DistanceField` from samples already taken. Touches nothing shared, so fields of several
/// glyphs can be traced on several threads at once.
Raster<float> DistanceField(const Coverage& samples, Int2 corner, Int2 size);

}  // namespace quennath::text::detail
