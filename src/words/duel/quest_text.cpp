/*
 * Splits a card's rules text into lines, finds the quest among them and prepares it for counting
 * and for display. Parts are always judged on the English lines and carried over by index, so a
 * translation is used only when it has equally many lines. Of builds the tracked quest from whole
 * texts, while Written marks up lines already split and Set turns a finished label into a row.
 * Lengths of a reward's leading word are in UTF-16 units, and the text itself is cut in UTF-8
 * bytes.
 */
#include "words/duel/quest_text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"

namespace quennath::words {
namespace {

// What follows the first `units` UTF-16 units of a text.
std::string_view After(std::string_view text, std::size_t units) {
  // The shortened prefix is used only for its size in bytes, which turns a UTF-16 length into a
  // UTF-8 offset. A full-width colon, for example, is one unit but three bytes.
  return text.substr(unicode::TruncateToUtf16(text, units).size());
}

std::vector<std::size_t> IndicesOf(std::span<const QuestPart> parts, QuestPart part) {
  std::vector<std::size_t> indices;
  for (std::size_t at = 0; at < parts.size(); ++at)
    if (parts[at] == part) indices.push_back(at);
  return indices;
}

}  // namespace

std::vector<std::string> QuestText::Lines(std::string_view text) {
  std::vector<std::string> lines;
  // Without this an empty text would come back as one empty line, because the loop adds a piece
  // before it looks for the end.
  if (text.empty()) return lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t feed = text.find('\n', from);
    std::string_view piece = text.substr(from, feed == std::string_view::npos ? feed : feed - from);
    piece = unicode::Trim(piece);
    if (piece.starts_with('<')) {
      // One leading markup tag, such as a trigger's, is not part of the words.
      const std::size_t close = piece.find('>');
      if (close != std::string_view::npos && close > 0) {
        // Trimmed a second time, since a space often follows the tag: "<x> Draw" becomes "Draw". A
        // "<" that is never closed stays in the words.
        piece = unicode::Trim(piece.substr(close + 1));
      }
    }
    // Blank lines are kept, so that a line's index means the same in the English and the shown
    // text. A text ending in a line feed therefore ends with an empty line.
    lines.emplace_back(piece);
    if (feed == std::string_view::npos) return lines;
    from = feed + 1;
  }
}

std::vector<QuestPart> QuestText::Parts(std::span<const std::string> english) {
  std::vector<QuestPart> parts(english.size(), QuestPart::None);
  std::size_t at = 0;
  while (at < english.size() && !unicode::Trim(english[at]).ends_with(Heading)) ++at;
  // Without a heading nothing is a quest, even if some line starts with the reward word.
  if (at == english.size()) return parts;
  parts[at] = QuestPart::Heading;
  for (++at; at < english.size(); ++at) {
    if (unicode::Trim(english[at]).starts_with(RewardHead)) {
      parts[at] = QuestPart::Reward;
      // Stopping here leaves later lines as None. Five lines with the heading first and the reward
      // fourth become Heading, Objective, Objective, Reward, None.
      break;
    }
    parts[at] = QuestPart::Objective;
  }
  return parts;
}

// Takes off at most one stop, so "Done.." keeps one. The ideographic stop is several bytes long,
// hence the removal by its own size.
std::string QuestText::Stopped(std::string_view words) {
  std::string_view stopped = unicode::Trim(words);
  if (stopped.ends_with('.')) {
    stopped.remove_suffix(1);
  } else if (stopped.ends_with("\u3002")) {
    stopped.remove_suffix(std::string_view("\u3002").size());
  }
  return std::string(stopped);
}

std::int32_t QuestText::FirstNumber(std::string_view line) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto first = std::find_if(line.begin(), line.end(), isDigit);
  // A run too long for the count is as good as endless.
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  std::int64_t number = 0;
  for (auto at = first; at != line.end() && isDigit(*at); ++at) {
    // Clamped at every digit, so the product stays far inside 64 bits however long the run is:
    // "99999999999" ends as 2147483647.
    number = std::min(kMost, number * 10 + (*at - '0'));
  }
  // Both "0" and a line without digits come out as 1.
  return static_cast<std::int32_t>(std::max<std::int64_t>(number, 1));
}

