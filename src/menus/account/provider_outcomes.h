#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "web/account_answers.h"
#include "web/offset_time.h"

namespace quennath::menus {

/// Of every step of a sign-in through an outside provider.
enum class ProviderOutcome {
  /// Begun: `ProviderAnswer::Begun` holds the attempt.
  Begun = 0,
  /// A web session was issued and adopted.
  SignedIn = 1,
  /// The account is new and needs a user name.
  NeedsUsername = 2,
  /// The web API says the attempt failed, or the player refused it at the provider.
  Failed = 3,
  /// The attempt lapsed, is unknown, was not ready, or was answered signed in without a session.
  Expired = 4,
  NotConfigured = 5,
  UsernameTaken = 6,
  UsernameNotPermitted = 7,
  /// The caller's cancellation ended the polling, or a newer sign-in or sign-out overtook it.
  Cancelled = 8,
  Unreachable = 9,
  Unreadable = 10,
};

struct ProviderAnswer {
  ProviderOutcome Outcome = ProviderOutcome::Unreadable;
  /// Only when `Begun`.
  std::optional<web::ProviderSignIn> Begun;
};

/// A provider sign-in waiting for the player in the system browser, as `MenuSession::Pend` saved
/// it and `FindPending` reads it back.
struct PendingProviderSignIn {
  web::SignInProvider Provider{};
  std::string Attempt;
  web::OffsetTime ExpiresAt;
  /// Whether the issued session is to be remembered on this device.
  bool Remember = false;
  /// The wait after a poll that brought no new one.
  std::chrono::milliseconds PollAfter{0};
  /// The attempt sealed by the session vault, as "pendingSignIn" holds it.
  std::string SealedAttempt;
};

}  // namespace quennath::menus
