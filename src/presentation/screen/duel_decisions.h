#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/board/affordance.h"
#include "presentation/screen/duel_picks.h"
#include "session/offers.h"
#include "wire/enumerations.h"
#include "wire/identities.h"

namespace quennath::presentation {

class CardEntity;
class CardZone;
class DecisionScreen;
class DuelPresenter;
class DuelSide;
struct DuelNotifications;

/// Every way one action or one answer leaves the duel overlay: a press on a card, a seat or a
/// slot, a drop, a card taken from those found, the Pass, Cancel and concede buttons, and the
/// choices made for the player (the only action, the only answer, the found card that answers the
/// question after it, the slot a card was dropped on). It never submits: it raises the overlay's
/// notifications, and the seat's owner submits. It owns the picks of several things (`DuelPicks`),
/// and knows no element: what it needs of the overlay it asks through `DecisionScreen`.
///
/// "The same offer" is the same object: an offer or question answered for the player is never
/// answered again, while an equal one that follows is new. Owned by one duel screen; main thread.
class DuelDecisions final : private DecisionPublisher {
 public:
  DuelDecisions(DuelPresenter* board, DecisionScreen& screen, DuelNotifications& notifications)
      : board_(board),
        screen_(screen),
        notifications_(notifications),
        picks_(board, screen, notifications, *this) {}
  DuelDecisions(const DuelDecisions&) = delete;
  DuelDecisions& operator=(const DuelDecisions&) = delete;

  DuelPicks& Picks() { return picks_; }
  const DuelPicks& Picks() const { return picks_; }

  /// Publishes a play as `Chosen` or an answer as `Answered`; null does nothing.
  void Play(const std::shared_ptr<const Affordance>& affordance) override;
  /// Runs before every published answer: a card named in answer to a found-card question is
  /// remembered as found, and the board hears which pending effect is being redirected.
  void Noted(const session::OfferedAnswer& answer) override;
  /// The card the player took, which answers the found-card question that follows.
  void Found(CardEntity* card);

  // Answering with what is on the board: false when the thing carries no answer.

  bool AnswerWith(CardEntity* card);
  bool AnswerWith(DuelSide* side);
  bool AnswerWith(CardZone* slot);
  /// A card that is not blank and answers the open question.
  bool Choice(const CardEntity* card) const;

  // Cards taken from the found and revealed cards of the pile viewer.

  /// The card has a play that is made by dragging it: played, set, equipped, attacking or blocking.
  static bool Gestured(const CardEntity& card);
  /// The first play that takes a found or scried card.
  static std::shared_ptr<const PlayAffordance> Takes(const PlayAffordances& plays);
  bool Takeable(const CardEntity* card) const;
  /// A press on a card that can be gripped was let go without lifting it.
  void Opened(CardEntity* card);

  // Drops.

  /// A dragged card dropped where it means `dropped`; `into` is where it landed, or null.
  void Take(const std::shared_ptr<const PlayAffordance>& dropped, CardZone* into);
  /// The card played last may be dragged onto a slot to answer where it goes.
  bool Placeable(const CardEntity* card) const;
  /// A dragged card dropped on a zone with no play meant; true when the drop was used.
  bool Placed(CardEntity* card, CardZone* into);

  // Choices made for the player, run once a frame in this order by the overlay.

  void Place();
  void Find();
  void Choose();
  /// The overlay is about to choose for the player, so the surface stays away.
  bool Taking() const;
  bool Finding() const;
  /// The phase an offer belongs to: the action phase when the shown view is not the offer's.
  wire::TurnPhase OfferedIn(const session::ActionOffer& offer) const;
  /// The action taken for the player: a mandatory trigger, else the only action but conceding,
  /// except ending the action phase.
  static std::optional<session::OfferedAction> TheOnlyAction(const session::ActionOffer* offer,
                                                             wire::TurnPhase phase);
  static std::optional<session::OfferedAnswer> TheOnlyAnswer(
      const session::QuestionOffer* question);

  // Presses on the tiles of the surface and the pile viewer.

  void PressedOn(const ui::Ref<>& tile, CardEntity* card);
  /// The card whose tile was pressed this frame when it answers the question, taken once.
  CardEntity* TakePressedChoice();
  /// The board pointer's long press on a choice: the card is inspected, and the click that ends
  /// the press is swallowed.
  void InspectChoice(CardEntity* card);
  /// True once for the tile whose press became an inspect.
  bool Swallowed(const ui::Element* tile);
  /// The marks of one frame are forgotten at its end.
  void ForgetTheFrame();

  // Buttons.

  /// Cancel: the open question is dropped.
  void Drop();
  /// Conceding drops an open question first, and then concedes with what the flag carries by
  /// then: dropping the question may have brought a new offer.
  void Concede(const std::function<std::optional<session::OfferedAction>()>& carried);

  std::optional<wire::CardInstanceId> Walking() const { return walking_; }
  CardZone* Placing() const { return placing_.Get(); }
  CardEntity* FoundCard() const { return finding_.Get(); }

 private:
  /// The answer the dropped-into zone gives the open question, or null.
  std::shared_ptr<const AnswerAffordance> PlacingAnswer(
      const session::QuestionOffer* question) const;
  void Chose(CardEntity& card);
  /// Raises an automatic choice's notification with `choosing_` set around it.
  template <class Raise>
  void Automatically(Raise raise);

  DuelPresenter* board_;
  DecisionScreen& screen_;
  DuelNotifications& notifications_;
  DuelPicks picks_;

  std::optional<wire::CardInstanceId> walking_;
  scene::Handle<CardZone> placing_;
  std::shared_ptr<const session::ActionOffer> placingFrom_;
  scene::Handle<CardEntity> finding_;
  std::shared_ptr<const session::ActionOffer> findingFrom_;
  /// The last question or offer answered for the player, kept so it is never answered twice.
  std::shared_ptr<const void> autoChosen_;
  bool choosing_ = false;
  scene::Handle<CardEntity> pressedChoice_;
  // Tiles are held weakly: a rebuild of the surface or the viewer destroys them.
  std::weak_ptr<ui::Element> pressedTile_;
  std::weak_ptr<ui::Element> heldTile_;
  std::weak_ptr<ui::Element> swallowing_;
};

}  // namespace quennath::presentation
