// The live card's template textures as the build draws them: frames that leave the art and the text
// panel open, and an icon sheet on which every piece fills its own rectangle and nothing else.

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "presentation/cards/live/live_card_templates.h"

namespace quennath::presentation {
namespace {

using Piece = LiveCardTemplates::Piece;

/// The table that the templates are drawn from, by asset.
std::map<std::string, Piece> DrawnFrom() {
  std::ifstream in(QUENNATH_PIECES_TABLE);
  EXPECT_TRUE(in) << QUENNATH_PIECES_TABLE;
  std::map<std::string, Piece> pieces;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 4U) << line;
    if (cells.size() != 4) continue;
    Piece piece{cells[1], {}, {}};
    std::stringstream crop(cells[2]), uv(cells[3]);
    crop >> piece.Crop.X >> piece.Crop.Y >> piece.Crop.Width >> piece.Crop.Height;
    uv >> piece.Uv.X >> piece.Uv.Y >> piece.Uv.Width >> piece.Uv.Height;
    pieces.emplace(cells[0], piece);
  }
  return pieces;
}

void ExpectSameRect(const Rect& drawn, const Rect& shown, const std::string& what) {
  EXPECT_NEAR(drawn.X, shown.X, 1e-6) << what;
  EXPECT_NEAR(drawn.Y, shown.Y, 1e-6) << what;
  EXPECT_NEAR(drawn.Width, shown.Width, 1e-6) << what;
  EXPECT_NEAR(drawn.Height, shown.Height, 1e-6) << what;
}

// The generator keeps its own copy of the table; a piece moved in one and not the other would show
// the wrong part of the sheet.
TEST(LiveCardTemplateTextures, AreDrawnFromTheTableThatTheFaceReads) {
  const auto drawn = DrawnFrom();
  const auto& shown = LiveCardTemplates::Pieces();
  EXPECT_EQ(drawn.size(), shown.size());
  for (const auto& [asset, piece] : shown) {
    const auto found = drawn.find(asset);
    if (found == drawn.end()) {
      ADD_FAILURE() << asset << " is not drawn";
      continue;
    }
    EXPECT_EQ(found->second.Texture, piece.Texture) << asset;
    ExpectSameRect(found->second.Crop, piece.Crop, asset + " crop");
    ExpectSameRect(found->second.Uv, piece.Uv, asset + " uv");
  }
}

render::Image Texture(std::string_view name) {
  const auto asset = host::Resources::Find(std::string("LiveCard/") + std::string(name), ".png");
  if (!asset) {
    ADD_FAILURE() << "there is no template texture " << name;
    return {};
  }
  auto image = render::DecodePng(asset->Read());
  if (!image) ADD_FAILURE() << name << " is no PNG picture";
  return image.value_or(render::Image{});
}

// A frame covers the card from (-0.0065366, -0.0035587), 1.0117245 wide and 1.0080802 high (its
// crop of the bleed box); this reads it at a point of the card, y down.
std::uint8_t FrameCover(const render::Image& frame, float x, float y) {
  const float u = (x + 0.0065366F) / 1.0117245F;
  const float v = (y + 0.0035587F) / 1.0080802F;
  const int column = static_cast<int>(u * static_cast<float>(frame.Size.x));
  const int row = static_cast<int>(v * static_cast<float>(frame.Size.y));
  return frame.At(column, frame.Size.y - 1 - row).A;
}

TEST(LiveCardFrames, LeaveTheArtAndThePanelOpenAndCoverTheRimAndThePlates) {
  for (const char* name : {"Mana", "Fury", "Gold", "Sparks", "Universal", "Legend", "Wish"}) {
    const render::Image frame = Texture(std::string("LiveCardFrame-") + name);
    if (frame.Pixels.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(FrameCover(frame, 0.5F, 0.4F), 0) << "the art";
    EXPECT_EQ(FrameCover(frame, 0.5F, 0.82F), 0) << "the text panel";
    EXPECT_EQ(FrameCover(frame, 0.02F, 0.5F), 255) << "the rim";
    EXPECT_EQ(FrameCover(frame, 0.3F, 0.07F), 255) << "the name band";
    EXPECT_GT(FrameCover(frame, 0.3F, 0.69F), 200) << "the type line's band";
    EXPECT_EQ(FrameCover(frame, 0.3F, 0.955F), 255) << "the footer band";
  }
}

bool Inside(const Rect& uv, int column, int row, int size) {
  // Uv runs from the bottom of the texture, as the picture's rows do.
  const float u = (static_cast<float>(column) + 0.5F) / static_cast<float>(size);
  const float v = (static_cast<float>(row) + 0.5F) / static_cast<float>(size);
  return u >= uv.X && u <= uv.X + uv.Width && v >= uv.Y && v <= uv.Y + uv.Height;
}

TEST(LiveCardIconSheet, InksEveryPieceInItsRectangleAndNothingBetween) {
  const render::Image sheet = Texture("LiveCardIcons");
  if (sheet.Pixels.empty()) return;
  ASSERT_EQ(sheet.Size.x, sheet.Size.y);
  std::vector<std::pair<std::string, Rect>> onSheet;
  for (const auto& [asset, piece] : LiveCardTemplates::Pieces()) {
    if (piece.Texture == LiveCardTemplates::IconSheet) onSheet.emplace_back(asset, piece.Uv);
  }
  ASSERT_EQ(onSheet.size(), 34U);
  std::vector<int> inked(onSheet.size(), 0);
  int stray = 0;
  for (int row = 0; row < sheet.Size.y; ++row) {
    for (int column = 0; column < sheet.Size.x; ++column) {
      if (sheet.At(column, row).A == 0) continue;
      bool claimed = false;
      for (std::size_t i = 0; i < onSheet.size(); ++i) {
        if (Inside(onSheet[i].second, column, row, sheet.Size.x)) {
          ++inked[i];
          claimed = true;
        }
      }
      if (!claimed) ++stray;
    }
  }
  EXPECT_EQ(stray, 0) << "pixels inked outside every piece bleed into their neighbours";
  for (std::size_t i = 0; i < onSheet.size(); ++i) {
    const Rect& uv = onSheet[i].second;
    const float area = uv.Width * uv.Height * static_cast<float>(sheet.Pixels.size());
    EXPECT_GT(static_cast<float>(inked[i]), area * 0.1F) << onSheet[i].first << " is nearly empty";
  }
}

}  // namespace
}  // namespace quennath::presentation
