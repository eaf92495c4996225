#pragma once

#include "platform/scene/component.h"
#include "presentation/board/affordance.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// One seat's side of the table, so that a question whose answer is a player can be answered by
/// pointing at that side. Main thread; a component on the side's object ("One side", "Two side"),
/// which the board presenter makes, one for each seat.
class DuelSide final : public scene::Component {
 public:
  wire::PlayerId Player() const { return player_; }
  void Stand(wire::PlayerId whose) { player_ = whose; }

  /// The answers that pick this side's player for the current question; filled and wiped by the
  /// placement of offers with the other answers.
  const AnswerAffordances& Answers() const { return answers_; }
  AnswerAffordances& AnswerEntries() { return answers_; }

 private:
  wire::PlayerId player_ = wire::PlayerId::One;
  AnswerAffordances answers_;
};

}  // namespace quennath::presentation
