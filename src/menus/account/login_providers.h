#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/task.h"
#include "web/account_answers.h"
#include "web/offset_time.h"

namespace quennath::menus {

/// What the sign-in screen asks of the menu session to sign a player in through an outside
/// provider: begin an attempt, keep it as pending before the browser opens, find one that an
/// earlier run kept, wait for it to resolve, and poll at once when the browser sends the player
/// back. The shell hands the screen the session's own operations of the same names through this.
///
/// Main thread. The tasks resume there.
class LoginProviders {
 public:
  /// Of every step of a provider sign-in, numbered as the session numbers them.
  enum class Outcome {
    /// `Answer::Begun` holds the attempt.
    Begun = 0,
    SignedIn = 1,
    /// The account is new and needs a user name.
    NeedsUsername = 2,
    Failed = 3,
    Expired = 4,
    NotConfigured = 5,
    UsernameTaken = 6,
    UsernameNotPermitted = 7,
    /// The caller's cancellation ended the wait.
    Cancelled = 8,
    Unreachable = 9,
    Unreadable = 10,
  };

  struct Answer {
    LoginProviders::Outcome Outcome = LoginProviders::Outcome::Unreadable;
    /// Only when `Begun`.
    std::optional<web::ProviderSignIn> Begun;
  };

  /// A begun attempt that waits for the player in the system browser, as it was kept.
  struct Pending {
    web::SignInProvider Provider{};
    std::string Attempt;
    web::OffsetTime ExpiresAt;
    /// Whether the issued session is to be remembered; the toggle's value when it was begun.
    bool Remember = false;
    std::chrono::milliseconds PollAfter{0};
    /// The attempt as the settings keep it.
    std::string SealedAttempt;
  };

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

/// The provider's member name, which the sentences carry untranslated: "Google", "Discord" or
/// "Steam"; the digits of a number that names none.
std::string ProviderName(web::SignInProvider provider);

}  // namespace quennath::menus
