#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/text/detail/markup.h"
#include "platform/text/detail/shaped_text.h"

namespace quennath::text::detail {

/// The graphemes of a text with their roles, emphasis and breaks: all that needs no font.
std::vector<Grapheme> GraphemesOf(const MarkedText& marked);

/// A dot or bullet between spaces that joins two phrases stands at `at`.
bool StartsWithSeparator(std::span<const Grapheme> graphemes, std::size_t at);

}  // namespace quennath::text::detail
