#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/text/distance_field_atlas.h"
#include "presentation/cards/live/card_styler.h"

namespace quennath::presentation {

/// The eight typefaces a live card is set in.
enum class CardTypeface : std::int32_t {
  Title = 0,
  Text = 1,
  TextItalic = 2,
  TextBold = 3,
  TextBoldItalic = 4,
  Footer = 5,
  Stats = 6,
  Regulation = 7,
};

std::string_view NameOf(CardTypeface face);

/// The room a line takes above and below its baseline, as fractions of the font size.
struct LineMetrics {
  float Ascent = 0;
  float Descent = 0;

  float Height() const { return Ascent + Descent; }
};

/// Which text of the card a line or glyph belongs to.
enum class CardElement : std::int32_t {
  Name = 0,
  Cost = 1,
  TypeLine = 2,
  Requirement = 3,
  Effect = 4,
  Atk = 5,
  Hp = 6,
  Footer = 7,
  Regulation = 8,
};

/// One glyph drawn on a card. Positions are card units: x from the left cut edge (0) to the right
/// (1), y from the top (0) to the bottom (1).
struct CardGlyph {
  CardElement Element = CardElement::Name;
  /// The requirement's or effect's number, the footer line's, else 0.
  int Index = 0;
  /// Numbered on through the paragraphs of one effect.
  int Line = 0;
  text::DistanceFieldAtlas* Font = nullptr;
  /// The first character of a ligature.
  std::uint32_t Unicode = 0;
  std::uint32_t Glyph = 0;
  /// The ink box, from its top-left corner.
  Rect Box;
  float Baseline = 0;
  CardInk Ink = CardInk::Regular;
  Color Fill;
  std::optional<Color> Halo;
  /// In card units of height.
  float HaloWidth = 0;
  bool Shadow = false;
};

/// The plain text of one set line.
struct CardTextLine {
  CardElement Element = CardElement::Name;
  int Index = 0;
  int Line = 0;
  /// Without trailing spaces and no-break spaces.
  std::string Text;
  /// One for each UTF-16 unit set on the line, trailing spaces included.
  std::vector<CardInk> Inks;
};

/// The live card's own fonts: one distance-field atlas per typeface, made on first use and filled
/// on demand, with Japanese, Korean and Chinese cuts behind the text and title faces. Static;
/// the atlases are process state and live until it is reset. Main thread only.
class CardFonts {
 public:
  static constexpr std::string_view Folder = "Fonts/";
  /// Points at which glyphs are sampled into the atlas.
  static constexpr int SamplingSize = 90;
  /// Texels kept empty around each glyph: the distance field's reach.
  static constexpr int Spread = 24;

  /// The font resource of a typeface, "Fonts/SourceSans3-Medium".
  static std::string_view FileOf(CardTypeface face);
  static LineMetrics MetricsOf(CardTypeface face);

  /// Throws `InvalidOperationError` when the build lacks the typeface's font.
  static text::DistanceFieldAtlas& Face(CardTypeface face);
  /// A cut of the fallbacks that has the character, tried in order; null for none, and always
  /// for `Stats` and `Regulation`.
  static text::DistanceFieldAtlas* FallbackFor(CardTypeface face, char32_t unicode);
  /// The three fallback atlases of a typeface, in cut order; empty for `Stats` and `Regulation`.
  static std::vector<text::DistanceFieldAtlas*> FallbacksOf(CardTypeface face);
  /// The character sequences a typeface may set as one glyph, in the order they are tried.
  static std::span<const std::string_view> LigaturesOf(CardTypeface face);
  static bool IsFallback(const text::DistanceFieldAtlas* atlas);
  /// Whether the atlas has the character, adding its glyph when the font has one.
  static bool Has(text::DistanceFieldAtlas& atlas, char32_t unicode);
  /// The lines an atlas's glyphs sit on: the font's own for a typeface's atlas, and those of the
  /// typeface that asked for a fallback, so that a fallback glyph shares its neighbours' baseline.
  static LineMetrics LinesOf(const text::DistanceFieldAtlas& atlas);
};

}  // namespace quennath::presentation
