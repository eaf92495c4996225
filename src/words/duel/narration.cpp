#include "words/duel/narration.h"

#include <array>
#include <atomic>

#include "core/process_state.h"

namespace quennath::words {
namespace {

constexpr std::array<std::string_view, kLanguageCount> kCodes = {
    "en", "es", "pt", "pt-BR", "it", "fr", "de", "nl",      "ca",
    "da", "nb", "sv", "is",    "ru", "ja", "ko", "zh-Hans",
};

/// No card-text language is stored as -1.
struct Languages {
  std::atomic<GameLanguage> Interface{GameLanguage::English};
  std::atomic<int> CardText{-1};
};

Languages& Settings() { return ProcessState::Get<Languages>(); }

bool SameIgnoringCase(std::string_view one, std::string_view two) {
  if (one.size() != two.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(one[index]) != lower(two[index])) return false;
  }
  return true;
}

}  // namespace

GameLanguage Narration::Language() { return Settings().Interface.load(); }
void Narration::SetLanguage(GameLanguage language) { Settings().Interface.store(language); }

std::optional<GameLanguage> Narration::CardTextLanguage() {
  const int stored = Settings().CardText.load();
  if (stored < 0) return std::nullopt;
  return static_cast<GameLanguage>(stored);
}

void Narration::SetCardTextLanguage(std::optional<GameLanguage> language) {
  Settings().CardText.store(language ? static_cast<int>(*language) : -1);
}

GameLanguage Narration::CardLanguage() { return CardTextLanguage().value_or(Language()); }

std::string_view Narration::Code(GameLanguage language) {
  const auto index = static_cast<std::int32_t>(language);
  if (index < 0 || index >= kLanguageCount) return kCodes[0];
  return kCodes[static_cast<std::size_t>(index)];
}

std::optional<GameLanguage> Narration::Named(std::optional<std::string_view> code) {
  if (!code) return std::nullopt;
  for (int index = 0; index < kLanguageCount; ++index) {
    if (SameIgnoringCase(kCodes[static_cast<std::size_t>(index)], *code)) {
      return static_cast<GameLanguage>(index);
    }
  }
  return std::nullopt;
}

CountForm Narration::FormOf(GameLanguage language, std::int64_t count) {
  // The truncating remainder: a negative count has a negative or zero remainder.
  const std::int64_t r10 = count % 10;
  const std::int64_t r100 = count % 100;
  switch (language) {
    case GameLanguage::BrazilianPortuguese:
    case GameLanguage::French: return count == 0 || count == 1 ? CountForm::One : CountForm::Many;
    case GameLanguage::Icelandic: return r10 == 1 && r100 != 11 ? CountForm::One : CountForm::Many;
    case GameLanguage::Russian:
      if (r10 == 1 && r100 != 11) return CountForm::One;
      if (r10 >= 2 && r10 <= 4 && (r100 < 12 || r100 > 14)) return CountForm::Few;
      return CountForm::Many;
    default: return count == 1 ? CountForm::One : CountForm::Many;
  }
}

}  // namespace quennath::words
