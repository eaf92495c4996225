#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::words {

/// The part a line plays in a quest effect.
enum class QuestPart : int { None = 0, Heading = 1, Objective = 2, Reward = 3 };

/// One line of a printed effect as it is shown.
struct WrittenLine {
  QuestPart Part = QuestPart::None;
  std::string Text;

  /// Objectives are set as bulleted rows.
  bool Bullet() const { return Part == QuestPart::Objective; }
  bool operator==(const WrittenLine&) const = default;
};

/// Reads the structure of a quest from its English lines. Static; any thread but `Set`'s.
class QuestText {
 public:
  static constexpr std::string_view ObjectiveClass = "quest-objective";
  static constexpr std::string_view BulletClass = "quest-objective__bullet";
  static constexpr std::string_view WordsClass = "quest-objective__words";

  /// One part for each line: the first line whose trimmed text ends with "Quest:" is the heading,
  /// the lines after it are objectives up to and including the first that starts with "Reward:",
  /// which is the reward; every other line is `None`.
  static std::vector<QuestPart> Parts(std::span<const std::string> lines);
  /// The length, in UTF-16 units, of a reward line's leading word: just past its first ":" or
  /// "：", or 0 when it has none.
  static std::size_t RewardWord(std::string_view said);
  /// The lines of one effect as shown, one for each line of `said` (those of the shown language).
  /// Their parts come from the English lines when there are as many of them, else every part is
  /// `None`; a reward's leading word is set in bold, and the rest of each line goes through
  /// `emphasised`.
  static std::vector<WrittenLine> Written(
      std::span<const std::string> english, std::span<const std::string> said,
      const std::function<std::string(std::string_view)>& emphasised);
  /// Whether any of the lines is an objective.
  static bool Lists(std::span<const WrittenLine> lines);
  /// For an objective, a row that holds a bullet, in the label's own classes, and the label; for
  /// any other part the label itself. Main thread.
  static ui::Ref<> Set(QuestPart part, const ui::Ref<ui::Label>& words);
};

}  // namespace quennath::words
