#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "wire/enumerations.h"

namespace quennath::hosting {

/// A member of a staged opening document (a seat's decklist), as a document of its own.
inline json::Document Member(const json::Document& document, std::string_view name) {
  const json::Value* member = document.Root().Find(name);
  if (!member) throw InvalidOperationError("the staged opening has no " + std::string(name));
  return json::Document::Parse(member->Raw());
}

/// Plays both seats at random, never conceding and never picking an entry whose wire text is
/// offered twice (a script could not name it), and writes each decision down as a step with what
/// was offered beside it: a duel the engine really plays, turned into a script. Its steps are
/// marked `taken` when asked, so that a person's seat is played by the script too. One option at
/// a time: a payment that names too few cards is asked for again.
class MoveRecorder final : public session::IDuelChoices, public session::IDuelSets {
 public:
  struct Decision {
    TutorialStep Step;
    std::vector<std::string> Offered;
  };

  explicit MoveRecorder(bool taken = false) : taken_(taken) {}

  int ChooseAction(wire::PlayerId player,
                   std::span<const session::OfferedAction> offered) override {
    std::vector<std::string> texts;
    for (const session::OfferedAction& each : offered)
      texts.push_back(TutorialWire::Encode(each.Action()));
    std::vector<int> candidates;
    for (std::size_t at = 0; at < offered.size(); ++at)
      if (!offered[at].Action().Is<wire::DuelAction::Concede>() && Unique(texts, at))
        candidates.push_back(static_cast<int>(at));
    const int chosen = Pick(candidates);
    const auto at = static_cast<std::size_t>(chosen);
    decisions.push_back(
        {TutorialStep::Acting(player, offered[at].Action(), Label(player, texts[at]), taken_),
         texts});
    return chosen;
  }

  int Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) override {
    return ChooseSeveral(player, options).front();
  }

  std::vector<int> ChooseSeveral(wire::PlayerId player,
                                 std::span<const session::OfferedAnswer> options) override {
    std::vector<std::string> texts;
    for (const session::OfferedAnswer& each : options)
      texts.push_back(TutorialWire::Encode(each.Option()));
    std::vector<int> candidates;
    for (std::size_t at = 0; at < options.size(); ++at)
      if (Unique(texts, at)) candidates.push_back(static_cast<int>(at));
    const int chosen = Pick(candidates);
    const auto at = static_cast<std::size_t>(chosen);
    decisions.push_back(
        {TutorialStep::Answering(player, {options[at].Option()}, Label(player, texts[at]), taken_),
         texts});
    return {chosen};
  }

  /// The recorded steps alone, in order.
  std::vector<TutorialStep> Steps() const {
    std::vector<TutorialStep> steps;
    for (const Decision& each : decisions) steps.push_back(each.Step);
    return steps;
  }

  std::vector<Decision> decisions;

 private:
  static bool Unique(const std::vector<std::string>& texts, std::size_t at) {
    return std::count(texts.begin(), texts.end(), texts[at]) == 1;
  }
  int Pick(const std::vector<int>& candidates) {
    if (candidates.empty()) return 0;
    return candidates[random_() % candidates.size()];
  }
  std::string Label(wire::PlayerId player, const std::string& text) const {
    return "move " + std::to_string(decisions.size()) + " of " + wire::Name(player) + ": " + text;
  }

  bool taken_;
  std::mt19937_64 random_{20260101};
};

}  // namespace quennath::hosting
