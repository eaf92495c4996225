#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/process_state.h"
#include "core/strings.h"
#include "core/unicode.h"
#include "platform/text/font.h"
#include "presentation/services/typefaces.h"
#include "words/duel/narration.h"
#include "words/languages.h"
#include "words/menus/menu_words.h"
#include "words/tables/word_tables.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;
using words::Narration;

/// The families the interface's style sheets set text in. A character that one of them lacks is
/// drawn by the fallbacks, so a character is drawn everywhere when every family has it or a
/// fallback does.
constexpr std::string_view kFamilies[] = {
    "Cinzel",    "Spectral", "Saira Condensed", "Source Sans 3", "Sofia Sans Extra Condensed",
    "Noto Serif"};

/// Every text that a language shows of its own: its duel templates, its menu words, its card text
/// and its glossary, each with where it stands.
std::vector<std::pair<std::string, std::string>> TextsOf(GameLanguage language) {
  std::vector<std::pair<std::string, std::string>> texts;
  const std::size_t phrases = words::WordTable("en", "duel_phrases").size();
  for (std::size_t index = 0; index < phrases; ++index) {
    const auto phrase = static_cast<words::Phrase>(index);
    texts.emplace_back(Narration::NameOf(phrase),
                       std::string(Narration::Template(language, phrase)));
  }
  if (const auto* column = words::MenuWords::Table(language)) {
    for (const auto& [phrase, said] : *column) texts.emplace_back(phrase, said);
  }
  for (const auto& [english, said] : Narration::CardWords(language))
    texts.emplace_back(english, said);
  const std::string code = fmt::format("{}\t", Narration::Code(language));
  for (const std::string_view line : Split(words::WordText("KeywordGlossary").value_or(""), '\n'))
    if (line.starts_with(code)) texts.emplace_back("glossary", line);
  return texts;
}

bool EveryFamilyHas(char32_t character) {
  for (const std::string_view family : kFamilies)
    if (!text::Font::Match(family).Has(character)) return false;
  return true;
}

class LanguageGlyphs : public testing::Test {
 protected:
  ~LanguageGlyphs() override { ProcessState::Reset(); }
};

TEST_F(LanguageGlyphs, EverySpokenLanguageDrawsEveryCharacterOfItsWords) {
  for (const GameLanguage language : words::Languages::Spoken()) {
    if (language == GameLanguage::English) continue;
    Narration::SetLanguage(language);
    Narration::SetCardTextLanguage(language);
    const std::vector<const text::Font*> fallbacks = Typefaces::Installed();
    std::map<char32_t, std::string> missing;
    for (const auto& [where, said] : TextsOf(language)) {
      for (const char32_t character : unicode::ToUtf32(said)) {
        if (character < 0x80 || unicode::IsWhiteSpace(character) || missing.contains(character))
          continue;
        const bool fallen = std::ranges::any_of(
            fallbacks, [&](const text::Font* font) { return font->Has(character); });
        if (!fallen && !EveryFamilyHas(character)) missing.emplace(character, where);
      }
    }
    for (const auto& [character, where] : missing) {
      ADD_FAILURE() << Narration::NameOf(language) << " has no glyph for U+"
                    << fmt::format("{:04X}", static_cast<std::uint32_t>(character)) << " in `"
                    << where << "`";
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
