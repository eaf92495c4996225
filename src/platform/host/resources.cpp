/*
 * Walks folders on disk into one sorted map from relative path to file, and answers lookups from
 * that map alone. Resource lookups are prefix queries on the same map, with the extension cut off
 * afterwards. One mutex guards the map, and results are copies, so a later mount leaves them
 * intact. Contents are read from disk only when an asset is read.
 */
#include "platform/host/resources.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "core/files.h"
#include "core/process_state.h"
#include "platform/host/device.h"

namespace quennath::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kResourcesFolder = "Resources/";

/// share/quennath beside bin/, in the build folder and in an installation alike. Test programs lie
/// one folder deeper.
std::optional<fs::path> SharedFolder() {
  const fs::path prefix = Folders::Program().parent_path();
  for (const fs::path& candidate : {prefix, prefix.parent_path()}) {
    std::error_code absent;
    if (fs::is_directory(candidate / "share/quennath", absent)) return candidate / "share/quennath";
  }
  return std::nullopt;
}

class Index {
 public:
  Index() {
    if (const auto shared = SharedFolder()) {
      Mount(*shared / "generated");
      // Mounted second, so a file here replaces a generated one of the same path.
      Mount(*shared / "assets");
    }
  }

  void Mount(const fs::path& folder) {
    // The empty component ends the root in a separator, so cutting its length off an entry leaves
    // no leading slash: "/a/assets/" takes 10 characters from "/a/assets/UI/x.xml" and leaves
    // "UI/x.xml".
    const fs::path root = fs::absolute(folder) / "";
    const std::lock_guard lock(mutex_);
    std::error_code absent;
    for (const auto& entry : fs::recursive_directory_iterator(
             root, fs::directory_options::follow_directory_symlink, absent)) {
      if (entry.is_regular_file(absent))
        files_[entry.path().native().substr(root.native().size())] = entry.path();
    }
  }

  std::optional<Asset> Find(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return Asset{found->first, found->second};
  }

  std::vector<Asset> StartingWith(std::string_view prefix) const {
    const std::lock_guard lock(mutex_);
    std::vector<Asset> assets;
    for (auto file = files_.lower_bound(prefix);
         file != files_.end() && file->first.starts_with(prefix); ++file)
      assets.push_back({file->first, file->second});
    return assets;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, fs::path, std::less<>> files_;
};

Index& TheIndex() { return ProcessState::Get<Index>(); }

// The path must start with the resources folder. Only the last extension goes: "Resources/a.b.svg"
// gives "a.b".
std::string ResourcePathOf(const Asset& asset) {
  return fs::path(asset.Path.substr(kResourcesFolder.size())).replace_extension().string();
}

}  // namespace

std::string Asset::Read() const { return files::Read(File); }

std::optional<Asset> Assets::Find(std::string_view path) { return TheIndex().Find(path); }

std::vector<Asset> Assets::Under(std::string_view folder) {
  std::string prefix(folder);
  // Without the slash, "UI" would also match "UIKit/x.css". An empty folder stays empty and
  // matches everything.
  if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
  return TheIndex().StartingWith(prefix);
}

void Assets::Mount(const fs::path& folder) { TheIndex().Mount(folder); }

std::optional<Asset> Resources::Find(std::string_view path, std::string_view extension) {
  const std::string stem = std::string(kResourcesFolder).append(path);
  if (!extension.empty()) return Assets::Find(stem + std::string(extension));
  // The dot keeps out "ab.svg" when "a" is asked for, but lets "a.b.svg" through, hence the
  // comparison. Among several extensions the first in path order wins, ".png" before ".svg".
  for (Asset& asset : TheIndex().StartingWith(stem + '.'))
    if (ResourcePathOf(asset) == path) return std::move(asset);
  return std::nullopt;
}

std::optional<std::string> Resources::Text(std::string_view path) {
  const auto asset = Find(path);
  if (!asset) return std::nullopt;
  return asset->Read();
}

std::vector<std::string> Resources::List(std::string_view folder) {
  // The set folds files that differ only in extension into one path.
  std::set<std::string> paths;
  for (const Asset& asset : Assets::Under(std::string(kResourcesFolder).append(folder)))
    paths.insert(ResourcePathOf(asset));
  return {paths.begin(), paths.end()};
}

}  // namespace quennath::host
