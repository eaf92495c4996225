#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::decks {

/// The file operations of the deck store, over whole files. The store makes every change through
/// `Replace` and `Remove`, so a test can have any one of them fail. Failures are `IoError`s.
class DeckFiles {
 public:
  virtual ~DeckFiles() = default;

  /// None when there is no such file.
  virtual std::optional<std::string> Read(const std::filesystem::path& file) = 0;
  /// Leaves the old contents or the new, never a mixture, and makes the folders that are missing.
  virtual void Replace(const std::filesystem::path& file, std::string_view contents) = 0;
  /// False when there was no such file.
  virtual bool Remove(const std::filesystem::path& file) = 0;
  virtual bool Exists(const std::filesystem::path& file) = 0;
  /// The files of `folder` whose names end in `extension`, sorted by path; none without a folder.
  virtual std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                                  std::string_view extension) = 0;

  /// The files of this machine. Any thread.
  static std::shared_ptr<DeckFiles> OnDisk();
};

}  // namespace quennath::decks
