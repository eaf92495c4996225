// The art that the build draws for the card set: a row of the art table and a picture for every
// printing, so that no card can ship without art.

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "presentation/cards/card_art.h"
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
  std::set<std::uint64_t> looks;
  for (const std::string& resource :
       {std::string(CardArt::BackResource), CardArt::SleeveResource("ember"),
        CardArt::SleeveResource("gilded"), CardArt::SleeveResource("verdant"),
        CardArt::SleeveResource("tidal"), CardArt::SleeveResource("royal"),
        CardArt::SleeveResource("ashen")}) {
    const auto picture = Picture(resource);
    ASSERT_TRUE(picture) << resource;
    // Drawn at the card's 5 : 7, edge to edge.
    EXPECT_EQ(picture->Size.x * 7, picture->Size.y * 5) << resource;
    EXPECT_TRUE(looks.insert(Fingerprint(*picture)).second) << resource << " looks like another";
  }
}

}  // namespace
}  // namespace quennath::presentation
