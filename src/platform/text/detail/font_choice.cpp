#include "platform/text/detail/font_choice.h"

#include <algorithm>

#include "platform/text/detail/font_library.h"

namespace quennath::text::detail {
namespace {

constexpr std::string_view kSymbolFamilies[] = {"Spectral", "Source Sans 3"};

/// From General Punctuation to Miscellaneous Symbols and Arrows.
bool IsSymbol(char32_t codePoint) { return codePoint >= 0x2000 && codePoint <= 0x2BFF; }

}  // namespace

FontChoice::FontChoice(std::string_view family, int weight, bool italic)
    : own_(Font::Match(family, weight, italic)), weight_(weight), italic_(italic) {}

const Font* FontChoice::For(char32_t codePoint) const {
  if (own_.Has(codePoint)) return &own_;

  // Before the list, whose Han faces have many symbols too, but each a whole em wide.
  if (IsSymbol(codePoint)) {
    for (const std::string_view family : kSymbolFamilies) {
      const Font& font = Font::Match(family, weight_);
      if (font.Has(codePoint)) return &font;
    }
  }
  for (const Font* fallback : FallbackFonts::List()) {
    const Font& font = Suited(*fallback);
    if (font.Has(codePoint)) return &font;
  }
  return nullptr;
}

/// The fallback, or the face of its family that shows the text's emphasis.
const Font& FontChoice::Suited(const Font& fallback) const {
  const ShippedFace* face = FindShippedFace(fallback.Resource());
  if (!face || (weight_ <= face->Weight && !italic_)) return fallback;
  return Font::Match(face->Family, std::max(weight_, face->Weight), italic_);
}

}  // namespace quennath::text::detail
