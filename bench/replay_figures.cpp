#include <vector>

#include "bench/figures.h"
#include "core/errors.h"
#include "gallery/gallery.h"
#include "hosting/replay_behaviour.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::bench {
namespace {

constexpr int kSeeks = 9;

/// A seek from the last frame of a whole replayed duel back to its middle, as the transport asks
/// for it: the board drawn again at once from the middle's view and every event up to it, the
/// objects it retired destroyed and the overlay brought up to date in the next frame's update.
void MeasureSeeking() {
  Driver game;
  gallery::Reach("replay", game);
  scene::Scene* duel = scene::Scenes::Find(presentation::kStagedScene);
  hosting::QuennathReplayBehaviour* replay =
      duel ? duel->Find<hosting::QuennathReplayBehaviour>() : nullptr;
  if (!replay || replay->Open())
    throw InvalidOperationError("The replay state left no replay read to its end.");
  const int last = replay->FramesRead() - 1;
  std::vector<double> times;
  for (int seek = 0; seek < kSeeks; ++seek) {
    replay->Seek(last);
    game.Step(1);
    times.push_back(TimeOnce([&] {
                      replay->Seek(last / 2);
                      scene::DestroyDoomed();
                      game.Time().Advance(Driver::kFrame);
                      game.Loop().Update();
                    }).count() *
                    1000);
    game.Loop().Draw();
  }
  if (replay->Position() != last / 2) throw InvalidOperationError("The replay did not seek.");
  Report("replay.seek_ms", Median(times));
  Report("replay.seek_frames", last + 1);
}

const Measurement kSeeking("replay.", MeasureSeeking);

}  // namespace
}  // namespace quennath::bench
