#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "presentation/cards/live/card_fonts.h"

namespace quennath::presentation {

enum class CardLayerKind : std::int32_t {
  Art = 0,
  Band = 1,
  Image = 2,
  Icon = 3,
  Trigger = 4,
  RegulationBox = 5,
  Text = 6,
};

enum class CardBlend : std::int32_t { Normal = 0, Darken = 1, Multiply = 2 };

/// One layer of a live card's stack, in card units. A `Text` layer draws nothing: its asset,
/// "requirements" or "overlay", marks where in the stack that text is drawn.
struct CardLayer {
  CardLayerKind Kind = CardLayerKind::Image;
  /// A template asset name, or for a `Text` layer its marker.
  std::optional<std::string> Asset;
  Rect Box;
  CardBlend Blend = CardBlend::Normal;
  float Opacity = 1;
  std::optional<Color> Fill;
  std::optional<Color> Outline;
  float OutlineWidth = 0;
  float Radius = 0;
};

/// The area of one text on the card: its element and its requirement's, effect's or line's index.
using CardTextArea = std::pair<CardElement, int>;

/// A printing laid out in card units: the layer stack, bottom first, and every glyph of its texts.
/// Immutable, and shared: the live face keys its caches by the drawing itself.
class CardDrawing {
 public:
  CardDrawing(std::vector<CardLayer> layers, std::vector<CardGlyph> glyphs, float nameXScale,
              std::vector<CardTextLine> lines, std::vector<std::string> missing,
              std::map<CardTextArea, Rect> areas, float typeLineXScale)
      : layers_(std::move(layers)),
        glyphs_(std::move(glyphs)),
        nameXScale_(nameXScale),
        typeLineXScale_(typeLineXScale),
        lines_(std::move(lines)),
        missing_(std::move(missing)),
        areas_(std::move(areas)) {}

  const std::vector<CardLayer>& Layers() const { return layers_; }
  /// In the order the texts are set.
  const std::vector<CardGlyph>& Glyphs() const { return glyphs_; }
  /// The horizontal squeeze of a name too wide for its room; 1 when it fits.
  float NameXScale() const { return nameXScale_; }
  float TypeLineXScale() const { return typeLineXScale_; }
  const std::vector<CardTextLine>& Lines() const { return lines_; }
  /// "Effect[1]: U+0416 'Ж' in Text" for each character that could not be set.
  const std::vector<std::string>& Missing() const { return missing_; }
  const std::map<CardTextArea, Rect>& Areas() const { return areas_; }

 private:
  std::vector<CardLayer> layers_;
  std::vector<CardGlyph> glyphs_;
  float nameXScale_;
  float typeLineXScale_;
  std::vector<CardTextLine> lines_;
  std::vector<std::string> missing_;
  std::map<CardTextArea, Rect> areas_;
};

using SharedDrawing = std::shared_ptr<const CardDrawing>;

}  // namespace quennath::presentation
