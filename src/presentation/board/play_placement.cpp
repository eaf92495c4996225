#include "presentation/board/play_placement.h"

#include <memory>

#include "presentation/board/affordance.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "presentation/board/zone_address.h"
#include "words/duel/play_words.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;
using wire::OfferedOption;

void ClearEntity(CardEntity& entity) {
  entity.PlayEntries().clear();
  entity.AnswerEntries().clear();
  for (const auto& attached : entity.Attached())
    if (CardEntity* card = attached.Get()) ClearEntity(*card);
}

void Wipe(DuelPresenter& board) {
  board.PlayEntries().clear();
  board.AnswerEntries().clear();
  for (const auto& side : board.Sides())
    if (DuelSide* standing = side.Get()) standing->AnswerEntries().clear();
  for (const auto& zone : board.Zones()) {
    CardZone* slot = zone.Get();
    if (!slot) continue;
    slot->AnswerEntries().clear();
    for (const auto& card : slot->Cards())
      if (CardEntity* entity = card.Get()) ClearEntity(*entity);
  }
}

void Repaint(CardEntity& entity) {
  if (CardModel* model = entity.Model()) model->Repaint();
  for (const auto& attached : entity.Attached())
    if (CardEntity* card = attached.Get()) Repaint(*card);
}

void Mark(DuelPresenter& board) {
  for (const auto& zone : board.Zones()) {
    const CardZone* slot = zone.Get();
    if (!slot) continue;
    for (const auto& card : slot->Cards())
      if (CardEntity* entity = card.Get()) Repaint(*entity);
  }
}

/// The viewer's army or trap slot that a counted answer to a slot question picks. None for any
/// other question, and for a value that names no slot: the engine's word is not trusted to be a
/// slot, so a negative one hangs on the board like a slot this board lacks.
CardZone* SlotFor(DuelPresenter& board, int value, const wire::Asking& asks) {
  std::optional<ZoneKind> kind;
  if (asks.Kind() == wire::Asking::Tag::ArmySlot) kind = ZoneKind::Army;
  if (asks.Kind() == wire::Asking::Tag::TrapZone) kind = ZoneKind::TrapZone;
  if (!kind || value < 0) return nullptr;
  return board.Zone(ZoneAddress(board.Viewer(), *kind, value));
}

/// On what the option names: a card, a seat, or a slot. A `Flip` is the named-card answer that a
/// payment question offers for a Reserve card, and a named-card test takes it too: hung on the
/// board instead, no card would carry it, and the multi-pick's flip tiles, one for each card that
/// carries an answer, could never be offered.
AnswerAffordances& ListFor(DuelPresenter& board, const OfferedOption& option,
                           const wire::Asking& asks) {
  switch (option.Kind()) {
    case OfferedOption::Tag::NamedCard:
    case OfferedOption::Tag::Flip:
      if (CardEntity* entity = board.EntityFor(option.Get<OfferedOption::NamedCard>().Card))
        return entity->AnswerEntries();
      break;
    case OfferedOption::Tag::NamedPlayer:
      return board.Side(option.Get<OfferedOption::NamedPlayer>().Player).AnswerEntries();
    case OfferedOption::Tag::Counted:
      if (CardZone* zone = SlotFor(board, option.Get<OfferedOption::Counted>().Value, asks))
        return zone->AnswerEntries();
      break;
    default: break;
  }
  return board.AnswerEntries();
}

}  // namespace

void PlayPlacement::Distribute(DuelPresenter& board, const session::ActionOffer& offered) {
  Wipe(board);
  for (const session::OfferedAction& entry : offered.Actions()) {
    if (!board.Admits(entry)) continue;
    words::Wording wording = words::PlayWords::Action(entry.Action(), board);
    auto affordance = std::make_shared<const PlayAffordance>(entry, std::move(wording.Label),
                                                             std::move(wording.Detail));
    const auto card = Names(entry.Action());
    CardEntity* entity = card ? board.EntityFor(*card) : nullptr;
    (entity ? entity->PlayEntries() : board.PlayEntries()).push_back(std::move(affordance));
  }
  Mark(board);
}

void PlayPlacement::Distribute(DuelPresenter& board, const session::QuestionOffer& offered) {
  Wipe(board);
  const wire::Asking& asks = offered.Question().Asks;
  for (const session::OfferedAnswer& entry : offered.Options()) {
    if (!board.Admits(entry)) continue;
    words::Wording wording = words::PlayWords::Option(entry.Option(), asks, board);
    auto affordance = std::make_shared<const AnswerAffordance>(entry, std::move(wording.Label),
                                                               std::move(wording.Detail));
    ListFor(board, entry.Option(), asks).push_back(std::move(affordance));
  }
  Mark(board);
}

void PlayPlacement::Clear(DuelPresenter& board) {
  Wipe(board);
  Mark(board);
}

std::optional<wire::CardInstanceId> PlayPlacement::Names(const DuelAction& action) {
  return wire::CardOf(action);
}

}  // namespace quennath::presentation
