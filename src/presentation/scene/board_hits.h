#pragma once

#include <memory>
#include <optional>

#include "platform/math/geometry.h"
#include "platform/math/space.h"
#include "presentation/board/affordance.h"
#include "wire/actions.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class CardZone;
class DuelPresenter;

/// What lies under a screen point of the duel table, and what a card dropped there means: the
/// play, trap, equipment, attack or block it stands for, and the zone it lands in. Plain functions
/// over the board as it stands; nothing here changes it. Screen points are pixels from the
/// bottom-left corner, through the duel camera. Main thread.
class BoardHits {
 public:
  /// What a drop means: an offered action, and the zone the card goes into, either possibly none.
  struct Drop {
    std::shared_ptr<const PlayAffordance> Affordance;
    CardZone* Landing = nullptr;
  };

  /// Where a ray meets the plane through `through` facing `normal`, in front of its origin; none
  /// for a ray that runs along the plane or a normal too short to have a direction.
  static std::optional<Vec3> Meets(const Ray& ray, Vec3 through, Vec3 normal);

  // Under the point.

  /// The nearest card whose collider the point's ray hits, other than `passing`.
  static CardEntity* Under(const scene::Camera& camera, Vec2 at,
                           const CardEntity* passing = nullptr);
  /// The first card of the Reserve zone under the point, or, in a replay, of the trap zone: the
  /// card the board draws raised while the pointer rests on it. A raised card is tested where its
  /// slot rests, so that raising it does not move it out from under the pointer.
  static CardEntity* Resting(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  /// The discard, exile or deck zone under the point.
  static CardZone* PileAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  /// The zone under the point that answers the open question: an empty army or trap slot that a
  /// placement question offers.
  static CardZone* AnsweringAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  /// The zone whose middle is nearest the point on the screen.
  static CardZone* Over(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  /// Whether the point lies on the zone's card-sized place.
  static bool On(const DuelPresenter& board, const CardZone& zone, const scene::Camera& camera,
                 Vec2 at);

  // The play area, where a spell or a wish is dropped.

  /// Between both seats' hands and both Reserves, inset by half a card, in the board's own x and
  /// y; none when the board's groups leave no room.
  static std::optional<Rect> PlayArea(const DuelPresenter& board);
  static bool InPlayArea(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);

  // The cards.

  /// The card's first offered action of that kind.
  template <class Kind>
  static std::shared_ptr<const PlayAffordance> Entry(const CardEntity& card);
  /// Whether a drag of the card can mean a play: it is offered a card play, an attack, a block,
  /// an equipping or a trap to set.
  static bool Gestured(const CardEntity& card);
  /// The card's attack on `target`, or, with no target, its attack aimed at nobody.
  static std::shared_ptr<const PlayAffordance> AttackAt(const CardEntity& card,
                                                        const CardEntity* target);
  /// A known card standing in an army or a legend zone.
  static bool Creature(const DuelPresenter& board, const CardEntity* card);
  /// The first zone, in drawing order, that holds the card.
  static CardZone* ZoneOfCard(const DuelPresenter& board, const CardEntity& card);
  static bool Holds(const CardZone& zone, const CardEntity& card);

  /// What dropping `dragged` at the point means.
  static Drop Meant(const DuelPresenter* board, const CardEntity* dragged,
                    const scene::Camera* camera, Vec2 at);

 private:
  static const std::shared_ptr<const PlayAffordance>* First(const CardEntity& card,
                                                            bool (*kind)(const wire::DuelAction&));
};

template <class Kind>
std::shared_ptr<const PlayAffordance> BoardHits::Entry(const CardEntity& card) {
  const auto* found = First(card, [](const wire::DuelAction& action) { return action.Is<Kind>(); });
  return found ? *found : nullptr;
}

}  // namespace quennath::presentation
