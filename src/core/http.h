#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"

namespace quennath {

struct HttpHeader {
  std::string Name;
  std::string Value;
};

/// One request. The URL is absolute, http or https; nothing else is spoken.
struct HttpRequest {
  std::string Method = "GET";
  std::string Url;
  std::vector<HttpHeader> Headers;
  /// Sent as it is; none sends no content at all.
  std::optional<std::string> Body;
};

struct HttpResponse {
  int Status = 0;
  std::vector<HttpHeader> Headers;
  std::string Body;

  /// The first header of that name, compared without regard to case.
  std::optional<std::string_view> Header(std::string_view name) const;
};

/// No answer came: no connection, a failed name look-up or secure channel, a broken answer, or one
/// past the size allowed. The sentence is the transport's own.
class HttpUnreachableError : public IoError {
 public:
  using IoError::IoError;
};

/// Carries requests. Any thread, any number at once. Redirects are never followed, so that a
/// bearer token cannot travel to another origin; secure peers and their host names are verified.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  /// Blocks until the whole answer has come. Throws `HttpUnreachableError`, `TimeoutError` when
  /// nothing has finished within `timeout` on the `Clock`, `CancelledError` when `stop` came first,
  /// and `ArgumentError` for a request that may not be sent (another scheme, a line break in a
  /// header), before anything is sent.
  virtual HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) = 0;

  /// As `Send`, but hands the answer over as it comes: `head` once its status and headers have
  /// come (with no body), then `piece` for each part of the body. Either answers false to read no
  /// further, which ends the call quietly. `stall` bounds the time in which too little arrives
  /// (16 KiB starts it again), not the whole exchange. This form takes the whole answer through
  /// `Send` and hands it on in parts.
  virtual void Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
                      const std::function<bool(const HttpResponse&)>& head,
                      const std::function<bool(std::string_view)>& piece);
};

/// How many requests of the platform's transport may be connected to one host at once, counted
/// over the whole process; a request past the limit waits, stoppably, for one of them to end. A
/// host is its scheme, name and port: "https://front.example:443". Any thread.
class HttpConnections {
 public:
  static constexpr int DefaultPerHost = 6;

  /// Raises the limit for the host of `url` to at least `most`; a higher limit stays. Throws
  /// `ArgumentError` for an address that `IsWebUrl` refuses.
  static void AtLeast(std::string_view url, int most);
  static int LimitFor(std::string_view url);
  /// Requests to that host that are waiting for a connection.
  static int Waiting(std::string_view url);
};

/// The platform's transport. `mostBodyBytes` bounds an answer's body, which is held whole: with
/// what growing it and reading it take, an answer of the bound costs some three times its size.
std::shared_ptr<HttpTransport> MakeHttpTransport(std::size_t mostBodyBytes = std::size_t{16} << 20);

/// Whether `url` is an absolute http or https URL with a host.
bool IsWebUrl(std::string_view url);

}  // namespace quennath
