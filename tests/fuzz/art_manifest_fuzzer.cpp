// Any text, as the card-art front's manifest, is one of another format, a manifest, or refused with
// the manifest's own errors. Taken as the faces the build ships or as the versions file, it never
// throws, and the versions written back read as the same tiers and versions.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json.h"
#include "menus/delivery/card_art_downloader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quennath::menus::CardArtDownloader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    if (const auto manifest = CardArtDownloader::Manifest::Parse(text)) {
      if (manifest->Version < 1) std::abort();
      for (const auto& face : manifest->Faces)
        if (face.Name.empty() || face.Bytes < 0) std::abort();
    }
  } catch (const quennath::json::JsonError&) {
  } catch (const quennath::menus::CardArtDataError&) {
  }

  for (const auto& [face, sha] : CardArtDownloader::ParseShipped(text))
    static_cast<void>(face.size() + sha.size());

  const auto versions = CardArtDownloader::ReadVersions(text);
  if (CardArtDownloader::ReadVersions(CardArtDownloader::VersionsText(versions)) != versions)
    std::abort();
  return 0;
}
