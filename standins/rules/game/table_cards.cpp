/*
 * Moves cards between zones and keeps each Card's own record in step with the slot, pile or list
 * that holds it. MoveCard does this in three steps, Lift, Forget and Lay, and summoning,
 * attaching, discarding, drawing and filling the Reserve all go through it. Events are told after
 * the state has changed, and triggers are only queued here.
 */
#include <algorithm>
#include <vector>

#include "rules/game/queries.h"
#include "rules/game/table.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

// Finds the card by its own Where and Controller, so it has to run before either changes. Slots
// are set to kNoCard and not closed up, so neighbours keep their numbers.
void Lift(State& state, CardId card) {
  Side& side = state[state[card].Controller];
  switch (state[card].Where) {
    case Place::Army: std::ranges::replace(side.Army, card, kNoCard); break;
    case Place::TrapZone: std::ranges::replace(side.Traps, card, kNoCard); break;
    case Place::Legend: side.Legend = kNoCard; break;
    case Place::Arena: state.Arena = kNoCard; break;
    case Place::Attached: std::erase(state.Equipment, card); break;
    default: side.PileAt(state[card].Where)->Remove(card);
  }
}

/// A card that changes zones starts afresh.
void Forget(State& state, CardId card) {
  // The Controller is dropped too, so Lay has to follow and set it. Only statuses and grants on
  // the card go; those it gave to others stay.
  Card& moved = state[card];
  moved = {.Definition = moved.Definition,
           .Finish = moved.Finish,
           .Owner = moved.Owner,
           .Since = state.Turn};
  std::erase_if(state.Statuses, [card](const Status& status) { return status.On.Card == card; });
  std::erase_if(state.Grants, [card](const Grant& grant) { return grant.On == card; });
}

wire::ZoneRef ZoneOf(const Card& card) { return ZoneOf(card.Where, card.Controller, card.Wearer); }

void DealDeckOutDamage(Table& table, PlayerId seat) {
  Side& side = table.Position[seat];
  // Raised before it is dealt, so the hits grow: from 0, three draws from an empty deck cost 1, 2
  // and 3.
  side.Hp -= ++side.DeckOutDamage;
  table.Tell(Event::DeckOutDamageDealt{seat});
  table.Tell(Event::PlayerHpChanged{
      .Player = seat, .Delta = -side.DeckOutDamage, .Cause = wire::HpChangeCause::Damage});
}

}  // namespace

void Lay(State& state, CardId card, const Destination& to) {
  Card& laid = state[card];
  laid.Where = to.Where;
  // Set before the side is looked up, which is the controller's. Without a Seat the card goes to
  // its owner, even if the other seat controlled it.
  laid.Controller = to.Seat.value_or(laid.Owner);
  laid.Wearer = to.Wearer;
  Side& side = state[laid.Controller];
  switch (to.Where) {
    case Place::Army: side.Army.at(*to.Slot) = card; break;
    case Place::TrapZone: side.Traps.at(*to.Slot) = card; break;
    case Place::Legend: side.Legend = card; break;
    case Place::Arena: state.Arena = card; break;
    case Place::Attached: state.Equipment.push_back(card); break;
    // Any given slot means the top, which is the end of the pile; none means the bottom.
    case Place::MainDeck: to.Slot ? side.MainDeck.Add(card) : side.MainDeck.AddFirst(card); break;
    default: side.PileAt(to.Where)->Add(card);
  }
}

void MoveCard(Table& table, CardId card, const Destination& to) {
  State& state = table.Position;
  const Card before = state[card];
  // Sight is asked before and after the move: whoever sees the card at either end learns which it
  // is, the others only the two zones.
  const Audience sawItLeave = table.Listening() ? Audience::Of(state, card) : Audience{};
  Lift(state, card);
  // From one Army slot to another, a creature keeps its damage, statuses and Since.
  if (before.Where != Place::Army || to.Where != Place::Army) Forget(state, card);
  Lay(state, card, to);
  if (!table.Listening()) return;
  const wire::ZoneRef from = ZoneOf(before);
  const wire::ZoneRef into = ZoneOf(state[card]);
  table.Tell(sawItLeave.Joined(Audience::Of(state, card)),
             Event::CardMoved{IdOf(card), from, into, to.Slot, to.Cast},
             wire::EventView::HiddenCardMoved{from, into});
}

