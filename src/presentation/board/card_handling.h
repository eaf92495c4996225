#pragma once

#include <optional>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/handle.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {

class CardEntity;
class CardZone;

/// Takes the card entities that leave the board at a drawing, to carry them away. Card travel
/// implements it and registers itself with the board while it is enabled.
class ICardsLeaving {
 public:
  virtual ~ICardsLeaving() = default;
  /// True when the taker keeps the entity, animates it away and destroys it itself; false leaves
  /// it to the board, which retires it.
  virtual bool Take(CardEntity& card) = 0;
};

/// A card as a drag let it go, in the world.
struct LetGoPose {
  CardEntity* Card = nullptr;
  Vec3 Position{0};
  quennath::Rotation Rotation;
  Vec3 Size{1};
};

/// The states of a board's cards that come from the player's pointer rather than from the duel:
/// the card hovered (drawn turned up when it may be), the Reserve card under the pointer (drawn
/// raised), the cards kept turned up to pay, the card a drag holds and the one it last let go, with
/// the pose it had. Main thread; owned by the board presenter, which lays its rows out again when
/// this says they changed.
class CardHandling {
 public:
  /// Whether a card may be turned up by the viewer, and whether it may be raised, as the board
  /// answers it now.
  struct Rules {
    virtual bool Turnable(const CardEntity& card) const = 0;
    virtual bool Raisable(const CardEntity& card) const = 0;

   protected:
    ~Rules() = default;
  };

  CardEntity* Held() const { return held_.Get(); }
  CardEntity* Hovered() const { return hovered_.Get(); }
  CardEntity* Uppermost() const { return uppermost_.Get(); }
  const TurnedUpCards& Kept() const { return kept_; }
  /// The kept cards and the hovered one.
  const TurnedUpCards& TurnedUp() const { return turnedUp_; }

  /// Whether anything changed, so that the rows are to be laid out again: a move to another card,
  /// or off one, counts even when the turned-up set stays.
  bool Hover(CardEntity* card, const Rules& rules);
  /// Whether the card joined the kept cards: one that may be turned up and was not kept yet. The
  /// turned-up set is read again by whoever turns the board up.
  bool Keep(CardEntity& card, const Rules& rules);
  /// Whether the card was kept.
  bool Unkeep(CardEntity& card);
  /// Lets every kept card fall back; whether any was kept.
  bool LetKeptGo();
  /// Drops what may no longer be turned up or raised; whether the turned-up set changed.
  bool ReadTurnedUp(const Rules& rules);
  /// After a drawing: an uppermost card that may no longer be raised is dropped.
  void ReadUppermost(const Rules& rules);

  void Hold(CardEntity& card);
  /// Takes the held card off the drag with the world pose it has now; null when nothing is held.
  CardEntity* LetGo();
  /// The card last let go, with its world pose and scale then; none before any, or once it is gone.
  std::optional<LetGoPose> LetGoFrom() const;

  void HandDeparturesTo(ICardsLeaving* taker) { departures_ = taker; }
  bool HandsDeparturesTo(const ICardsLeaving* taker) const { return departures_ == taker; }
  ICardsLeaving* Departures() const { return departures_; }

 private:
  scene::Handle<CardEntity> held_;
  scene::Handle<CardEntity> hovered_;
  scene::Handle<CardEntity> uppermost_;
  TurnedUpCards kept_;
  TurnedUpCards turnedUp_;
  scene::Handle<CardEntity> letGo_;
  Vec3 letGoAt_{0};
  Rotation letGoTurned_;
  Vec3 letGoSize_{1};
  ICardsLeaving* departures_ = nullptr;
};

}  // namespace quennath::presentation
