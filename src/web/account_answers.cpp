/*
 * Turns the JSON of the web API's account answers into typed values, reading fields by their wire
 * names through `WebJson`. Two readers add a check of their own and throw `WebProtocolException`:
 * one for an unknown legal document, one for a token that has no expiry.
 */
#include "web/account_answers.h"

#include <ostream>

#include <fmt/format.h>

#include "core/strings.h"
#include "web/web_errors.h"
#include "web/web_json.h"

namespace quennath::web {

// Without a session nothing is printed after `Session = `, which leaves two spaces before the
// closing brace.
std::string Print(const ProviderAttempt& attempt) {
  return fmt::format("ProviderAttempt {{ State = {}, PollAfter = {}, Session = {} }}",
                     attempt.State, attempt.PollAfter,
                     attempt.Session ? attempt.Session->ToString() : std::string());
}

std::ostream& operator<<(std::ostream& stream, const ProviderAttempt& attempt) {
  return stream << Print(attempt);
}

RegisteredAccount ReadRegisteredAccount(const json::Value& element) {
  return {.Username = WebJson::Text(element, "username"),
          .DisplayName = WebJson::Text(element, "displayName"),
          .VerificationRequired = WebJson::Flag(element, "verificationRequired")};
}

LegalDocument ReadLegalDocument(const json::Value& element) {
  const std::string document = WebJson::Text(element, "document");
  LegalDocumentName name{};
  // The comparison is exact: "terms" is accepted, "Terms" throws. `name` therefore never leaves
  // this function with its initial value.
  if (document == "terms") {
    name = LegalDocumentName::Terms;
  } else if (document == "privacy") {
    name = LegalDocumentName::Privacy;
  } else {
    throw WebProtocolException(
        fmt::format("the web server answered `document` as `{}`, which is neither of the two "
                    "`docs/WEB_SERVER.md` §10 documents",
                    Excerpt(document)));
  }
  return {.Document = name,
          .Version = WebJson::Text(element, "version"),
          .Body = WebJson::Text(element, "body")};
}

WebSession ReadSession(const json::Value& element) {
  // Read in a statement of its own, because the order in which function arguments are evaluated is
  // not fixed. A missing token is thus reported ahead of a bad `expiresAt`.
  std::string token = WebJson::Text(element, "token");
  return WebSession(std::move(token), WebJson::Instant(element, "expiresAt"));
}

ProviderSignIn ReadProviderSignIn(const json::Value& element) {
  return {.Attempt = WebJson::Text(element, "attempt"),
          .Url = WebJson::Text(element, "url"),
          .PollAfter = WebJson::Milliseconds(element, "pollAfterMs"),
          .ExpiresAt = WebJson::Instant(element, "expiresAt")};
}

ProviderAttempt ReadProviderAttempt(const json::Value& element) {
  auto token = WebJson::OptionalText(element, "token");
  ProviderAttempt attempt{.State = WebJson::Named<ProviderAttemptState>(element, "state"),
                          .PollAfter = WebJson::Milliseconds(element, "pollAfterMs")};
  // The token alone decides whether there is a session. An `expiresAt` without a token is not even
  // read.
  if (token) {
    const auto expiresAt = WebJson::OptionalInstant(element, "expiresAt");
    // A session cannot be built without its expiry, so half a pair fails the whole answer instead
    // of passing as an attempt with no session.
    if (!expiresAt) {
      throw WebProtocolException(
          "the web server answered a provider attempt carrying a `token` and no `expiresAt`, "
          "which `docs/WEB_SERVER.md` §10 answers together");
    }
    attempt.Session = WebSession(std::move(*token), *expiresAt);
  }
  return attempt;
}

}  // namespace quennath::web