void Summon(Table& table, CardId creature, std::optional<int> slot, bool cast) {
  MoveCard(table, creature,
           {.Where = slot ? Place::Army : Place::Legend, .Slot = slot, .Cast = cast});
  // Follows the move, as Trigger records the controller that Lay has just set.
  Trigger(table.Position, creature, wire::Trigger::Entrance);
  if (cast) CountDeed(table, table.Position[creature].Controller, Deed::PlayCreature);
}

void Attach(Table& table, CardId equipment, CardId wearer, bool cast) {
  MoveCard(table, equipment, {.Where = Place::Attached, .Wearer = wearer, .Cast = cast});
  table.Tell(Event::EquipmentAttached{IdOf(equipment), IdOf(wearer)});
}

void Discard(Table& table, CardId card) {
  MoveCard(table, card, {.Where = Place::Discard});
  Trigger(table.Position, card, wire::Trigger::Curse);
}

void Draw(Table& table, PlayerId seat, int count) {
  // A reference to the live pile, so each round sees what the last one took. Drawing 3 from a deck
  // of 1 gives one card and then two hits.
  const Pile& deck = table.Position[seat].MainDeck;
  for (; count > 0; --count) {
    if (deck.empty()) {
      DealDeckOutDamage(table, seat);
    } else {
      MoveCard(table, deck.back(), {.Where = Place::Hand});
    }
  }
}

void GainReserve(Table& table, PlayerId seat, int count) {
  const Pile& deck = table.Position[seat].MainDeck;
  // An empty deck ends this without damage, unlike Draw.
  for (; count > 0 && !deck.empty(); --count)
    MoveCard(table, deck.back(), {.Where = Place::Reserve});
}

void Shuffle(Table& table, PlayerId seat) {
  table.Position.Shuffler.Shuffle(table.Position[seat].MainDeck);
  if (table.Listening()) table.Tell(Event::Shuffled{ZoneOf(Place::MainDeck, seat)});
}

void Refund(Table& table, CardId card) {
  table.Position[card].Spent = false;
  table.Tell(
      Event::ReserveCardFlipped{.Card = IdOf(card), .Direction = wire::FlipDirection::FaceDown});
}

void Reveal(Table& table, CardId card) {
  table.Position[card].Revealed = true;
  table.Tell(Event::CardRevealed{IdOf(card)});
}

void Trigger(State& state, CardId card, wire::Trigger when,
             std::optional<wire::DeathCauseKind> cause) {
  const std::vector<Effect>& effects = state[card].Definition->Effects;
  for (int id = 0; id < std::ssize(effects); ++id) {
    // EffectId is the index among all the card's effects, not just those that match.
    if (effects[id].When != when || IsNegated(state, card)) continue;
    state.Triggers.push_back(
        {.Card = card, .EffectId = id, .Controller = state[card].Controller, .DeathCause = cause});
  }
}

void CountDeed(Table& table, PlayerId seat, Deed deed) {
  std::optional<Quest>& quest = table.Position[seat].RunningQuest;
  if (!quest) return;
  const auto& objectives = table.Position[quest->Card].Definition->Effects.front().Objectives;
  for (std::size_t index = 0; index < objectives.size(); ++index) {
    // Stopping at the goal keeps the equality test of CompleteQuest true. One deed can advance
    // both objectives, with an event for each.
    if (objectives[index].Counts != deed || quest->Progress[index] == objectives[index].Goal)
      continue;
    ++quest->Progress[index];
    table.Tell(Event::QuestProgressed{seat, {quest->Progress[0], quest->Progress[1]}});
  }
}

}  // namespace quennath::rules
