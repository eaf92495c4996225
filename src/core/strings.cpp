/*
 * Cuts, rewrites and parses text without any shared state. The pieces that `Split` gives are views
 * into the caller's text, which must outlive them, while the other text functions return strings
 * of their own. The parsers share one template that trims the text and insists that all the rest
 * is a number.
 */
#include "core/strings.h"

#include <charconv>
#include <cmath>

namespace quennath {
namespace {

constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kAsciiSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kAsciiSpace) + 1 - first);
  // `std::from_chars` takes a minus sign but no plus. "+-5" keeps its plus and so fails, rather
  // than being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // What follows the last separator is a piece too: an empty text gives one empty piece, and "a,"
  // gives two.
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` is found at position 0 every time and would never use up the text.
  if (from.empty()) return std::string(text);
  std::string replaced;
  for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    replaced.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  replaced.append(text);
  return replaced;
}

std::string Excerpt(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  std::size_t cut = most;
  // Back to the start of the character that the cut would split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\u2026 (" + std::to_string(text.size()) +
         " bytes in all)";
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  return ParseNumber<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  const auto number = ParseNumber<double>(text);
  // For a double, `std::from_chars` accepts "inf" and "nan" as well.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace quennath
