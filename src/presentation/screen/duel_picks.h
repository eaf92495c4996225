#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene/handle.h"
#include "presentation/board/affordance.h"
#include "session/offers.h"
#include "wire/identities.h"
#include "wire/questions.h"

namespace quennath::presentation {

class CardEntity;
class DecisionScreen;
class DuelPresenter;
class PlayVerdict;
struct DuelNotifications;

/// How picks leave the screen: the one way a play or an answer is published.
class DecisionPublisher {
 public:
  virtual void Play(const std::shared_ptr<const Affordance>& affordance) = 0;
  /// Runs before every published answer.
  virtual void Noted(const session::OfferedAnswer& answer) = 0;

 protected:
  ~DecisionPublisher() = default;
};

/// The decisions made by picking several things before anything is published: one tile picked and
/// then confirmed, reserve cards flipped until their worth pays what is owed, hand cards picked
/// into one of the offered sets within a budget, and revealed cards put in order. It keeps the
/// picking state and the rules that take or refuse a pick; it knows no element, and tells the
/// overlay through `DecisionScreen` when the marks, the line or the numbers need drawing again.
/// Owned by the decisions of one duel screen; main thread.
class DuelPicks {
 public:
  /// The pattern of a budget in a card's rules text, whose number is the budget.
  static constexpr std::string_view HandBudget = "total cost is (\\d+) or less";

  DuelPicks(DuelPresenter* board, DecisionScreen& screen, DuelNotifications& notifications,
            DecisionPublisher& publisher)
      : board_(board), screen_(screen), notifications_(notifications), publisher_(publisher) {}

  // A single pick.

  /// Picks the tile or entry, or unpicks it when it was picked; the hand picks are dropped.
  void Pick(std::shared_ptr<const Affordance> affordance);
  const std::shared_ptr<const Affordance>& Picked() const { return picked_; }
  /// A surface rebuild forgets the single pick and the hand picks.
  void Emptied();

  // Reserve cards flipped to pay, or counted for a refund.

  /// The open question's asking when it takes several answers. A question other than the one the
  /// picks were made for drops them first.
  std::optional<wire::Asking> OpenSet();
  static int Owed(const wire::Asking& set);
  static int WorthOf(const wire::OfferedOption& option);
  /// The worth picked so far for the open set.
  int PickedSoFar();
  /// False when there is nothing to flip for, or when the pick would pay more than is owed.
  bool PickToFlip(const std::shared_ptr<const AnswerAffordance>& candidate);
  /// Publishes the flipped picks: one as `Answered`, several as `AnsweredAll`.
  void FlipPicked();
  /// The card each flip answer stands for, told by the surface as it deals its tiles.
  void StandsFor(const std::shared_ptr<const AnswerAffordance>& candidate, CardEntity& card);
  void ForgetWhatAnswersStandFor() { payingWith_.clear(); }
  const std::vector<std::shared_ptr<const AnswerAffordance>>& PickedToFlip() const {
    return paying_;
  }

  // Hand cards played together.

  bool HandSetOpen() const;
  /// Read from the effect that asked: the newest pending effect on the stack, else in the history,
  /// whose card's text names one.
  std::optional<std::int64_t> HandSetBudget() const;
  std::int64_t HandPicksCost() const;
  std::int64_t PrintedCost(wire::CardInstanceId card) const;
  /// False, changing nothing, when no offered set would hold the picks.
  bool PickHandPlay(wire::CardInstanceId card);
  const std::vector<wire::CardInstanceId>& HandPicks() const { return handPicks_; }
  /// The offered set that the hand picks make exactly, or null.
  std::shared_ptr<const PlayAffordance> HandSetPicked() const;

  // Revealed cards put in order.

  /// How many cards the open ordered pick takes, or none.
  std::optional<int> OrderedPick() const;
  /// The first play that puts revealed cards in order, or null.
  static std::shared_ptr<const PlayAffordance> Picks(const PlayAffordances& plays);
  bool PickInOrder(CardEntity* card);
  /// The card's place in the order, from 0; -1 when it has none or the viewer is looking.
  int PositionOf(const CardEntity& card) const;
  /// Publishes the order's play, then answers each position question from it.
  void Ordered();
  /// Confirms the order without asking whether it is complete.
  void Order();
  /// Once an ordered pick is over and a new offer or question is shown, the order is forgotten; and
  /// when the board turned down what the order published, it starts over so it can be made again.
  void Unordered();
  std::vector<CardEntity*> PickedInOrder() const;
  bool OrderConfirmed() const { return ordered_; }
  bool AnsweredFromTheOrder(const session::QuestionOffer* question) const {
    return question && question == orderAnswered_.get();
  }
  bool PlayedFromTheOrder(const session::ActionOffer* offer) const {
    return offer && offer == orderedFrom_.get();
  }

  // The OK button.

  void Confirm();
  bool Confirmable();

  /// Whether a surface tile or entry standing for this is picked.
  bool Marked(const Affordance& affordance) const;
  bool Marked(const CardEntity& card) const;

 private:
  std::optional<std::int64_t> BudgetOf(wire::CardInstanceId card) const;
  bool HandSetWithin(std::span<const wire::CardInstanceId> picks) const;
  const session::QuestionOffer* Question() const;
  /// The order is confirmed: it is published, and answers each position asked after it.
  void Confirmed();
  /// Since the order was confirmed or last published, the board turned a submission down.
  bool OrderRefused() const;
  /// Forgets the order, and has the overlay show that it is gone.
  void StartOver();
  /// Forgets what the board turned down, so the player orders again.
  void OrderAgain();

  DuelPresenter* board_;
  DecisionScreen& screen_;
  DuelNotifications& notifications_;
  DecisionPublisher& publisher_;

  std::shared_ptr<const Affordance> picked_;
  std::vector<wire::CardInstanceId> handPicks_;
  std::vector<std::shared_ptr<const AnswerAffordance>> paying_;
  std::map<std::shared_ptr<const AnswerAffordance>, scene::Handle<CardEntity>> payingWith_;
  std::shared_ptr<const session::QuestionOffer> payingFor_;
  std::vector<scene::Handle<CardEntity>> ordering_;
  bool ordered_ = false;
  std::shared_ptr<const session::ActionOffer> orderedFrom_;
  std::shared_ptr<const session::QuestionOffer> orderAnswered_;
  // Each verdict is a new object and a submission clears the last one, so any verdict other than
  // the one standing when the order went out is the board's word on what the order published.
  std::shared_ptr<const PlayVerdict> verdictBeforeOrder_;
};

}  // namespace quennath::presentation
