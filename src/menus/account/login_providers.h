#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

#include "core/task.h"
#include "menus/account/menu_session.h"
#include "menus/account/provider_outcomes.h"
#include "web/account_answers.h"

namespace quennath::menus {

/// What the sign-in screen asks of the menu session to sign a player in through an outside
/// provider: begin an attempt, keep it as pending before the browser opens, find one that an
/// earlier run kept, wait for it to resolve, and poll at once when the browser sends the player
/// back: the menu session's operations of the same names, through `SessionProviders`; tests play
/// them by hand.
///
/// Main thread. The tasks resume there.
class LoginProviders {
 public:
  using Outcome = ProviderOutcome;
  using Answer = ProviderAnswer;
  using Pending = PendingProviderSignIn;

  virtual ~LoginProviders() = default;

  virtual Task<Answer> BeginProviderAsync(web::SignInProvider provider) = 0;
  /// Keeps the begun attempt, so that a later run can take it up.
  virtual Pending Pend(web::SignInProvider provider,
                       const std::optional<web::ProviderSignIn>& begun, bool remember) = 0;
  /// The kept attempt that has not lapsed, or none.
  virtual std::optional<Pending> FindPending() = 0;
  /// Polls until the attempt resolves; `Cancelled` once `cancellation` is stopped.
  virtual Task<Outcome> AwaitProviderAsync(std::optional<Pending> pending,
                                           std::stop_token cancellation) = 0;
  /// Cuts the running wait between polls short.
  virtual void PollProviderNow() = 0;
};

/// The menu session's own provider operations, which the sign-in screen uses unless it is handed
/// others.
class SessionProviders final : public LoginProviders {
 public:
  explicit SessionProviders(MenuSession& session) : session_(session) {}

  Task<Answer> BeginProviderAsync(web::SignInProvider provider) override {
    return session_.BeginProviderAsync(provider);
  }
  Pending Pend(web::SignInProvider provider, const std::optional<web::ProviderSignIn>& begun,
               bool remember) override {
    return session_.Pend(provider, begun, remember);
  }
  std::optional<Pending> FindPending() override { return session_.FindPending(); }
  Task<Outcome> AwaitProviderAsync(std::optional<Pending> pending,
                                   std::stop_token cancellation) override {
    return session_.AwaitProviderAsync(std::move(pending), std::move(cancellation));
  }
  void PollProviderNow() override { session_.PollProviderNow(); }

 private:
  MenuSession& session_;
};

/// The provider's member name, which the sentences carry untranslated: "Google", "Discord" or
/// "Steam"; the digits of a number that names none.
std::string ProviderName(web::SignInProvider provider);

}  // namespace quennath::menus
