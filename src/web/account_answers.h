#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include <fmt/chrono.h>

#include "core/json.h"
#include "web/offset_time.h"
#include "web/web_session.h"
#include "wire/record/declare.h"

namespace quennath::web {

/// The legal documents; on the wire "terms" and "privacy".
QUENNATH_ENUM(LegalDocumentName, Terms, Privacy);

/// The outside providers of a sign-in; their path words are "google", "discord" and "steam".
QUENNATH_ENUM(SignInProvider, Google, Discord, Steam);

/// Where a provider sign-in stands, as the web server sees it. Written by member name.
QUENNATH_ENUM(ProviderAttemptState, Pending, NeedsUsername, SignedIn, Failed);

/// A new account. `VerificationRequired` says whether its e-mail address must be verified.
QUENNATH_RECORD(RegisteredAccount,
    (std::string, Username),
    (std::string, DisplayName),
    (bool, VerificationRequired));

QUENNATH_RECORD(LegalDocument,
    (LegalDocumentName, Document),
    (std::string, Version),
    (std::string, Body));

/// A begun provider sign-in: the page that the player opens in the system browser, the wait before
/// the first poll and when the attempt lapses.
QUENNATH_RECORD(ProviderSignIn,
    (std::string, Attempt),
    (std::string, Url),
    (std::chrono::milliseconds, PollAfter),
    (OffsetTime, ExpiresAt));

/// One poll of a provider sign-in. The session is there when the web server issued one, whatever
/// the state says. It compares by identity and prints through the session's own form.
struct ProviderAttempt {
  ProviderAttemptState State{};
  std::chrono::milliseconds PollAfter{0};
  std::optional<WebSession> Session;

  bool operator==(const ProviderAttempt&) const = default;
};

/// "ProviderAttempt { State = Pending, PollAfter = 1500ms, Session =  }".
std::string Print(const ProviderAttempt& attempt);
std::ostream& operator<<(std::ostream& stream, const ProviderAttempt& attempt);

RegisteredAccount ReadRegisteredAccount(const json::Value& element);
LegalDocument ReadLegalDocument(const json::Value& element);
/// A session from "token" and "expiresAt".
WebSession ReadSession(const json::Value& element);
ProviderSignIn ReadProviderSignIn(const json::Value& element);
ProviderAttempt ReadProviderAttempt(const json::Value& element);

}  // namespace quennath::web
