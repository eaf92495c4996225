#pragma once

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "presentation/board/affordance.h"
#include "presentation/board/play_verdict.h"
#include "session/offers.h"
#include "wire/duel_basics.h"

namespace quennath::presentation {

class CardZone;

/// What the board's viewer may choose: the open action offer or follow-up question, the verdict of
/// the last submission that did not go through, the stack entry being redirected, a tutorial's
/// narrowing, and the affordances that concern no card, zone or side. It decides what may be
/// chosen; the board presenter distributes and announces. Main thread; owned by the board
/// presenter. The placement of offers writes the affordance lists.
class BoardOffers {
 public:
  /// One offered action or answer that a narrowing lets through.
  using Entry = std::variant<session::OfferedAction, session::OfferedAnswer>;

  const std::shared_ptr<const session::ActionOffer>& Offer() const { return offer_; }
  const std::shared_ptr<const session::QuestionOffer>& Question() const { return question_; }
  const PlayAffordances& Plays() const { return plays_; }
  const AnswerAffordances& Answers() const { return answers_; }
  PlayAffordances& PlayEntries() { return plays_; }
  AnswerAffordances& AnswerEntries() { return answers_; }
  /// The stack entry whose target the player is redirecting, kept across that action's questions.
  const std::optional<wire::Resolvable::PendingEffect>& Redirecting() const { return redirecting_; }
  /// Why the last submission did not go through; none after one that did, or a cancel.
  const std::shared_ptr<const PlayVerdict>& Verdict() const { return verdict_; }

  // The offer's road.

  /// A new offer: the question, and what was being redirected, end with the old one.
  void Open(std::shared_ptr<const session::ActionOffer> offer);
  /// A question on the way through the open offer's action, which stays open.
  void Ask(std::shared_ptr<const session::QuestionOffer> question) {
    question_ = std::move(question);
  }
  /// Nothing to choose any more.
  void Settle();
  /// The question is over, answered or given up; the offer stays until it is read again.
  void DropQuestion() { question_.reset(); }
  /// A new drawing ends the open offer and question; the scene behaviour hands the offer in again.
  void DropForDrawing();
  /// The player took an action, so nothing is being redirected any more.
  void Took() { redirecting_.reset(); }
  /// Remembers the stack entry that an answer naming a pending effect picks.
  void Answering(const session::OfferedAnswer& answer);
  void Judge(std::shared_ptr<const PlayVerdict> verdict) { verdict_ = std::move(verdict); }
  void Cancelled();

  // Handed or seated: one board is never both.

  /// Whether an offer, question or settlement was ever handed in.
  bool Handed() const { return handed_; }
  void Hand() { handed_ = true; }

  // The narrowing.

  bool Narrowed() const { return narrowedTo_.has_value(); }
  const std::optional<int>& NarrowedPlace() const { return narrowedPlace_; }
  /// Lets only `actions` and then `answers` through, by identity, and asks drops for `placing`.
  /// True when the set in force changed, so that the board must be distributed again; the place is
  /// taken either way.
  bool Narrow(std::span<const session::OfferedAction> actions,
              std::span<const session::OfferedAnswer> answers, std::optional<int> placing);
  /// True when a narrowing was in force.
  bool Widen();

  /// Everything is admitted without a narrowing; with one, only the very entries it holds.
  bool Admits(const session::OfferedAction& entry) const;
  bool Admits(const session::OfferedAnswer& entry) const;
  bool AdmitsAny(const session::QuestionOffer& asking) const;
  /// Whether a dragged card may be dropped on `zone`: the narrowing only holds back army and trap
  /// slots, to those that answer an open slot question, or else to its place.
  bool Lands(const CardZone* zone) const;
  /// The open offer's concession, when the narrowing lets it through.
  std::optional<session::OfferedAction> Conceding() const;

 private:
  std::shared_ptr<const session::ActionOffer> offer_;
  std::shared_ptr<const session::QuestionOffer> question_;
  PlayAffordances plays_;
  AnswerAffordances answers_;
  std::optional<wire::Resolvable::PendingEffect> redirecting_;
  std::shared_ptr<const PlayVerdict> verdict_;
  std::optional<std::vector<Entry>> narrowedTo_;
  std::optional<int> narrowedPlace_;
  bool handed_ = false;
};

}  // namespace quennath::presentation
