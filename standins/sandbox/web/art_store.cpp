#include "sandbox/web/art_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/crypto.h"
#include "core/files.h"
#include "core/log.h"
#include "core/strings.h"

namespace quennath::sandbox {
namespace {

constexpr std::array<std::string_view, 3> kTiers{"low", "medium", "high"};

std::string HexSha256(std::string_view bytes) {
  const crypto::Digest digest =
      crypto::Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  std::string hex;
  for (const std::uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
  return hex;
}

}  // namespace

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
  std::string faces;
  for (const std::string_view tier : kTiers) {
    std::vector<std::filesystem::path> pictures;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder_ / tier, error)) {
      if (file.path().extension() == ".png") pictures.push_back(file.path());
    }
    std::ranges::sort(pictures);
    for (const std::filesystem::path& picture : pictures) {
      const std::string bytes = files::Read(picture);
      const std::string name = picture.stem().string();
      const std::string object = fmt::format("art/{}/{}.png", tier, name);
      if (!faces.empty()) faces += ',';
      faces += fmt::format(R"({{"name":"{}","object":"{}","sha256":"{}","bytes":{}}})", name,
                           object, HexSha256(bytes), bytes.size());
      objects_[object] = picture;
    }
  }
  manifest_ = fmt::format(R"({{"format":1,"version":{},"faces":[{}]}})", version, faces);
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
    file = found->second;
  }
  return files::ReadIfPresent(file);
}

}  // namespace quennath::sandbox
