/*
 * Builds the card art manifest from the PNG files on disk and hands out the pictures by object
 * path. Both public methods take the store's lock and call Publish, whose first run lists the tier
 * folders, hashes the pictures and fills the manifest text and the map from object path to file.
 * Later requests answer from those two, so files added afterwards are not found. The picture bytes
 * are not held in memory: Object reads the file at each request.
 */
#include "sandbox/web/art_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "core/crypto.h"
#include "core/files.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "core/strings.h"

namespace quennath::sandbox {
namespace {

constexpr std::array<std::string_view, 3> kTiers{"low", "medium", "high"};

std::string HexSha256(std::string_view bytes) {
  const crypto::Digest digest =
      crypto::Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  std::string hex;
  // Two digits for each byte keep the leading zero: 5 gives "05", and the 32 bytes of a digest
  // give 64 characters.
  for (const std::uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
  return hex;
}

/// The hash and size of each picture published in this process, by path and time of writing, so
/// that a test's many sandboxes over the build's art read it once.
struct Published {
  std::filesystem::file_time_type Written;
  std::string Sha256;
  std::uintmax_t Bytes = 0;
};

Published Describe(const std::filesystem::path& picture) {
  static std::mutex lock;
  static std::map<std::filesystem::path, Published> known;
  // The time is taken before the bytes are read and is part of the match, so a picture rewritten
  // under the same path is hashed again.
  const auto written = std::filesystem::last_write_time(picture);
  {
    const std::lock_guard hold(lock);
    if (const auto found = known.find(picture);
        found != known.end() && found->second.Written == written)
      return found->second;
  }
  // Read and hashed outside the lock, so a large picture does not hold up other stores. Two
  // threads may both do the work for one picture; the later entry replaces the earlier.
  const std::string bytes = files::Read(picture);
  Published described{.Written = written, .Sha256 = HexSha256(bytes), .Bytes = bytes.size()};
  const std::lock_guard hold(lock);
  known[picture] = described;
  return described;
}

}  // namespace

// The caller holds lock_, since this writes the flag, the manifest and the map without locking.
void ArtStore::Publish() {
  if (published_) return;
  published_ = true;
  int version = 1;
  if (const auto text = files::ReadIfPresent(folder_ / "version.txt")) {
    std::string_view trimmed = *text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' '))
      trimmed.remove_suffix(1);
    version = ParseInt32(trimmed).value_or(1);
  }
  json::Writer manifest({.EscapeForHtml = false});
  manifest.BeginObject().Name("format").Int(1).Name("version").Int(version).Name("faces");
  manifest.BeginArray();
  for (const std::string_view tier : kTiers) {
    std::vector<std::filesystem::path> pictures;
    std::error_code error;
    // With an error code, a tier folder that cannot be opened gives an empty range instead of an
    // exception, and that tier adds no faces.
    for (const auto& file : std::filesystem::directory_iterator(folder_ / tier, error)) {
      if (file.path().extension() == ".png") pictures.push_back(file.path());
    }
    // Directory order is unspecified; sorting gives the same manifest for the same files.
    std::ranges::sort(pictures);
    for (const std::filesystem::path& picture : pictures) {
      const Published described = Describe(picture);
      const std::string name = picture.stem().string();
      const std::string object = fmt::format("art/{}/{}.png", tier, name);
      manifest.BeginObject();
      manifest.Name("name").String(name);
      manifest.Name("object").String(object);
      manifest.Name("sha256").String(described.Sha256);
      manifest.Name("bytes").Int(static_cast<std::int64_t>(described.Bytes));
      manifest.EndObject();
      objects_[object] = picture;
    }
  }
  manifest_ = manifest.EndArray().EndObject().Take();
  log::Info("The sandbox publishes {} card art faces from {}", objects_.size(), folder_.string());
}

std::string ArtStore::Manifest() {
  const std::lock_guard hold(lock_);
  Publish();
  return manifest_;
}

std::optional<std::string> ArtStore::Object(std::string_view path) {
  std::filesystem::path file;
  {
    const std::lock_guard hold(lock_);
    Publish();
    const auto found = objects_.find(path);
    if (found == objects_.end()) return std::nullopt;
    // The path is copied out so that the file is read after the lock is released.
    file = found->second;
  }
  return files::ReadIfPresent(file);
}

}  // namespace quennath::sandbox
