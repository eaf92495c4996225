/*
 * Turns the events behind a drawing into a list of moves that cards can claim, along with notes on
 * what was revealed, used from a hand or shuffled. `Hear` has to run first; the queries then
 * answer from what it collected. `told_` and `spent_` run in parallel, and the index of a move is
 * its identity for callers. The searches for a move skip spent ones but do not spend what they
 * find, which is left to `Spend`, so that a caller can still turn a move down.
 */
#include "presentation/motion/travel/move_log.h"

#include <algorithm>

namespace quennath::presentation {
namespace {

using wire::ZoneRef;

bool Holds(const std::vector<wire::CardInstanceId>& cards, wire::CardInstanceId card) {
  return std::ranges::find(cards, card) != cards.end();
}

bool HoldsSame(const std::vector<Spot>& spots, const Spot& spot) {
  return std::ranges::any_of(spots, [&](const Spot& held) { return held.Same(spot); });
}

}  // namespace

void MoveLog::Hear(const wire::List<wire::EventView>* since, int serial) {
  // A list already read is not read again, because that would reset `spent_` and let moves be
  // claimed twice in one drawing.
  if (since && readFrom_ == serial) return;
  told_.clear();
  spent_.clear();
  shownToBoth_.clear();
  shownForTheHand_.clear();
  shuffled_.clear();
  shuffledFirst_.clear();
  pickedOut_.clear();
  // A drawing without events is read afresh by whatever list comes next, whatever its serial.
  if (!since) {
    readFrom_.reset();
    return;
  }
  readFrom_ = serial;
  usedFromAHand_.clear();
  for (const wire::EventView& event : *since) {
    Move move;
    if (Moved(event, move)) {
      // `shuffled_` holds only the shuffles met so far, so the order of events matters: a card
      // that leaves a deck after its shuffle puts the deck in `shuffledFirst_`, one that left
      // before it does not.
      if (ShuffledAlready(move.From) && !HoldsSame(shuffledFirst_, move.From))
        shuffledFirst_.push_back(move.From);
      told_.push_back(move);
      spent_.push_back(false);
      continue;
    }
    const auto* disclosed = event.As<wire::EventView::Disclosed>();
    if (!disclosed) continue;
    const wire::DisclosedEvent& told = disclosed->Event;
    if (const auto* revealed = told.As<wire::DisclosedEvent::CardRevealed>()) {
      shownToBoth_.push_back(revealed->Card);
    } else if (const auto* pushed = told.As<wire::DisclosedEvent::StackPushed>()) {
      const auto* effect = pushed->Entry.As<wire::Resolvable::PendingEffect>();
      if (effect && pushed->Trigger == wire::Trigger::Hand && !Holds(usedFromAHand_, effect->Card))
        usedFromAHand_.push_back(effect->Card);
    } else if (const auto* reordered = told.As<wire::DisclosedEvent::RevealedCardsReordered>()) {
      const Spot deck = Spot::Of(reordered->Player, ZoneKind::MainDeck);
      // Counts only for a deck shuffled earlier in the same list.
      if (reordered->Cards > 0 && ShuffledAlready(deck))
        Buried(pickedOut_, deck, 0, reordered->Cards);
    } else if (const auto* shuffle = told.As<wire::DisclosedEvent::Shuffled>()) {
      const Spot deck = Where(shuffle->Zone);
      if (!deck.Stacked()) continue;
      shuffled_.push_back(deck);
      // A shuffled pile keeps no bottom for the cards that went under it.
      for (Move& earlier : told_)
        if (earlier.To.Same(deck)) earlier.Bottom = false;
    }
  }
  // Waits for the end of the events, since a card may be revealed before or after its effect is
  // pushed, and has to precede the erase below. With A, B, C revealed and D, B used from a hand,
  // `shownForTheHand_` becomes B, D and `shownToBoth_` keeps A, C.
  for (wire::CardInstanceId card : shownToBoth_)
    if (Holds(usedFromAHand_, card) && !Holds(shownForTheHand_, card))
      shownForTheHand_.push_back(card);
  for (wire::CardInstanceId card : usedFromAHand_)
    if (!Holds(shownForTheHand_, card)) shownForTheHand_.push_back(card);
  std::erase_if(shownToBoth_,
                [&](wire::CardInstanceId card) { return Holds(usedFromAHand_, card); });
}

// Drops only the serial, so that the next `Hear` reads its list even under the same number; the
// moves stay until then.
void MoveLog::Forget() { readFrom_.reset(); }

// Overwrites `move` even when the event is no move. A hidden move names no card and counts as
// going to the bottom; a disclosed one does so only when it gives no position.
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
  move.Hung = moved->From.Is<ZoneRef::AttachedTo>();
  move.Bottom = !moved->Position.has_value();
  return true;
}

