#pragma once

#include <any>
#include <array>
#include <optional>
#include <string_view>

#include "platform/ui/style_properties.h"

/// The values of style sheets. `Parse…` throws `SyntaxError` where `Try…` gives none.
namespace quennath::ui::detail {

/// A value of the property's own type.
std::any ParseValue(PropertyId property, std::string_view text);

std::optional<float> TryNumber(std::string_view text, std::string_view unit = {});
std::optional<Length> TryLength(std::string_view text);
std::optional<Color> TryColor(std::string_view text);
/// In degrees.
std::optional<float> TryAngle(std::string_view text);

Color ParseColor(std::string_view text);
/// A place in a box: "center", "right top", "50% 0".
LengthPair ParsePlace(std::string_view text);
/// One to four words, spread clockwise from the top as in `margin`.
std::array<std::string_view, 4> ParseSides(std::string_view text);

}  // namespace quennath::ui::detail
