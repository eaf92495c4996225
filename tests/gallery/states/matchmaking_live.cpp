#include "gallery/gallery.h"
#include "matchmaking_scene.h"

namespace quennath::gallery {
namespace {

menus::MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  shown = &BuildMatchmaking(scene, {.Tab = menus::RecentTab::Live});
}

/// The Live tab on, with four duels being played now and their count on the tab's pill.
const State kMatchmakingLive("matchmaking-live", [](Driver& game) {
  LaunchMenus(game, "Matchmaking", Build);
  ShowAnswered(*shown);
  game.WaitUntilShown("queue-decks");
  shown->Record().ShowHistory(RecentDuels());
  shown->Live().ShowLiveMatches(LiveDuels());
  game.WaitUntilShown("live-matches");
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
