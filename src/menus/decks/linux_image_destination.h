#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "menus/decks/image_handoff.h"

namespace quennath::menus {

/// The destination of a Linux desktop, which has no save dialog of its own to ask: a picture is
/// saved under the first free name in the user's pictures folder, and never over another file.
/// It cannot copy a picture. Main thread.
class LinuxImageDestination final : public IImageDestination {
 public:
  static constexpr std::string_view DefaultName = "deck.png";

  /// `folder` none is the user's pictures folder, as the desktop names it.
  explicit LinuxImageDestination(std::optional<std::filesystem::path> folder = std::nullopt);

  const std::filesystem::path& Folder() const { return folder_; }

  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override;
  /// Always `Unavailable`.
  ImageHandoff Copy(std::span<const std::byte> png) override;

  /// The pictures folder that the desktop's folder list (the text of "user-dirs.dirs", when there
  /// is one) names under `home`, or "Pictures" in it.
  static std::filesystem::path PicturesIn(const std::optional<std::string>& userDirs,
                                          const std::filesystem::path& home);
  /// `PicturesIn` for this user.
  static std::filesystem::path PicturesFolder();

 private:
  std::filesystem::path folder_;
};

}  // namespace quennath::menus
