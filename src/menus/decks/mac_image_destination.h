#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus/decks/image_handoff.h"

namespace quennath::menus {

/// What one finished child process left behind.
struct ProcessRun {
  /// -1 when the process did not start.
  int Code = -1;
  std::string Output;
  /// Each line it wrote to its standard error, followed by a line end.
  std::string Error;
};

/// The destination of a Mac: the system's script runner asks for a file name in its own save
/// dialog, or puts the picture on the clipboard, each in a child process that blocks the main
/// thread until it ends. The picture passes through one temporary file, which is gone again after
/// every call, so calls must not overlap. Main thread.
class MacImageDestination final : public IImageDestination {
 public:
  /// Runs a program with its arguments to its end; none for no run at all.
  using Launcher = std::function<std::optional<ProcessRun>(
      const std::string& program, const std::vector<std::string>& arguments)>;

  static constexpr std::string_view Osascript = "/usr/bin/osascript";
  static constexpr std::string_view SaveScript =
      "on run argv\nactivate\nset chosen to choose file name default name (item 1 of argv)\n"
      "return POSIX path of chosen\nend run";
  static constexpr std::string_view CopyScript =
      "on run argv\nset the clipboard to (read (POSIX file (item 1 of argv)) as "
      "«class PNGf»)\nend run";
  /// What the script runner prints when the player cancels its dialog.
  static constexpr std::string_view UserCancelled = "(-128)";
  static constexpr std::string_view DefaultName = "deck.png";
  static constexpr std::string_view PictureFolder = "DeckPictures";
  static constexpr std::string_view PictureName = "deck-picture.png";

  /// `cache` is where the temporary picture goes; none is the device's cache folder.
  explicit MacImageDestination(std::optional<std::filesystem::path> cache = std::nullopt);

  std::filesystem::path PictureFile() const;

  /// The save dialog, then the picture copied to the path chosen.
  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override;
  /// The picture onto the system clipboard.
  ImageHandoff Copy(std::span<const std::byte> png) override;

  /// The path in the save script's output, with ".png" unless it ends so in any case; none for
  /// an empty output or a folder.
  static std::optional<std::string> Chosen(std::string_view output);
  /// Runs `program` with `arguments`, each handed over as it stands, and no shell. A program that
  /// cannot be started throws `IoError`.
  static std::optional<ProcessRun> Start(const std::string& program,
                                         const std::vector<std::string>& arguments);

  /// How child processes are run; `Start` until it is replaced.
  Launcher Launch = &MacImageDestination::Start;

 private:
  ImageHandoff Handled(std::string_view doing, std::span<const std::byte> png,
                       ImageHandoff (MacImageDestination::*hand)(const std::filesystem::path&,
                                                                 const std::optional<std::string>&),
                       const std::optional<std::string>& suggestedName);
  ImageHandoff SaveFrom(const std::filesystem::path& picture,
                        const std::optional<std::string>& suggestedName);
  ImageHandoff CopyFrom(const std::filesystem::path& picture, const std::optional<std::string>&);

  std::optional<std::filesystem::path> cache_;
};

}  // namespace quennath::menus
