#include "words/duel/quest_text.h"

#include "core/unicode.h"

namespace quennath::words {

std::vector<QuestPart> QuestText::Parts(std::span<const std::string> lines) {
  std::vector<QuestPart> parts(lines.size(), QuestPart::None);
  std::size_t at = 0;
  while (at < lines.size() && !unicode::Trim(lines[at]).ends_with("Quest:")) ++at;
  if (at == lines.size()) return parts;
  parts[at] = QuestPart::Heading;
  for (++at; at < lines.size(); ++at) {
    if (unicode::Trim(lines[at]).starts_with("Reward:")) {
      parts[at] = QuestPart::Reward;
      break;
    }
    parts[at] = QuestPart::Objective;
  }
  return parts;
}

std::size_t QuestText::RewardWord(std::string_view said) {
  const std::u16string units = unicode::ToUtf16(said);
  for (std::size_t at = 0; at < units.size(); ++at) {
    if (units[at] == u':' || units[at] == u'\uFF1A') return at + 1;
  }
  return 0;
}

}  // namespace quennath::words
