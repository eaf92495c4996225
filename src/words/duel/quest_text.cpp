#include "words/duel/quest_text.h"

#include <algorithm>

#include "core/errors.h"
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

std::vector<WrittenLine> QuestText::Written(
    std::span<const std::string> english, std::span<const std::string> said,
    const std::function<std::string(std::string_view)>& emphasised) {
  std::vector<QuestPart> parts(said.size(), QuestPart::None);
  if (english.size() == said.size()) parts = Parts(english);

  std::vector<WrittenLine> written;
  written.reserve(said.size());
  for (std::size_t at = 0; at < said.size(); ++at) {
    const std::string& line = said[at];
    const std::size_t lead = RewardWord(line);
    if (parts[at] == QuestPart::Reward && lead > 0) {
      const std::size_t bytes = unicode::TruncateToUtf16(line, lead).size();
      written.push_back({parts[at], "<b>" + line.substr(0, bytes) + "</b>" +
                                        emphasised(std::string_view(line).substr(bytes))});
    } else {
      written.push_back({parts[at], emphasised(line)});
    }
  }
  return written;
}

bool QuestText::Lists(std::span<const WrittenLine> lines) {
  return std::ranges::any_of(lines, &WrittenLine::Bullet);
}

ui::Ref<> QuestText::Set(QuestPart part, const ui::Ref<ui::Label>& words) {
  if (!words) throw ArgumentError("words", "there is no label to set");
  if (part != QuestPart::Objective) return words;

  const ui::Ref<> row = ui::Make();
  row->SetPicking(ui::Picking::Ignore);
  row->AddClass(ObjectiveClass);
  const auto bullet = ui::Make<ui::Label>("\u2022");
  bullet->SetPicking(ui::Picking::Ignore);
  for (const std::string& name : words->Classes()) bullet->AddClass(name);
  bullet->AddClass(BulletClass);
  words->AddClass(WordsClass);
  row->Add(bullet);
  row->Add(words);
  return row;
}

}  // namespace quennath::words
