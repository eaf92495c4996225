#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/effect_text.h"
#include "wire/enumerations.h"
#include "wire/record/list.h"
#include "words/duel/narration.h"
#include "words/phrase.h"

namespace quennath::words::detail {

/// The pieces of card logic that a question carries, said as phrases that stand inside a sentence:
/// a target filter, a cost, an amount. Only what the player needs to recognise the choice is said.
/// Main thread.
class LogicWords {
 public:
  /// "an opposing Beast creature named Wild Boar"; "any of the offered targets" when the filter
  /// names nothing that is said.
  static std::string Filtered(const wire::TargetFilter& filter);
  static std::string Filtered(const wire::TargetSpec::ChosenWithFilter& spec) {
    return Filtered(spec.Filter);
  }

  /// The list when there is one, even an empty one; otherwise the single value, if any.
  template <class T>
  static std::vector<T> Only(const std::optional<wire::List<T>>& several,
                             const std::optional<T>& one) {
    if (several) return several->ToVector();
    if (one) return {*one};
    return {};
  }

  static std::string CostWords(const wire::Cost& cost);
  /// `one` for a count of exactly 1; `many` counted for any other, with its number in "{n}".
  static std::string Counted(int count, Phrase one, Phrase many);
  static std::string AmountWords(const wire::Amount& amount);
  static std::vector<std::string> ExiledZones(const wire::List<wire::Zone>& zones);

  /// A kind's word as a filter writes it inside a sentence: lower case, but German keeps the
  /// capital of its nouns.
  static std::string KindCased(std::string_view word, GameLanguage language);
};

}  // namespace quennath::words::detail
