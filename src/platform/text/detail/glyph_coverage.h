#pragma once

#include "platform/text/detail/raster.h"
#include "platform/text/glyph_atlas.h"

namespace quennath::text::detail {

/// A glyph as the interface shows it, with an empty pixel all round. Empty when it has no ink.
Coverage CoverageOf(const GlyphRequest& request);

}  // namespace quennath::text::detail
