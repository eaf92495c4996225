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
/// A picture is copied by the desktop's clipboard tool, `xclip`, which keeps serving it after this
/// call; a desktop without that tool cannot copy one. Main thread.
class LinuxImageDestination final : public IImageDestination {
 public:
  static constexpr std::string_view DefaultName = "deck.png";
  static constexpr std::string_view ClipboardProgram = "xclip";
  static constexpr std::string_view PictureFolder = "DeckPictures";
  static constexpr std::string_view PictureName = "deck-picture.png";
  /// How long the clipboard tool may take to read the picture and hand it to the clipboard.
  static constexpr int CopyingSeconds = 5;

  /// `folder` none is the user's pictures folder, as the desktop names it; `cache` none is the
  /// program's cache folder, where a copied picture waits for the clipboard tool to read it.
  explicit LinuxImageDestination(std::optional<std::filesystem::path> folder = std::nullopt,
                                 std::optional<std::filesystem::path> cache = std::nullopt);

  const std::filesystem::path& Folder() const { return folder_; }

  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override;
  /// `Unavailable` without the clipboard tool on the program search path.
  ImageHandoff Copy(std::span<const std::byte> png) override;

  /// The first executable file named `program` in the folders of `searchPath` (the form of the
  /// PATH variable), or none.
  static std::optional<std::filesystem::path> Found(std::string_view program,
                                                    std::string_view searchPath);

  /// The pictures folder that the desktop's folder list (the text of "user-dirs.dirs", when there
  /// is one) names under `home`, or "Pictures" in it.
  static std::filesystem::path PicturesIn(const std::optional<std::string>& userDirs,
                                          const std::filesystem::path& home);
  /// `PicturesIn` for this user.
  static std::filesystem::path PicturesFolder();

 private:
  std::filesystem::path folder_;
  std::filesystem::path cache_;
};

}  // namespace quennath::menus
