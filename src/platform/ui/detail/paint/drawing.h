#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/bitmap.h"
#include "platform/ui/detail/paint/polygon.h"
#include "platform/ui/detail/paint/shape.h"
#include "platform/ui/path.h"
#include "platform/ui/style_values.h"

namespace quennath::ui::detail {

struct FillMark {
  Shape Area;
  Color Tint;
};

struct BorderMark {
  Shape Outline;
  Edges Widths;
  /// Clockwise from the top.
  std::array<Color, 4> Colors;
};

struct ShadowMark {
  /// What an outer shadow stays out of, and an inset one within.
  Shape Outline;
  Shadow Cast;
};

struct PictureMark {
  Picture Source;
  Shape Area;
  /// Where one copy of the picture lies.
  Rect Tile;
  Color Tint;
  BackgroundRepeat Repeat = BackgroundRepeat::NoRepeat;
  /// In the picture's own units.
  Edges Slice;
  float SliceScale = 1;
};

struct DiscMark {
  Vec2 Center;
  float Radius;
  Color Tint;
};

struct ArcMark {
  Vec2 Center;
  float Radius;
  /// In radians, the smaller first.
  float From;
  float To;
  float Width;
  Color Tint;
};

/// Glyphs in one colour: a text, its stroke or one of its shadows.
struct TextMark {
  std::vector<text::PlacedGlyph> Glyphs;
  Vec2 Origin;
  float Size;
  Color Tint;
  float Blur = 0;
  float Outline = 0;
};

struct UnderlineMark {
  Rect Line;
  Color Tint;
};

struct MaterialMark {
  Shape Area;
  std::shared_ptr<render::Material> Material;
};

/// Paths that follow one another, which are rasterised together.
struct PathsMark {
  /// In line widths; a longer point is bevelled.
  static constexpr float kMiterLimit = 10;

  struct Figure {
    Path Outline;
    Brush Paint;
    /// None fills it.
    std::optional<Pen> Stroke;
  };

  std::vector<Figure> Figures;
  Rect Bounds;

  /// As last rasterised: at which scale, and over which area of the element.
  mutable Bitmap Raster;
  mutable Vec2 RasterScale{0};
  mutable Rect RasterArea;
};

using Mark = std::variant<FillMark, BorderMark, ShadowMark, PictureMark, DiscMark, ArcMark,
                          TextMark, UnderlineMark, CanvasMesh, MaterialMark, PathsMark>;

/// What an element shows, back to front and in its own units, wherever it may be placed.
struct Drawing {
  /// `reach` holds all that the mark touches. One without area is dropped.
  void Add(Mark mark, const Rect& reach) {
    if (!reach.HasArea()) return;
    Marks.push_back(std::move(mark));
    Bounds = Joined(Bounds, reach);
  }

  std::vector<Mark> Marks;
  Rect Bounds;
};

}  // namespace quennath::ui::detail