std::size_t QuestText::RewardWord(std::string_view said) {
  const std::u16string units = unicode::ToUtf16(said);
  for (std::size_t at = 0; at < units.size(); ++at) {
    // The colon counts as part of the word, so a colon in first place gives 1 and 0 can only mean
    // that there is none.
    if (units[at] == u':' || units[at] == u'\uFF1A') return at + 1;
  }
  return 0;
}

QuestText QuestText::Of(std::string_view english, std::string_view said, int count) {
  const std::vector<std::string> englishLines = Lines(english);
  const std::vector<std::string> saidLines = Lines(said);
  const std::vector<QuestPart> parts = Parts(englishLines);
  const std::vector<std::size_t> objectives = IndicesOf(parts, QuestPart::Objective);
  const std::vector<std::size_t> rewards = IndicesOf(parts, QuestPart::Reward);
  const std::vector<std::string>& shown =
      saidLines.size() == englishLines.size() ? saidLines : englishLines;

  QuestText quest;
  // A negative count is taken as zero. Objective lines beyond the count are left out.
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0)); ++i) {
    if (i < objectives.size()) {
      quest.objectives_.push_back(Stopped(shown[objectives[i]]));
      // The number comes from the English line even when the words are translated, so the target
      // does not depend on the language shown.
      quest.targets_.push_back(FirstNumber(englishLines[objectives[i]]));
    } else {
      // Fills up to the count so that words and targets stay equally long: a count of 3 with two
      // objective lines gives a third objective with no words and a target of 1.
      quest.objectives_.emplace_back();
      quest.targets_.push_back(1);
    }
  }
  if (!rewards.empty()) {
    const std::string& line = shown[rewards.front()];
    // "Reward: Draw 2 cards." is cut after the colon and becomes "Draw 2 cards". A shown line
    // without a colon is kept whole.
    quest.reward_ = Stopped(After(line, RewardWord(line)));
    quest.rewardsReserve_ = englishLines[rewards.front()].find("Reserve") != std::string::npos;
  }
  return quest;
}

std::vector<WrittenLine> QuestText::Written(
    std::span<const std::string> english, std::span<const std::string> said,
    const std::function<std::string(std::string_view)>& emphasised) {
  if (!emphasised) throw ArgumentError("emphasised", "writing quest lines needs a text function");
  // When the line counts differ, every line is still written, but as None, so there are neither
  // bullets nor a bold leading word.
  const std::vector<QuestPart> parts = english.size() == said.size()
                                           ? Parts(english)
                                           : std::vector<QuestPart>(said.size(), QuestPart::None);
  std::vector<WrittenLine> written;
  written.reserve(said.size());
  for (std::size_t at = 0; at < said.size(); ++at) {
    const std::string& line = said[at];
    const std::size_t word = parts[at] == QuestPart::Reward ? RewardWord(line) : 0;
    if (word > 0) {
      const std::string_view rest = After(line, word);
      // The rest is the tail of the line, so the difference in size is the byte length of the
      // lead. "Reward: Draw" gives a bold "Reward:" and passes " Draw" on for emphasis.
      const std::string_view lead(line.data(), line.size() - rest.size());
      written.push_back({parts[at], "<b>" + std::string(lead) + "</b>" + emphasised(rest)});
    } else {
      written.push_back({parts[at], emphasised(line)});
    }
  }
  return written;
}

bool QuestText::Lists(std::span<const WrittenLine> lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const WrittenLine& line) { return line.Part == QuestPart::Objective; });
}

// For an objective the given label is changed and placed inside the new row, so the caller should
// put the returned element in the tree and not the label.
ui::Ref<> QuestText::Set(QuestPart part, const ui::Ref<ui::Label>& words) {
  if (!words) throw ArgumentError("words", "an objective row needs the label of its words");
  if (part != QuestPart::Objective) return words;
  auto row = ui::Make<>();
  row->SetPicking(ui::Picking::Ignore);
  row->AddClass(ObjectiveClass);
  auto bullet = ui::Make<ui::Label>(std::string(Bullet));
  bullet->SetPicking(ui::Picking::Ignore);
  // Copied before the label gets its own words class below; in the other order the bullet would
  // carry that class too.
  for (const std::string& className : words->Classes()) bullet->AddClass(className);
  bullet->AddClass(BulletClass);
  words->AddClass(WordsClass);
  row->Add(std::move(bullet));
  row->Add(words);
  return row;
}

}  // namespace quennath::words
