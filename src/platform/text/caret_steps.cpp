/*
 * Moves a caret by looking up the nearest stop on either side of an offset. Each call works out
 * the stops of the whole text anew, and the binary searches need them in ascending order and not
 * empty.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/unicode.h"
#include "platform/text/detail/boundaries.h"
#include "platform/text/text_layout.h"

namespace quennath::text {
namespace {

using detail::BoundariesOf;
using detail::Boundary;

// Strictly after: with stops 0, 1 and 4, offset 1 gives 4, and 4 stays at 4.
std::size_t Following(const std::vector<std::size_t>& stops, std::size_t offset) {
  const auto stop = std::ranges::upper_bound(stops, offset);
  return stop == stops.end() ? stops.back() : *stop;
}

// Strictly before: with the same stops, offset 2 gives 1, and 0 stays at 0.
std::size_t Preceding(const std::vector<std::size_t>& stops, std::size_t offset) {
  const auto stop = std::ranges::lower_bound(stops, offset);
  return stop == stops.begin() ? stops.front() : *std::prev(stop);
}

/// Both ends of the text, and the start of everything in it that is not white space.
std::vector<std::size_t> WordStops(std::string_view text) {
  std::vector<std::size_t> stops = BoundariesOf(text, Boundary::Word);
  std::erase_if(stops, [&](std::size_t stop) {
    // The range test comes first, so nothing is read at the end of the text. "ab  cd" keeps 0, 4
    // and 6, so a step from 0 skips the spaces and lands on "cd".
    return stop > 0 && stop < text.size() && unicode::IsWhiteSpace(unicode::Next(text, stop));
  });
  return stops;
}

}  // namespace

std::size_t NextGrapheme(std::string_view text, std::size_t offset) {
  return Following(BoundariesOf(text, Boundary::Grapheme), offset);
}

std::size_t PreviousGrapheme(std::string_view text, std::size_t offset) {
  return Preceding(BoundariesOf(text, Boundary::Grapheme), offset);
}

std::size_t NextWord(std::string_view text, std::size_t offset) {
  return Following(WordStops(text), offset);
}

std::size_t PreviousWord(std::string_view text, std::size_t offset) {
  return Preceding(WordStops(text), offset);
}

}  // namespace quennath::text
