#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole files. Failures are `IoError`s that name the file. Any thread.
namespace quennath::files {

enum class Access { Default, OwnerOnly };

std::string Read(const std::filesystem::path& file);
/// None when there is no such file; one that exists and cannot be read still throws.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file);

/// Writes a temporary file beside `file` and renames it, so that a reader or a crash finds the old
/// contents or the new, never a mixture. Makes the folders that are missing.
void Replace(const std::filesystem::path& file, std::string_view contents,
             Access access = Access::Default);
/// `Replace` through a temporary that the caller names, in the same folder as `file`, for a folder
/// whose owner sweeps what a crash left by its names. The temporary is gone afterwards.
void ReplaceThrough(const std::filesystem::path& temporary, const std::filesystem::path& file,
                    std::string_view contents);

/// A file written piece by piece into a temporary that the caller names beside it, for contents
/// too large to hold: `Keep` flushes the temporary and renames it over the file, and one dropped
/// without `Keep` takes its temporary away and leaves the file as it was. One thread at a time.
class Replacement {
 public:
  /// Makes the folders that are missing and opens the temporary afresh.
  Replacement(std::filesystem::path temporary, std::filesystem::path file);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  void Write(std::string_view piece);
  void Keep();

 private:
  std::filesystem::path temporary_;
  std::filesystem::path file_;
  int descriptor_ = -1;
};

/// Whether `name` is a temporary's name that `Replace` gives: a dot, 16 lower-case hexadecimal
/// digits and ".tmp".
bool IsReplaceTemporary(std::string_view name);
/// Deletes the temporaries that `Replace` left in `folder` (not below it) when a run ended in the
/// middle of a write: files by that exact name, last written before this process started, so that
/// no write under way in this process or a later one loses its temporary. Nothing else is touched;
/// a folder that is missing or cannot be listed sweeps nothing. Gives how many went.
int SweepTemporaries(const std::filesystem::path& folder);

}  // namespace quennath::files
