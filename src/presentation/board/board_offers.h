#pragma once

#include <memory>
#include <optional>

#include "presentation/board/affordance.h"
#include "session/offers.h"
#include "wire/duel_basics.h"

namespace quennath::presentation {

/// What the board's viewer may choose: the open action offer or follow-up question, and the
/// affordances that concern no card, zone or side. Main thread; owned by the board presenter.
/// The placement of offers writes the affordance lists.
class BoardOffers {
 public:
  const std::shared_ptr<const session::ActionOffer>& Offer() const { return offer_; }
  const std::shared_ptr<const session::QuestionOffer>& Question() const { return question_; }
  const PlayAffordances& Plays() const { return plays_; }
  const AnswerAffordances& Answers() const { return answers_; }
  PlayAffordances& PlayEntries() { return plays_; }
  AnswerAffordances& AnswerEntries() { return answers_; }
  /// The stack entry whose target the player is redirecting, kept across that action's questions.
  const std::optional<wire::Resolvable::PendingEffect>& Redirecting() const { return redirecting_; }
  /// Whether a tutorial narrows what may be chosen.
  bool Narrowed() const { return narrowed_; }

  /// A new drawing ends the open offer and question and takes every affordance off the board; the
  /// scene behaviour hands the offer in again.
  void DropForDrawing() {
    offer_.reset();
    question_.reset();
    plays_.clear();
    answers_.clear();
  }

 private:
  std::shared_ptr<const session::ActionOffer> offer_;
  std::shared_ptr<const session::QuestionOffer> question_;
  PlayAffordances plays_;
  AnswerAffordances answers_;
  std::optional<wire::Resolvable::PendingEffect> redirecting_;
  bool narrowed_ = false;
};

}  // namespace quennath::presentation
