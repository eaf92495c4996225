#include "presentation/motion/travel/move_log.h"

namespace quennath::presentation {
namespace {

using ZoneTag = wire::ZoneRef::Tag;

template <class Kind>
Spot Owned(const wire::ZoneRef& where, ZoneKind kind) {
  return Spot::Of(where.Get<Kind>().Player, kind);
}

}  // namespace

void MoveLog::Hear(const wire::List<wire::EventView>* since, int serial) {
  if (readFrom_ == serial) return;
  readFrom_ = serial;
  told_.clear();
  spent_.clear();
  shownToBoth_.clear();
  shownForTheHand_.clear();
  shuffled_.clear();
  shuffledFirst_.clear();
  pickedOut_.clear();
  if (!since) return;
  for (const wire::EventView& event : *since) {
    Move move;
    if (Moved(event, move)) {
      told_.push_back(move);
      spent_.push_back(false);
    }
  }
}

void MoveLog::Forget() { readFrom_.reset(); }

bool MoveLog::Moved(const wire::EventView& event, Move& move) {
  move = Move{};
  if (const auto* hidden = event.As<wire::EventView::HiddenCardMoved>()) {
    move.From = Where(hidden->From);
    move.To = Where(hidden->To);
    move.Bottom = true;
    return true;
  }
  const auto* disclosed = event.As<wire::EventView::Disclosed>();
  if (!disclosed) return false;
  const auto* moved = disclosed->Event.As<wire::DisclosedEvent::CardMoved>();
  if (!moved) return false;
  move.Named = true;
  move.Card = moved->Card;
  move.From = Where(moved->From);
  move.To = Where(moved->To);
  move.Hung = moved->From.Kind() == ZoneTag::AttachedTo;
  move.Bottom = !moved->Position.has_value();
  return true;
}

Spot MoveLog::Where(const std::optional<wire::ZoneRef>& where) {
  if (!where) return Spot::Unknown();
  using R = wire::ZoneRef;
  switch (where->Kind()) {
    case ZoneTag::Hand: return Owned<R::Hand>(*where, ZoneKind::Hand);
    case ZoneTag::Army: return Owned<R::Army>(*where, ZoneKind::Army);
    case ZoneTag::TrapZone: return Owned<R::TrapZone>(*where, ZoneKind::TrapZone);
    case ZoneTag::Legend: return Owned<R::Legend>(*where, ZoneKind::Legend);
    case ZoneTag::Discard: return Owned<R::Discard>(*where, ZoneKind::Discard);
    case ZoneTag::Exile: return Owned<R::Exile>(*where, ZoneKind::Exile);
    case ZoneTag::Reserve: return Owned<R::Reserve>(*where, ZoneKind::Reserve);
    case ZoneTag::MainDeck: return Owned<R::MainDeck>(*where, ZoneKind::MainDeck);
    case ZoneTag::NexusDeck: return Owned<R::NexusDeck>(*where, ZoneKind::NexusDeck);
    case ZoneTag::Arena: return Spot::Shared(ZoneKind::Arena);
    default: return Spot::Unknown();
  }
}

bool MoveLog::Spent(int index) const {
  return index >= 0 && index < static_cast<int>(spent_.size()) && spent_[index];
}
void MoveLog::Spend(int index) {
  if (index >= 0 && index < static_cast<int>(spent_.size())) spent_[index] = true;
}

int MoveLog::NamedMoveFor(const Standing& card) const {
  if (card.Blank || !card.Known) return -1;
  for (int at = 0; at < static_cast<int>(told_.size()); ++at)
    if (!spent_[at] && told_[at].Named && told_[at].Card == *card.Known) return at;
  return -1;
}

int MoveLog::MoveLeaving(const ZoneAddress&) const { return -1; }

bool MoveLog::Named(wire::CardInstanceId card) const {
  for (const Move& move : told_)
    if (move.Named && move.Card == card) return true;
  return false;
}

bool MoveLog::ShuffledFirst(const ZoneAddress&) const { return false; }
bool MoveLog::ShuffledFirst(const Spot&) const { return false; }
bool MoveLog::ShuffledAlready(const Spot&) const { return false; }
Standing MoveLog::WhereItWasFound(const DrawingSnapshot&, const Standing& from, const Standing&) {
  return from;
}
bool MoveLog::ShownOnTheWay(const Standing&, const Standing&) const { return false; }

std::optional<Spot> MoveLog::EquippedFromAHand(const wire::List<wire::EventView>* since,
                                               const Standing& piece) {
  if (!since || piece.Blank || !piece.Known || !piece.CardOwner) return std::nullopt;
  for (const wire::EventView& event : *since) {
    const auto* disclosed = event.As<wire::EventView::Disclosed>();
    if (!disclosed) continue;
    const auto* attached = disclosed->Event.As<wire::DisclosedEvent::EquipmentAttached>();
    if (attached && attached->Equipment == *piece.Known)
      return Spot::Of(*piece.CardOwner, ZoneKind::Hand);
  }
  return std::nullopt;
}

void MoveLog::Buried(std::vector<Burial>&, const Spot&, float, int) {}

}  // namespace quennath::presentation
