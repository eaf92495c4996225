#pragma once

#include <optional>
#include <string>

#include "web/account_answers.h"

namespace quennath::menus {

// What each operation of the menu session answers; the screens put them into words. The numbers
// are fixed, and every enumeration ends in `Unreachable` (no answer, or a base address that is not
// an absolute URL) and `Unreadable` (a refusal it does not name, or an answer it cannot read).

enum class SignInOutcome {
  SignedIn = 0,
  InvalidCredentials = 1,
  TooManyAttempts = 2,
  EmailNotVerified = 3,
  Unreachable = 4,
  Unreadable = 5,
};

/// Of resuming the remembered session, or re-reading the held one.
enum class ResumeOutcome {
  /// No remembered session (resume), no session held (re-read), or an answer that a newer
  /// sign-in, sign-out or take-back overtook, which changes nothing.
  NothingRemembered = 0,
  Resumed = 1,
  /// The remembered text does not open on this device.
  NotThisDevice = 2,
  /// The web API says the session is over.
  Ended = 3,
  Unreachable = 4,
  Unreadable = 5,
};

enum class RegisterOutcome {
  Registered = 0,
  UsernameNotPermitted = 1,
  PasswordTooShort = 2,
  PasswordTooLong = 3,
  UsernameTaken = 4,
  EmailNotPermitted = 5,
  EmailTaken = 6,
  LegalNotPublished = 7,
  AgreementOutOfDate = 8,
  Unreachable = 9,
  Unreadable = 10,
};

enum class VerifyOutcome {
  Verified = 0,
  Refused = 1,
  TooManyAttempts = 2,
  Unreachable = 3,
  Unreadable = 4
};

enum class ResendOutcome { Sent = 0, TooManyAttempts = 1, Unreachable = 2, Unreadable = 3 };

enum class ResetRequestOutcome {
  Sent = 0,
  EmailNotPermitted = 1,
  TooManyAttempts = 2,
  Unreachable = 3,
  Unreadable = 4,
};

enum class PasswordResetOutcome {
  Reset = 0,
  EmailNotPermitted = 1,
  TooManyAttempts = 2,
  PasswordTooShort = 3,
  PasswordTooLong = 4,
  CodeWrong = 5,
  CodeExpired = 6,
  CodeUsed = 7,
  CodeLocked = 8,
  Unreachable = 9,
  Unreadable = 10,
};

enum class LegalOutcome { Published = 0, NotPublished = 1, Unreachable = 2, Unreadable = 3 };

struct PasswordResetAnswer {
  PasswordResetOutcome Outcome = PasswordResetOutcome::Unreadable;
  /// The account's user name; only when `Reset`.
  std::optional<std::string> Username;
};

struct LegalAnswer {
  LegalOutcome Outcome = LegalOutcome::Unreadable;
  /// Only when `Published`.
  std::optional<web::LegalDocument> Document;
};

struct RulebookAnswer {
  LegalOutcome Outcome = LegalOutcome::Unreadable;
  /// The rulebook's markdown; only when `Published`.
  std::optional<std::string> Markdown;
};

}  // namespace quennath::menus
