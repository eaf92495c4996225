#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/tutorials/tutorial.h"

namespace quennath::hosting {

enum class TutorialOutcome : std::int32_t { Finished = 0, Diverged = 1, Refused = 2 };

/// How a headless run of a tutorial ended. An immutable value.
class TutorialVerdict {
 public:
  /// The empty list of what was offered, where none was given.
  static const std::vector<std::string>& Nothing();
  /// The one finished verdict.
  static const TutorialVerdict& Done();
  static TutorialVerdict DivergedAt(int step, std::string label, std::string why,
                                    std::vector<std::string> offered = {});
  static TutorialVerdict RefusedFor(std::string reason);

  TutorialOutcome Outcome() const { return outcome_; }
  /// The step at which the run diverged; -1 otherwise.
  int Step() const { return step_; }
  const std::optional<std::string>& Label() const { return label_; }
  const std::optional<std::string>& Reason() const { return reason_; }
  const std::vector<std::string>& Offered() const { return offered_; }

  /// "finished", "refused: " + reason, or "diverged at step N (label): reason. Offered:" with
  /// " nothing" or the offered texts each on a line after two spaces.
  std::string Printed() const;

 private:
  TutorialVerdict() = default;

  TutorialOutcome outcome_ = TutorialOutcome::Finished;
  int step_ = -1;
  std::optional<std::string> label_;
  std::optional<std::string> reason_;
  std::vector<std::string> offered_;
};

/// Proves that a script still fits this build's rules engine: plays it whole, headless and in
/// process, with both seats made by the script. Runs on the caller's thread.
class TutorialCheck {
 public:
  /// Over the card set of the staged base-set opening document.
  static TutorialVerdict Run(const Tutorial& tutorial);
  /// Other failures than the engine's refusal of the opening pass on, once the chooser and the
  /// session are disposed.
  static TutorialVerdict Run(const Tutorial& tutorial, std::string_view cardSet);
};

/// The shipped tutorials: the text resources under "Tutorials", whose names are their ids, in
/// the order of their code points. Stateless.
class TutorialSeries {
 public:
  static constexpr std::string_view Folder = "Tutorials";

  /// Loads the folder on every call.
  static std::vector<std::string> Ids();
  /// The id after `id` in `order`; none when `id` is the last, absent or not in it.
  static std::optional<std::string> After(std::string_view id,
                                          const std::optional<std::vector<std::string>>& order);
};

}  // namespace quennath::hosting
