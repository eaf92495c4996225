/*
 * Turns a screen point into cards, zones and the meaning of a drop, by meeting the camera's ray
 * with card-sized places on the zones' planes or with card colliders, or by measuring on the
 * screen. `Meant` brings these together: it chooses a rule by the dragged card's printed kind,
 * then by the zone group below, and looks for a matching entry among the plays the card carries.
 * An action therefore comes out of a drop only if the card was already offered it. Nothing is kept
 * between calls, so an answer holds for the board as it stands at that moment.
 */
#include "presentation/scene/board_hits.h"

#include "presentation/screen/duel_decisions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;

/// Whether the point, taken into the zone's space, lies within a card's half width and height of
/// its middle.
bool WithinACard(const DuelPresenter& board, const scene::Object& zone, Vec3 point) {
  // Local z is not looked at, so the point must already lie on the zone's plane, as `Across` sees
  // to. A point on the very edge counts as inside.
  const Vec3 local = zone.ToLocal(point);
  return std::abs(local.x) <= board.CardWidth() * 0.5f &&
         std::abs(local.y) <= board.CardHeight() * 0.5f;
}

/// The distance along the ray to where it meets the zone's plane on a card's place, or none.
std::optional<float> Across(const DuelPresenter& board, const scene::Object& zone, const Ray& ray,
                            Vec3 shift = Vec3{0}) {
  // The plane is moved by `shift` and the hit is moved back by it before the size test, so the
  // zone is tested as though it stood at the shifted place.
  const auto hit = BoardHits::Meets(ray, zone.Position() + shift, zone.Forward());
  if (!hit || !WithinACard(board, zone, *hit - shift)) return std::nullopt;
  // Counted in lengths of the ray's direction, not in world units: a direction of (0, 0, 2) and a
  // hit 6 units ahead give 12 / 4 = 3. Such values compare only between hits of the same ray.
  return glm::dot(*hit - ray.Origin, ray.Direction) / glm::dot(ray.Direction, ray.Direction);
}

/// Of the zones that `takes`, the one whose card place the ray meets first, or none.
template <class Takes>
CardZone* NearestZone(const DuelPresenter& board, const Ray& ray, Takes takes) {
  float nearest = std::numeric_limits<float>::max();
  CardZone* found = nullptr;
  for (const auto& handle : board.Zones()) {
    CardZone* zone = handle.Get();
    if (!zone || !takes(*zone)) continue;
    const auto along = Across(board, zone->Owner(), ray);
    // The strict comparison keeps the earlier zone when two are equally far.
    if (along && *along < nearest) {
      nearest = *along;
      found = zone;
    }
  }
  return found;
}

std::optional<wire::CardKind> PrintedKind(const CardEntity& card) {
  // A card without a printing equals none of the kinds `Meant` tests, and so goes on to the zone
  // rules.
  if (!card.Printing()) return std::nullopt;
  return card.Printing()->Kind;
}

CardZoneGroup* GroupOf(const CardZone& zone) {
  const scene::Object* parent = zone.Owner().Parent();
  return parent ? parent->Get<CardZoneGroup>() : nullptr;
}

}  // namespace

std::optional<Vec3> BoardHits::Meets(const Ray& ray, Vec3 through, Vec3 normal) {
  const float length = glm::length(normal);
  // The negated comparison turns away a NaN length too.
  if (!(length > 1e-5f)) return std::nullopt;
  normal /= length;
  const float facing = glm::dot(normal, ray.Direction);
  // `facing` grows with the direction's length, so the limit grows with it: at a length of 100 it
  // is 0.0001, while below 1 it stays at 0.000001.
  const float scale = std::max(1.0f, glm::length(ray.Direction));
  if (std::abs(facing) <= 1e-6f * scale) return std::nullopt;
  // An origin at z = 10, a direction of (0, 0, -2) and the plane z = 0 facing (0, 0, 1) give -10 /
  // -2 = 5. Zero or less puts the plane at the origin or behind it.
  const float along = glm::dot(normal, through - ray.Origin) / facing;
  if (!(along > 0)) return std::nullopt;
  return ray.At(along);
}

CardEntity* BoardHits::Under(const scene::Camera& camera, Vec2 at, const CardEntity* passing) {
  // The first card met wins, so this relies on the hits coming from near to far. Objects without a
  // card are looked through, and so is `passing`, since a dragged card may itself lie under the
  // pointer.
  for (const scene::RayHit& hit : scene::CastAll(camera.ScreenRay(at))) {
    const scene::Object* object = hit.Object.Get();
    CardEntity* card = object ? object->Get<CardEntity>() : nullptr;
    if (card && card != passing) return card;
  }
  return nullptr;
}

