#pragma once

#include <vector>

#include "platform/text/detail/markup.h"
#include "platform/text/detail/shaped_text.h"

namespace quennath::text::detail {

/// The graphemes of a text with their roles, emphasis and breaks: all that needs no font.
std::vector<Grapheme> GraphemesOf(const MarkedText& marked);

}  // namespace quennath::text::detail
