#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/cards/live/card_fonts.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// One run of the text to set.
struct Span {
  std::string Text;
  CardTypeface Face = CardTypeface::Text;
  CardInk Ink = CardInk::Regular;
  /// No line breaks inside it.
  bool Unbroken = false;
};

/// One character of a set text, a surrogate pair being one. Lengths are in units of card height.
struct Placed {
  /// The character's position in the whole text.
  int Index = 0;
  std::string Character;
  char32_t Unicode = 0;
  /// The typeface's atlas or a fallback; null for a word joiner.
  text::DistanceFieldAtlas* Font = nullptr;
  /// Null when nothing is drawn: a missing character, a word joiner, a letter of a ligature after
  /// its first.
  const text::FieldGlyph* Glyph = nullptr;
  /// The pen position on the whole unbroken text; from the line's start in `LineGlyphs`.
  float X = 0;
  float Advance = 0;
  /// The right edge of the glyph's ink, on the unbroken text.
  float InkRight = 0;
  CardInk Ink = CardInk::Regular;
  /// Bearing and ink width, from the pen.
  float InkExtent = 0;
  /// How far the glyph is drawn from its pen position.
  float Shift = 0;
};

/// A text set into lines. Immutable.
class Setting {
 public:
  struct Line {
    std::size_t First = 0;
    std::size_t End = 0;
    float Width = 0;
  };

  Setting(std::vector<Placed> placed, std::vector<Line> lines, float pitch,
          std::vector<std::string> missing);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  /// From one baseline to the next.
  float Pitch() const { return pitch_; }
  /// One entry, "U+0416 'Ж' in Stats", for each character that no font has.
  const std::vector<std::string>& Missing() const { return missing_; }
  /// Without trailing spaces.
  float LineWidth(int line) const;
  /// To the right edge of the line's ink, at least 0.
  float InkWidth(int line) const;
  std::vector<Placed> LineGlyphs(int line) const;

 private:
  const Line& LineAt(int line) const;

  std::vector<Placed> placed_;
  std::vector<Line> lines_;
  float pitch_;
  std::vector<std::string> missing_;
};

/// Sets short card texts (a name, a type line, one paragraph of an effect) into lines of placed
/// glyphs: typeface or fallback glyphs, ligatures and kerning from the shaper, CJK punctuation
/// squeezed, and greedy breaking at spaces, hyphens and slashes between letters, and in Japanese
/// and Chinese between CJK characters with the usual no-start and no-end rules. It never shrinks
/// text; what does not fit overflows and the caller decides. One per laid-out card; main thread.
class TextSetter {
 public:
  static constexpr float Unlimited = std::numeric_limits<float>::max();
  /// Characters that never begin a line, and those that never end one.
  static constexpr std::u32string_view NoStart =
      U")]}»”’.,:;!?%‰、。，．：；？！）」』】〕〉》〙〗々ゝゞヽヾ・…‥〜\u00A0";
  static constexpr std::u32string_view NoEnd = U"([{«„“‘「『（【〔〈《〘〖\u00A0";

  explicit TextSetter(words::GameLanguage language);

  /// `size` is the font size and the widths the room of the first and of every other line, all
  /// in units of card height.
  Setting Set(std::span<const Span> spans, float size, float firstWidth, float width) const;

  static bool IsCjk(char32_t unicode);

 private:
  bool cjkBreaks_;
};

}  // namespace quennath::presentation
