#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/enumerations.h"

namespace quennath::wire {

/// The lines from one trigger's tag up to the next tag.
struct PrintedEffect {
  wire::Trigger Trigger{};
  std::vector<std::string> Lines;
};

/// A printing's rules text, trimmed, without its tags and its blank lines.
struct PrintedText {
  /// The lines before the first tag.
  std::vector<std::string> Requirements;
  std::vector<PrintedEffect> Effects;
  /// Every line, of requirements and effects alike.
  std::vector<std::string> Lines;

  /// Null when the text tags `trigger` never, or more than once.
  const PrintedEffect* EffectOf(Trigger trigger) const;
};

/// Reads rules text: lines, of which those that begin with a tag such as <ENTRANCE> open an effect.
/// Any text reads, on any thread.
class RulesMarkup {
 public:
  struct TriggerTag {
    std::string Tag;
    wire::Trigger Trigger{};
  };

  /// One for each trigger, in the order of their numbers.
  static std::span<const TriggerTag> Tags();
  /// The position in `Tags` of the tag that a trimmed line begins with, or -1.
  static int TagAt(std::string_view line);
  static PrintedText Parse(std::string_view rulesText);
};

}  // namespace quennath::wire
