#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::words {

/// The part a line plays in a quest effect.
enum class QuestPart : int { None = 0, Heading = 1, Objective = 2, Reward = 3 };

/// Reads the structure of a quest from its English lines. Static; any thread.
class QuestText {
 public:
  /// One part for each line: the first line whose trimmed text ends with "Quest:" is the heading,
  /// the lines after it are objectives up to and including the first that starts with "Reward:",
  /// which is the reward; every other line is `None`.
  static std::vector<QuestPart> Parts(std::span<const std::string> lines);
  /// The length, in UTF-16 units, of a reward line's leading word: just past its first ":" or
  /// "：", or 0 when it has none.
  static std::size_t RewardWord(std::string_view said);
};

}  // namespace quennath::words
