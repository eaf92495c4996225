/*
 * Checks the metrics, ligatures, pair adjustments and page layout of the distance field atlas,
 * then the pixels it draws and the text meshes built for display. The red channel of a page holds
 * the distance to a glyph's outline: 127.5 on the edge, more inside, less outside, and 0 from 25
 * pixels out. Asking for a character gives it a cell, and asking for the page draws the cells
 * still waiting, so Page() comes before pixels are read.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/render/pass.h"
#include "platform/text/distance_field_atlas.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_mesh.h"
#include "support/graphics/graphics_test.h"

namespace quennath::text {
namespace {

using DistanceFieldTest = GraphicsTest;

DistanceFieldAtlas AtlasOf(std::string_view font, DistanceFieldOptions options = {}) {
  return {"Tested", *Font::Find(font), options};
}

TEST(DistanceFieldAtlas, MeasuresGlyphsAtItsSamplingSize) {
  DistanceFieldAtlas atlas = AtlasOf("Fonts/SourceSans3-Medium");
  const FieldGlyph* capital = atlas.Character(U'H');
  EXPECT_NEAR(capital->Size.y, 59, 1);
  // An H stands on the baseline, so its upper bearing equals its height, and its two equal side
  // bearings make up the rest of the advance.
  EXPECT_FLOAT_EQ(capital->Bearing.y, capital->Size.y);
  EXPECT_NEAR(capital->Advance, capital->Size.x + 2 * capital->Bearing.x, 0.2f);
  EXPECT_EQ(atlas.Glyph(capital->Index), capital);

  EXPECT_EQ(atlas.Character(U' ')->Size, Vec2{0});
  EXPECT_NEAR(atlas.Character(U' ')->Advance, 18, 1);
  EXPECT_FALSE(atlas.Character(U'語'));
  EXPECT_FALSE(atlas.Glyph(60000));
}

TEST(DistanceFieldAtlas, KnowsTheLigaturesOfTheCardFaces) {
  const std::pair<const char*, std::vector<const char*>> cases[] = {
      {"Fonts/SourceSans3-Medium", {"fft", "ff", "ft"}},
      {"Fonts/SairaCondensed-Bold", {"ff", "fi", "fl"}},
      {"Fonts/SofiaSansExtraCondensed-BlackItalic", {"ff", "fi", "fl"}},
  };
  for (const auto& [font, sequences] : cases) {
    DistanceFieldAtlas atlas = AtlasOf(font);
    // It begins with a ligature but is not one itself: the whole sequence has to match.
    EXPECT_FALSE(atlas.Ligature("ffa"));
    for (const char* sequence : sequences) {
      const FieldGlyph* ligature = atlas.Ligature(sequence);
      ASSERT_TRUE(ligature) << font << " " << sequence;
      EXPECT_GT(ligature->Advance, atlas.Character(U'f')->Advance);
    }
  }
}

TEST(DistanceFieldAtlas, AdjustsPairsAsTheShaperSetsThem) {
  for (const char* family : {"Source Sans 3", "Sofia Sans Extra Condensed"}) {
    DistanceFieldAtlas atlas("Tested", Font::Match(family));
    for (const char* pair : {"AV", "To", "Го"}) {
      // Size 90 agrees with the atlas's default sampling size, so pen positions can be compared
      // without scaling.
      const auto set = TextLayout(pair, {.Family = family, .Size = 90}).Glyphs();
      const float adjustment = atlas.PairAdjustment(set.at(0).Index, set.at(1).Index);
      EXPECT_LT(adjustment, 0) << family << " " << pair;
      EXPECT_NEAR(atlas.Glyph(set[0].Index)->Advance + adjustment, set[1].Pen.x, 0.01f);
    }
    const std::uint32_t stem = atlas.Character(U'H')->Index;
    EXPECT_EQ(atlas.PairAdjustment(stem, stem), 0);
  }
}

TEST_F(DistanceFieldTest, HoldsTheDistanceToABar) {
  DistanceFieldAtlas atlas = AtlasOf("Fonts/SourceSans3-Bold", {.PageSize = 256});
  // Gets the page drawn once with another glyph, so that the bar is added to a page already in
  // use.
  atlas.Character(U'o');
  atlas.Page(0);
  const Rect bar = atlas.Character(U'I')->Cell;
  const render::Image page = atlas.Page(0)->ReadBack();

  const Rect padded = bar.Grown(23);
  float worst = 0;
  for (int y = padded.Y; y < padded.Max().y; ++y) {
    for (int x = padded.X; x < padded.Max().x; ++x) {
      const Vec2 beyond = glm::abs(Vec2(x, y) + 0.5f - bar.Center()) - bar.Size() / 2.f;
      // The signed distance to a rectangle: 3 past one side and 4 past the other make 5, while
      // inside it the nearest side counts, as a negative number.
      const float outside =
          glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f);
      // Undoes the encoding: a byte of 255 is 25 inside, 0 is 25 outside, and 102 is 0.1 * 50 = 5
      // outside.
      const float held = (0.5f - page.At(x, y).R / 255.f) * 50;
      worst = std::max(worst, std::abs(held - std::min(outside, 25.f)));
    }
  }
  // One step of a byte is 50 / 255, about 0.2, so the worst pixel may be off by less than two
  // steps.
  EXPECT_LT(worst, 0.35f);
}

TEST_F(DistanceFieldTest, LeavesNoSeamWhereContoursOverlap) {
  // The stroke of this letter is a contour of its own, laid across the stem.
  DistanceFieldAtlas atlas = AtlasOf("Fonts/SourceSans3-Bold", {.PageSize = 256});
  const Rect letter = atlas.Character(U'Ħ')->Cell;
  const render::Image page = atlas.Page(0)->ReadBack();

  const int stem = letter.X + letter.Width * 0.2f;
  // A value of 140 lies some 2.5 pixels inside the outline. A seam taken for an edge would pull it
  // towards 127.5.
  for (int y = letter.Y + 5; y < letter.Max().y - 5; ++y) EXPECT_GT(page.At(stem, y).R, 140) << y;
}

// A page made ahead is the one the first glyphs are drawn on, blank where they are not.
TEST_F(DistanceFieldTest, DrawsItsFirstGlyphsOnThePageItMadeAhead) {
  DistanceFieldAtlas atlas = AtlasOf("Fonts/SourceSans3-Bold", {.PageSize = 256});
  atlas.MakeFirstPage();
  ASSERT_EQ(atlas.PageCount(), 1);
  const auto made = atlas.Page(0);
  // Blank means 0, the far outside, and not the middle value, which would be an edge.
  EXPECT_EQ(made->ReadBack().At(128, 128).R, 0);
  atlas.MakeFirstPage();
  EXPECT_EQ(atlas.PageCount(), 1);

  const FieldGlyph* letter = atlas.Character(U'H');
  EXPECT_EQ(letter->Page, 0);
  EXPECT_EQ(atlas.Page(0), made);
  const Vec2 ink = letter->Cell.Min() + Vec2(4, letter->Cell.Height * 0.5f);
  EXPECT_GT(made->ReadBack().At(static_cast<int>(ink.x), static_cast<int>(ink.y)).R, 140);
}

// Many new glyphs are traced on several threads; each must land as it does when drawn alone.
TEST_F(DistanceFieldTest, DrawsManyNewGlyphsAsItDrawsThemOneAtATime) {
  DistanceFieldAtlas together = AtlasOf("Fonts/SourceSans3-Bold", {.PageSize = 1024});
  DistanceFieldAtlas alone = AtlasOf("Fonts/SourceSans3-Bold", {.PageSize = 1024});
  const std::u32string letters = U"Quennath gives Ħ&%@wxyz0123456789";
  for (const char32_t letter : letters) {
    together.Character(letter);
    alone.Character(letter);
    // Has this letter drawn by itself, while the other atlas leaves its letters waiting to be
    // drawn together.
    alone.Page(0);
  }
  ASSERT_EQ(together.PageCount(), 1);
  const render::Image drawn = together.Page(0)->ReadBack();
  const render::Image expected = alone.Page(0)->ReadBack();
  int differing = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) differing += drawn.At(x, y).R != expected.At(x, y).R;
  EXPECT_EQ(differing, 0);
  // Rules out two pages that agree only because both are blank.
  EXPECT_GT(drawn
                .At(static_cast<int>(together.Character(U'Q')->Cell.Center().x),
                    static_cast<int>(together.Character(U'Q')->Cell.Center().y))
                .R,
            0);
}

TEST(DistanceFieldAtlas, OpensFurtherPagesAndKeepsGlyphsApart) {
  DistanceFieldAtlas atlas = AtlasOf("Fonts/NotoSerifJP-Medium");
  std::vector<const FieldGlyph*> glyphs;
  for (char32_t character = U'一'; glyphs.size() < 300; ++character) {
    if (const FieldGlyph* glyph = atlas.Character(character)) glyphs.push_back(glyph);
  }
  EXPECT_EQ(atlas.PageCount(), 2);
  for (const FieldGlyph* glyph : glyphs) {
    const Rect padded = glyph->Cell.Grown(24);
    // Clamping changes nothing just when the padded cell lies on the page: a minimum below 0 makes
    // the maximum smaller than the size, and a maximum above 2048 is cut.
    ASSERT_EQ(glm::clamp(padded.Max(), padded.Size(), Vec2{2048}), padded.Max());
    for (const FieldGlyph* other : glyphs) {
      ASSERT_FALSE(other != glyph && other->Page == glyph->Page &&
                   padded.Overlaps(other->Cell.Grown(24)));
    }
  }
}

/// Four units across, looked at from -z.
render::Image Photograph(const TextMesh& text) {
  const auto target = render::Texture::Create({.Size = {400, 200}});
  {
    // Four units across 400 pixels make 100 pixels to the unit. The inner block ends the pass
    // before the target is read back.
    render::Pass pass({.Targets = {target},
                       .Clear = Color::Black(),
                       .Projection = glm::orthoLH_NO(-2.f, 2.f, -1.f, 1.f, -1.f, 1.f)});
    for (int part = 0; part < std::ssize(text.Materials); ++part) {
      pass.Draw(*text.Mesh, *text.Materials[part], {.SubMesh = part});
    }
  }
  return target->ReadBack();
}

TEST_F(DistanceFieldTest, AMeshShowsItsFillInsideItsOutline) {
  const render::Image image =
      Photograph(BuildTextMesh("T", {.Style = {.Family = "Source Sans 3", .Weight = 700, .Size = 1},
                                     .Fill = {1, 0, 0},
                                     .Outline = {0, 0, 1},
                                     .OutlineWidth = 0.1f}));
  // The stem is 15 pixels wide and the bar, some 28 pixels above the middle, 50.
  EXPECT_EQ(image.At(200, 80), (Rgba8{255, 0, 0, 255}));
  // Half the stem is 7.5 pixels, so column 212 lies some 5 beyond its edge, within the outline,
  // and column 221 lies past the outline too.
  EXPECT_EQ(image.At(212, 80), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image.At(221, 80), (Rgba8{0, 0, 0, 255}));
  // The bar spans about columns 175 to 225, so the column that was empty beside the stem is fill
  // up here.
  EXPECT_EQ(image.At(221, 128), (Rgba8{255, 0, 0, 255}));

  // A and B share one material and the character between them brings its own, so three letters
  // make two.
  EXPECT_EQ(BuildTextMesh("A語B").Materials.size(), 2u);
  EXPECT_TRUE(BuildTextMesh(" ").Materials.empty());
}

}  // namespace
}  // namespace quennath::text
