/*
 * Matches the cards of a view to scene entities, reusing the last drawing's entity for the same
 * id. `Draw` fills the zones one after another, and `Known` records a claim for each card it
 * places, equipment included. `RetireEntities` then compares the claims with the previous
 * `entities_`, lets go of what was not claimed again and makes the claims the new `entities_`. The
 * reveal is read last, because it looks its cards up in that new map.
 */
#include "presentation/board/board_drawing.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/scene/object.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/board_placement.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_handling.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {

CardEntity* BoardDrawing::EntityFor(wire::CardInstanceId id) const {
  const auto found = entities_.find(id);
  return found == entities_.end() ? nullptr : found->second.Get();
}

void BoardDrawing::Draw(DuelPresenter& board, BoardPlacement& placement,
                        std::span<const ZoneContents> zones,
                        const std::optional<wire::ControllerReveal>& reveal,
                        ICardsLeaving* departures) {
  // A drawing that threw leaves its claims behind, and these would make the next one report cards
  // as standing twice.
  claims_.clear();
  retiring_.clear();
  std::unordered_set<ZoneAddress> standing;
  for (const ZoneContents& contents : zones) {
    CardZone& zone = placement.ZoneAt(contents.Address);
    standing.insert(contents.Address);
    zone.Begin();
    for (const PlacedCard& placed : contents.Cards) {
      CardEntity& entity = placed.Card ? Known(board, *placed.Card, placed.Spent, contents.Address)
                                       : Blank(board, zone);
      zone.Place(entity);
    }
    // Whatever the zone adds to `retiring_` leaves by the same path as unclaimed cards, in
    // `RetireEntities` below.
    zone.End(contents.Count, retiring_);
  }
  RetireEntities(departures);
  placement.RetireZones(standing);
  ReadReveal(reveal);
  claims_.clear();
}

CardEntity& BoardDrawing::Known(DuelPresenter& board, const wire::CardView& card,
                                std::optional<bool> spent, const ZoneAddress& at) {
  // Checked before the entity is touched. Equipment comes through here too, so a card that both
  // lies in a zone and hangs under a wearer is refused.
  if (const auto earlier = claims_.find(card.Id); earlier != claims_.end()) {
    throw InvalidOperationError(fmt::format(
        "the card {} stands in {} and in {} in one view, so it cannot sit on one entity. A card "
        "is in exactly one zone, and a view that names it twice is one this layer cannot show",
        card.Id.Value, earlier->second.At.Print(), at.Print()));
  }
  CardEntity* entity = EntityFor(card.Id);
  // A card put away into the viewer's revealed zone is a new card there; the old entity retires,
  // so that card travel may fly it from where it stood.
  const bool putAway =
      entity && at.Kind() == ZoneKind::Revealed && entity->StandingIn() != ZoneKind::Revealed;
  // When a card is put away, two entities exist for one id for a while: `entities_` still holds
  // the old one and the claim names the new one. `RetireEntities` tells them apart by that
  // mismatch.
  if (!entity || putAway) entity = &MakeEntity(board, "card " + std::to_string(card.Id.Value));

  const wire::CatalogueEntry* printing = board.Printing(card.DefinitionId);
  entity->Show(card, printing ? std::optional(*printing) : std::nullopt, spent);
  entity->StandsOn(at.Owner());
  entity->StandsIn(at.Kind());
  entity->Opens(Opened(board, at));
  // Claimed before its equipment is drawn, so a piece carrying its wearer's id is refused instead
  // of recursing.
  claims_.insert_or_assign(card.Id, Claim{*entity, at});

  auto& attached = entity->Attached();
  attached.clear();
  std::size_t index = 0;
  for (const wire::CardView& equipment : card.AttachedEquipment) {
    // Equipment takes its wearer's address, and so its owner, zone kind and openness, but has no
    // spent state of its own.
    CardEntity& piece = Known(board, equipment, std::nullopt, at);
    attached.emplace_back(piece);
    piece.Owner().SetParent(&entity->Owner(), scene::Keep::LocalPose);
    piece.Owner().SetSiblingIndex(index++);
  }
  // Painted last, once the card, owner, zone and openness it may show are all set.
  if (CardModel* model = entity->Model()) model->Repaint();
  return *entity;
}

// Blanks have no id and make no claim, so they never enter `entities_` and `EntityFor` cannot find
// them.
CardEntity& BoardDrawing::Blank(DuelPresenter& board, CardZone& zone) {
  CardEntity* blank = zone.TakeBlank();
  if (!blank) blank = &MakeEntity(board, "blank");
  const ZoneAddress& at = zone.Address();
  blank->StandsBlankIn(at.Kind());
  blank->Opens(false);
  blank->StandsOn(at.Owner());
  if (CardModel* model = blank->Model()) model->Repaint();
  return *blank;
}

CardEntity& BoardDrawing::MakeEntity(DuelPresenter& board, std::string name) {
  scene::Object& made = board.Owner().AddChild(std::move(name));
  made.SetLayer(BoardCards::Layer);
  return CardEntity::Make(made, board);
}

bool BoardDrawing::Opened(const DuelPresenter& board, const ZoneAddress& at) {
  // A replay shows the other seat's cards face up, but for its traps and its Reserve.
  return board.Replaying() && at.Owner() && *at.Owner() != board.Viewer() &&
         at.Kind() != ZoneKind::TrapZone && at.Kind() != ZoneKind::Reserve;
}

void BoardDrawing::RetireEntities(ICardsLeaving* departures) {
  for (const auto& [id, entity] : entities_) {
    const auto claim = claims_.find(id);
    // Leaves when the card was not claimed, or was claimed by another entity. If the last drawing
    // held cards 1 and 2 and this one names 2 and 3, card 1 goes and the map becomes 2 and 3.
    if (claim == claims_.end() || !(claim->second.Entity == entity)) retiring_.push_back(entity);
  }
  entities_.clear();
  for (const auto& [id, claim] : claims_) entities_.emplace(id, claim.Entity);
  for (const auto& handle : retiring_) {
    CardEntity* leaving = handle.Get();
    // The handle is empty when its entity is already gone, which leaves nothing to carry away or
    // retire.
    if (!leaving) continue;
    // An entity that `departures` takes is no longer retired here; its end is up to the taker.
    if (departures && departures->Take(*leaving)) continue;
    DuelPresenter::Retire(leaving->Owner());
  }
  retiring_.clear();
}

void BoardDrawing::ReadReveal(const std::optional<wire::ControllerReveal>& reveal) {
  // Cleared before the early return, so a view without a reveal does not keep the last one's
  // entities.
  revealed_.clear();
  if (!reveal) return;
  for (const wire::CardView& card : reveal->Cards) {
    CardEntity* entity = EntityFor(card.Id);
    if (!entity) {
      throw InvalidOperationError(fmt::format(
          "the reveal names the card {}, which this board has no entity for. Every revealed card "
          "stands either somewhere the view names or in the viewer's own revealed zone, so an "
          "entity is always there to point at",
          card.Id.Value));
    }
    revealed_.emplace_back(*entity);
  }
}

}  // namespace quennath::presentation
