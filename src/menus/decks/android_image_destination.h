#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "menus/decks/image_handoff.h"

namespace quennath::menus {

/// The destination of an Android device: the application's plug-in `PlugIn` shares the picture
/// through the system or copies it, and answers whether it was handed on. Holds no state. Main
/// thread; the plug-in answers in place.
class AndroidImageDestination final : public IImageDestination {
 public:
  static constexpr std::string_view PlugIn = "com.quennath.share.ImageShare";
  static constexpr std::string_view DefaultName = "deck.png";
  static constexpr std::string_view CopyName = "deck-image.png";

  /// The plug-in's "share", under `suggestedName` or `DefaultName`.
  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override;
  /// The plug-in's "copy", under `CopyName`.
  ImageHandoff Copy(std::span<const std::byte> png) override;

  /// Calls the plug-in's static `method` with the activity, the bytes and the file name: `Done`
  /// when it answers true, `Failed` otherwise. A failure of the bridge is a warning and `Failed`;
  /// an empty picture is `Failed` without a call.
  static ImageHandoff Handed(std::string_view method, std::span<const std::byte> png,
                             const std::string& fileName);
};

}  // namespace quennath::menus
