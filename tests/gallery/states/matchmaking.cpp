#include "gallery/gallery.h"
#include "matchmaking_scene.h"

namespace quennath::gallery {
namespace {

menus::MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) { shown = &BuildMatchmaking(scene, {}); }

/// A signed-in GOLD II player's matchmaking, idle in Ranked with three decks to queue with, the
/// Active Deck chosen with its key art on the duel deck card, and the recent duels listed.
void Idle(Driver& game) {
  LaunchMenus(game, "Matchmaking", Build);
  ShowAnswered(*shown);
  game.WaitUntilShown("queue-decks");
  shown->Record().ShowHistory(RecentDuels());
  game.Step(3);
  game.Advance(Seconds{1});
}

const State kMatchmaking("matchmaking", Idle);
const State kMatchmakingPhone("matchmaking-phone", Idle);

}  // namespace
}  // namespace quennath::gallery
