#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quennath::text::detail {

enum class Boundary { Grapheme, Word, Line };

/// The offsets of Unicode's boundaries of one kind, in order, from 0 to the text's length.
std::vector<std::size_t> BoundariesOf(std::string_view text, Boundary kind);

}  // namespace quennath::text::detail
