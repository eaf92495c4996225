#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::sandbox {

/// The file store of the card-art delivery front: "art/manifest.json" and each face's PNG at
/// "art/<tier>/<face>.png", published from `Folder`/<tier>/*.png for the tiers low, medium and
/// high. The manifest's version is the number in `Folder`/version.txt, else 1. The folder is read
/// once, at the first request. Any thread.
class ArtStore {
 public:
  explicit ArtStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }
  std::string Manifest();
  /// The bytes of a published object; none for any path the manifest does not list.
  std::optional<std::string> Object(std::string_view path);

 private:
  void Publish();

  std::filesystem::path folder_;
  std::mutex lock_;
  bool published_ = false;
  std::string manifest_;
  std::map<std::string, std::filesystem::path, std::less<>> objects_;
};

}  // namespace quennath::sandbox
