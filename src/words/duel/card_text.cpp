/*
 * Translates rules text by looking up each line whole, so a text comes back partly translated when
 * the table knows only some of its lines.
 */
#include "words/duel/card_text.h"

#include "core/strings.h"
#include "core/unicode.h"

namespace quennath::words {
namespace {

std::string TranslatedLine(const CardWordTable& table, std::string_view line) {
  std::string_view key = unicode::Trim(line);
  std::string_view tag;
  if (key.starts_with('<')) {
    const std::size_t close = key.find('>');
    if (close != std::string_view::npos && close >= 1) {
      tag = key.substr(0, close + 1);
      key = unicode::Trim(key.substr(close + 1));
    }
  }
  const auto found = table.find(key);
  // Returns the line itself, not the trimmed key, so its own spacing survives.
  if (found == table.end()) return std::string(line);
  std::string translated;
  if (!tag.empty()) translated.append(tag).append(" ");
  translated += found->second;
  return translated;
}

}  // namespace

std::string TranslatedLines(const CardWordTable& table, std::string_view rulesText) {
  std::string translated;
  translated.reserve(rulesText.size());
  // A flag, not a test for empty output: after an empty first line the line feed must still be
  // written.
  bool first = true;
  for (const std::string_view line : Split(rulesText, '\n')) {
    if (!first) translated += '\n';
    first = false;
    translated += TranslatedLine(table, line);
  }
  return translated;
}

}  // namespace quennath::words
