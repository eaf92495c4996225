#pragma once

#include <cstddef>
#include <cstdint>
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

  /// An objective is shown as a bulleted row.
  bool Bullet() const { return Part == QuestPart::Objective; }

  bool operator==(const WrittenLine&) const = default;
};

/// The quest a card sets: a heading line that ends in "Quest:", one line an objective, then a line
/// that starts "Reward:". The shape is read on the English text even where a translation is
/// shown, so that translations need not keep those words.
///
/// A value holds one card's parsed quest, as the quest tracker counts it; the static operations
/// classify and write a card's lines for the faces and the inspect panel. All are pure and run on
/// any thread, except `Set`, which makes interface elements on the main thread.
class QuestText {
 public:
  static constexpr std::string_view Heading = "Quest:";
  static constexpr std::string_view RewardHead = "Reward:";
  static constexpr std::string_view Bullet = "\u2022";
  static constexpr std::string_view ObjectiveClass = "quest-objective";
  static constexpr std::string_view BulletClass = "quest-objective__bullet";
  static constexpr std::string_view WordsClass = "quest-objective__words";

  /// What each objective says, without its final full stop; as many as were asked for.
  const std::vector<std::string>& Objectives() const { return objectives_; }
  /// The count each objective must reach, at least 1.
  const std::vector<std::int32_t>& Targets() const { return targets_; }
  /// The reward after its leading word, without its final full stop; empty without one.
  const std::string& Reward() const { return reward_; }
  /// The English reward adds to the reserve.
  bool RewardsReserve() const { return rewardsReserve_; }

  /// The quest of a card from its English rules text and the text as shown (a translation, or the
  /// English again), with `count` objectives, which is how many the duel tracks for it. A shown
  /// text whose lines do not match the English ones one for one is passed over for the English.
  static QuestText Of(std::string_view english, std::string_view said, int count);

  /// The lines of a rules text, each trimmed and with one leading markup tag dropped.
  static std::vector<std::string> Lines(std::string_view text);
  /// One part for each line: the first line whose trimmed text ends with "Quest:" is the heading,
  /// the lines after it are objectives up to and including the first that starts with "Reward:",
  /// which is the reward; every other line is `None`.
  static std::vector<QuestPart> Parts(std::span<const std::string> english);
  /// Trimmed, without a final "." or "。".
  static std::string Stopped(std::string_view words);
  /// The first run of digits in the line, or 1 when there is none or it is below 1.
  static std::int32_t FirstNumber(std::string_view line);
  /// The length, in UTF-16 units, of a reward line's leading word: just past its first ":" or
  /// "：", or 0 when it has none.
  static std::size_t RewardWord(std::string_view said);

  /// The lines of one printed effect as shown: one for each line of `said`, its part read from the
  /// English lines when they are as many. A reward's leading word is put in bold and the rest of
  /// each line passed through `emphasised`, which the caller gives to mark keywords.
  static std::vector<WrittenLine> Written(
      std::span<const std::string> english, std::span<const std::string> said,
      const std::function<std::string(std::string_view)>& emphasised);
  /// Whether any line is an objective.
  static bool Lists(std::span<const WrittenLine> lines);
  /// For an objective, a row of a bullet, styled as the label is, and the label; for any other
  /// part the label itself. Throws `ArgumentError` for no label.
  static ui::Ref<> Set(QuestPart part, const ui::Ref<ui::Label>& words);

 private:
  std::vector<std::string> objectives_;
  std::vector<std::int32_t> targets_;
  std::string reward_;
  bool rewardsReserve_ = false;
};

}  // namespace quennath::words
