#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "menus/matchmaking/match_notifications.h"

namespace quennath::host {
class JavaValue;
}

namespace quennath::menus {

/// The background watch of a ranked search that the Android application's plug-in keeps: it
/// shows the ongoing search and an offer's notice while the game is behind. Main thread; the
/// failures of the plug-in reach the caller.
class IMatchWatch {
 public:
  virtual ~IMatchWatch() = default;
  /// Asks for the permission to show notices where the system wants it asked. The search goes on
  /// whatever the answer.
  virtual Task<> AskAsync() = 0;
  virtual void Start(std::shared_ptr<const MatchWatchStart> start) = 0;
  /// The game goes behind (true) or comes back.
  virtual void Background(bool behind) = 0;
  virtual void OfferEnded() = 0;
  virtual void Stop() = 0;
};

/// Android's match notifications: the watch of the plug-in follows a ranked search from its start
/// to its end. The plug-in hears of an offer by itself, from the web API, so offers are not
/// passed on. Main thread; made by `MatchNotifications::For` for the process.
class AndroidMatchNotifications final : public IMatchNotifications {
 public:
  /// A null `watch` is an `ArgumentError` on "watch".
  explicit AndroidMatchNotifications(std::shared_ptr<IMatchWatch> watch);

  /// Android has no push token here: always none.
  Task<std::optional<std::string>> ReadyAsync(bool ask) override;
  void SearchStarted(std::shared_ptr<const MatchWatchStart> start) override;
  void SearchEnded() override;
  void Paused(bool pausing) override;
  void Offered(std::int32_t, std::string, std::string) override {}
  void OfferEnded() override;

  /// Between a started search and its end, even when the start failed, so that it is stopped.
  bool Running() const { return running_; }

 private:
  std::shared_ptr<IMatchWatch> watch_;
  bool running_ = false;
};

/// The watch over the plug-in class `Service`, by static calls through the Java bridge. Holds no
/// state. Main thread, but for the permission's answer, which may come on any thread.
class AndroidMatchWatch final : public IMatchWatch {
 public:
  static constexpr std::string_view Service = "com.quennath.notify.MatchWatch";
  static constexpr std::string_view PostNotifications = "android.permission.POST_NOTIFICATIONS";
  /// The first SDK level on which notices need the player's permission.
  static constexpr int AskedFromSdk = 33;

  Task<> AskAsync() override;
  /// "start" with the activity, the base address, the bearer token (a null string without a
  /// session), the two titles, the offer's body and the two channels' names.
  void Start(std::shared_ptr<const MatchWatchStart> start) override;
  void Background(bool behind) override;
  void OfferEnded() override;
  void Stop() override;

  /// The device's SDK level, from "android.os.Build$VERSION".
  static int Sdk();

 private:
  static void Call(std::string_view method, std::vector<host::JavaValue> arguments);
};

}  // namespace quennath::menus
