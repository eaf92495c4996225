#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "core/errors.h"

namespace quennath::web {

/// The web server did not answer, or not in time. The link stays usable for the next call.
class WebUnreachableException : public Error {
 public:
  using Error::Error;
};

/// The answer is not of the shape that the web API's contract documents.
class WebProtocolException : public Error {
 public:
  using Error::Error;
};

/// The web server answered outside 200 to 299 with a refusal body, {"error":"<code>"}.
class WebRefusedException : public Error {
 public:
  WebRefusedException(int status, std::string code,
                      std::optional<std::chrono::milliseconds> retryAfter = std::nullopt);

  /// The HTTP status.
  int Status() const { return status_; }
  /// The snake_case code of the body, one of `WebRefusal`'s as a rule; it may be empty.
  const std::string& Code() const { return code_; }
  /// The delay of a Retry-After header given in seconds.
  const std::optional<std::chrono::milliseconds>& RetryAfter() const { return retryAfter_; }

 private:
  int status_;
  std::string code_;
  std::optional<std::chrono::milliseconds> retryAfter_;
};

}  // namespace quennath::web
