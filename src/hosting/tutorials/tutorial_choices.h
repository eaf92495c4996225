#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "hosting/handed_choices.h"
#include "hosting/seated_board.h"
#include "hosting/tutorials/tutorial.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "wire/enumerations.h"

namespace quennath::hosting {

/// The duel left its script. Thrown into the duel loop by `TutorialChoices`, and kept by it.
class TutorialDivergedException : public Error {
 public:
  TutorialDivergedException(int step, std::string label, std::string why,
                            std::vector<std::string> offered);

  /// "the tutorial diverged at step 3 (label): why. Offered:" and then " nothing", or each offered
  /// text on a line of its own after two spaces.
  static std::string Described(int step, std::string_view label, std::string_view why,
                               std::span<const std::string> offered);

  int Step() const { return step_; }
  const std::string& Label() const { return label_; }
  const std::string& Why() const { return why_; }
  /// The wire texts of everything offered at that decision, in the engine's order.
  const std::vector<std::string>& Offered() const { return offered_; }

 private:
  int step_;
  std::string label_;
  std::string why_;
  std::vector<std::string> offered_;
};

/// The pending step as the scene shows it. Immutable: every change publishes a new object, and the
/// scene tells a change by comparing the pointer with the one it read last.
class TutorialMoment {
 public:
  TutorialMoment(int step, wire::PlayerId seat, bool personMoves,
                 std::optional<std::vector<session::OfferedAction>> actions,
                 std::optional<std::vector<session::OfferedAnswer>> answers,
                 std::shared_ptr<const std::vector<TutorialCallout>> callouts, int showing);

  int Step() const { return step_; }
  wire::PlayerId Seat() const { return seat_; }
  /// The person makes this move through the interface.
  bool PersonMoves() const { return personMoves_; }
  /// For an action step, the one offered action the script names.
  const std::optional<std::vector<session::OfferedAction>>& Actions() const { return actions_; }
  /// For an answer step, the offered options the script names, in the script's order.
  const std::optional<std::vector<session::OfferedAnswer>>& Answers() const { return answers_; }
  const std::vector<TutorialCallout>& Callouts() const { return *callouts_; }
  /// The callout to show now, or -1 for none.
  int Showing() const { return showing_; }

  std::shared_ptr<const TutorialMoment> At(int showing) const;

 private:
  int step_;
  wire::PlayerId seat_;
  bool personMoves_;
  std::optional<std::vector<session::OfferedAction>> actions_;
  std::optional<std::vector<session::OfferedAnswer>> answers_;
  std::shared_ptr<const std::vector<TutorialCallout>> callouts_;
  int showing_;
};

/// The decision agent of a tutorial duel, for both seats. It walks the script's steps in order:
/// for each decision it checks that the next step is the asked seat's and of the asked kind, finds
/// the step's move among the offered ones by its wire text, publishes a `TutorialMoment`, waits
/// until the person has read the callouts, paces the opponent's moves, and then makes the scripted
/// move itself or waits until the person makes exactly that move through `person`. A duel that
/// leaves the script is recorded and thrown into the duel loop as a `TutorialDivergedException`.
///
/// The seat thread asks; the scene (main thread) reads `Current`, `Next`, `Finished` and
/// `Diverged` and calls `Acknowledge`; any thread disposes. One lock guards every field that
/// changes, and no request to the person's chooser is made under it.
class TutorialChoices final : public session::IDuelChoices,
                              public session::IDuelSets,
                              public DisposableChoices {
 public:
  static constexpr Seconds FramePace{1.5};
  /// The single index -1: the decision is abandoned.
  static const std::vector<int>& Abandoned();

  /// Throws `ArgumentError` on "person" for none, and `ArgumentOutOfRangeError` on "pace" ("a pace
  /// is no time or some") for a negative pace.
  TutorialChoices(std::shared_ptr<const Tutorial> tutorial, std::shared_ptr<HandedChoices> person,
                  Seconds pace = FramePace);
  /// No person and no pace: every step is made by the script at once.
  static std::unique_ptr<TutorialChoices> Unattended(std::shared_ptr<const Tutorial> tutorial);

  ~TutorialChoices() override;
  TutorialChoices(const TutorialChoices&) = delete;
  TutorialChoices& operator=(const TutorialChoices&) = delete;

  // The seat thread.

  int Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) override;
  int ChooseAction(wire::PlayerId player, std::span<const session::OfferedAction> offered) override;
  std::vector<int> ChooseSeveral(wire::PlayerId player,
                                 std::span<const session::OfferedAnswer> options) override;

  /// Ends every wait and abandons every decision, then disposes the person's chooser. Any thread;
  /// twice is harmless.
  void Dispose() override;

  // The scene.

  const std::shared_ptr<HandedChoices>& Person() const { return person_; }
  const std::shared_ptr<const Tutorial>& Script() const { return tutorial_; }
  std::shared_ptr<const TutorialMoment> Current() const;
  /// The index of the next step to take.
  int Next() const;
  bool Finished() const;
  std::shared_ptr<const TutorialDivergedException> Diverged() const;
  /// The person pressed Next on the callout `shown` shows. False, changing nothing, for a moment
  /// that is no longer the published one, one that shows nothing, or the last callout of a step
  /// the person makes.
  bool Acknowledge(const std::shared_ptr<const TutorialMoment>& shown);

 private:
  TutorialChoices(std::shared_ptr<const Tutorial> tutorial, std::shared_ptr<HandedChoices> person,
                  Seconds pace, bool unattended);

  /// Behind `Choose` and `ChooseSeveral`.
  std::vector<int> Answered(wire::PlayerId player, std::span<const session::OfferedAnswer> options,
                            bool several);
  /// The offered index of each scripted text, in the script's order; diverges on the first that
  /// is not offered exactly once, or is already taken.
  std::vector<int> Matched(int index, const std::vector<std::string>& scripted,
                           const std::vector<std::string>& offered);
  /// Publishes the step, waits for its callouts and pace, and makes its move or has the person
  /// make it through `choose`. Gives the scripted indices, or `Abandoned`.
  std::vector<int> Take(int index, std::vector<int> scripted,
                        std::optional<std::vector<session::OfferedAction>> actions,
                        std::optional<std::vector<session::OfferedAnswer>> answers,
                        const std::function<std::vector<int>()>& choose);
  /// The callout to show with `acknowledged_` as it stands. Expects `guard_` to be held.
  int Showing(int callouts, bool personMoves) const;
  /// Past the script: waits until disposal when there is a person.
  const std::vector<int>& AfterTheEnd();
  /// Records the divergence at step `index` and gives it to be thrown.
  TutorialDivergedException Diverge(int index, std::vector<std::string> offered, std::string why);

  const std::shared_ptr<const Tutorial> tutorial_;
  const std::shared_ptr<HandedChoices> person_;
  const Seconds pace_;

  mutable std::mutex guard_;
  std::condition_variable wake_;
  int cursor_ = 0;
  int walk_ = 0;
  int acknowledged_ = 0;
  std::shared_ptr<const TutorialMoment> published_;
  std::shared_ptr<const TutorialDivergedException> diverged_;
  bool over_ = false;
};

}  // namespace quennath::hosting
