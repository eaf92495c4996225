#include "presentation/motion/travel/battle_clashes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace quennath::presentation {
namespace {

/// Fighters this close have no direction between them.
constexpr float kTogether = 0.00001f;

std::optional<wire::CardInstanceId> BattleSource(const wire::EventView& event) {
  const auto* disclosed = event.As<wire::EventView::Disclosed>();
  if (!disclosed) return std::nullopt;
  using E = wire::DisclosedEvent;
  if (const auto* marked = disclosed->Event.As<E::DamageMarked>())
    return marked->DamageType == wire::DamageType::Battle
               ? std::optional<wire::CardInstanceId>(marked->Source)
               : std::nullopt;
  if (const auto* hurt = disclosed->Event.As<E::PlayerHpChanged>())
    return hurt->DamageType == wire::DamageType::Battle ? hurt->Source : std::nullopt;
  return std::nullopt;
}

}  // namespace

void BattleClashes::Clash(const TravelContext& at) {
  const std::optional<wire::BattleView> battle =
      at.Board.HasView() ? at.Board.Battle() : std::nullopt;
  const std::optional<wire::CardInstanceId> attacker = fightingAttacker_;
  const std::optional<wire::CardInstanceId> blocker = fightingBlocker_;
  fightingAttacker_ = battle ? std::optional(battle->Attacker) : std::nullopt;
  fightingBlocker_ = battle ? battle->Blocker : std::nullopt;
  if (!attacker) return;
  if (battle && battle->Attacker == *attacker) return;

  Struck struck = Blows(at, *attacker, blocker);
  if (!struck.Attacker && !struck.Blocker) return;
  const float pace = at.Frame.Pace;
  Standing a;
  Standing b;
  const bool attackerStood = WasStanding(at, *attacker, a);
  const bool blockerStood = blocker && WasStanding(at, *blocker, b);
  // With no blocker standing in its way, the attacker always strikes.
  struck.Attacker = struck.Attacker || !blockerStood;
  if (attackerStood) Strike(at, a, b, blockerStood, struck.Attacker, struck.Blocker, pace);
  if (blockerStood) Strike(at, b, a, attackerStood, struck.Blocker, struck.Attacker, pace);

  const float landed = (travel::WindUpSeconds + travel::LungeSeconds) * pace;
  for (const scene::Identity card : at.Tally.StartedNow) {
    if ((attackerStood && card == a.Id()) || (blockerStood && card == b.Id())) continue;
    if (Travel* waiting = at.Flights.Travels.Find(card)) waiting->Elapsed -= landed;
  }
}

void BattleClashes::Forget() {
  fightingAttacker_.reset();
  fightingBlocker_.reset();
}

BattleClashes::Struck BattleClashes::Blows(const TravelContext& at, wire::CardInstanceId attacker,
                                           std::optional<wire::CardInstanceId> blocker) {
  Struck struck;
  const wire::List<wire::EventView>* since = at.Board.Since();
  if (!since) return struck;
  for (const wire::EventView& event : *since) {
    const std::optional<wire::CardInstanceId> source = BattleSource(event);
    if (!source) continue;
    if (*source == attacker) struck.Attacker = true;
    if (blocker && *source == *blocker) struck.Blocker = true;
  }
  return struck;
}

bool BattleClashes::WasStanding(const TravelContext& at, wire::CardInstanceId card,
                                Standing& stood) {
  const std::optional<CardRef> entity = at.Board.EntityFor(card);
  if (!entity) return false;
  const Standing* before = at.Before.Find(entity->Id);
  if (!before) return false;
  stood = *before;
  return true;
}

void BattleClashes::Strike(const TravelContext& at, const Standing& card, const Standing& foe,
                           bool facing, bool struck, bool met, float pace) {
  const float height = at.Frame.CardHeight * card.Size.y;
  Vec3 toward{0};
  float gap = 0;
  if (facing) {
    const Vec3 offset = foe.Position - card.Position;
    const float apart = glm::length(offset);
    if (apart > kTogether) toward = offset / apart;
    // Half the card's reach along the line; the foe is taken to be as large.
    const Vec3 local = card.Rotation.Inverse() * toward;
    const float extent = std::abs(local.x) * at.Frame.CardWidth * card.Size.x * 0.5f +
                         std::abs(local.y) * height * 0.5f;
    // When both strike, each covers half of the gap between their edges.
    gap = std::max(0.0f, (apart - 2 * extent) / (met ? 2.0f : 1.0f));
  } else {
    toward = card.Rotation * kUp;
    gap = height * travel::UnblockedReach;
  }

  legs_.clear();
  if (struck) {
    const Vec3 impact = card.Position + toward * gap;
    legs_.push_back({.To = card.Position - toward * height * travel::WindUpReach,
                     .ToTurn = card.Rotation,
                     .ToSize = card.Size,
                     .ToShown = card.Shown,
                     .Seconds = travel::WindUpSeconds * pace});
    legs_.push_back({.To = impact,
                     .ToTurn = card.Rotation,
                     .ToSize = card.Size * travel::ImpactSwell,
                     .ToShown = card.Shown,
                     .Seconds = travel::LungeSeconds * pace});
    legs_.push_back({.To = impact,
                     .ToTurn = card.Rotation,
                     .ToSize = card.Size,
                     .ToShown = card.Shown,
                     .Seconds = travel::ImpactSeconds * pace});
  } else {
    legs_.push_back(Leg::ToStanding(card, (travel::WindUpSeconds + travel::LungeSeconds) * pace));
    legs_.push_back({.To = card.Position - toward * height * travel::KnockBackReach,
                     .ToTurn = card.Rotation,
                     .ToSize = card.Size,
                     .ToShown = card.Shown,
                     .Seconds = travel::ImpactSeconds * pace});
  }
  // Then wherever the drawing sends it, from where the blows leave it.
  const Travel* running = at.Flights.Travels.Find(card.Id());
  if (running)
    legs_.insert(legs_.end(), running->Legs.begin(), running->Legs.end());
  else
    legs_.push_back(Leg::ToStanding(card));

  Travel blows = Travel::Along(card.Card, card, legs_, at.Frame.TravelSeconds);
  if (running) {
    blows.Opening = running->Opening;
    blows.Flips = running->Flips;
    blows.Landing = running->Landing;
  }
  at.Flights.Travels.Set(card.Id(), std::move(blows));
}

}  // namespace quennath::presentation
