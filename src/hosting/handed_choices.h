#pragma once

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "core/signal.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "wire/enumerations.h"

namespace quennath::hosting {

/// The decision a seat waits on while the person makes it on the overlay: an action to take from an
/// offer, or the answer to a question. Exactly one of the two is held. Immutable; any thread.
class HandedOffer {
 public:
  static HandedOffer Acting(wire::PlayerId player,
                            std::shared_ptr<const session::ActionOffer> offer);
  static HandedOffer Asking(wire::PlayerId player,
                            std::shared_ptr<const session::QuestionOffer> question);

  wire::PlayerId Player() const { return player_; }
  /// Null when a question is asked.
  const std::shared_ptr<const session::ActionOffer>& Offer() const { return offer_; }
  /// Null when an action is asked.
  const std::shared_ptr<const session::QuestionOffer>& Question() const { return question_; }

 private:
  HandedOffer(wire::PlayerId player, std::shared_ptr<const session::ActionOffer> offer,
              std::shared_ptr<const session::QuestionOffer> question)
      : player_(player), offer_(std::move(offer)), question_(std::move(question)) {}

  wire::PlayerId player_;
  std::shared_ptr<const session::ActionOffer> offer_;
  std::shared_ptr<const session::QuestionOffer> question_;
};

/// The chooser of a person who plays a seat through the duel overlay. The seat's thread asks and
/// blocks; the main thread sees the open decision in `Pending` and hands the person's pick back.
/// Shared by the seat's thread and its owner, the seated duel behaviour (or the chooser that wraps
/// it), which disposes it when the seat goes.
///
/// The main thread never waits here beyond the lock. The seat's thread is always released by an
/// answer, `GiveUp`, `Interrupt` or `Dispose`.
class HandedChoices final : public session::IDuelChoices, public session::IDuelSets {
 public:
  /// What an ask gives once the chooser is disposed or interrupted: no decision.
  static const std::vector<int>& Abandoned();
  /// The position of something that is not among the offered entries.
  static constexpr int NothingAnsweredYet = std::numeric_limits<std::int32_t>::min();

  HandedChoices() = default;
  HandedChoices(const HandedChoices&) = delete;
  HandedChoices& operator=(const HandedChoices&) = delete;
  ~HandedChoices() override { Dispose(); }

  // The seat's thread. Each blocks until the decision is answered, given up, interrupted or the
  // chooser disposed, and throws `InvalidOperationError` for an empty list.
  int ChooseAction(wire::PlayerId player, std::span<const session::OfferedAction> offered) override;
  int Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) override;
  std::vector<int> ChooseSeveral(wire::PlayerId player,
                                 std::span<const session::OfferedAnswer> options) override;
  /// Final: releases a waiting ask, and every later ask gives `Abandoned` at once.
  void Dispose();

  // The main thread. Each gives whether it answered the open decision; a pick that is not one of
  // that decision's own entries, or that comes while nothing is open, answers nothing.
  std::optional<HandedOffer> Pending() const;
  bool Take(const session::OfferedAction& action);
  bool Answer(const session::OfferedAnswer& option);
  /// Only for a question that takes several answers, and only when every pick is one of its own.
  bool AnswerAll(std::span<const session::OfferedAnswer> picks);
  /// Answers the open decision with none, as when the person cancels or runs out of time.
  bool GiveUp();
  /// Answers the open decision with none, or, while nothing is open, makes the next ask give none
  /// at once. Raises `Interrupted` either way, after the lock is let go.
  bool Interrupt();

  /// Raised on whichever thread called `Interrupt`. Subscribe before the seat's thread starts, and
  /// stay subscribed until that thread has ended.
  Signal<> Interrupted;

 private:
  std::vector<int> Ask(HandedOffer open, bool payment);
  /// Both expect `asking_` to be held.
  bool Answered(int ordinal);
  bool Answered(std::vector<int> ordinals);

  mutable std::mutex asking_;
  std::condition_variable wake_;
  std::optional<HandedOffer> pending_;
  std::optional<std::vector<int>> answer_;
  bool several_ = false;
  bool over_ = false;
  bool interrupted_ = false;
};

}  // namespace quennath::hosting
