/*
 * Makes short display strings. Digits come from std::to_chars, while case and word breaks come
 * from walking the text character by character, with `unicode::Next` moving a byte offset along.
 */
#include "words/text_forms.h"

#include <array>
#include <charconv>

#include "core/unicode.h"

namespace quennath::words {

std::string Number(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so 24 hold any value.
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), end);
}

std::string Capitalized(std::string_view text) {
  if (text.empty()) return std::string(text);
  std::size_t offset = 0;
  const char32_t first = unicode::Next(text, offset);
  std::string capitalized;
  unicode::Append(capitalized, unicode::ToUpper(first));
  capitalized += text.substr(offset);
  return capitalized;
}

std::string Spaced(std::string_view pascal) {
  std::string spaced;
  spaced.reserve(pascal.size() + pascal.size() / 4);
  std::size_t offset = 0;
  while (offset < pascal.size()) {
    const std::size_t start = offset;
    const char32_t each = unicode::Next(pascal, offset);
    // "HPMax" becomes "H P Max"; the test on `start` keeps a space from leading the result.
    if (start > 0 && unicode::IsUpper(each)) spaced += ' ';
    spaced += pascal.substr(start, offset - start);
  }
  return spaced;
}

}  // namespace quennath::words
