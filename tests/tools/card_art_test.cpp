// The art that the build draws for the card set: a row of the art table and a picture for every
// printing, so that no card can ship without art.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/face_codec.h"
#include "presentation/cards/face_file.h"
#include "wire/dress_keys.h"
#if __has_include("presentation/cards/live/live_card_foil.h")
#include "presentation/cards/live/live_card_foil.h"
#endif
#include "rules/cards/card_set.h"

namespace quennath::presentation {
namespace {

/// The serials of the art table, each with the name its row gives.
std::map<std::string, std::string> ArtTable() {
  std::ifstream in(QUENNATH_ART_TABLE);
  EXPECT_TRUE(in) << "the art table cannot be read at " << QUENNATH_ART_TABLE;
  std::map<std::string, std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 7U) << line;
    if (!cells.empty()) rows.emplace(cells.front(), cells.back());
  }
  return rows;
}

std::optional<render::Image> Picture(std::string_view resource) {
  const auto asset = host::Resources::Find(resource, ".png");
  if (!asset) return std::nullopt;
  return render::DecodePng(asset->Read());
}

std::uint64_t Fingerprint(const render::Image& image) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const Rgba8& pixel : image.Pixels) {
    for (const std::uint8_t channel : {pixel.R, pixel.G, pixel.B})
      hash = (hash ^ channel) * 0x100000001b3;
  }
  return hash;
}

TEST(CardArtTable, HasARowForEveryPrintingAndNoOther) {
  const auto table = ArtTable();
  std::set<std::string> printed;
  for (const rules::CardDefinition& card : rules::AllCards()) {
    printed.emplace(card.Serial);
    const auto row = table.find(std::string(card.Serial));
    if (row == table.end()) {
      ADD_FAILURE() << card.Name << " (" << card.Serial << ") has no row in the art table";
      continue;
    }
    // A row's subject was chosen for its name: a serial typed into the wrong row shows up here.
    EXPECT_EQ(row->second, card.Name) << card.Serial;
  }
  for (const auto& [serial, name] : table)
    EXPECT_TRUE(printed.contains(serial))
        << "the art table's row " << serial << " (" << name << ") is no printing of the card set";
}

// The low tier ships with the program, at the art's aspect of 52.22781 : 72.0268 and the height
// up to which the tier suffices; the hidden form stands in for withheld art at the same size.
TEST(BuiltInCardArt, ShipsTheLowTierAndTheHiddenFormOfEveryPrinting) {
  ASSERT_EQ(CardArt::TierHeights[0], 774);
  for (const rules::CardDefinition& card : rules::AllCards()) {
    for (const std::string& resource :
         {CardArt::TierResource(card.Serial, CardArt::Low), CardArt::HiddenResource(card.Serial)}) {
      const auto picture = Picture(resource);
      ASSERT_TRUE(picture) << card.Name << " has no picture at " << resource;
      EXPECT_EQ(picture->Size, Int2(561, 774)) << resource;
      EXPECT_EQ(picture->At(280, 387).A, 255) << resource << " is not opaque";
    }
  }
}

TEST(BuiltInCardArt, DrawsEveryPrintingItsOwnPicture) {
  std::map<std::uint64_t, std::string> seen;
  for (const rules::CardDefinition& card : rules::AllCards()) {
    const auto picture = Picture(CardArt::TierResource(card.Serial, CardArt::Low));
    ASSERT_TRUE(picture) << card.Name;
    const auto [first, added] = seen.emplace(Fingerprint(*picture), std::string(card.Name));
    EXPECT_TRUE(added) << card.Name << " has the same picture as " << first->second;
  }
}

