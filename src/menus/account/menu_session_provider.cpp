// The menu session's sign-in through an outside provider.

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "menus/account/detail/web_failures.h"
#include "menus/account/menu_session.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;
using web::SignInProvider;
using web::WebRefusal;

// Used both for polling and for choosing a user name. An attempt that the server does not know and
// one that is not ready both end as `Expired`.
constexpr std::array<std::pair<std::string_view, ProviderOutcome>, 4> kAttemptCodes{{
    {WebRefusal::NoSuchAttempt, ProviderOutcome::Expired},
    {WebRefusal::AttemptNotReady, ProviderOutcome::Expired},
    {WebRefusal::UsernameTaken, ProviderOutcome::UsernameTaken},
    {WebRefusal::UsernameNotPermitted, ProviderOutcome::UsernameNotPermitted},
}};
constexpr detail::FailureMap<ProviderOutcome> kAttempt{
    kAttemptCodes, "the web server refused the provider sign-in with ",
    ProviderOutcome::Unreachable, ProviderOutcome::Unreadable};

constexpr std::array<std::pair<std::string_view, ProviderOutcome>, 1> kBeginCodes{{
    {WebRefusal::ProviderNotConfigured, ProviderOutcome::NotConfigured},
}};

std::span<const std::string_view> ProviderNames() { return EnumTableOf(SignInProvider{}).Names(); }

std::string NameOf(SignInProvider provider) {
  // The names are indexed by member value, so this needs an enum numbered from 0 without gaps. A
  // value beyond the table is written as its number, which `ProviderNamed` will not accept back.
  const auto names = ProviderNames();
  const auto number = static_cast<std::size_t>(provider);
  return number < names.size() ? std::string(names[number]) : std::to_string(number);
}

/// By member name exactly as written, or by a decimal member number.
std::optional<SignInProvider> ProviderNamed(std::string_view text) {
  const auto names = ProviderNames();
  for (std::size_t number = 0; number < names.size(); ++number)
    if (names[number] == text) return static_cast<SignInProvider>(number);
  // Reached when no name matched. With three names, "2" gives the last member, "3" is out of
  // range, "2x" fails because parsing stops before the end, and "-1" fails because the type is
  // unsigned.
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      number >= names.size())
    return std::nullopt;
  return static_cast<SignInProvider>(number);
}

/// A negative wait is no wait.
milliseconds Paced(milliseconds wait) { return std::max(wait, milliseconds(0)); }

/// Whether waiting `wait` from now would reach the attempt's expiry.
bool Lapses(milliseconds wait, const web::OffsetTime& expiresAt) {
  // Reaching the expiry exactly counts as lapsing: with 2000 ms left, a wait of 2000 ms lapses and
  // one of 1999 ms does not.
  return Clock::UtcNow() + wait >= expiresAt.Utc;
}

/// The failure of a provider step: a cancellation is `Cancelled`, the rest as `map` says.
ProviderOutcome OutcomeOf(const std::exception_ptr& failure,
                          const detail::FailureMap<ProviderOutcome>& map) {
  // Rethrown only to sort it by type; the cancellation has to be picked out before the map sees
  // the failure.
  try {
    std::rethrow_exception(failure);
  } catch (const CancelledError&) {
    return ProviderOutcome::Cancelled;
  } catch (...) {
    return detail::OutcomeOf(std::current_exception(), map);
  }
}

}  // namespace

Task<ProviderAnswer> MenuSession::BeginProviderAsync(SignInProvider provider) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ProviderAnswer{ProviderOutcome::Unreachable, std::nullopt};
  std::exception_ptr failure;
  try {
    web::ProviderSignIn begun = co_await link->BeginProviderSignInAsync(provider);
    co_return ProviderAnswer{ProviderOutcome::Begun, std::move(begun)};
  } catch (...) {
    failure = std::current_exception();
  }
  // The log text names the provider, so this map is built for each failure, where `kAttempt` is a
  // constant.
  const std::string refused =
      "the web server refused to begin a " + NameOf(provider) + " sign-in with ";
  const detail::FailureMap<ProviderOutcome> map{kBeginCodes, refused, ProviderOutcome::Unreachable,
                                                ProviderOutcome::Unreadable};
  co_return ProviderAnswer{OutcomeOf(failure, map), std::nullopt};
}

