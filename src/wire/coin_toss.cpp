/*
 * Works out which face the opening coin showed and which seat went first, neither of which is
 * stored. The face follows from comparing the caller with the chooser. The first seat follows from
 * scanning the event log for a coin flip and then for a card moving from a main deck to a hand,
 * with one helper to recognise each of the two.
 */
#include "wire/coin_toss.h"

namespace quennath::wire {
namespace {

/// The seat whose hand a card came to from a main deck, if `event` is such a move.
std::optional<PlayerId> DrawnBy(const EventView& event) {
  const ZoneRef* from = nullptr;
  const ZoneRef* to = nullptr;
  if (const auto* disclosed = event.As<EventView::Disclosed>()) {
    if (const auto* moved = disclosed->Event.As<DisclosedEvent::CardMoved>()) {
      from = &moved->From;
      to = &moved->To;
    }
  } else if (const auto* hidden = event.As<EventView::HiddenCardMoved>()) {
    // A hidden move names no card, but its two zones are enough to tell whose draw it was.
    from = &hidden->From;
    to = &hidden->To;
  }
  // `to` is set wherever `from` is, so this one null check also covers the use of `to` below.
  if (!from || !from->Is<ZoneRef::MainDeck>()) return std::nullopt;
  const auto* hand = to->As<ZoneRef::Hand>();
  if (!hand) return std::nullopt;
  return hand->Player;
}

bool IsCoinFlip(const EventView& event) {
  const auto* disclosed = event.As<EventView::Disclosed>();
  return disclosed && disclosed->Event.Is<DisclosedEvent::CoinFlipped>();
}

}  // namespace

std::optional<CoinFace> CoinToss::LandedFace() const {
  if (!call_) return std::nullopt;
  return Landed(caller_, chooser_, *call_);
}

CoinFace CoinToss::Landed(PlayerId caller, PlayerId chooser, CoinFace call) {
  // If One calls Heads and One is the chooser, the coin showed Heads; if Two is the chooser, it
  // showed Tails.
  return caller == chooser ? call : Other(call);
}

CoinFace CoinToss::Other(CoinFace face) {
  return face == CoinFace::Heads ? CoinFace::Tails : CoinFace::Heads;
}

bool CoinToss::Opening(std::span<const EventView> history, std::optional<PlayerId>& first) {
  first.reset();
  bool heard = false;
  for (const EventView& event : history) {
    if (IsCoinFlip(event)) {
      heard = true;
      continue;
    }
    // Moves logged before the flip say nothing about who goes first, so they are passed over.
    if (!heard) continue;
    if (const auto drawer = DrawnBy(event)) {
      first = drawer;
      return true;
    }
  }
  // True with `first` empty means that the flip is in the log but no draw has followed it.
  return heard;
}

}  // namespace quennath::wire
