#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "hosting/kept_link.h"
#include "hosting/spectator_watch.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "session/server/server_address.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"
#include "wire/views.h"

namespace quennath::presentation {
class ChairNames;
class DuelPresenter;
class DuelScreen;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

/// The duel scene's behaviour for a watched match. The hand-off points it at a match, or, in a
/// scene set up by hand, it starts from its own fields; each frame it hands what its
/// `SpectatorWatch` collected to the board presenter, names the seats and dresses the table once
/// it knows who sits, keeps the overlay's connection display current and, when the watch stops,
/// shows why. Leaving returns to the menus' live matches.
///
/// Main thread; a component of the duel scene, which owns it. It owns its watch, and stops it when
/// it leaves or is destroyed.
class QuennathSpectatorBehaviour final : public scene::Component {
 public:
  static constexpr int DefaultPollMilliseconds = 250;
  static constexpr char MenusScene[] = "Menus";

  // Set in the scene, or by `Watch`.

  /// "host:port"; empty leaves the behaviour idle when nobody points it.
  std::string server;
  std::int64_t match = 0;
  wire::PlayerId seat = wire::PlayerId::One;
  int pollMilliseconds = DefaultPollMilliseconds;
  scene::Handle<presentation::DuelPresenter> presenter;
  scene::Handle<presentation::ChairNames> chairs;

  /// How a scene is loaded; by default the scene crossing returns to it.
  std::function<void(std::string_view)> LoadScene;

  /// Stops a running watch and starts watching `watched` from `from`'s side, drawing on `board`.
  /// What fails in starting is reported.
  void Watch(presentation::DuelPresenter* board, presentation::ChairNames* names,
             std::string address, std::int64_t watched, wire::PlayerId from, int poll);
  /// Handles the leaving of `surface`, which may be null, instead of the previous one's; the
  /// surface's return to matchmaking lands on the live matches.
  void LeavesBy(presentation::DuelUi* surface);
  /// Stops, and returns to the menus' live matches.
  void Leave();
  /// Disposes the watch and forgets it.
  void Stop();
  /// A fresh round of tries for a lost watch link. The overlay offers a spectator no retry: a lost
  /// watch shows its banner and is tried again by the application's resume.
  void Retry();

  bool Following() const { return watch_ != nullptr; }
  /// `Healthy` without a watch.
  LinkHealth Health() const;
  /// None without a watch.
  std::optional<std::int64_t> AwayMillis(wire::PlayerId chair) const;

  /// The parsed `server`. Throws `InvalidOperationError` without a presenter, or for a text that
  /// is not "host:port".
  session::ServerAddress Server() const;
  /// `pollMilliseconds`, at least one.
  std::chrono::milliseconds Interval() const;

  /// The last view drawn.
  const std::optional<wire::SpectatorView>& Showing() const { return showing_; }
  const std::optional<std::string>& PlayerOneAccount() const { return oneAccount_; }
  const std::optional<std::string>& PlayerTwoAccount() const { return twoAccount_; }
  /// The failure that stopped the watch.
  std::exception_ptr Stopped() const { return stopped_; }
  /// The seats were named from the watch's seating.
  bool Named() const { return named_; }
  /// The scene crossing was told the scene is ready.
  bool Readied() const { return readied_; }

  /// Each frame while a watch runs: the seats, the link display, the events, the view, the
  /// readiness, the toss, the clock and a failure, in that order.
  void ShowWhatArrived();

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void WhoIsSitting();
  /// The duel screen of the leaving surface, opened on first use; null without one.
  presentation::DuelScreen* Screen() const;
  void Report(std::exception_ptr failure);
  /// Puts a stopped watch's reason on the overlay, when there is one.
  void ShowStopped(const std::exception_ptr& failure);
  void LoadTheScene(std::string_view scene);

  std::unique_ptr<SpectatorWatch> watch_;
  bool named_ = false;
  bool readied_ = false;
  bool pointed_ = false;
  scene::Handle<presentation::DuelUi> leavingBy_;
  std::optional<wire::SpectatorView> showing_;
  std::optional<std::string> oneAccount_;
  std::optional<std::string> twoAccount_;
  std::exception_ptr stopped_;
  Connections leavingHooks_;
};

}  // namespace quennath::hosting
