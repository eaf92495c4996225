/*
 * Translates cards, units, zones, results, effects, filters and costs from the rules' types into
 * the protocol's. The functions build new values and change nothing in the game. The larger ones
 * rest on the smaller: pending effects use RefOf for their targets, and costs use FilterOf for the
 * cards that may pay them.
 */
#include "rules/game/wire_forms.h"

#include <string>
#include <vector>

#include "rules/game/queries.h"

namespace quennath::rules {

// Needed where a card may be missing, because IdOf would wrap kNoCard like an ordinary id.
std::optional<wire::CardInstanceId> IdOrNone(CardId card) {
  if (card == kNoCard) return std::nullopt;
  return IdOf(card);
}

wire::List<wire::CardInstanceId> IdsOf(std::span<const CardId> cards) {
  std::vector<wire::CardInstanceId> ids;
  for (CardId card : cards) ids.push_back(IdOf(card));
  return ids;
}

// Duelists and creatures share the type Unit, and this is where they part into player and card
// references.
wire::UnitRef RefOf(Unit unit) {
  if (unit.IsDuelist()) return wire::UnitRef::OfPlayer{unit.Player};
  return wire::UnitRef::OfCard{IdOf(unit.Card)};
}

// The wearer matters for Attached alone, where the seat is not used. The Arena belongs to neither
// player and drops both.
wire::ZoneRef ZoneOf(Place place, wire::PlayerId seat, CardId wearer) {
  using wire::ZoneRef;
  switch (place) {
    case Place::MainDeck: return ZoneRef::MainDeck{seat};
    case Place::Hand: return ZoneRef::Hand{seat};
    case Place::Reserve: return ZoneRef::Reserve{seat};
    case Place::NexusDeck: return ZoneRef::NexusDeck{seat};
    case Place::Discard: return ZoneRef::Discard{seat};
    case Place::Exile: return ZoneRef::Exile{seat};
    case Place::Army: return ZoneRef::Army{seat};
    case Place::Legend: return ZoneRef::Legend{seat};
    case Place::TrapZone: return ZoneRef::TrapZone{seat};
    case Place::Arena: return ZoneRef::Arena{};
    case Place::Attached: return ZoneRef::AttachedTo{IdOf(wearer)};
  }
  return {};
}

// A duel that is over without a Winner is a draw, which is how EndDuel records one.
wire::GameResult ResultOf(const State& state) {
  if (!state.IsOver()) return wire::GameResult::Ongoing{};
  if (state.Winner) return wire::GameResult::Won{*state.Winner};
  return wire::GameResult::Draw{};
}

wire::Resolvable::PendingEffect PendingOf(const Entry& entry) {
  std::vector<wire::UnitRef> targets;
  for (Unit target : entry.Targets) targets.push_back(RefOf(target));
  return {.Card = IdOf(entry.Card), .EffectId = entry.EffectId, .Targets = targets};
}

// When and Flag are read from the effect that the entry refers to, while controller, card and
// death cause come from the entry itself.
wire::PendingTrigger TriggerOf(const State& state, const Entry& entry) {
  const Effect& effect = EffectOf(state, entry);
  return {.Controller = entry.Controller,
          .Card = IdOf(entry.Card),
          .CardName = std::string(state[entry.Card].Definition->Name),
          .EffectId = entry.EffectId,
          .Trigger = effect.When,
          .Mandatory = effect.Flag == Effect::Flags::Mandatory,
          .DeathCause = entry.DeathCause};
}

// A filter with no Kind is written as Creature. AnyUnit needs both Duelists and Anyones: an Enemy
// filter with Duelists gets AnyUnit false, IncludePlayers true and Controller Opponent.
wire::TargetFilter FilterOf(const Filter& filter) {
  wire::TargetFilter told{.Kind = filter.Kind.value_or(wire::CardKind::Creature),
                          .AnyUnit = filter.Duelists && filter.Side == Whose::Anyones,
                          .IncludePlayers = filter.Duelists};
  // A filter for Anyones leaves Controller unset, and one without tribes leaves Subtypes unset.
  if (filter.Side == Whose::Yours) told.Controller = wire::PlayerRef::Controller;
  if (filter.Side == Whose::Enemy) told.Controller = wire::PlayerRef::Opponent;
  if (!filter.Tribes.Empty()) told.Subtypes = filter.Tribes.Members();
  return told;
}

// Sacrifice and exile say which cards may pay; discarding and paying HP carry an amount alone.
wire::Cost CostOf(const Price& price) {
  using wire::Cost;
  switch (price.In) {
    case Payment::Sacrifice:
      return Cost::SacrificeCreatures{price.Amount, FilterOf(price.Among), false};
    case Payment::Discard: return Cost::DiscardCards{price.Amount};
    case Payment::ExileFromArchive: {
      wire::TargetFilter filter = FilterOf(price.Among);
      // FilterOf would have narrowed a price with no Kind to creatures. Putting the original Kind
      // back leaves such a price open to other cards in the discard pile.
      filter.Kind = price.Among.Kind;
      return Cost::ExileFromDiscard{price.Amount, filter};
    }
    case Payment::Hp: return Cost::PayHp{price.Amount};
  }
  return {};
}

}  // namespace quennath::rules
