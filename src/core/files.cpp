/*
 * Reads whole files and replaces them by writing a temporary, flushing it and renaming it over the
 * target. System calls report through `Checked` as `std::system_error`, which the public functions
 * turn into an `IoError` naming the target file. `Replacement` follows the same steps over several
 * calls, and `SweepTemporaries` recognises leftovers by the name that `Replace` gives.
 */
#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::files {
namespace {

using std::filesystem::path;

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kWhatTheUmaskAllows = 0666;
constexpr std::size_t kReadChunk = 32 * 1024;
constexpr std::string_view kTemporaryEnd = ".tmp";
// This and the ending above must agree with the name that `Replace` formats, or the sweep would
// miss its temporaries.
constexpr std::size_t kTemporaryDigits = 16;

/// Taken while the program loads, before any write of its own.
const std::filesystem::file_time_type kProcessStarted =
    std::filesystem::file_time_type::clock::now();

// Must wrap the call directly, since another call in between could change `errno`.
template <class Result>
Result Checked(Result result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
  return result;
}

// Owns one descriptor. If opening fails the constructor throws and the destructor does not run, so
// `descriptor_` is valid for the object's whole life.
class OpenFile {
 public:
  OpenFile(const path& file, int flags, mode_t mode = 0)
      : descriptor_(Checked(open(file.c_str(), flags | O_CLOEXEC, mode))) {}
  ~OpenFile() { close(descriptor_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::string ReadAll() {
    std::string contents;
    std::array<char, kReadChunk> chunk;
    while (const auto count = Uninterrupted(read, chunk.data(), chunk.size()))
      contents.append(chunk.data(), count);
    return contents;
  }

  // The system may take fewer bytes than offered: if 6 of 10 are written, the next round offers
  // the remaining 4.
  void WriteAll(std::string_view contents) {
    while (!contents.empty())
      contents.remove_prefix(Uninterrupted(write, contents.data(), contents.size()));
  }

  void Flush() { Uninterrupted(fsync); }

 private:
  // Repeats a call that a signal interrupted before it did anything; other failures throw.
  template <class Call, class... Args>
  std::size_t Uninterrupted(Call call, Args... args) {
    ssize_t result = 0;
    do {
      result = call(descriptor_, args...);
    } while (result < 0 && errno == EINTR);
    return Checked(result);
  }

  int descriptor_;
};

[[noreturn]] void Fail(std::string_view verb, const path& file, const std::system_error& error) {
  throw IoError(
      fmt::format("Could not {} \"{}\": {}", verb, file.string(), error.code().message()));
}

/// Makes a rename outlast a power cut.
void FlushFolder(const path& folder) {
  try {
    OpenFile(folder, O_RDONLY | O_DIRECTORY).Flush();
  } catch (const std::system_error&) {
    // Some file systems cannot, and the file has been replaced all the same.
  }
}

/// Writes and flushes `temporary`, then renames it over `file`; the temporary is gone either way.
void WriteThrough(const path& temporary, const path& file, std::string_view contents, int flags,
                  mode_t mode) {
  const path folder = file.has_parent_path() ? file.parent_path() : ".";
  try {
    std::filesystem::create_directories(folder);
    OpenFile written(temporary, O_WRONLY | O_CREAT | flags, mode);
    written.WriteAll(contents);
    // Flushed before the rename, because otherwise a crash could leave the new name on contents
    // that never reached the disk.
    written.Flush();
    std::filesystem::rename(temporary, file);
  } catch (const std::system_error& error) {
    unlink(temporary.c_str());
    Fail("write", file, error);
  }
  FlushFolder(folder);
}

}  // namespace

std::string Read(const path& file) {
  try {
    return OpenFile(file, O_RDONLY).ReadAll();
  } catch (const std::system_error& error) {
    Fail("read", file, error);
  }
}

std::optional<std::string> ReadIfPresent(const path& file) {
  try {
    return OpenFile(file, O_RDONLY).ReadAll();
  } catch (const std::system_error& error) {
    // The second code means that a parent in the path is itself a file, so nothing can exist
    // beneath it.
    if (error.code() == std::errc::no_such_file_or_directory ||
        error.code() == std::errc::not_a_directory)
      return std::nullopt;
    Fail("read", file, error);
  }
}

void Replace(const path& file, std::string_view contents, Access access) {
  const path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::random_device random;
  // The temporary shares the target's folder because a rename cannot cross file systems. Two
  // 32-bit numbers at eight digits each give the 16 that `IsReplaceTemporary` expects. The mode
  // applies from creation, so an owner-only file is at no moment open to others.
  WriteThrough(folder / fmt::format(".{:08x}{:08x}.tmp", random(), random()), file, contents,
               O_EXCL, access == Access::OwnerOnly ? kOwnerOnly : kWhatTheUmaskAllows);
}

void ReplaceThrough(const path& temporary, const path& file, std::string_view contents) {
  // Truncates instead of insisting on a new file, so a temporary that a crash left under this name
  // is reused.
  WriteThrough(temporary, file, contents, O_TRUNC, kWhatTheUmaskAllows);
}

Replacement::Replacement(path temporary, path file)
    : temporary_(std::move(temporary)), file_(std::move(file)) {
  try {
    std::filesystem::create_directories(file_.has_parent_path() ? file_.parent_path() : ".");
    descriptor_ = Checked(
        open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kWhatTheUmaskAllows));
  } catch (const std::system_error& error) {
    Fail("write", file_, error);
  }
}

Replacement::~Replacement() {
  // A negative descriptor means that `Keep` has taken over, and the temporary's name is no longer
  // this object's to remove.
  if (descriptor_ < 0) return;
  close(descriptor_);
  unlink(temporary_.c_str());
}

// A failed write leaves the descriptor open, and the destructor then discards the temporary.
void Replacement::Write(std::string_view piece) {
  if (descriptor_ < 0) throw InvalidOperationError("a replacement that was kept takes no more");
  try {
    while (!piece.empty()) {
      ssize_t written = 0;
      do {
        written = write(descriptor_, piece.data(), piece.size());
      } while (written < 0 && errno == EINTR);
      piece.remove_prefix(Checked(written));
    }
  } catch (const std::system_error& error) {
    Fail("write", file_, error);
  }
}

void Replacement::Keep() {
  if (descriptor_ < 0) throw InvalidOperationError("a replacement is kept once");
  // Given up before anything can fail, so `Keep` counts as used even when it throws.
  const int descriptor = std::exchange(descriptor_, -1);
  try {
    int flushed = 0;
    do {
      flushed = fsync(descriptor);
    } while (flushed < 0 && errno == EINTR);
    Checked(flushed);
    close(descriptor);
    std::filesystem::rename(temporary_, file_);
  } catch (const std::system_error& error) {
    close(descriptor);
    unlink(temporary_.c_str());
    Fail("write", file_, error);
  }
  FlushFolder(file_.has_parent_path() ? file_.parent_path() : ".");
}

bool IsReplaceTemporary(std::string_view name) {
  // The length must be 1 + 16 + 4 = 21, which also keeps `substr` below within the name.
  // ".0123456789abcdef.tmp" passes; with a capital "A" it would not.
  if (name.size() != 1 + kTemporaryDigits + kTemporaryEnd.size() || !name.starts_with('.') ||
      !name.ends_with(kTemporaryEnd))
    return false;
  return std::ranges::all_of(name.substr(1, kTemporaryDigits), [](char digit) {
    return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
  });
}

int SweepTemporaries(const path& folder) {
  int swept = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // Each file on its own: one that vanished or cannot be looked at is passed by.
    std::error_code unknown;
    // `is_regular_file` follows links, so a link to a regular file has to be ruled out separately.
    if (!IsReplaceTemporary(entry->path().filename().string()) ||
        !entry->is_regular_file(unknown) || entry->is_symlink(unknown))
      continue;
    const auto written = entry->last_write_time(unknown);
    // A file as new as this process may belong to a write still under way, and one whose time is
    // unknown is left alone.
    if (unknown || written >= kProcessStarted) continue;
    if (std::filesystem::remove(entry->path(), unknown)) ++swept;
  }
  return swept;
}

}  // namespace quennath::files
