/*
 * Plays a recorded duel from frames that a worker thread reads ahead. Play shows the first frame
 * itself, then hands the replay to a Reader; each Advance drains what has arrived and steps on
 * once the current frame has stood long enough. The transport's requests arrive as signals and go
 * to Pause, Pace and Seek, and Tell sends the resulting state back. Worker and main thread
 * exchange frames in Shared, under its gate, and End resets the settings that playback changed
 * outside the component.
 */
#include "hosting/replay_behaviour.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/scene_crossing.h"
#include "wire/seat_badge.h"

namespace quennath::hosting {

using presentation::DuelPresenter;
using presentation::DuelUi;
using presentation::ReplayMove;
using presentation::ReplayMoves;
using session::ReplayFrame;

namespace {

ReplayMove MarkOf(const ReplayFrame& frame) {
  return ReplayMoves::Of(
      std::span<const wire::EventView>(frame.Events.begin(), frame.Events.end()));
}

std::optional<wire::SeatBadge> BadgeOf(const ReplayChair& chair) {
  if (chair.Tier.empty()) return std::nullopt;
  return wire::SeatBadge(chair.Tier, chair.Division, std::nullopt);
}

presentation::Duelist DuelistOf(const ReplayChair& chair) {
  if (chair.RatingChange) return {chair.RatingBefore, 0, {}, *chair.RatingChange};
  return {chair.RatingBefore, 0, {}};
}

void Closed(session::InProcessReplay& replay) {
  log::Contain("Closing a replay", [&] { replay.Dispose(); });
}

}  // namespace

// The reader.

QuennathReplayBehaviour::Reader::Reader(std::shared_ptr<session::InProcessReplay> replay, int from,
                                        int count)
    : shared_(std::make_shared<Shared>()) {
  shared_->Replay = std::move(replay);
  ProcessState::StartWorker(std::string(ThreadName),
                            [shared = shared_, from, count](std::stop_token processEnds) {
                              Work(*shared, from, count, processEnds);
                            });
}

QuennathReplayBehaviour::Reader::~Reader() { Stop(); }

void QuennathReplayBehaviour::Reader::Work(Shared& shared, int from, int count,
                                           const std::stop_token& processEnds) {
  std::exception_ptr failed;
  try {
    for (int frame = from; frame < count; ++frame) {
      if (shared.Stopping.load() || processEnds.stop_requested()) break;
      // Read and marked without the gate, so that a slow frame does not hold up Drain on the main
      // thread.
      std::optional<ReplayFrame> next = shared.Replay->Next();
      if (!next) break;
      const ReplayMove mark = MarkOf(*next);
      const std::lock_guard hold(shared.Gate);
      // Both go in under one hold, which keeps a frame and its mark at the same index after every
      // drain.
      shared.Read.push_back(std::move(*next));
      shared.Marked.push_back(mark);
    }
  } catch (...) {
    failed = std::current_exception();
  }
  // Closed before Over is set, so that Stop, which waits for Over, does not close the replay while
  // the worker still uses it.
  Closed(*shared.Replay);
  const std::lock_guard hold(shared.Gate);
  shared.Failed = failed;
  shared.Over = true;
  shared.Ended.notify_all();
}

bool QuennathReplayBehaviour::Reader::Drain(std::vector<ReplayFrame>& into,
                                            std::vector<ReplayMove>& movesInto,
                                            std::exception_ptr& failure) {
  const std::lock_guard hold(shared_->Gate);
  std::move(shared_->Read.begin(), shared_->Read.end(), std::back_inserter(into));
  movesInto.insert(movesInto.end(), shared_->Marked.begin(), shared_->Marked.end());
  shared_->Read.clear();
  shared_->Marked.clear();
  failure = shared_->Failed;
  // Read under the same hold as the move above. The worker sets it after its last frame, so true
  // means that nothing is left behind.
  return shared_->Over;
}

void QuennathReplayBehaviour::Reader::Stop() {
  if (stopped_) return;
  stopped_ = true;
  // Set before the wait. The worker looks at it between frames, so the caller is blocked until the
  // read in progress returns.
  shared_->Stopping = true;
  {
    std::unique_lock hold(shared_->Gate);
    shared_->Ended.wait(hold, [&] { return shared_->Over; });
  }
  Closed(*shared_->Replay);
}

// The behaviour.

QuennathReplayBehaviour::QuennathReplayBehaviour()
    : Clock([] { return DuelPresenter::Now(); }), LoadScene([](std::string_view scene) {
        presentation::SceneCrossing::Client().Return(scene);
      }) {}

QuennathReplayBehaviour::~QuennathReplayBehaviour() { End(); }

void QuennathReplayBehaviour::OnUpdate() { Advance(); }

void QuennathReplayBehaviour::OnDestroy() { End(); }

void QuennathReplayBehaviour::Play(DuelPresenter* board, presentation::ChairNames* names,
                                   DuelUi* ui, const std::optional<HeldReplay>& held) {
  // Both checks come before any change, so a refused call leaves a replay already playing as it
  // was.
  if (!board) throw ArgumentError("board", "a replay is played on a board");
  if (!held) throw ArgumentError("held", "a replay is played from the replay held for it");
  StopReading();
  subscriptions_.Clear();
  ended_ = false;

  presenter_ = board;
  surface_ = ui;
  printed_ = held->Printed();
  frames_.clear();
  moves_.clear();
  showing_.reset();
  stopped_ = nullptr;
  position_ = -1;
  paused_ = false;
  frameCount_ = held->Replay()->FrameCount();

  Seat(*board, names, *held);
  if (ui) {
    ui->MatchmakingTab = presentation::DuelDestination::RecentMatches;
    Subscribe(*ui);
  }
  // The default position matches no real one, so the next Tell reaches the screen even when a
  // second replay has the same counts as the first.
  told_ = {};
  Pace(1);
  ReadTheFirstFrame(held->Replay());
}

void QuennathReplayBehaviour::Seat(DuelPresenter& board, presentation::ChairNames* names,
                                   const HeldReplay& held) {
  if (names)
    for (const wire::PlayerId seat : {wire::PlayerId::One, wire::PlayerId::Two})
      names->Write(seat, held.In(seat).Name);
  board.SetBadges(BadgeOf(held.PlayerOne()), BadgeOf(held.PlayerTwo()));
  presentation::DuelStakes::Hold(DuelistOf(held.PlayerOne()), DuelistOf(held.PlayerTwo()),
                                 held.Rated());
}

void QuennathReplayBehaviour::Subscribe(DuelUi& ui) {
  subscriptions_.Add(ui.Leaving, [this] { Leave(); });
  presentation::DuelScreen* screen = ui.Screen();
  if (!screen) return;
  subscriptions_.Add(screen->Paced, [this](int speed) { Paced(speed); });
  subscriptions_.Add(screen->Pausing, [this](bool paused) { Pause(paused); });
  subscriptions_.Add(screen->Seeking, [this](int frame) { Seek(frame); });
}

void QuennathReplayBehaviour::ReadTheFirstFrame(std::shared_ptr<session::InProcessReplay> replay) {
  std::optional<ReplayFrame> first;
  try {
    first = replay->Next();
  } catch (...) {
    Closed(*replay);
    stopped_ = std::current_exception();
    log::Failure("The replay's first frame", stopped_);
    Tell();
    return;
  }
  if (!first) {
    Closed(*replay);
    Tell();
    return;
  }
  moves_.push_back(MarkOf(*first));
  frames_.push_back(std::move(*first));
  // The reader is made before Step, because Total then gives the announced count. Without it,
  // frame 0 would be the only frame read, pass for the last and pause the replay at once, as it
  // does for a replay of a single frame.
  if (1 < frameCount_)
    reader_ = std::make_unique<Reader>(std::move(replay), 1, frameCount_);
  else
    Closed(*replay);
  Step(0, Clock());
  Tell();
}

void QuennathReplayBehaviour::Drain() {
  if (!reader_) return;
  std::exception_ptr failed;
  if (!reader_->Drain(frames_, moves_, failed)) return;
  StopReading();
  if (failed) {
    stopped_ = failed;
    log::Failure("Reading the replay", failed);
  }
  // Letting the reader go moves Total from frames announced to frames read. If 40 were announced
  // and the reading ended after 25, frame 24 becomes the last, and if it is already on the board
  // it is paused here.
  if (ShowsTheLast()) paused_ = true;
}

void QuennathReplayBehaviour::StopReading() {
  if (!reader_) return;
  reader_->Stop();
  reader_.reset();
}

int QuennathReplayBehaviour::Total() const {
  return reader_ ? frameCount_ : static_cast<int>(frames_.size());
}

void QuennathReplayBehaviour::Advance() {
  Drain();
  presentation::DuelScreen* screen = surface_ ? surface_->Screen() : nullptr;
  if ((screen && screen->Transport().Scrubbing()) || paused_) {
    Tell();
    return;
  }
  // When the reading lags, the position and shownAt_ stay as they are, so a late frame is shown as
  // soon as it is drained if its time has passed. One call moves one frame at most: at 2x a frame
  // stands 0.75 seconds, and a stall of 3 seconds still advances by one.
  if (position_ >= 0 && position_ + 1 < static_cast<int>(frames_.size())) {
    const double now = Clock();
    if (now - shownAt_ >= Cadence()) Step(position_ + 1, now);
  }
  Tell();
}

void QuennathReplayBehaviour::Step(int frame, double now) {
  const ReplayFrame& shown = frames_[static_cast<std::size_t>(frame)];
  try {
    presenter_->Show(shown.View, printed_, shown.Events);
  } catch (...) {
    Fail(std::current_exception());
    return;
  }
  StandOn(frame, now);
}

void QuennathReplayBehaviour::StandOn(int frame, double now) {
  const bool first = !showing_;
  position_ = frame;
  showing_ = frames_[static_cast<std::size_t>(frame)].View;
  shownAt_ = now;
  if (ShowsTheLast()) paused_ = true;
  // The crossing's plate stays up until the board has something on it.
  if (first) presentation::SceneCrossing::Ready();
}

void QuennathReplayBehaviour::Seek(int frame) {
  Drain();
  if (!presenter_ || frames_.empty()) {
    Tell();
    return;
  }
  // With 30 frames read, a request for 50 lands on 29.
  const int target = std::clamp(frame, 0, static_cast<int>(frames_.size()) - 1);
  const double now = Clock();
  // The next frame plays as an ordinary step. Any other target gets its own view with the events
  // of every frame from 0 up to it: from 5, a seek to 6 steps, and one to 8 passes the events of 0
  // to 8. The first test matters at -1, where frame 0 would otherwise count as the next.
  if (position_ >= 0 && target == position_ + 1) {
    Step(target, now);
  } else {
    for (int step = 0; step <= target; ++step) {
      const wire::List<wire::EventView>& events = frames_[static_cast<std::size_t>(step)].Events;
      sought_.insert(sought_.end(), events.begin(), events.end());
    }
    std::exception_ptr failed;
    try {
      presenter_->Seek(frames_[static_cast<std::size_t>(target)].View, printed_,
                       wire::List<wire::EventView>(std::exchange(sought_, {})));
    } catch (...) {
      failed = std::current_exception();
    }
    sought_.clear();
    if (failed)
      Fail(failed);
    else
      StandOn(target, now);
  }
  Tell();
}

void QuennathReplayBehaviour::Pause(bool paused) {
  if (paused) {
    paused_ = true;
  } else if (paused_) {
    // Cleared before Seek, since StandOn sets it again when frame 0 is also the last. Away from
    // the end, resuming gives the frame its full cadence again.
    paused_ = false;
    if (ShowsTheLast())
      Seek(0);
    else
      shownAt_ = Clock();
  }
  Tell();
}

void QuennathReplayBehaviour::Pace(int speed) {
  if (std::find(Speeds.begin(), Speeds.end(), speed) == Speeds.end())
    throw ArgumentOutOfRangeError(
        "speed", std::to_string(speed),
        fmt::format("a replay plays at 1x, 2x or 4x and was asked for {}x", speed));
  speed_ = speed;
  presentation::DuelPreferences::SetReplayTravelScale(1.0f / static_cast<float>(speed));
  DuelUi* ui = surface_.Get();
  if (!ui) return;
  ui->ReplaySpeed = speed;
  if (presentation::DuelScreen* screen = ui->Screen()) {
    // The switch raises `Paced` when it moves; that is this call's own doing, not the player's.
    keepingTheSwitch_ = true;
    try {
      screen->Pace(speed);
    } catch (...) {
      keepingTheSwitch_ = false;
      throw;
    }
    keepingTheSwitch_ = false;
  }
}

void QuennathReplayBehaviour::Paced(int speed) {
  if (!keepingTheSwitch_) Pace(speed);
}

void QuennathReplayBehaviour::Fail(std::exception_ptr failure) {
  // Frames the reader holds undrained are dropped with it; those already in frames_ can still be
  // sought.
  StopReading();
  stopped_ = std::move(failure);
  paused_ = true;
  log::Failure("Showing the replay", stopped_);
}

void QuennathReplayBehaviour::Tell() {
  DuelUi* ui = surface_.Get();
  if (!ui) return;
  const int read = static_cast<int>(moves_.size());
  if (told_.Position == position_ && told_.Frames == frameCount_ && told_.Paused == paused_ &&
      told_.Read == read)
    return;
  presentation::DuelScreen* screen = ui->Screen();
  // Without a screen told_ stays unchanged, so a later call sends the state once there is one.
  if (!screen) return;
  told_ = {position_, frameCount_, paused_, read};
  screen->Transport(position_, frameCount_, paused_, moves_);
}

// Does not reset the shared settings; End does that when the component is destroyed.
void QuennathReplayBehaviour::Leave() {
  StopReading();
  presentation::DuelReturn::To(presentation::DuelDestination::RecentMatches);
  if (LoadScene) LoadScene(DuelUi::MenusScene);
}

// OnDestroy and the destructor both come here. ended_ starts true, so a component that never
// played does not reset settings it never set.
void QuennathReplayBehaviour::End() {
  if (ended_) return;
  ended_ = true;
  StopReading();
  subscriptions_.Clear();
  presentation::DuelPreferences::SetReplayTravelScale(1);
  if (DuelUi* ui = surface_.Get()) ui->ReplaySpeed = 1;
  presentation::DuelStakes::Clear();
}

}  // namespace quennath::hosting
