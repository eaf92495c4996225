#pragma once

#include <string>
#include <string_view>

namespace quennath::web {

/// A route of the web API: its method, and its path under the base address with each segment that
/// an argument fills in braces, as "/v1/auth/attempts/{attempt}/username". A route's optional query
/// is not part of it. Every operation takes its method and path from its route in `routes`.
struct WebRouteAttribute {
  std::string_view Method;
  std::string_view Path;

  constexpr WebRouteAttribute(std::string_view method, std::string_view path)
      : Method(method), Path(path) {}
  /// From the route as it is written, "GET /v1/me/duels": the method, one space, the path.
  consteval explicit WebRouteAttribute(std::string_view written)
      : Method(written.substr(0, written.find(' '))), Path(written.substr(written.find(' ') + 1)) {
    if (written.find(' ') == std::string_view::npos || !Path.starts_with('/'))
      throw "a route is written as its method, one space and its path";
  }

  /// "POST /v1/login".
  std::string ToString() const;
  bool operator==(const WebRouteAttribute&) const = default;
};

/// The path of `route` with its one braced segment replaced by `segment`, which is escaped already.
std::string Filled(const WebRouteAttribute& route, std::string_view segment);

/// Percent-escapes a URI data string: everything but the unreserved A to Z, a to z, 0 to 9, "-",
/// ".", "_" and "~" becomes "%" and two upper-case hexadecimal digits per byte of its UTF-8.
std::string EscapeDataString(std::string_view value);

/// `value` escaped as one path segment. Throws `ArgumentError` naming `parameter` for an empty
/// value, and for "." and "..", which would change the route.
std::string Segment(std::string_view value, std::string_view parameter);

}  // namespace quennath::web
