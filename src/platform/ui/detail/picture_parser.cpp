/*
 * Parses the pictures of a style: nothing, a resource loaded by its path, or a linear or radial
 * gradient. For a gradient, the first item is read as its geometry unless it starts with a colour,
 * and the remaining ones become stops. Stops without a place carry not-a-number until `PlaceStops`
 * fills them in. Malformed text ends in a `SyntaxError`.
 */
#include "platform/ui/detail/picture_parser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/detail/css_text.h"
#include "platform/ui/detail/value_parser.h"
#include "platform/ui/vector_picture.h"

namespace quennath::ui::detail {
namespace {

/// Spreads the stops that have no place evenly between their neighbours.
void PlaceStops(std::vector<GradientStop>& stops) {
  if (std::isnan(stops.front().At)) stops.front().At = 0;
  if (std::isnan(stops.back().At)) stops.back().At = 1;
  // The last stop known to have its final place; those between it and `next` still wait for
  // theirs.
  std::size_t placed = 0;
  for (std::size_t next = 1; next < stops.size(); ++next) {
    if (std::isnan(stops[next].At)) continue;
    // A stop may not lie before an earlier one, so after 60% a stop at 40% moves to 60%.
    stops[next].At = std::max(stops[next].At, stops[placed].At);
    // With 0, two unplaced stops and 0.9, the step is 0.3 and the two land on 0.3 and 0.6. The
    // inner loop leaves `placed` at `next`.
    const float step = (stops[next].At - stops[placed].At) / static_cast<float>(next - placed);
    for (++placed; placed < next; ++placed) stops[placed].At = stops[placed - 1].At + step;
  }
}

std::vector<GradientStop> ParseStops(std::span<const std::string_view> items) {
  std::vector<GradientStop> stops;
  for (const auto item : items) {
    const auto words = Words(item);
    if (words.empty() || words.size() > 3) Refuse(item, "a colour stop");
    const Color color = ParseColor(words[0]);
    if (words.size() == 1) stops.push_back({kNotANumber, color});
    // Two places give two stops of one colour, so `red 10% 30%` is a solid band between them.
    for (const auto place : std::span(words).subspan(1)) {
      const auto percent = place == "0" ? 0.f : TryNumber(place, "%");
      if (!percent) Refuse(place, "a percentage");
      stops.push_back({*percent / 100, color});
    }
  }
  if (stops.size() < 2) throw SyntaxError("a gradient needs two colours");
  PlaceStops(stops);
  return stops;
}

void ReadDirection(std::string_view text, Gradient& gradient) {
  if (const auto angle = TryAngle(text)) {
    gradient.Angle = *angle;
    return;
  }
  if (!text.starts_with("to ")) Refuse(text, "a direction or a colour");
  const LengthPair towards = ParsePlace(text.substr(3));
  // Angles run clockwise from the top, with places in percent and 50 as the middle. X at 100 and Y
  // at 50 give 90 degrees; X at 0 gives -90, which becomes 270.
  const float degrees = glm::degrees(std::atan2(towards.X.Value - 50, 50 - towards.Y.Value));
  gradient.Angle = std::round(degrees < 0 ? degrees + 360 : degrees);
}

/// The radius along one axis of the ellipse through the corner farthest from `center`.
Length ToFarthestCorner(Length center) {
  const float percent = center.IsPoints() ? 0 : center.Value;
  // The root of 2 puts the corner on the ellipse, as each axis then adds one half to its equation.
  // A centre at 50% gives 70.7%, one at 25% gives 106%.
  return Length::Percent(std::max(percent, 100 - percent) * std::numbers::sqrt2_v<float>);
}

void ReadEllipse(std::string_view text, Gradient& gradient) {
  std::vector<Length> radii;
  for (const auto word : Words(text)) {
    if (word == "at") {
      // The pointer arithmetic relies on `Words` returning views into `text` itself.
      gradient.Center = ParsePlace(text.substr(word.data() + word.size() - text.data()));
      break;
    }
    if (word == "ellipse" || word == "circle") continue;
    const auto radius = TryLength(word);
    if (!radius || radius->IsKeyword() || radii.size() == 2) Refuse(word, "a radius or a colour");
    radii.push_back(*radius);
  }
  // Comes after the loop because the default radii depend on the centre. A single radius serves
  // both axes.
  gradient.Radius = radii.empty() ? LengthPair{ToFarthestCorner(gradient.Center.X),
                                               ToFarthestCorner(gradient.Center.Y)}
                                  : LengthPair{radii.front(), radii.back()};
}

Gradient ParseGradient(Gradient::Shape shape, std::string_view arguments) {
  const auto items = Items(arguments);
  const std::string_view first = items.front();
  // Tests only the first word, since a colour may be followed by its places. A misspelt colour
  // therefore counts as geometry, which is why those errors mention a colour too.
  const bool hasGeometry = !TryColor(first.substr(0, FindOutside(first, kSpaces)));

  Gradient gradient{.Kind = shape};
  if (shape == Gradient::Shape::Radial) {
    ReadEllipse(hasGeometry ? first : "", gradient);
  } else if (hasGeometry) {
    ReadDirection(first, gradient);
  }
  gradient.Stops = ParseStops(std::span(items).subspan(hasGeometry ? 1 : 0));
  return gradient;
}

Picture LoadPicture(std::string_view path) {
  if (auto drawing = VectorPicture::Load(path)) return drawing;
  if (auto texture = render::Texture::Load(path)) return texture;
  Refuse(path, "a picture among the resources");
}

}  // namespace

Picture ParsePicture(std::string_view text) {
  if (text == "none") return {};
  if (const auto path = ArgumentsOf(text, "resource")) return LoadPicture(Unquoted(*path));
  if (const auto arguments = ArgumentsOf(text, "linear-gradient"))
    return ParseGradient(Gradient::Shape::Linear, *arguments);
  if (const auto arguments = ArgumentsOf(text, "radial-gradient"))
    return ParseGradient(Gradient::Shape::Radial, *arguments);
  Refuse(text, "a picture");
}

}  // namespace quennath::ui::detail