PendingProviderSignIn MenuSession::Pend(SignInProvider provider,
                                        const std::optional<web::ProviderSignIn>& begun,
                                        bool remember) {
  if (!begun) throw ArgumentError("begun", "Only a begun provider sign-in can be pending.");
  // A `WebSession` serves as the envelope here: the attempt stands in the token's place, beside
  // its own expiry. `FindPending` reads both back through `Token()` and `ExpiresAt()`.
  std::string sealed = vault_->Seal(web::WebSession(begun->Attempt, begun->ExpiresAt));
  settings_.Set(SessionSettings::PendingSignIn, sealed);
  settings_.Set(SessionSettings::PendingProvider, NameOf(provider));
  settings_.SetFlag(SessionSettings::PendingRemember, remember);
  settings_.Save();
  // The sealed text goes along because `AwaitProviderAsync` later compares it with the stored one
  // to tell whether this attempt is still the pending one.
  return PendingProviderSignIn{provider, begun->Attempt,   begun->ExpiresAt,
                               remember, begun->PollAfter, std::move(sealed)};
}

std::optional<PendingProviderSignIn> MenuSession::FindPending() {
  std::string stored = settings_.Text(SessionSettings::PendingSignIn);
  if (!stored.empty()) {
    const std::optional<web::WebSession> opened = vault_->Open(stored);
    const std::optional<SignInProvider> provider =
        ProviderNamed(settings_.Text(SessionSettings::PendingProvider));
    // An attempt that expires at this very moment has lapsed already. The server's polling pace is
    // not among the saved settings, so a found attempt starts with `ResumedPollAfter`.
    if (opened && provider && opened->ExpiresAt().Utc > Clock::UtcNow())
      return PendingProviderSignIn{
          *provider,           opened->Token(),
          opened->ExpiresAt(), settings_.Flag(SessionSettings::PendingRemember),
          ResumedPollAfter,    std::move(stored)};
  }
  // Also reached when no attempt is stored, which clears a provider or remember setting left on
  // its own.
  ForgetPending();
  return std::nullopt;
}

void MenuSession::ForgetPending() {
  bool removed = false;
  for (const std::string_view key :
       {SessionSettings::PendingSignIn, SessionSettings::PendingProvider,
        SessionSettings::PendingRemember}) {
    if (!settings_.Has(key)) continue;
    settings_.Remove(key);
    removed = true;
  }
  // One save covers the three keys, and there is none when nothing was stored.
  if (removed) settings_.Save();
}

Task<ProviderOutcome> MenuSession::AwaitProviderAsync(std::optional<PendingProviderSignIn> pending,
                                                      std::stop_token cancellation) {
  if (!pending) throw ArgumentError("pending", "Only a pending provider sign-in can be awaited.");
  // Drops a request left over from earlier polling, which would otherwise skip the first wait of
  // this one.
  pollNow_ = false;
  const std::uint64_t since = generation_;
  std::exception_ptr failure;
  ProviderOutcome outcome = ProviderOutcome::Unreadable;
  try {
    outcome = co_await PollProviderAsync(*pending, cancellation, since);
  } catch (...) {
    failure = std::current_exception();
  }
  // A newer attempt pended meanwhile stays, and so does everything once the scene let the session
  // go, so that the next menus find it again.
  if (!closed_ && settings_.Text(SessionSettings::PendingSignIn) == pending->SealedAttempt)
    ForgetPending();
  // Passed on only after the clean-up above, so a failed attempt is not found again as pending.
  if (failure) std::rethrow_exception(failure);
  co_return outcome;
}

