/*
 * Carries out the deck store's file operations on the real disk. Reading and replacing go to the
 * shared file helpers, while the rest use the error-code forms of the filesystem library and raise
 * real failures through `Fail`.
 */
#include "decks/deck_files.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/files.h"

namespace quennath::decks {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view verb, const fs::path& path, const std::error_code& error) {
  throw IoError(fmt::format("Could not {} \"{}\": {}", verb, path.string(), error.message()));
}

class DiskFiles final : public DeckFiles {
 public:
  std::optional<std::string> Read(const fs::path& file) override {
    return files::ReadIfPresent(file);
  }

  void Replace(const fs::path& file, std::string_view contents) override {
    files::Replace(file, contents);
  }

  bool Remove(const fs::path& file) override {
    std::error_code error;
    // A missing file yields false without setting an error, so only a genuine failure reaches
    // `Fail`.
    const bool removed = fs::remove(file, error);
    if (error) Fail("delete", file, error);
    return removed;
  }

  bool Exists(const fs::path& file) override {
    std::error_code error;
    const bool exists = fs::is_regular_file(file, error);
    // A missing file, or a parent that is not a folder, simply means the answer is no.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
      Fail("look for", file, error);
    return exists;
  }

  std::vector<fs::path> List(const fs::path& folder, std::string_view extension) override {
    std::vector<fs::path> found;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      // A link that leads nowhere is no deck file, and no reason to list none.
      std::error_code unreadable;
      // Compares the end of the whole name, so a file named just ".json" matches ".json" too.
      if (entry->path().filename().string().ends_with(extension) &&
          entry->is_regular_file(unreadable))
        found.push_back(entry->path());
    }
    // An error ends the loop early; throwing here keeps a partial list from passing as complete.
    if (error) Fail("list", folder, error);
    // Directory iteration has no specified order.
    std::ranges::sort(found, {}, [](const fs::path& path) { return path.string(); });
    return found;
  }
};

}  // namespace

std::shared_ptr<DeckFiles> DeckFiles::OnDisk() { return std::make_shared<DiskFiles>(); }

}  // namespace quennath::decks
