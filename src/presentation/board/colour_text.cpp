/*
 * Reads a colour from hexadecimal digits after a '#'; any other text ends in an ArgumentError that
 * quotes it, not in a fallback colour.
 */
#include <optional>
#include <string>

#include "core/errors.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

std::optional<int> Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// The channels of "RGB", "RGBA", "RRGGBB" or "RRGGBBAA", each 0 to 255.
std::optional<Color> Channels(std::string_view digits) {
  const bool shortForm = digits.size() == 3 || digits.size() == 4;
  // Refuses an empty text and lengths such as 5 or 7, so the loop below always ends on a whole
  // channel.
  if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const std::size_t width = shortForm ? 1 : 2;
  // Alpha starts at 255, so three-channel text comes out opaque.
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t channel = 0; channel * width < digits.size(); ++channel) {
    int value = 0;
    for (std::size_t at = channel * width; at < (channel + 1) * width; ++at) {
      const auto digit = Digit(digits[at]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    // A short digit counts as if written twice: "f80" gives 255, 136 and 0, just as "ff8800" does.
    channels[channel] = shortForm ? value * 17 : value;
  }
  return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

Color DuelPresenter::Hex(std::string_view text) {
  if (text.starts_with('#')) {
    if (const auto colour = Channels(text.substr(1))) return *colour;
  }
  throw ArgumentError("hex", std::string(text) +
                                 " cannot be read as a colour, so there is no default to give a "
                                 "card");
}

}  // namespace quennath::presentation