Task<ProviderOutcome> MenuSession::PollProviderAsync(PendingProviderSignIn pending,
                                                     std::stop_token cancellation,
                                                     std::uint64_t since) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ProviderOutcome::Unreachable;
  // The pace in use until the server names another; retries after a lost connection keep the last
  // one.
  milliseconds wait = Paced(pending.PollAfter);
  int failures = 0;
  std::exception_ptr failure;
  try {
    while (true) {
      if (cancellation.stop_requested()) co_return ProviderOutcome::Cancelled;
      std::optional<web::ProviderAttempt> attempt;
      try {
        attempt = co_await link->ProviderAttemptAsync(pending.Attempt, cancellation);
      } catch (const web::WebUnreachableException& unreachable) {
        log::Info("{}; the provider sign-in is asked again", unreachable.what());
      }
      if (!attempt) {
        // With 2 retries, the first and second failures in a row wait and ask again; the third
        // makes the count 3 and ends the polling.
        if (++failures > ProviderTransportRetries) co_return ProviderOutcome::Unreachable;
        // Ends at once when the attempt would expire during the wait: with 1500 ms left and a wait
        // of 2000 ms, the answer is `Expired` now.
        if (Lapses(wait, pending.ExpiresAt)) co_return ProviderOutcome::Expired;
        co_await IntervalAsync(wait, cancellation);
        continue;
      }
      // An answer of any state starts the count again, so scattered connection failures do not add
      // up.
      failures = 0;
      // Someone signed in or out some other way while the player was in the browser.
      if (!Current(since)) co_return ProviderOutcome::Cancelled;
      // `continue` in the pending case goes on with the surrounding loop. A state outside the four
      // cases drops out of the switch to the warning below.
      switch (attempt->State) {
        case web::ProviderAttemptState::Failed: co_return ProviderOutcome::Failed;
        case web::ProviderAttemptState::NeedsUsername: co_return ProviderOutcome::NeedsUsername;
        case web::ProviderAttemptState::SignedIn:
          if (!attempt->Session) co_return ProviderOutcome::Expired;
          co_return co_await AdoptProviderAsync(*link, *attempt->Session, pending.Remember, since)
              ? ProviderOutcome::SignedIn
              : ProviderOutcome::Cancelled;
        case web::ProviderAttemptState::Pending:
          wait = Paced(attempt->PollAfter);
          if (Lapses(wait, pending.ExpiresAt)) co_return ProviderOutcome::Expired;
          co_await IntervalAsync(wait, cancellation);
          continue;
      }
      log::Warning("the web server answered the provider sign-in with the unknown state {}",
                   static_cast<int>(attempt->State));
      co_return ProviderOutcome::Unreadable;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  co_return OutcomeOf(failure, kAttempt);
}

Task<> MenuSession::IntervalAsync(milliseconds length, std::stop_token cancellation) {
  // Uses up a request that `PollProviderNow` made while no wait was running.
  if (std::exchange(pollNow_, false)) co_return;
  // Each wait has its own stop source, which either the caller's cancellation or `PollProviderNow`
  // can trigger. If the caller has cancelled already, the callback runs during its construction
  // and the delay starts out stopped.
  const auto mine = std::make_shared<std::stop_source>();
  const std::stop_callback linked(cancellation, [mine] { mine->request_stop(); });
  interval_ = mine;
  bool cut = false;
  try {
    co_await Delay(length, mine->get_token());
  } catch (const CancelledError&) {
    cut = true;
  }
  // `PollProviderNow` sets the flag even when it cuts a wait short; left set, it would skip the
  // following wait as well.
  pollNow_ = false;
  // The stored source may be gone already, taken by `PollProviderNow`, or may belong to another
  // wait, which must keep it.
  if (interval_ == mine) interval_.reset();
  // A delay cut by `PollProviderNow` returns normally, so the loop asks at once. With the caller's
  // cancellation it throws, and `PollProviderAsync` turns that into `Cancelled`.
  if (cut && cancellation.stop_requested()) throw CancelledError();
}

void MenuSession::PollProviderNow() {
  pollNow_ = true;
  // Taking the source out of `interval_` means that a second call during the same wait finds
  // nothing to stop and only sets the flag.
  if (const std::shared_ptr<std::stop_source> running = std::exchange(interval_, nullptr))
    running->request_stop();
}

Task<ProviderOutcome> MenuSession::ChooseProviderUsernameAsync(std::string attempt,
                                                               std::string username,
                                                               bool remember) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ProviderOutcome::Unreachable;
  // Noted before the request, so a sign-in or sign-out during the naming or the player's reading
  // makes the answer `Cancelled`.
  const std::uint64_t since = generation_;
  std::exception_ptr failure;
  try {
    const web::WebSession issued =
        co_await link->ChooseUsernameAsync(std::move(attempt), std::move(username));
    co_return co_await AdoptProviderAsync(*link, issued, remember, since)
        ? ProviderOutcome::SignedIn
        : ProviderOutcome::Cancelled;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return OutcomeOf(failure, kAttempt);
}

Task<bool> MenuSession::AdoptProviderAsync(web::WebLink link, web::WebSession issued, bool remember,
                                           std::uint64_t since) {
  const web::AccountLink account = link.SignedIn(issued);
  web::PlayerView me = co_await account.MeAsync();
  // The last check before the state is switched over: a newer sign-in or sign-out keeps its state
  // and the issued session is not taken.
  if (!Current(since)) co_return false;
  const std::string username = me.Username;
  // The steps below need this new number, not `since`: if `since` is 7, `Take` answers 8, and
  // passing 7 on would drop the inventory, the decks and the remembered session as stale.
  const std::uint64_t mine = Take(issued, std::move(me), account);
  co_await TakeInventoryAsync(account, mine);
  co_await BeginDecksAsync(account, username, mine);
  if (remember) co_await RememberAsync(issued, mine);
  co_return true;
}

}  // namespace quennath::menus
