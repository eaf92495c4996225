#include "gallery/gallery.h"
#include "matchmaking_scene.h"

namespace quennath::gallery {
namespace {

menus::MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) { shown = &BuildMatchmaking(scene, {}); }

/// The Recent tab of a GOLD II player with six recent duels (wins, losses, a draw, an unrated
/// one), the loss to Kestrel Vane opened on its foot with the replay button.
const State kMatchmakingHistory("matchmaking-history", [](Driver& game) {
  LaunchMenus(game, "Matchmaking", Build);
  ShowAnswered(*shown);
  game.WaitUntilShown("queue-decks");
  shown->Record().ShowHistory(RecentDuels());
  shown->Record().ShowDetails(1);
  game.WaitUntilShown("watch-replay");
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
