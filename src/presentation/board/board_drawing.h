#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/handle.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/view_zones.h"
#include "presentation/board/zone_address.h"
#include "wire/card_views.h"
#include "wire/identities.h"
#include "wire/views.h"

namespace quennath::presentation {

class BoardPlacement;
class CardEntity;
class DuelPresenter;
class ICardsLeaving;

/// The card entities of a board and how a drawing puts them in its zones: every known card on one
/// entity, found again by its id from drawing to drawing, equipment hung under its wearer, and
/// blanks reused zone by zone, first spare first. What no longer stands anywhere is offered to
/// whoever carries leaving cards away, and otherwise retired. Main thread; owned by the board
/// presenter, which checks a view before this draws it.
class BoardDrawing {
 public:
  using Entities = CardZone::Entities;

  /// The entity of that card in the last drawing, or null.
  CardEntity* EntityFor(wire::CardInstanceId id) const;
  /// The entities of the last drawing's reveal, in its order.
  const Entities& Revealed() const { return revealed_; }
  /// How many known cards the last drawing showed, equipment included.

  /// Draws `zones` onto `board`'s zone slots, making what is missing, and retires the zones and
  /// entities the view no longer names. `departures` may take the leaving entities.
  void Draw(DuelPresenter& board, BoardPlacement& placement, std::span<const ZoneContents> zones,
            const std::optional<wire::ControllerReveal>& reveal, ICardsLeaving* departures);

 private:
  struct Claim {
    scene::Handle<CardEntity> Entity;
    ZoneAddress At;
  };

  CardEntity& Known(DuelPresenter& board, const wire::CardView& card, std::optional<bool> spent,
                    const ZoneAddress& at);
  CardEntity& Blank(DuelPresenter& board, CardZone& zone);
  static CardEntity& MakeEntity(DuelPresenter& board, std::string name);
  static bool Opened(const DuelPresenter& board, const ZoneAddress& at);
  void RetireEntities(ICardsLeaving* departures);
  void ReadReveal(const std::optional<wire::ControllerReveal>& reveal);

  std::unordered_map<wire::CardInstanceId, scene::Handle<CardEntity>> entities_;
  Entities revealed_;
  std::unordered_map<wire::CardInstanceId, Claim> claims_;
  Entities retiring_;
};

}  // namespace quennath::presentation
