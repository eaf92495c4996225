// Any answer of the transport (a status, headers and a body) ends a web call with what it read or
// with one of the web API's own failures; a refusal keeps its status and a Retry-After in seconds.
// The input is the status's digits on the first line, then "Name: value" lines, a blank line and
// the body.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/http.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_link.h"
#include "web/web_session.h"

namespace quennath::web {
namespace {

HttpResponse ResponseOf(std::string_view input) {
  HttpResponse response;
  auto line = [&input] {
    const std::size_t end = input.find('\n');
    const std::string_view taken = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return taken;
  };
  const std::string_view status = line();
  std::from_chars(status.data(), status.data() + status.size(), response.Status);
  while (!input.empty()) {
    const std::string_view header = line();
    if (header.empty()) break;
    const std::size_t colon = header.find(':');
    response.Headers.push_back(
        {std::string(header.substr(0, colon)),
         colon == std::string_view::npos ? std::string() : std::string(header.substr(colon + 1))});
  }
  response.Body = input;
  return response;
}

/// Answers every request with the same response.
class Replay final : public HttpTransport {
 public:
  explicit Replay(HttpResponse response) : response_(std::move(response)) {}
  HttpResponse Send(const HttpRequest&, Seconds, std::stop_token) override { return response_; }

 private:
  HttpResponse response_;
};

template <class Call>
void Try(int status, Call&& call) {
  try {
    call();
    if (status < 200 || status > 299) std::abort();
  } catch (const WebRefusedException& refused) {
    if (refused.Status() != status || (refused.RetryAfter() && refused.RetryAfter()->count() < 0))
      std::abort();
  } catch (const WebProtocolException&) {
  } catch (const WebUnreachableException&) {
  }
}

}  // namespace
}  // namespace quennath::web

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  using namespace quennath::web;
  const HttpResponse response =
      ResponseOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const WebLink link("http://127.0.0.1:9000", std::make_shared<Replay>(response));
  const int status = response.Status;
  Try(status, [&] { static_cast<void>(link.SignInAsync("duelist", "secret").Get()); });
  Try(status, [&] { static_cast<void>(link.RulebookAsync("de").Get()); });
  const WebSession session("token", *OffsetTime::Parse("2026-03-01T12:00:00Z"));
  Try(status, [&] { static_cast<void>(link.SignedIn(session).MeAsync().Get()); });
  Try(status, [&] { link.SignedIn(session).SignOutAsync().Get(); });
  return 0;
}
