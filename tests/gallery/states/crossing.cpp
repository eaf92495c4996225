#include "app/composition.h"
#include "gallery/gallery.h"
#include "presentation/services/scene_crossing.h"
#include "wire/seat_badge.h"

namespace quennath::gallery {
namespace {

using presentation::CrossingSide;
using presentation::SceneCrossing;

/// The versus plate over the way into a duel, once it covers the screen: two ranked duelists, one
/// with a long name, and a portrait that is unknown and so falls back to the seat's own.
void Cross(Driver& game) {
  game.Launch(app::Start);
  app::EnterDuel(CrossingSide{"Ashwalker", wire::SeatBadge("Gold", 3, "p1-avatar")},
                 CrossingSide{"Mirelle of the Long Dusk", wire::SeatBadge("Diamond", 5, "lost")});
  game.WaitUntil("the crossing plate to cover the screen", [] {
    const SceneCrossing* crossing = SceneCrossing::Current();
    return crossing && crossing->Covering();
  });
}

const State kCrossing("crossing", Cross);
const State kCrossingPhone("crossing-phone", Cross);

}  // namespace
}  // namespace quennath::gallery
