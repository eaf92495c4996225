#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/render/image.h"
#include "platform/text/text_layout.h"

namespace quennath::text {

/// A label for where there is no panel to show one: `text` on transparency, not premultiplied, with
/// the style's size in pixels. The layout lies in the middle of the picture, which is a little
/// larger for the ink that hangs over. Main thread; needs no graphics device.
render::Image DrawToImage(std::string_view text, const TextStyle& style,
                          Color color = Color::White());

}  // namespace quennath::text
