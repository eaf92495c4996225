#include "gallery/gallery.h"
#include "matchmaking_scene.h"

namespace quennath::gallery {
namespace {

menus::MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) { shown = &BuildMatchmaking(scene, {.SignedIn = false}); }
void BuildSignedIn(scene::Scene& scene) { shown = &BuildMatchmaking(scene, {}); }

/// Nobody signed in, come from the sign-in screen's duel against the computer: VS AI alone among
/// the formats, the first starter deck on the duel deck card and the panel at Easy and random.
const State kMatchmakingVsAi("matchmaking-vs-ai", [](Driver& game) {
  LaunchMenus(game, "Matchmaking", Build);
  shown->ChooseFormat(menus::MatchFormat::VsAi);
  ShowAnswered(*shown);
  game.WaitUntilShown("vsai-panel");
  game.Step(3);
  game.Advance(Seconds{1});
});

/// A signed-in player who chose VS AI from the formats: the computer's panel in the queue's column,
/// narrower beside the duel deck card and the record than when nobody is signed in.
const State kMatchmakingVsAiSignedIn("matchmaking-vs-ai-signed-in", [](Driver& game) {
  LaunchMenus(game, "Matchmaking", BuildSignedIn);
  ShowAnswered(*shown);
  game.WaitUntilShown("queue-decks");
  shown->ChooseFormat(menus::MatchFormat::VsAi);
  game.WaitUntilShown("vsai-panel");
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
