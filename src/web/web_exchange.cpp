// The one exchange through which every route passes, and the link's base address.

#include <exception>
#include <stop_token>
#include <utility>

#include <fmt/format.h>

#include "core/process_state.h"
#include "core/strings.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_json.h"
#include "web/web_link.h"

namespace quennath::web {
namespace {

struct StatusName {
  int Status;
  std::string_view Name;
};

/// The HTTP status vocabulary's names, for the sentence of an answer that is no refusal.
constexpr StatusName kStatusNames[] = {
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

std::string NameOfStatus(int status) {
  for (const StatusName& known : kStatusNames) {
    if (known.Status == status) return std::string(known.Name);
  }
  return fmt::to_string(status);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = Lower(c);
  return lowered;
}

/// The address as a URL parser prints it: scheme and host in lower case and a default port
/// dropped, then without trailing "/". Only http and https are spoken.
std::string NormalisedBaseUrl(std::string_view given) {
  const auto refuse = [given](std::string_view rule) -> ArgumentError {
    return ArgumentError(
        "baseUrl", fmt::format("a web server's base URL is {}, and `{}` is not one", rule, given));
  };
  const std::size_t schemeEnd = given.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) throw refuse("an absolute URL");
  if (!IsWebUrl(given)) throw refuse("an absolute http or https URL");

  const std::string scheme = Lowered(given.substr(0, schemeEnd));
  std::string_view rest = given.substr(schemeEnd + 3);
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

  std::string userInfo;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    userInfo = std::string(authority.substr(0, at + 1));
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) throw refuse("an absolute URL");
  if (!port.empty() && (port.find_first_not_of("0123456789") != std::string_view::npos ||
                        !ParseInt32(port) || *ParseInt32(port) > 65535)) {
    throw refuse("an absolute URL");
  }
  const bool defaultPort =
      (scheme == "http" && port == "80") || (scheme == "https" && port == "443");

  std::string url = scheme + "://" + userInfo + Lowered(host);
  if (!port.empty() && !defaultPort) url += ":" + std::string(port);
  url += tail.empty() ? "/" : tail;
  while (url.ends_with('/')) url.pop_back();
  return url;
}

/// Retry-After in its delta-seconds form; a date, or anything else, gives none.
std::optional<std::chrono::milliseconds> RetryAfterOf(const HttpResponse& response) {
  const auto header = response.Header("Retry-After");
  if (!header || header->empty() ||
      header->find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto seconds = ParseInt64(*header);
  if (!seconds || *seconds > std::chrono::milliseconds::max().count() / 1000) return std::nullopt;
  return std::chrono::seconds(*seconds);
}

/// The failure of an answer outside 200 to 299.
std::exception_ptr Refused(int status, std::string_view answered,
                           std::optional<std::chrono::milliseconds> retryAfter) {
  if (auto code = WebJson::Refusal(answered)) {
    return std::make_exception_ptr(WebRefusedException(status, std::move(*code), retryAfter));
  }
  return std::make_exception_ptr(WebProtocolException(fmt::format(
      "the web server answered {} ({}) and a body that is not `docs/WEB_SERVER.md` §10's "
      "`{{\"error\":\"<code>\"}}`, so there is no code to report",
      status, NameOfStatus(status))));
}

}  // namespace

struct WebLink::Endpoint {
  std::string BaseUrl;
  std::shared_ptr<HttpTransport> Http;

  /// Blocks for the answer, and turns the transport's failures into the web client's.
  HttpResponse Deliver(const HttpRequest& request, const std::stop_token& cancel) const {
    // The process's teardown joins the pool that this runs on, so a request that its server
    // holds unanswered ends with the process rather than keeping it for the whole time-out.
    std::stop_source ended;
    const auto end = [&ended] { ended.request_stop(); };
    const std::stop_callback byCaller(cancel, end);
    const std::stop_callback byTeardown(ProcessState::ShutdownToken(), end);
    try {
      return Http->Send(request, Timeout, ended.get_token());
    } catch (const HttpUnreachableError& failure) {
      throw WebUnreachableException(
          fmt::format("the web server at {} did not answer: {}", BaseUrl, failure.what()),
          std::current_exception());
    } catch (const TimeoutError&) {
      throw WebUnreachableException(
          fmt::format("the web server at {} did not answer in time", BaseUrl),
          std::current_exception());
    }
  }
};

WebLink::WebLink(std::string_view baseUrl, std::shared_ptr<HttpTransport> handler) {
  std::string url = NormalisedBaseUrl(baseUrl);
  if (!handler) handler = MakeHttpTransport();
  endpoint_ = std::make_shared<const Endpoint>(Endpoint{std::move(url), std::move(handler)});
}

const std::string& WebLink::BaseUrl() const { return endpoint_->BaseUrl; }

Task<WebLink::Exchange> WebLink::ExchangeAsync(std::string method, std::string path,
                                               std::optional<std::string> body,
                                               std::optional<WebSession> session,
                                               std::stop_token cancel) const {
  const std::shared_ptr<const Endpoint> endpoint = endpoint_;
  HttpRequest request{.Method = std::move(method), .Url = endpoint->BaseUrl + path};
  if (body) {
    request.Headers.push_back(
        {"Content-Type", std::string(WebJson::MediaType) + "; charset=utf-8"});
    request.Body = std::move(body);
  }
  if (session) {
    request.Headers.push_back({"Authorization", std::string(Bearer) + " " + session->Token()});
  }

  co_await ResumeOnPool();
  const HttpResponse response = endpoint->Deliver(request, cancel);
  co_return Exchange{
      .Status = response.Status, .Answered = response.Body, .RetryAfter = RetryAfterOf(response)};
}

Task<std::string> WebLink::SendAsync(std::string method, std::string path,
                                     std::optional<std::string> body,
                                     std::optional<WebSession> session,
                                     std::stop_token cancel) const {
  const WebLink self = *this;
  co_await ResumeOnPool();
  Exchange exchange = co_await self.ExchangeAsync(std::move(method), std::move(path),
                                                  std::move(body), std::move(session), cancel);
  if (exchange.Status < 200 || exchange.Status > 299) {
    std::rethrow_exception(Refused(exchange.Status, exchange.Answered, exchange.RetryAfter));
  }
  co_return std::move(exchange.Answered);
}

AccountLink WebLink::SignedIn(WebSession session) const {
  return AccountLink(*this, std::move(session));
}

}  // namespace quennath::web
