#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "presentation/cards/live/card_drawing.h"
#include "presentation/cards/live/card_fonts.h"
#include "wire/catalogue.h"

namespace quennath::presentation {

/// Colours of the template pictures that `MountLiveCardTemplates` lays over the build's.
inline constexpr Rgba8 kFixtureFrame{0, 200, 0, 255};
inline constexpr Rgba8 kFixturePanel{230, 220, 200, 255};

/// Every frame is a green border, 3 texels of 50 by 70; the icon sheet is clear but for an opaque
/// panel where the text box samples it and a white cost icon. Written once for the program;
/// mount them again after each reset of the process state.
void MountLiveCardTemplates();

/// A printing that is only an id, for a drawing laid by hand.
wire::CatalogueEntry PrintingCalled(std::string id);

/// A drawing laid by hand: layers bottom first, and glyphs.
struct HandLaid {
  std::vector<CardLayer> Layers;
  std::vector<CardGlyph> Glyphs;
  float NameXScale = 1;
  float TypeLineXScale = 1;

  /// The art, the text box, the requirement marker, a mana frame and the overlay marker.
  static HandLaid Plain();

  HandLaid& Layer(CardLayerKind kind, std::string asset, Rect box = {0, 0, 1, 1});
  /// A glyph of `unicode` set at `size` (in card heights) with its pen at (x, baseline), in
  /// `font`, as the layout places one.
  HandLaid& Glyph(text::DistanceFieldAtlas& font, char32_t unicode, Vec2 pen, float size,
                  Color fill, CardElement element = CardElement::Effect);
  CardGlyph& Last() { return Glyphs.back(); }
  SharedDrawing Build() const;
};

}  // namespace quennath::presentation
