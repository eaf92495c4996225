/*
 * Tells the player of a ranked search's offers outside the game's own screen, with one host picked
 * per platform. Install stores what For chooses, and Host gives that shared pointer back. On a
 * desktop, DesktopMatchNotifications decides whether an offer is worth a notice, and
 * WindowTitleToast shows it in the window's title until it is removed.
 */
#include "menus/matchmaking/match_notifications.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "menus/matchmaking/android_match_watch.h"
#include "platform/host/preferences.h"
#include "platform/host/window.h"

namespace quennath::menus {

MatchWatchStart::MatchWatchStart(std::string baseUrl, std::optional<std::string> bearer,
                                 std::string searchingTitle, std::string offerTitle,
                                 std::string offerBody, std::string offersChannel,
                                 std::string searchChannel)
    : baseUrl_(std::move(baseUrl)),
      bearer_(std::move(bearer)),
      searchingTitle_(std::move(searchingTitle)),
      offerTitle_(std::move(offerTitle)),
      offerBody_(std::move(offerBody)),
      offersChannel_(std::move(offersChannel)),
      searchChannel_(std::move(searchChannel)) {}

std::string MatchWatchStart::Printed() const { return "a ranked search watched at " + baseUrl_; }

// The desktop host.

DesktopMatchNotifications::DesktopMatchNotifications(std::shared_ptr<IMatchToast> toast,
                                                     WindowRead window)
    : toast_(std::move(toast)), window_(std::move(window)) {
  if (!toast_) throw ArgumentError("toast", "Desktop notices are shown through a toast.");
  // The fallback keeps window_ callable, so Offered need not test it.
  if (!window_) window_ = [] { return hosting::BackgroundPacing::Window(); };
}

Task<std::optional<std::string>> DesktopMatchNotifications::ReadyAsync(bool ask) {
  if (ask) co_await toast_->AskAsync();
  co_return std::nullopt;
}

void DesktopMatchNotifications::Offered(std::int32_t offer, std::string title, std::string body) {
  if (posted_ == offer) return;
  // Returns without recording the offer, so a repeat can still post it. Offer 1 seen while focused
  // shows nothing; offer 1 again after the focus is lost is posted; a third time it is ignored by
  // the test above.
  if (window_() == hosting::WindowState::Focused) return;
  posted_ = offer;
  toast_->Post(std::move(title), std::move(body));
}

void DesktopMatchNotifications::OfferEnded() {
  // SearchEnded comes here too, often with nothing posted, and the toast is then left alone.
  if (!posted_) return;
  posted_.reset();
  toast_->Remove();
}

// The window's title as a toast.

WindowTitleToast::WindowTitleToast(std::string restful, Titling title)
    : restful_(std::move(restful)), title_(std::move(title)) {
  if (!title_) title_ = [](const std::string& text) { host::Window::SetTitle(text); };
}

void WindowTitleToast::Post(std::string title, std::string body) {
  showing_ = true;
  // The title is built from these two texts alone, so a second Post replaces the first instead of
  // adding to it.
  title_(title + " \u2014 " + body);
}

void WindowTitleToast::Remove() {
  // Without a Post before it, a Remove must not overwrite the window's title.
  if (!showing_) return;
  showing_ = false;
  title_(restful_);
}

// The host of the process.

namespace {

// ProcessState::Get is asked by type, so a type private to this file keeps the slot apart from
// others.
struct Installed {
  std::shared_ptr<IMatchNotifications> Host;
};

}  // namespace

void MatchNotifications::Install() { Host() = For(host::Device::Platform()); }

std::shared_ptr<IMatchNotifications> MatchNotifications::For(host::Platform platform) {
  if (platform == host::Platform::Android)
    return std::make_shared<AndroidMatchNotifications>(std::make_shared<AndroidMatchWatch>());
  // Android was answered above, so this leaves the other phones without a host. Callers of Host
  // must expect null.
  if (host::IsPhone(platform)) return nullptr;
  // The title of default window options is the one put back after a notice.
  return std::make_shared<DesktopMatchNotifications>(
      std::make_shared<WindowTitleToast>(host::WindowOptions{}.Title));
}

std::shared_ptr<IMatchNotifications>& MatchNotifications::Host() {
  return ProcessState::Get<Installed>().Host;
}

bool MatchNotifications::Asked() {
  try {
    // A missing value counts as 0 and so as not asked.
    return host::Preferences::Get(AskedKey).value_or(0) == 1;
  } catch (const std::exception& failure) {
    log::Warning("whether notifications were asked for could not be read: {}", failure.what());
    // An unreadable store counts as asked, so the failure does not by itself lead to another
    // request.
    return true;
  }
}

void MatchNotifications::RecordAsked() {
  try {
    host::Preferences::Set(AskedKey, 1);
  } catch (const std::exception& failure) {
    // The failure stops here, so the caller goes on, though a later Asked may still give false.
    log::Warning("that notifications were asked for could not be kept: {}", failure.what());
  }
}

}  // namespace quennath::menus
