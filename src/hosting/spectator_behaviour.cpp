/*
 * Carries a watched match from its polling thread to the duel scene. `Watch` clears the state of
 * the previous match and starts that thread; `ShowWhatArrived` then drains, frame by frame, what
 * the thread has left, so the board is drawn from here and not from the thread. Drained values
 * come out once, and those that find no board are dropped. Failures in starting, in drawing and on
 * the thread all meet in `Report`, which keeps the reason in `stopped_` for an overlay that
 * `LeavesBy` attaches later.
 */
#include "hosting/spectator_behaviour.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_behaviour.h"
#include "hosting/link_shown.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/table_dressing.h"
#include "session/server/server_errors.h"
#include "words/duel/narration.h"

namespace quennath::hosting {

using wire::PlayerId;

void QuennathSpectatorBehaviour::Watch(presentation::DuelPresenter* board,
                                       presentation::ChairNames* names, std::string address,
                                       std::int64_t watched, PlayerId from, int poll) {
  Stop();
  presenter = board;
  chairs = names;
  server = std::move(address);
  match = watched;
  seat = from;
  pollMilliseconds = poll;
  showing_.reset();
  stopped_ = nullptr;
  oneAccount_.reset();
  twoAccount_.reset();
  named_ = false;
  readied_ = false;
  // Set before the attempt, so a start that fails is not repeated by `OnFirstFrame`.
  pointed_ = true;
  try {
    // `Server` and `Interval` read the fields assigned above, so those assignments must come
    // first; what `Server` throws ends in `Report` like any other failed start.
    watch_ = SpectatorWatch::On(Server(), match, seat, Interval());
  } catch (...) {
    Report(std::current_exception());
  }
}

void QuennathSpectatorBehaviour::LeavesBy(presentation::DuelUi* surface) {
  leavingHooks_.Clear();
  leavingBy_ = surface;
  if (!surface) return;
  surface->MatchmakingTab = presentation::DuelDestination::LiveMatches;
  leavingHooks_.Add(surface->Leaving, [this] { Leave(); });
  // The delivery starts the watch before it names the overlay, so a watch that could not start
  // shows why only now.
  if (stopped_) ShowStopped(stopped_);
}

void QuennathSpectatorBehaviour::Leave() {
  Stop();
  presentation::DuelReturn::To(presentation::DuelDestination::LiveMatches);
  LoadTheScene(MenusScene);
}

void QuennathSpectatorBehaviour::Stop() {
  if (!watch_) return;
  // Blocks for a bounded time while the thread ends. `stopped_` and `showing_` are left alone, so
  // the last reason and view outlive the watch.
  watch_->Dispose();
  watch_.reset();
}

void QuennathSpectatorBehaviour::Retry() {
  if (watch_) watch_->Retry();
}

LinkHealth QuennathSpectatorBehaviour::Health() const {
  return watch_ ? watch_->Health() : LinkHealth::Healthy;
}

std::optional<std::int64_t> QuennathSpectatorBehaviour::AwayMillis(PlayerId chair) const {
  return watch_ ? watch_->AwayMillis(chair) : std::nullopt;
}

session::ServerAddress QuennathSpectatorBehaviour::Server() const {
  if (!presenter)
    throw InvalidOperationError(
        "this spectator has no presenter to show the duel on, so there is nothing for a watch to "
        "draw. Point its `presenter` field at the DuelPresenter that draws the board");
  const auto parsed = session::ServerAddress::Parse(server);
  if (!parsed)
    throw InvalidOperationError(fmt::format(
        "`{}` is not a server address. It is a host and a port, as `127.0.0.1:9000`, and it is the "
        "same string `Quennath.Cli --server` takes",
        server));
  return *parsed;
}

std::chrono::milliseconds QuennathSpectatorBehaviour::Interval() const {
  // Zero or less would leave no pause between the thread's passes: 0 and -5 both become 1 ms,
  // while 250 stays 250.
  return std::chrono::milliseconds(std::max(pollMilliseconds, 1));
}

void QuennathSpectatorBehaviour::OnFirstFrame() {
  // The hand-off points the behaviour before this; a scene set up by hand starts from its fields,
  // and one that names no server dials nothing.
  if (pointed_ || server.empty()) return;
  // `address` is taken by value, so `Watch` can move it into `server` although it came from there.
  Watch(presenter.Get(), chairs.Get(), server, match, seat, pollMilliseconds);
}

void QuennathSpectatorBehaviour::OnUpdate() { ShowWhatArrived(); }

void QuennathSpectatorBehaviour::OnDestroy() {
  Stop();
  LeavesBy(nullptr);
}

presentation::DuelScreen* QuennathSpectatorBehaviour::Screen() const {
  presentation::DuelUi* surface = leavingBy_.Get();
  return surface ? surface->Screen() : nullptr;
}

void QuennathSpectatorBehaviour::ShowWhatArrived() {
  if (!watch_) return;
  presentation::DuelPresenter* board = presenter.Get();
  // The seating is missing until the thread's first pass has asked for it, so this is tried again
  // each frame.
  if (!named_) WhoIsSitting();
  // Once a failure is kept, the link display is no longer refreshed, which would otherwise replace
  // the reason shown.
  if (!stopped_)
    LinkShown::Watch(Screen(), watch_->Health(), watch_->AwayMillis(PlayerId::One),
                     watch_->AwayMillis(PlayerId::Two), presentation::DuelPresenter::Now());
  const wire::List<wire::EventView> heard = watch_->Heard();
  if (board) board->Remember(heard);
  // The thread overwrites a view not yet taken, so after several polls between two frames only the
  // newest is drawn.
  if (auto view = watch_->Arrived(); view && board) {
    try {
      board->Show(*view, watch_->Printed());
      showing_ = std::move(view);
    } catch (...) {
      // Stopping clears `watch_`, so later frames end at the first check and the failure is
      // reported once. The return is needed too, as the lines below use `watch_`.
      Stop();
      Report(std::current_exception());
      return;
    }
  }
  if (!readied_ && named_ && showing_) {
    readied_ = true;
    presentation::SceneCrossing::Ready();
  }
  double at = 0;
  if (auto toss = watch_->Tossed(at); toss && board) board->SetToss(std::move(toss), at);
  if (auto reading = watch_->Clocked(); reading && board) board->Clocked(*reading);
  if (const std::exception_ptr failure = watch_->Stopped()) Report(failure);
}

void QuennathSpectatorBehaviour::WhoIsSitting() {
  const auto seating = watch_->Seating();
  if (!seating) return;
  named_ = true;
  oneAccount_ = seating->One;
  twoAccount_ = seating->Two;
  if (presentation::ChairNames* names = chairs.Get()) {
    names->Write(PlayerId::One, oneAccount_);
    names->Write(PlayerId::Two, twoAccount_);
  }
  presentation::DuelPresenter* board = presenter.Get();
  if (!board) return;
  // Sleeves go by viewing side, names and badges by player: watched from Two, Two's sleeve is
  // passed first, yet One's badge still leads.
  const bool one = seat == PlayerId::One;
  board->SetSleeves(one ? seating->OneSleeve : seating->TwoSleeve,
                    one ? seating->TwoSleeve : seating->OneSleeve);
  QuennathDuelBehaviour::Dress(*board, *seating, seat == PlayerId::One);
  board->SetBadges(QuennathDuelBehaviour::Badge(seating->OneRank, seating->OneAvatar),
                   QuennathDuelBehaviour::Badge(seating->TwoRank, seating->TwoAvatar));
}

void QuennathSpectatorBehaviour::Report(std::exception_ptr failure) {
  stopped_ = failure;
  log::Error("the watch of match {} stopped: {}", match, Describe(failure));
  ShowStopped(failure);
}

void QuennathSpectatorBehaviour::ShowStopped(const std::exception_ptr& failure) {
  presentation::DuelScreen* screen = Screen();
  LinkShown::Stopped(screen, failure, presentation::DuelPresenter::Now());
  if (!screen) return;
  bool unreachable = false;
  try {
    // Rethrown only to learn its type. `failure` must not be null here; the callers pass a caught
    // exception or test it first.
    std::rethrow_exception(failure);
  } catch (const session::ServerUnreachableException&) {
    unreachable = true;
  } catch (...) {
  }
  screen->Halt(words::Narration::Say(unreachable ? words::Phrase::LineConnectionLost
                                                 : words::Phrase::LineSeatStopped));
}

void QuennathSpectatorBehaviour::LoadTheScene(std::string_view scene) {
  if (LoadScene) {
    LoadScene(scene);
    return;
  }
  presentation::SceneCrossing::Route().Return(scene);
}

}  // namespace quennath::hosting
