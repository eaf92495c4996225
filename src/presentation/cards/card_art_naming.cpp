/*
 * Turns serials, tiers and sleeve keys into resource names and file paths, and turns a downloaded
 * PNG into its face file. The chosen tier and the art folder live in one process-wide
 * `ArtSettings`, which the setters normalise so that the getters need no checks. `TierFor` picks
 * the tier for a height on screen, never above the chosen one unless it is holding on to the tier
 * shown before. `Prepare` runs the path from PNG bytes through the decoder and the face writer to
 * a replaced file.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/process_state.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/face_codec.h"
#include "presentation/cards/face_file.h"

namespace quennath::presentation {
namespace {

struct ArtSettings {
  std::string Tier{CardArt::High};
  std::optional<std::filesystem::path> Folder;
};

ArtSettings& Settings() { return ProcessState::Get<ArtSettings>(); }

// Gives -1 for a name that is no tier; callers use the sign as their validity test.
int TierIndex(std::string_view tier) {
  const auto found = std::find(CardArt::Tiers.begin(), CardArt::Tiers.end(), tier);
  return found == CardArt::Tiers.end() ? -1 : static_cast<int>(found - CardArt::Tiers.begin());
}

std::string NewGuid() {
  std::random_device random;
  std::string hex;
  // Zero padding keeps each of the four draws at eight digits, so the name is 32 digits long.
  for (int i = 0; i < 4; ++i) hex += fmt::format("{:08x}", static_cast<std::uint32_t>(random()));
  return hex;
}

std::optional<Bytes> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file does not set `bad`, so only a real read error discards the bytes.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

// The view points into the settings' own string, so copy it if it must outlive the next `SetTier`.
std::string_view CardArt::Tier() { return Settings().Tier; }

void CardArt::SetTier(std::string_view tier) {
  // An unknown name falls back to `High`, which keeps the stored tier a valid index into `Tiers`.
  // The new string is built before the assignment, so passing the view from `Tier` works.
  Settings().Tier = TierIndex(tier) < 0 ? std::string(High) : std::string(tier);
}

const std::optional<std::filesystem::path>& CardArt::ArtFolder() { return Settings().Folder; }

void CardArt::SetArtFolder(std::optional<std::filesystem::path> folder) {
  // An empty path counts as no folder, so code that finds a folder set can append names to it.
  Settings().Folder = folder && !folder->empty() ? std::move(folder) : std::nullopt;
}

std::string CardArt::ArtName(std::string_view serial, std::string_view at) {
  return fmt::format("{}-{}", serial, at);
}

std::string CardArt::TierResource(std::string_view serial, std::string_view at) {
  return fmt::format("{}/{}", Folder, ArtName(serial, at));
}

std::string CardArt::HiddenResource(std::string_view serial) {
  return TierResource(serial, "hidden");
}

std::string CardArt::SleeveResource(std::string_view key) {
  return fmt::format("{}/{}", SleeveFolder, key);
}

std::filesystem::path CardArt::LocalFile(const std::filesystem::path& folder,
                                         std::string_view artName) {
  return folder / fmt::format("{}{}", artName, LocalExtension);
}

std::filesystem::path CardArt::PreparedFile(const std::filesystem::path& folder,
                                            std::string_view artName) {
  return folder / fmt::format("{}{}", artName, PreparedExtension);
}

// Takes the first tier below the chosen one whose height covers `tall`, and the chosen one when
// none does, however tall the face is.
std::string_view CardArt::TierFor(int tall) {
  const int k = TierIndex(Tier());
  for (int i = 0; i < k; ++i)
    if (TierHeights[i] >= tall) return Tiers[i];
  return Tier();
}

// Keeps a face that hovers around a tier's height from switching back and forth. Going up happens
// at once; going down needs the lower tier to fit the height times `TierSlack` as well. Were the
// slack 1.25, a face 90 tall would step down only to a tier that covers ceil(112.5) = 113.
std::string_view CardArt::TierFor(int tall, std::string_view was) {
  const std::string_view now = TierFor(tall);
  const int before = TierIndex(was);
  if (before < 0 || TierIndex(now) >= before) return now;
  const auto slack = static_cast<int>(std::ceil(static_cast<float>(tall) * TierSlack));
  const std::string_view lower = TierFor(slack);
  // If the slack asks for the old tier or a higher one, the old tier stays.
  return TierIndex(lower) < before ? lower : Tiers[before];
}

bool CardArt::IsFileName(std::string_view artName) {
  // "." and ".." name folders, never a file; a separator of either kind would reach into another
  // folder, wherever the name was written.
  if (artName.empty() || artName == "." || artName == "..") return false;
#ifdef _WIN32
  constexpr std::string_view kForbidden = "/\\<>:\"|?*";
  constexpr unsigned char kFirstAllowed = 0x20;
#else
  constexpr std::string_view kForbidden = "/\\";
  constexpr unsigned char kFirstAllowed = 0x01;
#endif
  return std::none_of(artName.begin(), artName.end(), [&](char c) {
    return static_cast<unsigned char>(c) < kFirstAllowed ||
           kForbidden.find(c) != std::string_view::npos;
  });
}

bool CardArt::Prepare(const std::filesystem::path& folder, std::string_view artName) {
  // The name comes from a downloaded manifest: one that could reach outside the folder must not
  // make us delete or replace anything there.
  if (!IsFileName(artName)) return false;
  const auto png = LocalFile(folder, artName);
  const auto face = PreparedFile(folder, artName);
  std::error_code ignored;
  const auto bytes = ReadWhole(png);
  auto picture = bytes ? FaceCodec::TryDecodePng(*bytes) : std::nullopt;
  if (!picture) {
    // A PNG that is missing or does not decode must not leave an older face file behind, or the
    // store would go on showing it.
    std::filesystem::remove(face, ignored);
    return false;
  }
  const Bytes file = WriteFaceFile(std::move(*picture));
  // The random part keeps two preparations of one name from writing to the same temporary file.
  const auto temporary = folder / fmt::format(".{}.{}.preparing", artName, NewGuid());
  files::ReplaceThrough(temporary, face, {reinterpret_cast<const char*>(file.data()), file.size()});
  return true;
}

}  // namespace quennath::presentation
