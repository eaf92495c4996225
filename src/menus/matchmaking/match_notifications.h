#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/task.h"
#include "hosting/background_pacing.h"
#include "platform/host/device.h"

namespace quennath::menus {

/// Where a ranked search is watched from outside the game, and the texts its notices show. Made
/// once per ranked search by the search and compared by identity. Its printed form names only
/// the address: never the bearer token.
class MatchWatchStart {
 public:
  MatchWatchStart(std::string baseUrl, std::optional<std::string> bearer,
                  std::string searchingTitle, std::string offerTitle, std::string offerBody,
                  std::string offersChannel, std::string searchChannel);

  const std::string& BaseUrl() const { return baseUrl_; }
  const std::optional<std::string>& Bearer() const { return bearer_; }
  const std::string& SearchingTitle() const { return searchingTitle_; }
  const std::string& OfferTitle() const { return offerTitle_; }
  const std::string& OfferBody() const { return offerBody_; }
  const std::string& OffersChannel() const { return offersChannel_; }
  const std::string& SearchChannel() const { return searchChannel_; }

  /// "a ranked search watched at " and the base address.
  std::string Printed() const;

 private:
  std::string baseUrl_;
  std::optional<std::string> bearer_;
  std::string searchingTitle_;
  std::string offerTitle_;
  std::string offerBody_;
  std::string offersChannel_;
  std::string searchChannel_;
};

/// The operating system's notices of a ranked search: an ongoing one while it runs, and one for
/// an offer that waits to be accepted. The matchmaking search calls it on the main thread, and
/// catches and logs what it throws.
class IMatchNotifications {
 public:
  virtual ~IMatchNotifications() = default;
  /// Makes the notices ready before a ranked search is queued, asking the player's permission
  /// when `ask`. Gives the device's push token for offers the server pushes, or none.
  virtual Task<std::optional<std::string>> ReadyAsync(bool ask) = 0;
  virtual void SearchStarted(std::shared_ptr<const MatchWatchStart> start) = 0;
  /// The search ended, however it ended.
  virtual void SearchEnded() = 0;
  /// The application goes to the background (true) or comes back.
  virtual void Paused(bool pausing) = 0;
  /// An offer stands. `offer` counts from 1; the same number comes again while that offer stands.
  virtual void Offered(std::int32_t offer, std::string title, std::string body) = 0;
  /// The standing offer was answered, ran out or was withdrawn.
  virtual void OfferEnded() = 0;
};

/// One desktop notice: asked for once, posted, taken away.
class IMatchToast {
 public:
  virtual ~IMatchToast() = default;
  virtual Task<> AskAsync() = 0;
  virtual void Post(std::string title, std::string body) = 0;
  virtual void Remove() = 0;
};

/// The desktop's notices over a toast: an offer is posted once, and only while the game window is
/// not in front, since a player looking at the screen sees the offer there. Main thread; owned by
/// `MatchNotifications` for the process.
class DesktopMatchNotifications final : public IMatchNotifications {
 public:
  using WindowRead = std::function<hosting::WindowState()>;

  /// A null `toast` is an `ArgumentError` on "toast"; without `window` the state last reported to
  /// the frame pacing is read.
  explicit DesktopMatchNotifications(std::shared_ptr<IMatchToast> toast, WindowRead window = {});

  Task<std::optional<std::string>> ReadyAsync(bool ask) override;
  void SearchStarted(std::shared_ptr<const MatchWatchStart>) override {}
  void SearchEnded() override { OfferEnded(); }
  void Paused(bool) override {}
  void Offered(std::int32_t offer, std::string title, std::string body) override;
  void OfferEnded() override;

  const std::optional<std::int32_t>& Posted() const { return posted_; }

 private:
  std::shared_ptr<IMatchToast> toast_;
  WindowRead window_;
  std::optional<std::int32_t> posted_;
};

/// The toast a desktop window can give by itself: the offer's title and body in the window's
/// title, the old title put back when it is removed. Asking needs no permission. Main thread.
class WindowTitleToast final : public IMatchToast {
 public:
  /// `title` sets the window's title; without it, the host window's own.
  using Titling = std::function<void(const std::string&)>;

  explicit WindowTitleToast(std::string restful, Titling title = {});

  Task<> AskAsync() override { return CompletedTask(); }
  void Post(std::string title, std::string body) override;
  void Remove() override;

  bool Showing() const { return showing_; }

 private:
  std::string restful_;
  Titling title_;
  bool showing_ = false;
};

/// The platform's notification host, picked once at start-up, and whether the player was asked
/// for permission, kept among the player's preferences. Static state on the main thread.
class MatchNotifications {
 public:
  static constexpr std::string_view AskedKey = "quennath.matchNotifications.asked";

  /// Sets `Host` to `For` the running platform; the composition root calls it before the first
  /// scene loads.
  static void Install();
  /// Android gets `AndroidMatchNotifications` over the plug-in's watch, a desktop
  /// `DesktopMatchNotifications` over its window's title, and iOS none.
  static std::shared_ptr<IMatchNotifications> For(host::Platform platform);

  static std::shared_ptr<IMatchNotifications>& Host();
  /// Whether the stored value is exactly 1; true, after a warning, when it cannot be read.
  static bool Asked();
  /// Stores 1 at once; a failure is a warning.
  static void RecordAsked();
};

}  // namespace quennath::menus
