#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quennath::menus {

/// The answer of every image destination's operation.
enum class ImageHandoff : std::int32_t {
  /// The picture was saved or copied.
  Done = 0,
  /// The player cancelled the platform's own dialog.
  Cancelled = 1,
  /// This device cannot save or copy pictures.
  Unavailable = 2,
  /// The attempt went wrong.
  Failed = 3,
};

/// Where a finished deck picture goes: saved under a name the player keeps, or put on the system
/// clipboard. Main thread; both calls may block it until the platform answers.
class IImageDestination {
 public:
  virtual ~IImageDestination() = default;

  /// `suggestedName` may be absent or empty.
  virtual ImageHandoff Save(std::span<const std::byte> png,
                            const std::optional<std::string>& suggestedName) = 0;
  virtual ImageHandoff Copy(std::span<const std::byte> png) = 0;
};

}  // namespace quennath::menus
