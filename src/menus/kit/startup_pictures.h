#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// The pictures that a start loads before its menus are up, kept in the cache folder from one start
/// to the next, so that the next start decodes them on the thread pool while the boot scene shows
/// and the menus build. Main thread.
class StartupPictures {
 public:
  static constexpr std::string_view FileName = "startup-pictures.txt";
  /// The longest list kept, and the longest path in it.
  static constexpr std::size_t MostPictures = 256;
  static constexpr std::size_t LongestPath = 200;

  /// Starts decoding what the last start kept. A missing or unreadable list decodes nothing.
  static void Ahead(const std::filesystem::path& folder);
  static void Ahead();
  /// Once a process: keeps what this start has loaded for the next, when that differs from what it
  /// found, and lets go of what was decoded ahead and never loaded. A list that cannot be written
  /// is logged as a warning and changes nothing else.
  static void Keep(const std::filesystem::path& folder);
  static void Keep();

  /// One resource path a line, as `Keep` writes it. Lines that cannot name a resource (empty, too
  /// long, or with characters other than letters, digits and "/_-.") are left out, and so is
  /// everything past `MostPictures`.
  static std::vector<std::string> Read(std::string_view text);
  static std::string Write(const std::vector<std::string>& paths);
};

}  // namespace quennath::menus
