/*
 * Turns the QUENNATH_STYLE_PROPERTIES list into a table with one row per style property, so that
 * other code can read, write, compare and blend a property without knowing its type. Each row
 * holds captureless functions bound to one member of ComputedStyle, and overload resolution on
 * Between picks the way that member's type is blended. Rows are found by using the PropertyId as
 * an index, so the ids must count from zero in the order of the list. The same list is expanded
 * again to copy inherited members and to compare two styles.
 */
#include "platform/ui/detail/property_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

namespace quennath::ui::detail {
namespace {

// The fallback for types without an overload of their own. An empty result means that nothing lies
// between the two values: Blend then answers false and leaves the style as it was.
template <class T>
std::optional<T> Between(const T&, const T&, float) {
  return std::nullopt;
}

std::optional<float> Between(float from, float to, float progress) {
  return std::lerp(from, to, progress);
}

std::optional<Vec2> Between(Vec2 from, Vec2 to, float progress) {
  return glm::mix(from, to, progress);
}

/// What fades in or out is seen for the whole of its transition.
std::optional<Visibility> Between(Visibility from, Visibility, float progress) {
  return progress > 0 ? Visibility::Visible : from;
}

/// Premultiplied, so that a fade from transparent does not pass through black.
std::optional<Color> Between(Color from, Color to, float progress) {
  // Clamped because an overshoot could push channels out of range. Transparent to opaque red at
  // 0.5 mixes to red 0.5, alpha 0.5, and the division below restores full red at half alpha.
  const Color mixed = Mix(from.Premultiplied(), to.Premultiplied(), std::clamp(progress, 0.f, 1.f));
  // Keeps the division below from dividing by zero.
  if (mixed.A <= 0) return Color::Transparent();
  return Color{mixed.R / mixed.A, mixed.G / mixed.A, mixed.B / mixed.A, mixed.A};
}

std::optional<Length> Between(Length from, Length to, float progress) {
  // Comes before the keyword test so that two equal keywords still give a value; otherwise a pair
  // in which one axis stays a keyword could not blend its other axis.
  if (from == to) return to;
  if (from.IsKeyword() || to.IsKeyword()) return std::nullopt;
  // Zero is the same in every unit.
  if (from.In != to.In && from.Value != 0 && to.Value != 0) return std::nullopt;
  // The unit comes from whichever end is not zero: 0 to 40 in another unit at 0.25 gives 10 in
  // that other unit, and a way down to zero keeps the unit it began with.
  return Length{std::lerp(from.Value, to.Value, progress), to.Value != 0 ? to.In : from.In};
}

std::optional<LengthPair> Between(LengthPair from, LengthPair to, float progress) {
  const auto x = Between(from.X, to.X, progress);
  const auto y = Between(from.Y, to.Y, progress);
  // If either axis cannot be blended, the whole pair jumps.
  return x && y ? std::optional(LengthPair{*x, *y}) : std::nullopt;
}

std::optional<Shadows> Between(const Shadows& from, const Shadows& to, float progress) {
  Shadows shadows;
  for (std::size_t index = 0; index < std::max(from.size(), to.size()); ++index) {
    // Pads the shorter list. It copies its counterpart's Inset so that padding cannot fail the
    // test below.
    const Shadow unseen{.Color = Color::Transparent(),
                        .Inset = (index < to.size() ? to : from)[index].Inset};
    const Shadow& start = index < from.size() ? from[index] : unseen;
    const Shadow& end = index < to.size() ? to[index] : unseen;
    // A single pair that differs in Inset makes the whole list jump.
    if (start.Inset != end.Inset) return std::nullopt;
    // Blur has a floor because an overshoot could make it negative: 10 to 0 at 1.1 would give -1.
    // The color overload never returns empty, so its result is dereferenced untested.
    shadows.push_back({.Offset = glm::mix(start.Offset, end.Offset, progress),
                       .Blur = std::max(std::lerp(start.Blur, end.Blur, progress), 0.f),
                       .Spread = std::lerp(start.Spread, end.Spread, progress),
                       .Color = *Between(start.Color, end.Color, progress),
                       .Inset = end.Inset});
  }
  return shadows;
}

std::optional<Picture> Between(const Picture& from, const Picture& to, float progress) {
  const auto* start = std::get_if<Gradient>(&from);
  const auto* end = std::get_if<Gradient>(&to);
  // Stops are paired by index, so both gradients need the same number of them.
  if (!start || !end || start->Kind != end->Kind || start->Stops.size() != end->Stops.size())
    return std::nullopt;
  const auto center = Between(start->Center, end->Center, progress);
  const auto radius = Between(start->Radius, end->Radius, progress);
  if (!center || !radius) return std::nullopt;

  Gradient gradient{end->Kind, std::lerp(start->Angle, end->Angle, progress), *center, *radius, {}};
  for (std::size_t index = 0; index < end->Stops.size(); ++index) {
    const GradientStop& first = start->Stops[index];
    const GradientStop& last = end->Stops[index];
    gradient.Stops.push_back(
        {std::lerp(first.At, last.At, progress), *Between(first.Color, last.Color, progress)});
  }
  return gradient;
}

// The Between overloads have to be declared above this template, since a float argument brings no
// namespace in which a later one could be found.
template <class T, T ComputedStyle::* Member>
constexpr PropertyInfo Describe(PropertyId id, std::string_view name, Inheritance inheritance,
                                Effect effect) {
  return {
      id,
      name,
      inheritance,
      effect,
      [](const ComputedStyle& style) { return std::any(style.*Member); },
      [](ComputedStyle& style, const std::any& value) {
        // Throws std::bad_any_cast unless the value holds exactly T; a double will not do for a
        // float.
        style.*Member = std::any_cast<const T&>(value);
      },
      [](const ComputedStyle& one, const ComputedStyle& other) {
        return one.*Member == other.*Member;
      },
      [](ComputedStyle& style, const ComputedStyle& from, const ComputedStyle& to, float progress) {
        std::optional<T> value = Between(from.*Member, to.*Member, progress);
        if (value) style.*Member = std::move(*value);
        return value.has_value();
      },
  };
}

constexpr std::array<PropertyInfo, kPropertyCount> kProperties{
#define QUENNATH_ROW(name, sheetName, type, initial, inheritance, effect)                     \
  Describe<type, &ComputedStyle::name>(PropertyId::name, sheetName, Inheritance::inheritance, \
                                       Effect::effect),
    QUENNATH_STYLE_PROPERTIES(QUENNATH_ROW)
#undef QUENNATH_ROW
};

}  // namespace

std::span<const PropertyInfo> AllProperties() { return kProperties; }

const PropertyInfo& InfoOf(PropertyId property) {
  // The index is not checked, so the id must be that of a listed property.
  return kProperties[static_cast<std::size_t>(property)];
}

ComputedStyle InheritedFrom(const ComputedStyle& parent) {
  ComputedStyle style;
// Members that are not inherited keep what a default-constructed ComputedStyle gives them.
#define QUENNATH_INHERIT(name, sheetName, type, initial, inheritance, effect) \
  if constexpr (Inheritance::inheritance == Inheritance::Inherited) style.name = parent.name;
  QUENNATH_STYLE_PROPERTIES(QUENNATH_INHERIT)
#undef QUENNATH_INHERIT
  return style;
}

StyleDifference::StyleDifference(const ComputedStyle& one, const ComputedStyle& other) {
  // Elements without running transitions show their target object itself, so comparing a style
  // with itself is common enough to skip.
  if (&one == &other) return;
#define QUENNATH_COMPARE(name, ...) \
  if (one.name != other.name) Note(PropertyId::name);
  QUENNATH_STYLE_PROPERTIES(QUENNATH_COMPARE)
#undef QUENNATH_COMPARE
}

void StyleDifference::Note(PropertyId property) {
  const PropertyInfo& info = InfoOf(property);
  properties_.set(static_cast<std::size_t>(property));
  // One bit per effect, and no effect implies another: a change of a Layout property alone leaves
  // Has(Effect::Paint) false, so callers ask about each they care for.
  effects_ |= 1u << static_cast<unsigned>(info.Effect);
  inherited_ |= info.Inheritance == Inheritance::Inherited;
}

}  // namespace quennath::ui::detail