CardEntity* BoardHits::Resting(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  if (!board.HasView()) return nullptr;
  const Ray ray = camera.ScreenRay(at);
  const bool replay = board.Replaying();
  const CardEntity* raised = board.Uppermost();
  float nearest = std::numeric_limits<float>::max();
  CardEntity* found = nullptr;
  for (const auto& handle : board.Zones()) {
    const CardZone* zone = handle.Get();
    // The address is checked before its kind is read, and the cards before `front()`, which needs
    // at least one.
    if (!zone || !zone->HasAddress() || zone->Cards().empty()) continue;
    const ZoneKind kind = zone->Address().Kind();
    if (kind != ZoneKind::Reserve && !(replay && kind == ZoneKind::TrapZone)) continue;
    CardEntity* first = zone->Cards().front().Get();
    if (!first) continue;
    const scene::Object& place = zone->Owner();
    Vec3 shift{0};
    if (first == raised && place.Parent()) {
      // The raised card's slot is drawn toward the viewer; it rests this far back.
      shift = TransformVector(place.Parent()->LocalToWorld(),
                              {0, 0, ReserveRow::LiftFraction * board.CardWidth()});
    }
    const auto along = Across(board, place, ray, shift);
    if (along && *along < nearest) {
      nearest = *along;
      found = first;
    }
  }
  return found;
}

CardZone* BoardHits::PileAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  if (!board.HasView()) return nullptr;
  return NearestZone(board, camera.ScreenRay(at), [](const CardZone& zone) {
    return zone.HasAddress() && DuelPresenter::Piled(zone.Address().Kind());
  });
}

CardZone* BoardHits::AnsweringAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  if (!board.HasView() || !board.Question()) return nullptr;
  return NearestZone(board, camera.ScreenRay(at),
                     [](const CardZone& zone) { return !zone.Answers().empty(); });
}

// Sets no limit on the distance, so it names a zone even for a point well off the table; `Meant`
// confirms with `On` where the exact place matters. Only zones that belong to a group are
// considered.
CardZone* BoardHits::Over(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  float nearest = std::numeric_limits<float>::max();
  CardZone* found = nullptr;
  for (const auto& group : board.Groups()) {
    if (!group) continue;
    for (const auto& handle : group->Members()) {
      CardZone* zone = handle.Get();
      if (!zone) continue;
      const Vec3 seen = camera.WorldToScreen(zone->Owner().Position());
      if (!(seen.z > 0)) continue;
      const Vec2 apart = Vec2{seen} - at;
      // Squared pixels keep the same order as distances: a middle 30 by 40 away gives 2500 and
      // loses to one 20 away, which gives 400.
      const float squared = glm::dot(apart, apart);
      if (squared < nearest) {
        nearest = squared;
        found = zone;
      }
    }
  }
  return found;
}

bool BoardHits::On(const DuelPresenter& board, const CardZone& zone, const scene::Camera& camera,
                   Vec2 at) {
  return Across(board, zone.Owner(), camera.ScreenRay(at)).has_value();
}

std::optional<Rect> BoardHits::PlayArea(const DuelPresenter& board) {
  if (!board.HasView()) return std::nullopt;
  const wire::PlayerId viewer = board.Viewer();
  const CardZoneGroup* ownHand = board.Group(viewer, ZoneKind::Hand);
  const CardZoneGroup* otherHand = board.Group(wire::Other(viewer), ZoneKind::Hand);
  const CardZoneGroup* ownReserve = board.Group(viewer, ZoneKind::Reserve);
  const CardZoneGroup* otherReserve = board.Group(wire::Other(viewer), ZoneKind::Reserve);
  if (!ownHand || !otherHand || !ownReserve || !otherReserve) return std::nullopt;
  const scene::Object& space = board.Owner();
  const auto local = [&space](const CardZoneGroup& group) {
    return space.ToLocal(group.GroupObject().Position());
  };
  const float half = board.CardHeight() * 0.5f;
  const float ownY = local(*ownHand).y;
  const float otherY = local(*otherHand).y;
  // Taking the greater and the lesser y makes it indifferent which hand lies on which side. Hands
  // at y = -5 and 5 with a card height of 2 leave -4 to 4.
  const float top = std::max(ownY, otherY) - half;
  const float bottom = std::min(ownY, otherY) + half;
  if (top <= bottom) return std::nullopt;
  // The Reserve nearer the middle sets both edges, so the area is even about x = 0: Reserves at x
  // = -7 and 6.5, inset by 1, give 5.5 each way.
  const float across =
      std::min(std::abs(local(*ownReserve).x), std::abs(local(*otherReserve).x)) - half;
  if (across <= 0) return std::nullopt;
  return Rect::Between({-across, bottom}, {across, top});
}

bool BoardHits::InPlayArea(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  const auto area = PlayArea(board);
  if (!area) return false;
  const scene::Object& space = board.Owner();
  const auto hit = Meets(camera.ScreenRay(at), space.Position(), space.Forward());
  if (!hit) return false;
  const Vec3 local = space.ToLocal(*hit);
  return area->Contains({local.x, local.y});
}

