#pragma once

#include <string_view>

#include "platform/text/font.h"

namespace quennath::text::detail {

/// Picks the font for each character of a text in one family, weight and slant.
class FontChoice {
 public:
  FontChoice(std::string_view family, int weight, bool italic);

  const Font& Own() const { return own_; }
  /// Null when no font has the character.
  const Font* For(char32_t codePoint) const;

 private:
  const Font& Suited(const Font& fallback) const;

  const Font& own_;
  int weight_;
  bool italic_;
};

}  // namespace quennath::text::detail
