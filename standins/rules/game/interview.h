#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "rules/game/game.h"
#include "rules/game/state.h"
#include "wire/questions.h"

namespace quennath::rules {

/// Puts an action's questions to the answers that came with a move.
///
/// At the first question without a sound answer it halts. From then on it gives the first option of
/// every question, so that the asker can run to its end and test `Conclude` once, before it changes
/// anything.
class Interview {
 public:
  explicit Interview(std::span<const std::vector<int>> answers) : answers_(answers) {}

  /// Asks for one of `choices`, which are cards, units, numbers or wire options, and not none.
  template <class Asks, class Choices>
  auto One(wire::Stage stage, const Asks& asks, const Choices& choices) {
    return choices[Position(stage, asks, choices)];
  }

  /// As `One`, but gives the choice's place among `choices`.
  template <class Asks, class Choices>
  std::size_t Position(wire::Stage stage, const Asks& asks, const Choices& choices) {
    const std::span<const int> answer = Several(stage, asks, choices);
    if (answer.size() > 1) Refuse(wire::ProtocolRule::NotOneAnswer, "one option is asked for");
    return Halted() ? 0 : answer.front();
  }

  /// The places of one or more distinct choices; none once halted.
  template <class Asks, class Choices>
  std::span<const int> Several(wire::Stage stage, const Asks& asks, const Choices& choices) {
    if (Halted()) return {};
    if (!answers_.empty()) return NextAnswer(choices.size());
    std::vector<wire::OfferedOption> options;
    for (const auto& choice : choices) options.push_back(OptionOf(choice));
    halt_ = wire::OfferedQuestion{stage, asks, std::move(options)};
    return {};
  }

  void Refuse(wire::ProtocolRule rule, const char* detail);
  bool Halted() const { return halt_.has_value(); }

  /// Ends the questions. True when each was answered and no answer is left over.
  bool Conclude();
  Verdict Outcome() && { return std::move(halt_).value_or(Taken{}); }

 private:
  static wire::OfferedOption OptionOf(CardId card);
  static wire::OfferedOption OptionOf(Unit unit);
  static wire::OfferedOption OptionOf(int number);
  static wire::OfferedOption OptionOf(const wire::OfferedOption& option) { return option; }

  std::span<const int> NextAnswer(std::size_t optionCount);

  std::span<const std::vector<int>> answers_;
  std::optional<Verdict> halt_;
};

/// The numbers from `least` to `most`, as choices.
std::vector<int> Numbers(int least, int most);

}  // namespace quennath::rules