const std::shared_ptr<const PlayAffordance>* BoardHits::First(
    const CardEntity& card, bool (*kind)(const wire::DuelAction&)) {
  for (const auto& play : card.Plays()) {
    // This points at the list's own entry, so it must be copied before the card's plays change;
    // `Entry` copies it at once.
    if (play && kind(play->Action())) return &play;
  }
  return nullptr;
}

bool BoardHits::Gestured(const CardEntity& card) { return DuelDecisions::Gestured(card); }

std::shared_ptr<const PlayAffordance> BoardHits::AttackAt(const CardEntity& card,
                                                          const CardEntity* target) {
  if (target && target->IsBlank()) return nullptr;
  const std::optional<wire::CardInstanceId> aim =
      target ? target->InstanceId() : std::optional<wire::CardInstanceId>();
  for (const auto& play : card.Plays()) {
    if (!play) continue;
    const auto* attack = play->Action().As<DuelAction::Attack>();
    if (!attack) continue;
    // With no target, only an attack that names none will match. For attacks on 12 and on nobody,
    // a target of 12 gives the first, no target the second, and a target of 9 neither.
    if (target ? attack->Target == aim : !attack->Target) return play;
  }
  return nullptr;
}

bool BoardHits::Creature(const DuelPresenter& board, const CardEntity* card) {
  if (!card || card->IsBlank()) return false;
  const CardZone* zone = ZoneOfCard(board, *card);
  if (!zone || !zone->HasAddress()) return false;
  const ZoneKind kind = zone->Address().Kind();
  return kind == ZoneKind::Army || kind == ZoneKind::Legend;
}

CardZone* BoardHits::ZoneOfCard(const DuelPresenter& board, const CardEntity& card) {
  for (const auto& handle : board.Zones()) {
    if (CardZone* zone = handle.Get(); zone && Holds(*zone, card)) return zone;
  }
  return nullptr;
}

bool BoardHits::Holds(const CardZone& zone, const CardEntity& card) {
  // Cards are compared by address, so two cards of the same printing are told apart.
  return std::ranges::any_of(zone.Cards(),
                             [&card](const auto& handle) { return handle.Get() == &card; });
}

BoardHits::Drop BoardHits::Meant(const DuelPresenter* board, const CardEntity* dragged,
                                 const scene::Camera* camera, Vec2 at) {
  if (!board || !dragged || !camera) return {};
  const std::optional<wire::CardKind> printed = PrintedKind(*dragged);
  if (printed == wire::CardKind::Spell || printed == wire::CardKind::Wish) {
    if (!InPlayArea(*board, *camera, at)) return {};
    return {Entry<DuelAction::PlayCard>(*dragged)};
  }
  if (printed == wire::CardKind::Equipment) {
    CardEntity* wearer = Under(*camera, at, dragged);
    if (!Creature(*board, wearer)) return {};
    // Equipping the wearer directly comes first; failing that, the card is played into the
    // wearer's zone.
    if (auto equip = Entry<DuelAction::Equip>(*dragged)) return {std::move(equip)};
    return {Entry<DuelAction::PlayCard>(*dragged), ZoneOfCard(*board, *wearer)};
  }

  CardZone* zone = Over(*board, *camera, at);
  const CardZoneGroup* group = zone ? GroupOf(*zone) : nullptr;
  if (!group) return {};
  CardEntity* target = Under(*camera, at, dragged);
  // On the far side the order decides: an attack on the card under the point, then one aimed at
  // nobody, then a block. A card there that cannot be attacked therefore still lets the unaimed
  // attack through.
  if (group->Side() == TableSide::Far) {
    if (auto aimed = target ? AttackAt(*dragged, target) : nullptr) return {std::move(aimed)};
    if (auto attack = AttackAt(*dragged, nullptr)) return {std::move(attack)};
    return {Entry<DuelAction::Block>(*dragged)};
  }
  // A creature under the point ends the search even when no equipping is offered, so the drop
  // never falls through to the zone beneath it.
  if (Creature(*board, target)) return {Entry<DuelAction::Equip>(*dragged)};

  const ZoneKind kind = group->Kind();
  const bool slot = kind == ZoneKind::Army || kind == ZoneKind::TrapZone;
  // `Over` gives merely the nearest zone, so the point must also be on its place. Army and trap
  // slots take one card, so a filled one refuses the drop.
  if (!On(*board, *zone, *camera, at) || (slot && !zone->Cards().empty()) || !board->Lands(zone))
    return {};
  switch (kind) {
    case ZoneKind::Army:
    case ZoneKind::Legend:
    case ZoneKind::Arena: return {Entry<DuelAction::PlayCard>(*dragged), zone};
    case ZoneKind::TrapZone: return {Entry<DuelAction::SetTrap>(*dragged), zone};
    // A landing without an action is still a result: `DuelUi::Release` passes it to the overlay
    // through `Placed`.
    default: return {nullptr, zone};
  }
}

}  // namespace quennath::presentation
