/*
 * Turns log entries of a duel into one line of words. An entry that is not disclosed is dropped
 * first; then a switch on the event's kind picks the phrase, and any card in it is looked up on
 * the board by its id and named in capitals. An empty result means that the entry has no words,
 * and the search through the batch then goes on to an older one. Two switches work side by side,
 * one giving the card an event is about and the other its words, so a new kind of card event needs
 * a case in both.
 */
#include "words/duel/event_words.h"

#include <algorithm>

#include "core/unicode.h"
#include "words/duel/narration.h"
#include "words/text_forms.h"

namespace quennath::words {
namespace {

using wire::DisclosedEvent;
using wire::ZoneRef;

const DisclosedEvent* Disclosed(const wire::EventView& heard) {
  const auto* disclosed = heard.As<wire::EventView::Disclosed>();
  return disclosed ? &disclosed->Event : nullptr;
}

/// The card a worded kind of event is about; none for the others and for the coin and the phase.
std::optional<wire::CardInstanceId> Subject(const DisclosedEvent& happened) {
  using Tag = DisclosedEvent::Tag;
  switch (happened.Kind()) {
    case Tag::CardMoved: return happened.Get<DisclosedEvent::CardMoved>().Card;
    case Tag::TrapSet: return happened.Get<DisclosedEvent::TrapSet>().Card;
    case Tag::CardRevealed: return happened.Get<DisclosedEvent::CardRevealed>().Card;
    case Tag::ReserveCardFlipped: return happened.Get<DisclosedEvent::ReserveCardFlipped>().Card;
    case Tag::CreatureSacrificed: return happened.Get<DisclosedEvent::CreatureSacrificed>().Card;
    // An attachment is about the equipment alone. When only the creature that bears it is in
    // `about`, the entry gets no preference.
    case Tag::EquipmentAttached: return happened.Get<DisclosedEvent::EquipmentAttached>().Equipment;
    case Tag::DamageMarked: return happened.Get<DisclosedEvent::DamageMarked>().Creature;
    case Tag::ActionCountered: return happened.Get<DisclosedEvent::ActionCountered>().Card;
    default: return std::nullopt;
  }
}

// False for an event without a subject, such as a coin toss, whatever `about` holds.
bool Concerns(const wire::EventView& heard, std::span<const wire::CardInstanceId> about) {
  const DisclosedEvent* happened = Disclosed(heard);
  if (!happened) return false;
  const auto subject = Subject(*happened);
  return subject && std::find(about.begin(), about.end(), *subject) != about.end();
}

/// The card's name in capitals; none for a card the board does not show face up.
std::optional<std::string> Named(wire::CardInstanceId id, const IBoardWords& board) {
  const auto card = board.CardFor(id);
  if (!card) return std::nullopt;
  const auto name = Narration::Card(card->DisplayName);
  // A missing name and an empty one are treated alike, so that no phrase is said with a gap where
  // its card should stand.
  if (!name || name->empty()) return std::nullopt;
  return unicode::ToUpper(*name);
}

std::optional<std::string> About(Phrase phrase, wire::CardInstanceId id, const IBoardWords& board) {
  const auto name = Named(id, board);
  if (!name) return std::nullopt;
  return Narration::Say(phrase, "card", *name);
}

/// Where a card lands when it is put into play from a hand.
bool Onto(const ZoneRef& where) {
  return where.Is<ZoneRef::Army, ZoneRef::Legend, ZoneRef::Arena, ZoneRef::AttachedTo>();
}

// The order of the tests matters: a cast is settled before the zones are looked at, and the origin
// is checked before it is compared. A move that fits none of the cases, such as one from the hand
// to a zone that is neither in play nor the trap zone, has no words.
std::optional<std::string> Moved(const DisclosedEvent::CardMoved& moved, const IBoardWords& board) {
  const auto name = Named(moved.Card, board);
  if (!name) return std::nullopt;
  const auto said = [&](Phrase phrase) { return Narration::Say(phrase, "card", *name); };
  // This stands before the test of the origin, so a cast card is told as played even when the move
  // names no origin.
  if (moved.Cast) return said(Phrase::EventPlayed);
  if (!moved.From) return std::nullopt;
  if (moved.From.Is<ZoneRef::Hand>()) {
    if (Onto(moved.To)) return said(Phrase::EventPlayed);
    if (moved.To.Is<ZoneRef::TrapZone>()) return said(Phrase::EventSet);
  }
  // Only a move from the main deck counts as a draw; a card that reaches the hand from another
  // zone goes unsaid.
  if (moved.From.Is<ZoneRef::MainDeck>() && moved.To.Is<ZoneRef::Hand>()) {
    return said(Phrase::EventDrawn);
  }
  return std::nullopt;
}

std::optional<std::string> Both(const DisclosedEvent::EquipmentAttached& attached,
                                const IBoardWords& board) {
  const auto equipment = Named(attached.Equipment, board);
  const auto creature = Named(attached.Creature, board);
  // Both cards need a name, since the phrase has a slot for each. One that the board does not show
  // leaves the whole attachment without words.
  if (!equipment || !creature) return std::nullopt;
  return Narration::Say(Phrase::EventAttached, "equipment", *equipment, "creature", *creature);
}

std::optional<std::string> Damaged(const DisclosedEvent::DamageMarked& damage,
                                   const IBoardWords& board) {
  const auto name = Named(damage.Creature, board);
  if (!name) return std::nullopt;
  return Narration::Say(Phrase::EventDamaged, "card", *name, "n", Number(damage.Amount));
}

/// A toss on the board outranks the event: the board knows how the coin landed for this viewer.
std::optional<std::string> Coin(const DisclosedEvent::CoinFlipped& flipped,
                                const IBoardWords& board) {
  const auto toss = board.Toss();
  // The event's own result is read only when the board has no toss. With a toss, its landed face
  // alone decides, and if no face comes out the event has no words.
  const std::optional<wire::CoinFace> face = toss ? toss->LandedFace() : flipped.Result;
  if (!face) return std::nullopt;
  return Narration::Say(Phrase::EventCoin, "face", unicode::ToUpper(Narration::Word(*face)));
}

std::optional<std::string> Said(const DisclosedEvent& happened, const IBoardWords& board) {
  using Tag = DisclosedEvent::Tag;
  switch (happened.Kind()) {
    case Tag::CardMoved: return Moved(happened.Get<DisclosedEvent::CardMoved>(), board);
    case Tag::TrapSet:
      return About(Phrase::EventSet, happened.Get<DisclosedEvent::TrapSet>().Card, board);
    case Tag::CardRevealed:
      return About(Phrase::EventRevealed, happened.Get<DisclosedEvent::CardRevealed>().Card, board);
    case Tag::ReserveCardFlipped: {
      const auto& flipped = happened.Get<DisclosedEvent::ReserveCardFlipped>();
      // Turning face down has no words, yet `Subject` still gives the card. `Latest` may therefore
      // pick such an entry as concerning the card, get nothing from it and go on to an older one.
      if (flipped.Direction != wire::FlipDirection::FaceUp) return std::nullopt;
      return About(Phrase::EventFlipped, flipped.Card, board);
    }
    case Tag::CreatureSacrificed:
      return About(Phrase::EventSacrificed, happened.Get<DisclosedEvent::CreatureSacrificed>().Card,
                   board);
    case Tag::EquipmentAttached:
      return Both(happened.Get<DisclosedEvent::EquipmentAttached>(), board);
    case Tag::DamageMarked: return Damaged(happened.Get<DisclosedEvent::DamageMarked>(), board);
    case Tag::ActionCountered:
      return About(Phrase::EventCountered, happened.Get<DisclosedEvent::ActionCountered>().Card,
                   board);
    case Tag::CoinFlipped: return Coin(happened.Get<DisclosedEvent::CoinFlipped>(), board);
    // A phase and a coin need no card name, so these two can be worded even when the board shows
    // no card face up.
    case Tag::PhaseChanged:
      return Narration::Say(
          Phrase::EventPhaseBegan, "phase",
          unicode::ToUpper(Narration::Word(happened.Get<DisclosedEvent::PhaseChanged>().Phase)));
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> EventWords::Latest(const IBoardWords* board,
                                              std::span<const wire::CardInstanceId> about) {
  if (!board) return std::nullopt;
  const std::span<const wire::EventView> batch = board->Recent();
  // The first pass looks only at entries about the given cards. Take a batch of damage on card 7
  // followed by a draw of card 9, both with names: with 7 in `about` the damage is said, though
  // the draw is newer; with `about` empty the draw is said.
  if (!about.empty()) {
    for (auto heard = batch.rbegin(); heard != batch.rend(); ++heard) {
      if (!Concerns(*heard, about)) continue;
      // A concerned entry without words does not end the search; an older one about the same cards
      // may still have some.
      if (auto said = Happened(*heard, *board)) return said;
    }
  }
  // Reached when no card was asked for or no entry about one had words. It takes the whole batch
  // again from its newest entry, so the line falls back to other events before it stays empty.
  for (auto heard = batch.rbegin(); heard != batch.rend(); ++heard) {
    if (auto said = Happened(*heard, *board)) return said;
  }
  return std::nullopt;
}

std::optional<std::string> EventWords::Happened(const wire::EventView& heard,
                                                const IBoardWords& board) {
  const DisclosedEvent* happened = Disclosed(heard);
  if (!happened) return std::nullopt;
  return Said(*happened, board);
}

}  // namespace quennath::words
