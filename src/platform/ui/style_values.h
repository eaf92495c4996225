#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace quennath::render {
class Texture;
}

namespace quennath::ui {

class VectorPicture;

/// Panel units, a share of something else, or the keyword that leaves it to the layout.
struct Length {
  enum class Unit { Points, Percent, Auto };

  constexpr Length(float points = 0) : Value(points) {}
  constexpr Length(float value, Unit unit) : Value(value), In(unit) {}
  static constexpr Length Percent(float percent) { return {percent, Unit::Percent}; }
  static constexpr Length Auto() { return {0, Unit::Auto}; }

  bool IsPoints() const { return In == Unit::Points; }
  bool IsKeyword() const { return In == Unit::Auto; }
  /// In panel units, given what 100% is. The keyword gives 0.
  float Of(float whole) const { return In == Unit::Percent ? Value * whole / 100 : Value; }

  bool operator==(const Length&) const = default;

  float Value = 0;
  Unit In = Unit::Points;
};

struct LengthPair {
  Length X;
  Length Y;

  bool operator==(const LengthPair&) const = default;
};

enum class Display { Flex, None };
enum class Visibility { Visible, Hidden };
/// `Scroll` clips as `Hidden` does, and sets its children no bound along its direction.
enum class Overflow { Visible, Hidden, Scroll };
enum class Position { Relative, Absolute };
enum class FlexDirection { Column, ColumnReverse, Row, RowReverse };
enum class FlexWrap { NoWrap, Wrap, WrapReverse };
enum class Align { Auto, FlexStart, Center, FlexEnd, Stretch, Baseline, SpaceBetween };
enum class Justify { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class CornerShape { Round, Bevel };
enum class BackgroundRepeat { NoRepeat, Repeat, RepeatX, RepeatY };
enum class FontStyle { Normal, Italic };
enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class WhiteSpace { Normal, NoWrap };
enum class TextOverflow { Clip, Ellipsis };
enum class TextTransform { None, Uppercase };
enum class Cursor { Default, Pointer, Text };

struct GradientStop {
  /// From 0 to 1.
  float At = 0;
  quennath::Color Color;

  bool operator==(const GradientStop&) const = default;
};

struct Gradient {
  enum class Shape { Linear, Radial };

  Shape Kind = Shape::Linear;
  /// Linear: degrees clockwise from pointing up.
  float Angle = 180;
  /// Radial: the ellipse on which the stop at 1 lies.
  LengthPair Center{Length::Percent(50), Length::Percent(50)};
  LengthPair Radius{Length::Percent(50), Length::Percent(50)};
  std::vector<GradientStop> Stops;

  bool operator==(const Gradient&) const = default;
};

/// Nothing, a gradient, a texture (render targets too) or a vector picture.
using Picture = std::variant<std::monostate, Gradient, std::shared_ptr<render::Texture>,
                             std::shared_ptr<const VectorPicture>>;

struct BackgroundSize {
  enum class Fit { Sized, Cover, Contain };

  Fit Kind = Fit::Sized;
  /// When `Sized`; the keyword keeps the picture's own size or proportions.
  LengthPair Size{Length::Percent(100), Length::Percent(100)};

  bool operator==(const BackgroundSize&) const = default;
};

/// Clockwise from the top.
struct Edges {
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  float Left = 0;

  bool operator==(const Edges&) const = default;
};

struct Shadow {
  Vec2 Offset{0};
  float Blur = 0;
  float Spread = 0;
  quennath::Color Color;
  bool Inset = false;

  bool operator==(const Shadow&) const = default;
};
using Shadows = std::vector<Shadow>;

/// A cubic Bézier timing curve from (0, 0) to (1, 1).
struct Easing {
  Vec2 First{0.25f, 0.1f};
  Vec2 Second{0.25f, 1};

  float operator()(float progress) const;
  bool operator==(const Easing&) const = default;
};

struct Transition {
  /// As a style sheet names it; a shorthand or "all" covers its properties.
  std::string Property;
  Seconds Duration{0};
  Seconds Delay{0};
  ui::Easing Easing;

  bool operator==(const Transition&) const = default;
};
using Transitions = std::vector<Transition>;

}  // namespace quennath::ui