// The build ships that art prepared as well, and the store reads the face file first: it has to
// be sound and show the same picture, within what BC3 and the stretch to whole blocks change.
TEST(BuiltInCardArt, ShipsAFaceFileOfEachPictureThatShowsIt) {
  for (const rules::CardDefinition& card : rules::AllCards()) {
    for (const std::string& resource :
         {CardArt::TierResource(card.Serial, CardArt::Low), CardArt::HiddenResource(card.Serial)}) {
      const auto picture = Picture(resource);
      const auto asset = host::Resources::Find(resource, CardArt::PreparedExtension);
      ASSERT_TRUE(picture && asset) << resource << " has no face file";
      const std::string text = asset->Read();
      const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      const auto header = FaceHeader::Read(bytes);
      ASSERT_TRUE(header) << resource << " has a broken face file";
      EXPECT_EQ(Int2(header->Width, header->Height), Int2(564, 776)) << resource;
      const Bytes level =
          FaceCodec::FromBc3WithMips(bytes, FaceHeader::kLength, header->Width, header->Height);
      // Cell by cell, 8 by 8 cells over the picture, the mean colours agree.
      int worst = 0;
      for (int cy = 0; cy < 8; ++cy) {
        for (int cx = 0; cx < 8; ++cx) {
          std::array<long, 3> png{}, face{};
          long pngCount = 0, faceCount = 0;
          for (int y = cy * 774 / 8; y < (cy + 1) * 774 / 8; ++y)
            for (int x = cx * 561 / 8; x < (cx + 1) * 561 / 8; ++x, ++pngCount) {
              const Rgba8 pixel = picture->At(x, y);
              png[0] += pixel.R, png[1] += pixel.G, png[2] += pixel.B;
            }
          for (int y = cy * 776 / 8; y < (cy + 1) * 776 / 8; ++y)
            for (int x = cx * 564 / 8; x < (cx + 1) * 564 / 8; ++x, ++faceCount)
              for (int c = 0; c < 3; ++c)
                face[c] += level[(static_cast<std::size_t>(y) * 564 + x) * 4 + c];
          for (int c = 0; c < 3; ++c)
            worst = std::max(worst,
                             static_cast<int>(std::abs(png[c] / pngCount - face[c] / faceCount)));
        }
      }
      EXPECT_LE(worst, 4) << resource;
    }
  }
}

/// The serials of the signature foils whose art has depth and subject maps.
std::vector<std::string> FoilMapSerials() {
  std::ifstream in(QUENNATH_FOIL_MAPS);
  EXPECT_TRUE(in) << QUENNATH_FOIL_MAPS;
  std::vector<std::string> serials;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() != '#') serials.push_back(line.substr(0, line.find('\t')));
  }
  return serials;
}

TEST(BuiltInFoilMaps, ShipADepthAndASubjectMapOfEachSignatureCardsArt) {
  const auto serials = FoilMapSerials();
  EXPECT_EQ(serials.size(), 41U);
  for (const std::string& serial : serials) {
    for (const char* map : {"-depth", "-subject"}) {
      const std::string resource = "LiveCard/Holo/" + serial + map;
      const auto picture = Picture(resource);
      ASSERT_TRUE(picture) << resource;
      // Lined up with the art, so of its aspect.
      EXPECT_NEAR(static_cast<float>(picture->Size.x) / static_cast<float>(picture->Size.y),
                  52.22781F / 72.0268F, 0.003F)
          << resource;
    }
    // The subject stands in the middle of its map, on black.
    const auto subject = Picture("LiveCard/Holo/" + serial + "-subject");
    if (!subject) continue;
    EXPECT_EQ(subject->At(2, subject->Size.y - 3).R, 0) << serial;
    int lit = 0;
    for (const Rgba8& pixel : subject->Pixels) lit += pixel.R > 128 ? 1 : 0;
    EXPECT_GT(lit, static_cast<int>(subject->Pixels.size()) / 100) << serial << " shows no subject";
  }
  for (const char* picture : {"LiveCard/Holo/coin-flipbook", "LiveCard/Holo/temple-phoenix"})
    EXPECT_TRUE(Picture(picture)) << picture;
}

#if __has_include("presentation/cards/live/live_card_foil.h")
// The list the maps are drawn for is kept beside the art table; the foils read their own table.
TEST(BuiltInFoilMaps, AreDrawnForEverySignatureFoilAndNoOther) {
  std::set<std::string> foils;
  for (const auto& [serial, foil] : LiveCardFoil::Printings()) foils.emplace(serial);
  const auto listed = FoilMapSerials();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), foils);
}
#endif

TEST(BuiltInCardArt, ShipsThePlainBackAndEverySleeve) {
  // The sleeves that the servers offer: the plain back, then every sleeve with a picture.
  std::vector<std::string> resources;
  for (const std::string_view key : wire::DressKeys::Sleeves)
    resources.push_back(key == wire::DressKeys::PlainBack ? std::string(CardArt::BackResource)
                                                          : CardArt::SleeveResource(key));
  EXPECT_EQ(resources.size(), 7u);
  std::set<std::uint64_t> looks;
  for (const std::string& resource : resources) {
    const auto picture = Picture(resource);
    ASSERT_TRUE(picture) << resource;
    // Drawn at the card's 5 : 7, edge to edge.
    EXPECT_EQ(picture->Size.x * 7, picture->Size.y * 5) << resource;
    EXPECT_TRUE(looks.insert(Fingerprint(*picture)).second) << resource << " looks like another";
  }
}

}  // namespace
}  // namespace quennath::presentation