// `AttachedTo` has no case here and ends as an unknown spot, so a card that left an equipment
// place is recognised by `Hung` and not by `From`.
Spot MoveLog::Where(const std::optional<wire::ZoneRef>& where) {
  if (!where) return Spot::Unknown();
  const ZoneRef& zone = *where;
  if (const auto* at = zone.As<ZoneRef::Hand>()) return Spot::Of(at->Player, ZoneKind::Hand);
  if (const auto* at = zone.As<ZoneRef::Army>()) return Spot::Of(at->Player, ZoneKind::Army);
  if (const auto* at = zone.As<ZoneRef::TrapZone>())
    return Spot::Of(at->Player, ZoneKind::TrapZone);
  if (const auto* at = zone.As<ZoneRef::Legend>()) return Spot::Of(at->Player, ZoneKind::Legend);
  if (const auto* at = zone.As<ZoneRef::Discard>()) return Spot::Of(at->Player, ZoneKind::Discard);
  if (const auto* at = zone.As<ZoneRef::Exile>()) return Spot::Of(at->Player, ZoneKind::Exile);
  if (const auto* at = zone.As<ZoneRef::Reserve>()) return Spot::Of(at->Player, ZoneKind::Reserve);
  if (const auto* at = zone.As<ZoneRef::MainDeck>())
    return Spot::Of(at->Player, ZoneKind::MainDeck);
  if (const auto* at = zone.As<ZoneRef::NexusDeck>())
    return Spot::Of(at->Player, ZoneKind::NexusDeck);
  if (zone.Is<ZoneRef::Arena>()) return Spot::Shared(ZoneKind::Arena);
  return Spot::Unknown();
}

// An index out of range, such as the −1 of a failed search, counts as not spent, and `Spend`
// ignores it.
bool MoveLog::Spent(int index) const {
  return index >= 0 && index < static_cast<int>(spent_.size()) && spent_[index];
}

void MoveLog::Spend(int index) {
  if (index >= 0 && index < static_cast<int>(spent_.size())) spent_[index] = true;
}

// The earliest unspent move wins. If a card went from hand to army as move 0 and on to the discard
// as move 1, the answer is 0 until that move is spent, then 1.
int MoveLog::NamedMoveFor(const Standing& card) const {
  if (card.Blank || !card.Known) return -1;
  for (int at = 0; at < static_cast<int>(told_.size()); ++at)
    if (!spent_[at] && told_[at].Named && told_[at].Card == *card.Known) return at;
  return -1;
}

// Matches by zone alone, named or not, and only moves that end in a stacked spot.
int MoveLog::MoveLeaving(const ZoneAddress& zone) const {
  for (int at = 0; at < static_cast<int>(told_.size()); ++at)
    if (!spent_[at] && told_[at].From.Is(zone) && told_[at].To.Stacked()) return at;
  return -1;
}

// Spent moves count as well: the question is whether the log mentions the card, not whether a move
// is left to claim.
bool MoveLog::Named(wire::CardInstanceId card) const {
  return std::ranges::any_of(told_,
                             [&](const Move& move) { return move.Named && move.Card == card; });
}

bool MoveLog::ShuffledFirst(const ZoneAddress& zone) const {
  return std::ranges::any_of(shuffledFirst_, [&](const Spot& deck) { return deck.Is(zone); });
}

bool MoveLog::ShuffledFirst(const Spot& deck) const { return HoldsSame(shuffledFirst_, deck); }

bool MoveLog::ShuffledAlready(const Spot& deck) const { return HoldsSame(shuffled_, deck); }

// Falls back to `from` whenever the log does not help: no named move, an unknown or revealed
// origin, or an origin that held nothing in the last drawing. The move is spent only when its
// origin is really used, so in the other cases it can still be claimed.
Standing MoveLog::WhereItWasFound(const DrawingSnapshot& before, const Standing& from,
                                  const Standing& card) {
  const int named = NamedMoveFor(card);
  if (named < 0) return from;
  const Spot& left = told_[named].From;
  if (!left.Known || left.Kind == ZoneKind::Revealed) return from;
  std::optional<Standing> top = before.TopOf(left);
  if (!top) return from;
  Spend(named);
  return *top;
}

// Cards used from a hand do not pass, as `Hear` has taken them out of `shownToBoth_`.
bool MoveLog::ShownOnTheWay(const Standing& from, const Standing& card) const {
  const bool fromADeck =
      from.Zone.Kind() == ZoneKind::MainDeck || from.Zone.Kind() == ZoneKind::NexusDeck;
  return !card.Blank && card.Known && card.Zone.Kind() == ZoneKind::Hand && fromADeck &&
         Holds(shownToBoth_, *card.Known);
}

// Reads the event list directly, so it depends neither on an earlier `Hear` nor on spent moves.
// The event is matched by its equipment alone, and the hand is that of the piece's `CardOwner`.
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

// Keeps one entry per deck: 2 cards at 0 followed by 3 cards at 0.5 become 5 cards at 0.5.
void MoveLog::Buried(std::vector<Burial>& into, const Spot& deck, float at, int count) {
  for (Burial& burial : into) {
    if (!burial.Deck.Same(deck)) continue;
    burial.Count += count;
    burial.At = std::max(burial.At, at);
    return;
  }
  into.push_back({deck, at, count});
}

}  // namespace quennath::presentation
