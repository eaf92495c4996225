/*
 * Passes the life of a ranked search to a notification host, which may be absent.
 * `NotifyReadyAsync` readies the host before the queue is entered; `StartNotifying` then pins the
 * host for that search, and `StopNotifying` lets it go. In between, `NewOffer` must come before
 * `TellOffered`, which does nothing until an offer is marked as told. The calls about a running
 * search go through `Tell`, so a throwing host costs a log line and not the search.
 */
#include "menus/matchmaking/search_notices.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using words::MenuWords;

SearchNotices::SearchNotices(Watched watched)
    : PermissionAsked([] { return MatchNotifications::Asked(); }),
      PermissionWasAsked([] { MatchNotifications::RecordAsked(); }),
      watched_(std::move(watched)),
      host_(MatchNotifications::Host()) {
  if (!watched_.WebServer || !watched_.Bearer)
    throw ArgumentError("watched", "The notices of a search name the web server it is watched at.");
}

Task<std::optional<web::MatchNotify>> SearchNotices::NotifyReadyAsync(std::stop_token stopping,
                                                                      Waiting wait) {
  if (!host_) co_return std::nullopt;
  // A coroutine cannot wait inside a handler, so a failure is carried out of it.
  std::exception_ptr failed;
  std::optional<std::string> token;
  try {
    // Without a permission record the permission counts as already asked, so the host is given
    // false.
    const bool asked = PermissionAsked ? PermissionAsked() : true;
    const Task<std::optional<std::string>> ready = host_->ReadyAsync(!asked);
    // Recorded only after `ReadyAsync` has returned a task: a call that throws at once leaves the
    // permission unrecorded.
    if (!asked && PermissionWasAsked) PermissionWasAsked();
    if (!ready.IsDone()) {
      std::stop_source linked;
      // The wait has its own stop source, so it can be ended by the search stopping or by the host
      // being ready first.
      const std::stop_callback follow(stopping, [linked]() mutable { linked.request_stop(); });
      const Task<> waited = wait(NotifyWaitMilliseconds, linked.get_token());
      const std::size_t first = co_await WhenAny(ready, waited);
      linked.request_stop();
      // This lands in the handler below, which lets it out again because `stopping` is stopped.
      if (stopping.stop_requested()) throw CancelledError();
      // Index 1 is the wait, so the host was too slow and the entry goes on without a notice.
      if (first == 1) {
        log::Info("Match Making entered the ranked queue before notifications were ready");
        co_return std::nullopt;
      }
    }
    token = ready.Get();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    // A `CancelledError` leaves only when the caller itself stopped. One that the host raised for
    // its own reasons is logged like another failure and gives no record.
    if (stopping.stop_requested()) {
      try {
        std::rethrow_exception(failed);
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
      }
    }
    try {
      std::rethrow_exception(failed);
    } catch (const std::exception& failure) {
      log::Warning("Match Making's notifications could not be made ready: {}", failure.what());
    } catch (...) {
      log::Warning("Match Making's notifications could not be made ready: an unknown failure");
    }
    co_return std::nullopt;
  }
  if (!token || token->empty()) co_return std::nullopt;
  co_return web::MatchNotify{.ApnsToken = *token,
                             .Title = std::string(MenuWords::Say(OfferTitle)),
                             .Body = std::string(MenuWords::Say(OfferBody))};
}

void SearchNotices::StartNotifying(const std::stop_source& search) {
  if (!host_) return;
  if (notifiedSearch_) StopNotifying(notifiedSearch_);
  // The host is held apart from `host_`, so replacing it during a search still sends the end to
  // the host that heard the start.
  notifier_ = host_;
  notifiedSearch_ = search;
  offerTold_ = false;
  auto start = std::make_shared<const MatchWatchStart>(
      watched_.WebServer(), watched_.Bearer(),
      std::string(MenuWords::Say("Searching for a ranked match")),
      std::string(MenuWords::Say(OfferTitle)), std::string(MenuWords::Say(OfferBody)),
      std::string(MenuWords::Say("Match offers")), std::string(MenuWords::Say("Ranked search")));
  Tell(
      notifier_.get(), [&](IMatchNotifications& host) { host.SearchStarted(start); },
      "the search starting");
}

void SearchNotices::StopNotifying(const std::optional<std::stop_source>& search) {
  if (!notifier_) return;
  // A late end of an earlier search names its own source, and so cannot end the one now notified.
  if (search && notifiedSearch_ != search) return;
  // The state is cleared before the host is called, so a call back into this object finds the
  // search already ended.
  const std::shared_ptr<IMatchNotifications> told = std::move(notifier_);
  notifier_.reset();
  notifiedSearch_.reset();
  offerTold_ = false;
  Tell(told.get(), [](IMatchNotifications& host) { host.SearchEnded(); }, "the search ending");
}

void SearchNotices::NewOffer() {
  // The number grows even when no search is notified; a repeat by `TellOffered` keeps it, so the
  // host can tell a repeat from a new offer.
  ++offerNumber_;
  offerTold_ = notifier_ != nullptr;
}

void SearchNotices::TellOffered() {
  if (!offerTold_) return;
  const std::int32_t offer = offerNumber_;
  Tell(
      notifier_.get(),
      [offer](IMatchNotifications& host) {
        host.Offered(offer, std::string(MenuWords::Say(OfferTitle)),
                     std::string(MenuWords::Say(OfferBody)));
      },
      "the offer");
}

void SearchNotices::OfferOver() {
  if (!offerTold_) return;
  // Cleared first, so a second call for the same offer tells the host nothing.
  offerTold_ = false;
  Tell(
      notifier_.get(), [](IMatchNotifications& host) { host.OfferEnded(); }, "the offer resolving");
}

void SearchNotices::Paused(bool pausing) {
  Tell(
      notifier_.get(), [pausing](IMatchNotifications& host) { host.Paused(pausing); },
      pausing ? "the pause" : "the resume");
}

void SearchNotices::Tell(IMatchNotifications* host,
                         const std::function<void(IMatchNotifications&)>& operation,
                         std::string_view doing) {
  if (!host) return;
  try {
    operation(*host);
  } catch (const std::exception& failure) {
    log::Warning("Match Making's notifications failed at {}: {}", doing, failure.what());
  } catch (...) {
    log::Warning("Match Making's notifications failed at {}: an unknown failure", doing);
  }
}

}  // namespace quennath::menus
