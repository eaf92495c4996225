// A recorded duel of the stand-in rules library played again in the duel scene: the replay
// behaviour reads it, and the player uses the transport at the bottom of the screen as they would.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "gallery/gallery.h"
#include "hosting/held_replay.h"
#include "hosting/replay_behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/table/staged_table.h"
#include "rules/duel/duel.h"
#include "rules/staging/staged_openings.h"
#include "session/duel_channel.h"
#include "session/native/in_process_duel_session.h"
#include "session/native/in_process_replay.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

using hosting::QuennathReplayBehaviour;
using wire::PlayerId;

/// A duel of this process behind a channel, kept whole so that its record can be read.
class RecordingChannel final : public session::IDuelChannel {
 public:
  std::string Exchange(const std::string& message) override {
    if (duel) return duel->Respond(message);
    duel = rules::Duel::Open(message);
    return R"({"type":"DuelOpened","duel":1})";
  }
  void Dispose() override {}

  std::shared_ptr<rules::Duel> duel;
};

std::string Opening(std::string_view name) {
  for (const rules::StagedOpening& opening : rules::StagedOpenings())
    if (opening.Name == name) return opening.Text;
  throw DriverError("the stand-in stages no opening " + std::string(name));
}

/// The starter decks' duel played to its end by seeded choosers, and its record.
std::string Recorded() {
  auto channel = std::make_shared<RecordingChannel>();
  const auto played =
      session::RemoteDuelSession::Open(channel, Opening("QuennathBaseSetOpeningSeed1"));
  session::SeededDuelChoices choices(7, 11);
  session::DuelRunner::Play(*played, choices);
  return channel->duel->Record();
}

hosting::HeldReplay Held() {
  session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", Recorded(), PlayerId::One);
  const auto* opened = opening.As<session::ReplayOpening::Opened>();
  if (!opened) throw DriverError("the recorded duel does not open as a replay");
  return hosting::HeldReplay(
      opened->Replay,
      session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue, PlayerId::One,
      {"Ashwalker", "Gold", 3, 1512, 14}, {"Mirelle", "Silver", 2, 1498, -14}, true);
}

/// The duel scene as the program builds it, its replay behaviour playing the recorded duel and
/// every frame of it read.
QuennathReplayBehaviour& Replaying(Driver& game) {
  scene::Scene* scene = LaunchLaidOut(game, presentation::kStagedScene, presentation::BuildDuel);
  presentation::DuelPresenter* board = scene ? scene->Find<presentation::DuelPresenter>() : nullptr;
  presentation::DuelUi* ui = scene ? scene->Find<presentation::DuelUi>() : nullptr;
  presentation::ChairNames* names = scene ? scene->Find<presentation::ChairNames>() : nullptr;
  if (!board || !ui || !names) throw DriverError("the duel scene has no board, overlay or names");
  auto& replay = board->Owner().Add<QuennathReplayBehaviour>();
  replay.Play(board, names, ui, Held());
  // The reader is a thread of its own; the frames go by until it has read the whole record.
  for (int frame = 0; replay.Open(); ++frame) {
    if (frame > 100'000) throw DriverError("the replay was never read to its end");
    game.Step(1);
    std::this_thread::yield();
  }
  return replay;
}

/// Half way through the replay, found by pressing the middle of the transport's bar, then played
/// on a little at 2x and paused there by its button.
void MiddleOfTheReplay(Driver& game) {
  QuennathReplayBehaviour& replay = Replaying(game);
  game.Click("pace-two");
  // The strip rises while the pointer is near the foot of the window.
  game.MoveTo(Vec2(672, 12));
  game.Advance(Seconds(0.5));
  game.Click("transport-bar");
  game.Advance(Seconds(2));
  game.Hover("transport-play");
  game.Advance(Seconds(0.2));
  game.Click("transport-play");
  game.Advance(Seconds(1));
  if (!replay.Paused() || replay.Position() < replay.FrameCount() / 3)
    throw DriverError("the replay did not stand paused in its middle");
}

const State kReplay("replay", MiddleOfTheReplay);

}  // namespace
}  // namespace quennath::gallery
