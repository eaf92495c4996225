#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/task.h"
#include "menus/matchmaking/match_notifications.h"
#include "web/matchmaking_answers.h"

namespace quennath::menus {

/// What the matchmaking screen tells the platform's notification host of one ranked search: that
/// it is made ready before the queue is entered, that the search started and ended, the offers
/// it is shown and their ends, and the application's pauses. The search and the standing share
/// it; the screen owns it. Main thread. A host that throws is logged and the search goes on.
class SearchNotices {
 public:
  /// Where the search is watched from: the web API's base address and the bearer token of the
  /// session, or none when no session is held.
  struct Watched {
    std::function<std::string()> WebServer;
    std::function<std::optional<std::string>()> Bearer;
  };
  using Waiting = std::function<Task<>(std::chrono::milliseconds, std::stop_token)>;

  static constexpr std::chrono::milliseconds NotifyWaitMilliseconds{5000};
  static constexpr std::string_view OfferTitle = "MATCH FOUND";
  static constexpr std::string_view OfferBody =
      "Your ranked match is ready. Accept it before time runs out.";

  /// The host is `MatchNotifications::Host()` and the permission record the player's preferences,
  /// until replaced. An empty `WebServer` or `Bearer` is an `ArgumentError` on "watched".
  explicit SearchNotices(Watched watched);

  const std::shared_ptr<IMatchNotifications>& Notifications() const { return host_; }
  void SetNotifications(std::shared_ptr<IMatchNotifications> host) { host_ = std::move(host); }
  std::function<bool()> PermissionAsked;
  std::function<void()> PermissionWasAsked;

  /// The notice record of a ranked queue entry, or none: without a host, when the host gives no
  /// push token, when it fails, or when it is not ready within `NotifyWaitMilliseconds` of `wait`.
  /// Fails only with `CancelledError`, and only once `stopping` is stopped.
  Task<std::optional<web::MatchNotify>> NotifyReadyAsync(std::stop_token stopping, Waiting wait);

  /// Tells the host that the search `search` started, ending any notified search first.
  void StartNotifying(const std::stop_source& search);
  /// Ends the notified search: any, or only `search` when it is given.
  void StopNotifying(const std::optional<std::stop_source>& search = std::nullopt);
  /// A new offer: counts it, and marks it told when a search is notified.
  void NewOffer();
  /// Tells the standing offer again, when it was told.
  void TellOffered();
  /// Tells the host that the told offer ended.
  void OfferOver();
  void Paused(bool pausing);

  bool Notifying() const { return notifier_ != nullptr; }
  const std::optional<std::stop_source>& NotifiedSearch() const { return notifiedSearch_; }

  /// Calls `operation` on `host`, if any, and logs a failure as one warning naming `doing`.
  static void Tell(IMatchNotifications* host,
                   const std::function<void(IMatchNotifications&)>& operation,
                   std::string_view doing);

 private:
  Watched watched_;
  std::shared_ptr<IMatchNotifications> host_;
  std::shared_ptr<IMatchNotifications> notifier_;
  std::optional<std::stop_source> notifiedSearch_;
  bool offerTold_ = false;
  std::int32_t offerNumber_ = 0;
};

}  // namespace quennath::menus
