#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/signal.h"

namespace quennath::host {

/// The "quennath:" and "quennathtcg:" links that the desktop hands to us by launching the program.
/// Main thread.
///
/// Of the instances that share a user and a data folder, one listens. Any number may run.
class DeepLinks {
 public:
  /// The first of `arguments` that is one of our links.
  static std::optional<std::string> Among(std::span<const std::string> arguments);

  /// Call it before opening the window. False when `arguments` hold a link and a running instance
  /// has taken it, so that this one should end. Otherwise the link is this instance's own, and it
  /// listens for more.
  [[nodiscard]] static bool Start(std::span<const std::string> arguments);

  /// Raised from `Input::Pump`. A link waits until there is a subscriber.
  static Signal<const std::string&>& Activated();
  /// Queues `link` as if the desktop had sent it.
  static void Inject(std::string link);
  /// Raises what has arrived.
  static void Deliver();
};

}  // namespace quennath::host
