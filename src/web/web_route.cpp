/*
 * Turns a route and an argument into a request path. `Segment` checks and escapes the argument,
 * then `Filled` puts it in place of the braces as it stands, so the escaping must come first.
 */
#include "web/web_route.h"

#include "core/errors.h"

namespace quennath::web {

std::string WebRouteAttribute::ToString() const {
  std::string text(Method);
  text += ' ';
  text += Path;
  return text;
}

std::string Filled(const WebRouteAttribute& route, std::string_view segment) {
  const std::size_t open = route.Path.find('{');
  // A search that starts at `npos` finds nothing, so a missing "{" fails the test below too.
  const std::size_t close = route.Path.find('}', open);
  if (open == std::string_view::npos || close == std::string_view::npos) {
    throw InvalidOperationError("The route " + route.ToString() + " has no segment to fill.");
  }
  std::string path(route.Path.substr(0, open));
  path += segment;
  path += route.Path.substr(close + 1);
  return path;
}

std::string EscapeDataString(std::string_view value) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      escaped += c;
    } else {
      // `char` may be signed, and a negative value would give a bad index. "é" is the bytes C3 A9
      // and becomes "%C3%A9".
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

std::string Segment(std::string_view value, std::string_view parameter) {
  if (value.empty()) throw ArgumentError(parameter, "a path segment is not empty");
  // Dots are unreserved, so escaping would leave both unchanged.
  if (value == "." || value == "..") {
    throw ArgumentError(parameter, "a path segment is neither \".\" nor \"..\"");
  }
  return EscapeDataString(value);
}

}  // namespace quennath::web
