/*
 * Collects what a card drawing is made of while its texts are placed one by one. Place and
 * PlaceBullet turn a set text into positioned glyphs through AddGlyph, and Place also records the
 * text and inks of each line. Characters reported missing are gathered on the way. Drawing moves
 * all the lists out at the end, so it comes last and only once.
 */
#include "presentation/cards/live/detail/laid_face.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/unicode.h"

namespace quennath::presentation::detail {
namespace {

// Turns a length in card heights into horizontal card units; vertical lengths need no such factor.
constexpr float kWPerH = 1.4F;

// Trailing spaces are set, so they keep their inks, but the line's text does not show them.
std::string WithoutTrailingSpaces(std::string text) {
  // Two bytes in UTF-8, hence the resize instead of a single pop_back.
  constexpr std::string_view kNoBreakSpace = "\u00A0";
  while (true) {
    if (text.ends_with(' ')) {
      text.pop_back();
    } else if (text.ends_with(kNoBreakSpace)) {
      text.resize(text.size() - kNoBreakSpace.size());
    } else {
      return text;
    }
  }
}

}  // namespace

// The names stand in the order of the CardElement values and must change with them. A value
// outside the array gives "Unknown".
std::string_view NameOf(CardElement element) {
  constexpr std::array<std::string_view, 9> kNames = {
      "Name", "Cost", "TypeLine", "Requirement", "Effect", "Atk", "Hp", "Footer", "Regulation"};
  const auto at = static_cast<std::size_t>(element);
  return at < kNames.size() ? kNames[at] : "Unknown";
}

void LaidFace::AddMissing(const Setting& setting, const Placing& placing) {
  for (const std::string& entry : setting.Missing()) {
    missing_.push_back(std::string(NameOf(placing.Element)) + "[" + std::to_string(placing.Index) +
                       "]: " + entry);
  }
}

void LaidFace::AddGlyph(const Placed& place, float left, float baseline, const Placing& placing,
                        int line) {
  const text::FieldGlyph& glyph = *place.Glyph;
  // Scales glyph measures from the font's sampling size to card heights. With sampling size 100
  // and Size 0.04, k is 0.0004, so a glyph 50 wide becomes 0.02 heights, or 0.028 across at XScale
  // 1.
  const float k = placing.Size / static_cast<float>(place.Font->Options().SamplingSize);
  CardGlyph drawn;
  drawn.Element = placing.Element;
  drawn.Index = placing.Index;
  drawn.Line = line;
  drawn.Font = place.Font;
  drawn.Unicode = place.Unicode;
  drawn.Glyph = glyph.Index;
  // XScale narrows advances and glyph widths alike but leaves heights alone. Y grows downwards, so
  // the top edge is the baseline minus the bearing.
  drawn.Box = {left + (place.X + place.Shift + k * glyph.Bearing.x) * kWPerH * placing.XScale,
               baseline - k * glyph.Bearing.y, glyph.Size.x * k * kWPerH * placing.XScale,
               glyph.Size.y * k};
  drawn.Baseline = baseline;
  drawn.Ink = place.Ink;
  drawn.Fill = placing.FillOf ? placing.FillOf(place.Index) : placing.Fill;
  if (placing.HaloOf) {
    drawn.Halo = placing.HaloOf(place.Index);
    drawn.HaloWidth = drawn.Halo ? placing.CharHaloWidth : placing.HaloWidth;
  } else {
    drawn.Halo = placing.Halo;
    drawn.HaloWidth = placing.HaloWidth;
  }
  drawn.Shadow = placing.Shadow;
  glyphs_.push_back(std::move(drawn));
}

void LaidFace::Place(const Setting& setting, const Placing& placing) {
  AddMissing(setting, placing);
  for (int n = 0; n < setting.LineCount(); ++n) {
    const float left = n == 0 ? placing.Left + placing.Indent : placing.Left;
    const float baseline = placing.Baseline + static_cast<float>(n) * setting.Pitch();
    CardTextLine line{
        .Element = placing.Element, .Index = placing.Index, .Line = placing.FirstLine + n};
    for (const Placed& place : setting.LineGlyphs(n)) {
      line.Text += place.Character;
      // Adds one ink per UTF-16 unit, so a character outside the basic plane adds two.
      line.Inks.insert(line.Inks.end(), unicode::Utf16Length(place.Character), place.Ink);
      // A character without a glyph draws nothing but still counts in the line's text and inks.
      if (place.Glyph != nullptr) AddGlyph(place, left, baseline, placing, line.Line);
    }
    line.Text = WithoutTrailingSpaces(std::move(line.Text));
    lines_.push_back(std::move(line));
  }
}

// Only the first line of the bullet is used. Its glyphs take the number FirstLine, the same as the
// first line placed with that value.
void LaidFace::PlaceBullet(const Setting& bullet, float left, const Placing& placing) {
  AddMissing(bullet, placing);
  for (const Placed& place : bullet.LineGlyphs(0)) {
    if (place.Glyph != nullptr) AddGlyph(place, left, placing.Baseline, placing, placing.FirstLine);
  }
}

// Callable only on an rvalue, because it empties the lists. The two X scales must be set before.
CardDrawing LaidFace::Drawing() && {
  return CardDrawing(std::move(layers_), std::move(glyphs_), NameXScale, std::move(lines_),
                     std::move(missing_), std::move(areas_), TypeLineXScale);
}

}  // namespace quennath::presentation::detail
