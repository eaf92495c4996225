#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "menus/decks/image_handoff.h"

namespace quennath::menus {

/// The destination of a device that can neither save nor copy a picture: every answer is
/// `Unavailable`, whatever it is given.
class NoImageDestination final : public IImageDestination {
 public:
  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override;
  ImageHandoff Copy(std::span<const std::byte> png) override;
};

/// Chooses the image destination of the device the program runs on.
class ImageDestination {
 public:
  /// A new destination for this platform: Linux saves into the user's pictures folder, a Mac goes
  /// through the system's script runner, Android through the application's plug-in, and any other
  /// device has none.
  static std::shared_ptr<IImageDestination> ForThisDevice();
};

}  // namespace quennath::menus
