/*
 * Splits style text with one scanner, `FindOutside`, which skips whatever brackets or quotes
 * enclose. The splitting functions return views into the caller's text, which must outlive them.
 */
#include "platform/ui/detail/css_text.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/unicode.h"

namespace quennath::ui::detail {
namespace {

bool IsQuote(char character) { return character == '"' || character == '\''; }

std::vector<std::string_view> SplitOutside(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t end = FindOutside(text, separators);
    pieces.push_back(unicode::Trim(text.substr(0, end)));
    // The rest after the last separator is a piece too, even when empty: "a," gives "a" and "".
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void Refuse(std::string_view text, std::string_view expected) {
  throw SyntaxError(fmt::format("\"{}\" is not {}", text, expected));
}

std::size_t FindOutside(std::string_view text, std::string_view characters) {
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char character = text[at];
    // Tested before the depth changes, so that a closing bracket can itself be sought. In
    // "calc(1))" the first ")" only brings the depth back to 0, and the second is found.
    if (depth == 0 && characters.find(character) != std::string_view::npos) return at;
    if (character == '(') ++depth;
    if (character == ')') depth = std::max(depth - 1, 0);
    // Jumps to the closing quote. Without one, the scan ends and finds nothing.
    if (IsQuote(character)) at = std::min(text.find(character, at + 1), text.size());
  }
  return std::string_view::npos;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words = SplitOutside(text, kSpaces);
  // Runs of spaces leave empty pieces, which mean nothing here. `Items` keeps its own, so "a,,b"
  // has three.
  std::erase(words, std::string_view{});
  return words;
}

std::vector<std::string_view> Items(std::string_view text) { return SplitOutside(text, ","); }

std::optional<std::string_view> ArgumentsOf(std::string_view text, std::string_view function) {
  if (!text.starts_with(function)) return std::nullopt;
  text.remove_prefix(function.size());
  if (!text.starts_with('(')) return std::nullopt;
  text.remove_prefix(1);
  const std::size_t end = FindOutside(text, ")");
  // The bracket must close at the very end: "var(--a) 1px" is not a lone call.
  if (end == std::string_view::npos || end + 1 != text.size()) return std::nullopt;
  return unicode::Trim(text.substr(0, end));
}

std::string_view Unquoted(std::string_view text) {
  // The length check keeps a single quote character from serving as both ends.
  const bool quoted = text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
  return quoted ? text.substr(1, text.size() - 2) : text;
}

bool IsNameCharacter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9') || character == '-' || character == '_';
}

}  // namespace quennath::ui::detail
