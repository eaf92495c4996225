#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/http.h"
#include "core/task.h"
#include "web/account_answers.h"
#include "web/web_session.h"

namespace quennath::web {

class AccountLink;

/// The client of one web server: its base address, the transport that carries every exchange,
/// the calls that need no session, and the maker of the signed-in `AccountLink`.
///
/// Immutable; copies share the transport, and a call in flight keeps what it needs alive. There is
/// no retry, cache, queue or thread of its own: every call sends from the `ThreadPool` and
/// completes there, never on its caller's thread, so a worker may block on one. The caller's stop
/// token reaches the send and the waits between polls. Nothing it sends or receives is logged.
class WebLink {
 public:
  /// The authorization scheme of a session's token.
  static constexpr std::string_view Bearer = "Bearer";
  /// How long one send may take on the `Clock` before it counts as no answer.
  static constexpr Seconds Timeout{100};

  /// What one exchange gave, whatever its status.
  struct Exchange {
    int Status = 0;
    std::string Answered;
    /// The Retry-After header's delay when it is given in seconds; none for a date.
    std::optional<std::chrono::milliseconds> RetryAfter;
  };

  /// `baseUrl` is an absolute http or https URL; it is kept with its scheme and host in lower
  /// case, without a default port and without trailing "/". Throws `ArgumentError` naming
  /// "baseUrl" otherwise. Without a `handler`, the link makes the platform's transport.
  explicit WebLink(std::string_view baseUrl, std::shared_ptr<HttpTransport> handler = nullptr);

  const std::string& BaseUrl() const;

  /// The routes' own machinery. One request to `BaseUrl` followed by `path`: the body as UTF-8 JSON
  /// when there is one, and no content at all otherwise; the session's token as a bearer
  /// credential when there is one. Fails with `WebUnreachableException` when no answer comes, or
  /// none within `Timeout`, and with `CancelledError` when `cancel` ends it.
  Task<Exchange> ExchangeAsync(std::string method, std::string path,
                               std::optional<std::string> body, std::optional<WebSession> session,
                               std::stop_token cancel) const;
  /// The answer's text for a status of 200 to 299. Otherwise `WebRefusedException` when the body
  /// names an error code, and `WebProtocolException` when it does not.
  Task<std::string> SendAsync(std::string method, std::string path, std::optional<std::string> body,
                              std::optional<WebSession> session, std::stop_token cancel) const;

  /// The signed-in calls, over this link with `session`.
  AccountLink SignedIn(WebSession session) const;

  // The calls without a session. A text that goes into a body may be missing, and its member is
  // then left out. An argument that goes into a path may be neither empty, "." nor "..": that is
  // an `ArgumentError` of the call's task, and nothing is sent.

  /// `acceptedTerms` and `acceptedPrivacy` are the versions of the documents the player agreed to.
  Task<RegisteredAccount> RegisterAsync(std::optional<std::string> username,
                                        std::optional<std::string> password,
                                        std::optional<std::string> email,
                                        std::optional<std::string> acceptedTerms,
                                        std::optional<std::string> acceptedPrivacy,
                                        std::stop_token cancel = {}) const;
  /// Sends the code that the player received by e-mail. Any status of 200 to 299 completes it.
  Task<> VerifyAsync(std::optional<std::string> username, std::optional<std::string> code,
                     std::stop_token cancel = {}) const;
  Task<> ResendVerificationAsync(std::optional<std::string> username,
                                 std::stop_token cancel = {}) const;
  /// The document that the web server answers, which is not compared with the one asked for.
  Task<LegalDocument> LegalAsync(LegalDocumentName document, std::stop_token cancel = {}) const;
  /// The rulebook's markdown, in `language` when one is given.
  Task<std::string> RulebookAsync(std::optional<std::string> language,
                                  std::stop_token cancel = {}) const;
  Task<WebSession> SignInAsync(std::optional<std::string> username,
                               std::optional<std::string> password,
                               std::stop_token cancel = {}) const;
  Task<> RequestPasswordResetAsync(std::optional<std::string> email,
                                   std::optional<std::string> language,
                                   std::stop_token cancel = {}) const;
  /// The user name of the account whose password was reset.
  Task<std::string> ResetPasswordAsync(std::optional<std::string> email,
                                       std::optional<std::string> code,
                                       std::optional<std::string> password,
                                       std::stop_token cancel = {}) const;
  Task<ProviderSignIn> BeginProviderSignInAsync(SignInProvider provider,
                                                std::stop_token cancel = {}) const;
  Task<ProviderAttempt> ProviderAttemptAsync(std::string attempt,
                                             std::stop_token cancel = {}) const;
  /// Names the new account of an attempt in `NeedsUsername`, and signs it in.
  Task<WebSession> ChooseUsernameAsync(std::string attempt, std::optional<std::string> username,
                                       std::stop_token cancel = {}) const;
  /// Asks until the attempt is in `reached`, waiting each answer's `PollAfter` in between; none
  /// once the time left within `within` is no more than that wait. Other states, `Failed`
  /// included, do not end it. A negative wait is no wait.
  Task<std::optional<ProviderAttempt>> PollAttemptUntilAsync(std::string attempt,
                                                             ProviderAttemptState reached,
                                                             Seconds within,
                                                             std::stop_token cancel = {}) const;

 private:
  struct Endpoint;

  std::shared_ptr<const Endpoint> endpoint_;
};

}  // namespace quennath::web
