#pragma once

#include <stop_token>
#include <string>
#include <vector>

namespace quennath::host {

/// A program and its arguments, each handed over as it stands: no shell is involved.
struct Command {
  /// A path, or a bare name to look for along PATH.
  std::string Program;
  std::vector<std::string> Arguments = {};
  /// Empty is our own.
  std::string WorkingFolder = {};
};

struct ProcessResult {
  /// 128 plus the signal's number when a signal ended it.
  int ExitCode = 0;
  std::string Output;
  std::string Errors;
};

/// Other programs. One that cannot be started is an `IoError`. Any thread.
class ChildProcess {
 public:
  /// Blocks until it has ended. A stop kills it and throws `CancelledError`.
  static ProcessResult Run(const Command& command, std::stop_token stop = {});
  /// Starts it and lets it go; it may outlive us.
  static void Launch(const Command& command);
};

}  // namespace quennath::host
