// A match watched live: the sandbox's game server hosts a duel between its two bots, and the duel
// scene follows it through the spectator behaviour over a loopback socket, as a person who picked
// the match from the live list sees it. Nothing here draws on the board: it shows what the server
// told the watch.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "gallery/gallery.h"
#include "hosting/spectator_behaviour.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/table/staged_table.h"
#include "sandbox/arena.h"
#include "sandbox/game/game_server.h"
#include "support/driver/driver.h"
#include "wire/duel_basics.h"
#include "wire/views.h"

namespace quennath::gallery {
namespace {

using hosting::QuennathSpectatorBehaviour;
using wire::PlayerId;

/// The turn the picture is taken in: far enough in that both armies and the Reserves hold cards.
constexpr int kTurn = 6;
/// Long enough for the cards of one move to land before the next, so that the picture is of a
/// still moment.
constexpr Seconds kBetweenMoves = std::chrono::seconds(1);

struct Hosted {
  int Port = 0;
  std::int64_t Match = 0;
};

/// A game server of the gallery's own, with one match between its bots already under way. The
/// bots wait before each move on the driven clock: moving at once, they would have ended the duel
/// before the watch came, and with the frames, the duel goes on only as the scene does.
Hosted HostABotDuel(Driver& game) {
  auto& arena = game.Keep<sandbox::Arena>();
  auto& server = game.Keep<sandbox::GameServer>(
      arena, sandbox::GameServer::Options{
                 .BotPause = kBetweenMoves,
                 .WatchedBotPause = kBetweenMoves,
                 .Sparring = rules::Tier::Easy,
                 // Long enough never to cut a choice short, so that the same seed plays the same
                 // duel however busy the machine is.
                 .SparringEffort = {.Deadline = std::chrono::seconds(30), .Scale = 0.25},
                 .Seed = 11,
             });
  const sandbox::PlannedMatch planned =
      arena.Plan(false, {sandbox::Sitter{.Account = "Ashwalker",
                                         .IsBot = true,
                                         .Sleeve = "ember",
                                         .Playmat = "temple-of-the-phoenix",
                                         .Arena = "temple-of-the-phoenix"},
                         sandbox::Sitter{.Account = "Mirelle",
                                         .IsBot = true,
                                         .Sleeve = "tidal",
                                         .Playmat = "the-dark-woods",
                                         .Arena = "the-dark-woods"}});
  return {.Port = server.Port(), .Match = planned.Match};
}

/// The duel scene as the program builds it, with the spectator behaviour pointed at `match` as
/// the hand-off points it.
QuennathSpectatorBehaviour& WatchInTheDuelScene(Driver& game, int port, std::int64_t match) {
  scene::Scene* duel = LaunchLaidOut(game, presentation::kStagedScene, presentation::BuildDuel);
  auto* board = duel ? duel->Find<presentation::DuelPresenter>() : nullptr;
  auto* host = duel ? duel->Find<presentation::DuelUi>() : nullptr;
  auto* names = duel ? duel->Find<presentation::ChairNames>() : nullptr;
  if (!board || !host || !names)
    throw DriverError("the duel scene has no board, no overlay or no seat names");
  auto& watching = duel->Add("Spectator").Add<QuennathSpectatorBehaviour>();
  watching.LeavesBy(host);
  watching.Watch(board, names, fmt::format("127.0.0.1:{}", port), match, PlayerId::One,
                 QuennathSpectatorBehaviour::DefaultPollMilliseconds);
  return watching;
}

/// Seat One's side of the bots' duel some turns in, the seats named, and the table and the card
/// backs dressed as the server says each side dresses.
void Spectate(Driver& game) {
  const Hosted hosted = HostABotDuel(game);
  QuennathSpectatorBehaviour& watching = WatchInTheDuelScene(game, hosted.Port, hosted.Match);
  const presentation::DuelPresenter& board = *watching.presenter;
  // A move that changed no phase, so that the turn strip stands still in the picture.
  int drawn = board.Drawings();
  std::optional<std::pair<int, wire::TurnPhase>> before;
  game.WaitUntil(fmt::format("a move of turn {} that changed no phase", kTurn), [&] {
    if (watching.Stopped()) throw DriverError("the watch stopped: " + Describe(watching.Stopped()));
    const auto& shown = watching.Showing();
    if (!shown || board.Drawings() == drawn) return false;
    drawn = board.Drawings();
    const auto now = std::pair(shown->TurnNumber, shown->Phase);
    const bool still = before == now;
    before = now;
    return watching.Named() && still && shown->TurnNumber >= kTurn;
  });
  if (!watching.Showing()->Result.Is<wire::GameResult::Ongoing>())
    throw DriverError("the watched duel was over before the picture");
  // The move's cards land before the next move comes: the view arrived within a poll of it.
  game.Advance(Seconds(0.8));
}

const State kSpectate("spectate", Spectate);
const State kSpectatePhone("spectate-phone", Spectate);

}  // namespace
}  // namespace quennath::gallery
