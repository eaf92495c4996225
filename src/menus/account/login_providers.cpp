// The sign-in screen's side of signing in through an outside provider: begin, open the provider's
// page, wait for the session's polls, and act on what they bring.

#include "menus/account/login_providers.h"

#include <cstddef>
#include <utility>

#include "core/log.h"
#include "menus/account/login_screen.h"
#include "platform/host/browser.h"
#include "platform/ui/toggle.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Outcome = ProviderOutcome;
using words::MenuWords;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Lets the screen's wait go when the wait ends, however it ends.
struct Releasing {
  ~Releasing() { release(); }
  std::function<void()> release;
};

}  // namespace

std::string ProviderName(web::SignInProvider provider) {
  switch (provider) {
    case web::SignInProvider::Google: return "Google";
    case web::SignInProvider::Discord: return "Discord";
    case web::SignInProvider::Steam: return "Steam";
  }
  return std::to_string(static_cast<int>(provider));
}

Task<std::optional<Outcome>> LoginScreen::SignInWithAsync(web::SignInProvider provider) {
  if (busy_ || !Providers) co_return std::nullopt;
  LoginProviders& providers = *Providers;
  StopWaiting();
  const auto mine = std::make_shared<std::stop_source>();
  waiting_ = mine;
  const bool remember = remember_->Value();
  Say(std::nullopt);
  Outcome outcome = Outcome::Unreadable;
  std::optional<LoginProviders::Pending> pending;
  {
    const Releasing releasing{[this, mine] { Release(mine); }};
    LoginProviders::Answer answer = co_await providers.BeginProviderAsync(provider);
    // Overtaken while it was being begun: nothing opens, nothing is kept, nothing is said.
    if (mine->stop_requested()) co_return Outcome::Cancelled;
    outcome = answer.Outcome;
    if (outcome == Outcome::Begun && !(answer.Begun && host::Browser::CanOpen(answer.Begun->Url))) {
      // The page is opened by the system, so only a web address goes there.
      log::Warning("the web server began a {} sign-in whose page is not an http or https address",
                   ProviderName(provider));
      outcome = Outcome::Unreadable;
    }
    if (outcome == Outcome::Begun) {
      pending = providers.Pend(provider, answer.Begun, remember);
      Browser(answer.Begun->Url);
      Say(MenuWords::Format(ProviderWaitingSentence, ProviderName(provider)), false);
      outcome = co_await providers.AwaitProviderAsync(pending, mine->get_token());
    }
  }
  Route(outcome, provider, pending);
  co_return outcome;
}

Task<std::optional<Outcome>> LoginScreen::ResumePendingAsync() {
  if (busy_ || Waiting() || !Providers) co_return std::nullopt;
  LoginProviders& providers = *Providers;
  const std::optional<LoginProviders::Pending> pending = providers.FindPending();
  if (!pending) co_return std::nullopt;
  const auto mine = std::make_shared<std::stop_source>();
  waiting_ = mine;
  Say(MenuWords::Format(ProviderWaitingSentence, ProviderName(pending->Provider)), false);
  Outcome outcome = Outcome::Unreadable;
  {
    const Releasing releasing{[this, mine] { Release(mine); }};
    outcome = co_await providers.AwaitProviderAsync(pending, mine->get_token());
  }
  Route(outcome, pending->Provider, pending);
  co_return outcome;
}

void LoginScreen::Release(const std::shared_ptr<std::stop_source>& mine) {
  // A newer wait that took its place is left be.
  if (waiting_ == mine) waiting_ = nullptr;
}

void LoginScreen::PollNow() {
  if (waiting_ && Providers) Providers->PollProviderNow();
}

bool LoginScreen::IsReturnLink(std::string_view link) {
  if (link.size() <= ReturnScheme.size()) return false;
  for (std::size_t index = 0; index < ReturnScheme.size(); ++index)
    if (Lower(link[index]) != ReturnScheme[index]) return false;
  return link[ReturnScheme.size()] == ':';
}

void LoginScreen::Route(Outcome outcome, web::SignInProvider provider,
                        const std::optional<LoginProviders::Pending>& pending) {
  switch (outcome) {
    case Outcome::SignedIn:
      Say(std::nullopt);
      signedIn_();
      return;
    case Outcome::NeedsUsername:
      Say(std::nullopt);
      // The flag kept with the attempt, not the toggle's value now.
      if (pending) chooseName_(pending->Attempt, pending->Remember);
      return;
    case Outcome::Cancelled: return;
    case Outcome::Unreachable:
      Say(std::nullopt);
      offline_([this, provider] { return AnyTask(SignInWithAsync(provider)); });
      return;
    default: Say(Sentence(outcome, provider));
  }
}

std::string LoginScreen::Sentence(Outcome outcome, web::SignInProvider provider) {
  switch (outcome) {
    case Outcome::Failed: return MenuWords::Format(ProviderFailedSentence, ProviderName(provider));
    case Outcome::Expired:
      return MenuWords::Format(ProviderExpiredSentence, ProviderName(provider));
    case Outcome::NotConfigured:
      return MenuWords::Format(ProviderNotConfiguredSentence, ProviderName(provider));
    case Outcome::Unreadable: return std::string(MenuWords::Say(UnreadableSentence));
    default: return {};
  }
}

}  // namespace quennath::menus
