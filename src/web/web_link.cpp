// The calls of the web API that need no session.

#include "web/web_link.h"

#include <utility>

#include <fmt/format.h>

#include "web/detail/pace.h"
#include "web/routes.h"
#include "web/web_json.h"

namespace quennath::web {
namespace {

// The switch has no default, so a number cast to the enumeration without a matching name falls
// past it to the throw. The words consist of lower-case letters alone, which is why callers hand
// them to `Filled` without escaping them first.
std::string PathWordOf(LegalDocumentName document) {
  switch (document) {
    case LegalDocumentName::Terms: return "terms";
    case LegalDocumentName::Privacy: return "privacy";
  }
  // Such a value has no name to print, so the error carries its number instead.
  throw ArgumentOutOfRangeError("document", fmt::to_string(static_cast<int>(document)),
                                "a legal document is the terms or the privacy document");
}

std::string PathWordOf(SignInProvider provider) {
  switch (provider) {
    case SignInProvider::Google: return "google";
    case SignInProvider::Discord: return "discord";
    case SignInProvider::Steam: return "steam";
  }
  throw ArgumentOutOfRangeError("provider", fmt::to_string(static_cast<int>(provider)),
                                "a sign-in provider is Google, Discord or Steam");
}

// The route holds views, while `SendAsync` takes its strings by value; this and `Path` make the
// owned copies that the task can keep across its suspensions.
std::string Method(const WebRouteAttribute& route) { return std::string(route.Method); }

std::string Path(const WebRouteAttribute& route) { return std::string(route.Path); }

}  // namespace

Task<RegisteredAccount> WebLink::RegisterAsync(std::optional<std::string> username,
                                               std::optional<std::string> password,
                                               std::optional<std::string> email,
                                               std::optional<std::string> acceptedTerms,
                                               std::optional<std::string> acceptedPrivacy,
                                               std::stop_token cancel) const {
  // A member coroutine's frame keeps only the pointer `this`, which would dangle if the link were
  // destroyed while the call is suspended. The copy lives in the frame and shares the endpoint. It
  // has to come before the first `co_await`, and the code below must go through `self`. Every call
  // in this class begins this way.
  const WebLink self = *this;
  // From here on the work is off the caller's thread, the building of the body and the reading of
  // the answer included.
  co_await ResumeOnPool();
  const std::string body = WebJson::Body({{"username", std::move(username)},
                                          {"password", std::move(password)},
                                          {"email", std::move(email)},
                                          {"acceptedTerms", std::move(acceptedTerms)},
                                          {"acceptedPrivacy", std::move(acceptedPrivacy)}});
  // The empty braces stand for no session, so no credential is sent. A refusal leaves as an
  // exception from this line, so the reader below sees only the text of a successful answer.
  const std::string answer =
      co_await self.SendAsync(Method(routes::Register), Path(routes::Register), body, {}, cancel);
  co_return WebJson::Read(answer, &ReadRegisteredAccount);
}

Task<> WebLink::VerifyAsync(std::optional<std::string> username, std::optional<std::string> code,
                            std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string body =
      WebJson::Body({{"username", std::move(username)}, {"code", std::move(code)}});
  // The answer's text is dropped unread, so a success with an empty or unexpected body still
  // completes the call.
  co_await self.SendAsync(Method(routes::Verify), Path(routes::Verify), body, {}, cancel);
}

Task<> WebLink::ResendVerificationAsync(std::optional<std::string> username,
                                        std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string body = WebJson::Body({{"username", std::move(username)}});
  co_await self.SendAsync(Method(routes::ResendVerification), Path(routes::ResendVerification),
                          body, {}, cancel);
}

Task<LegalDocument> WebLink::LegalAsync(LegalDocumentName document, std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  // An unknown document throws here, inside the task and before anything is sent. `Privacy` puts
  // "privacy" in place of the route's braces.
  const std::string path = Filled(routes::Legal, PathWordOf(document));
  const std::string answer =
      co_await self.SendAsync(Method(routes::Legal), path, std::nullopt, {}, cancel);
  co_return WebJson::Read(answer, &ReadLegalDocument);
}

Task<std::string> WebLink::RulebookAsync(std::optional<std::string> language,
                                         std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  std::string path = Path(routes::Rulebook);
  // Escaping keeps the value one parameter: "a&b" gives "?language=a%26b", where a bare "&" would
  // begin another. A language that is present but empty still adds "?language=", whereas a missing
  // one adds no query at all.
  if (language) path += "?language=" + EscapeDataString(*language);
  const std::string answer =
      co_await self.SendAsync(Method(routes::Rulebook), path, std::nullopt, {}, cancel);
  // Only the member "body" of the answer is taken; the rest of the object is ignored.
  co_return WebJson::Read(answer,
                          [](const json::Value& root) { return WebJson::Text(root, "body"); });
}

Task<WebSession> WebLink::SignInAsync(std::optional<std::string> username,
                                      std::optional<std::string> password,
                                      std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string body =
      WebJson::Body({{"username", std::move(username)}, {"password", std::move(password)}});
  const std::string answer =
      co_await self.SendAsync(Method(routes::SignIn), Path(routes::SignIn), body, {}, cancel);
  // The link does not keep the session. The caller holds it and passes it to `SignedIn` for the
  // calls that need one.
  co_return WebJson::Read(answer, &ReadSession);
}

Task<> WebLink::RequestPasswordResetAsync(std::optional<std::string> email,
                                          std::optional<std::string> language,
                                          std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string body =
      WebJson::Body({{"email", std::move(email)}, {"language", std::move(language)}});
  co_await self.SendAsync(Method(routes::RequestPasswordReset), Path(routes::RequestPasswordReset),
                          body, {}, cancel);
}

Task<std::string> WebLink::ResetPasswordAsync(std::optional<std::string> email,
                                              std::optional<std::string> code,
                                              std::optional<std::string> password,
                                              std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string body = WebJson::Body(
      {{"email", std::move(email)}, {"code", std::move(code)}, {"password", std::move(password)}});
  const std::string answer = co_await self.SendAsync(Method(routes::ResetPassword),
                                                     Path(routes::ResetPassword), body, {}, cancel);
  co_return WebJson::Read(answer,
                          [](const json::Value& root) { return WebJson::Text(root, "username"); });
}

Task<ProviderSignIn> WebLink::BeginProviderSignInAsync(SignInProvider provider,
                                                       std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  const std::string path = Filled(routes::BeginProviderSignIn, PathWordOf(provider));
  const std::string answer =
      co_await self.SendAsync(Method(routes::BeginProviderSignIn), path, std::nullopt, {}, cancel);
  co_return WebJson::Read(answer, &ReadProviderSignIn);
}

Task<ProviderAttempt> WebLink::ProviderAttemptAsync(std::string attempt,
                                                    std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  // `Segment` runs before `Filled`, so an unusable attempt throws before a request exists. An
  // attempt "a/b" becomes "a%2Fb" and stays a single segment of the path.
  const std::string path = Filled(routes::ProviderAttempt, Segment(attempt, "attempt"));
  const std::string answer =
      co_await self.SendAsync(Method(routes::ProviderAttempt), path, std::nullopt, {}, cancel);
  co_return WebJson::Read(answer, &ReadProviderAttempt);
}

Task<WebSession> WebLink::ChooseUsernameAsync(std::string attempt,
                                              std::optional<std::string> username,
                                              std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  // The path comes first, so a bad attempt fails the call before the body is built.
  const std::string path = Filled(routes::ChooseUsername, Segment(attempt, "attempt"));
  const std::string body = WebJson::Body({{"username", std::move(username)}});
  const std::string answer =
      co_await self.SendAsync(Method(routes::ChooseUsername), path, body, {}, cancel);
  co_return WebJson::Read(answer, &ReadSession);
}

Task<std::optional<ProviderAttempt>> WebLink::PollAttemptUntilAsync(std::string attempt,
                                                                    ProviderAttemptState reached,
                                                                    Seconds within,
                                                                    std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  // The clock starts after the move to the pool, so time spent waiting for a pool thread does not
  // count against `within`. The time that the requests take does.
  const Seconds began = Clock::Now();
  for (;;) {
    // `attempt` is copied rather than moved, as the next round needs it again. An exception from
    // the request ends the whole poll, for nothing here catches it. `within` does not cut short a
    // request under way; that one is bounded by its own timeout and by `cancel`.
    ProviderAttempt answer = co_await self.ProviderAttemptAsync(attempt, cancel);
    // The state is tested before the time, so at least one request is made and its answer counts
    // even when `within` is zero or negative.
    if (answer.State == reached) co_return answer;
    const Seconds wait = detail::Pace(answer.PollAfter);
    // Gives up at once instead of sleeping up to the limit. With `within` at 10 seconds and 7
    // gone, a wait of 3 ends the poll, since 3 <= 3, while a wait of 2 allows another request at
    // about 9. With a wait of zero the poll still ends once no time is left.
    if (within - (Clock::Now() - began) <= wait) co_return std::nullopt;
    // A zero wait asks again immediately. The loop does not test `cancel` itself, but relies on
    // the request and this delay to throw.
    if (wait > Seconds(0)) co_await Delay(wait, cancel);
  }
}

}  // namespace quennath::web
