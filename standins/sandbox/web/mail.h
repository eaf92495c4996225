#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quennath::sandbox {

/// A letter the web API would send. The sandbox prints it rather than sending it.
struct Mail {
  std::string To;
  std::string Subject;
  std::string Body;
  /// The code that the letter carries, for whoever reads the sandbox's output by machine.
  std::optional<std::string> Code;
};

/// Where letters go; called on a handler thread.
using Postbox = std::function<void(const Mail&)>;

/// The letter as one JSON line: {"mail":{"to":…,"subject":…,"body":…,"code":…}}.
std::string Printed(const Mail& mail);

}  // namespace quennath::sandbox
