/*
 * Rasterises glyphs into a shared atlas texture, reads the texture back and measures the ink, so
 * that shape, position, blur and outline are checked by area and centre of mass and not by stored
 * pictures. A request names a font, a glyph index and a size, and the atlas answers with a box
 * around the pen and the texture coordinates of the glyph. The last test draws a whole label to an
 * image without the fixture.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/text/text_image.h"
#include "support/graphics/graphics_test.h"

namespace quennath::text {
namespace {

struct Ink {
  /// In pixels.
  float Area = 0;
  /// From the pen, y down.
  Vec2 Center{0};
  // The highest single texel value, from 0 to 255.
  int Strongest = 0;
};

GlyphRequest RequestFor(char32_t character, float size) {
  // The face must have the character, since value() throws on an empty optional.
  const Font& font = Font::Match("Source Sans 3", 700);
  return {.Font = &font, .Index = font.GlyphOf(character).value(), .PixelSize = size};
}

class GlyphAtlasTest : public GraphicsTest {
 protected:
  // Sums the coverage of the glyph's box one pixel at a time. Picture comes before the read-back
  // so that the glyph is in the sheet by then. The glyph must have ink, because the centre is
  // divided by the area.
  Ink InkOf(const GlyphRequest& request) {
    const GlyphPicture picture = atlas.Picture(request);
    const render::Image sheet = atlas.Texture()->ReadBack();
    Ink ink;
    // Starting at 0.5 samples pixel centres, which keeps the truncation to a texel below away from
    // the edges between texels.
    for (float y = 0.5f; y < picture.Box.Height; ++y) {
      for (float x = 0.5f; x < picture.Box.Width; ++x) {
        const Vec2 part = Vec2{x, y} / picture.Box.Size();
        const Int2 texel(glm::mix(picture.UvTopLeft, picture.UvBottomRight, part) *
                         Vec2(sheet.Size));
        const int value = sheet.At(texel.x, texel.y).R;
        ink.Area += value / 255.f;
        ink.Center += (picture.Box.Min() + Vec2{x, y}) * (value / 255.f);
        ink.Strongest = std::max(ink.Strongest, value);
      }
    }
    ink.Center /= ink.Area;
    return ink;
  }

  GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, HoldsGlyphsUprightAboveTheirPen) {
  // Capitals are some 26 pixels high here; a T is heavy at the top and an L at the bottom.
  EXPECT_LT(InkOf(RequestFor(U'T', 40)).Center.y, -15);
  // With y down and the pen at 0, a capital spans about -26 to 0 with its middle at -13. The T
  // must lie above that middle and the L below it, which a flipped glyph would reverse.
  EXPECT_GT(InkOf(RequestFor(U'L', 40)).Center.y, -12);
  EXPECT_FALSE(atlas.Picture(RequestFor(U' ', 40)).Box.HasArea());
  EXPECT_FALSE(atlas.Picture(RequestFor(U'T', kNotANumber)).Box.HasArea());
}

TEST_F(GlyphAtlasTest, ShiftsBlursAndGrowsAGlyph) {
  const auto changed = [&](float GlyphRequest::* member, float value) {
    GlyphRequest request = RequestFor(U'I', 40);
    request.*member = value;
    return InkOf(request);
  };
  const Ink plain = InkOf(RequestFor(U'I', 40));
  // The tolerance admits a shift of exactly 0.48 as well as one rounded to half a pixel.
  EXPECT_NEAR(changed(&GlyphRequest::Fraction, 0.48f).Center.x, plain.Center.x + 0.5f, 0.05f);

  const Ink blurred = changed(&GlyphRequest::Blur, 8);
  // Blur spreads the ink without adding any: the area stays, while the peak drops well below 255.
  EXPECT_NEAR(blurred.Area, plain.Area, 3);
  EXPECT_LT(blurred.Strongest, 160);
  EXPECT_LT(glm::distance(blurred.Center, plain.Center), 0.1f);

  // A bar of 6 by 26 pixels gains a band along its sides and a disc at its corners.
  const Ink grown = changed(&GlyphRequest::Outline, 2);
  // The band is 2 * (6 + 26) * 2 = 128 and the four corner quarters make a disc of radius 2, some
  // 12.6, so about 140 in all.
  EXPECT_NEAR(grown.Area - plain.Area, 140, 5);
  EXPECT_LT(glm::distance(grown.Center, plain.Center), 0.1f);
}

TEST_F(GlyphAtlasTest, StartsOverOnlyWhenFull) {
  const Ink before = InkOf(RequestFor(U'W', 40));
  // The same request a hundred times must reuse one entry, or the atlas would fill up.
  for (int time = 0; time < 100; ++time) atlas.Picture(RequestFor(U'W', 200));
  EXPECT_EQ(atlas.Generation(), 0u);

  // Fifty different sizes do overflow the atlas, once. A glyph drawn again afterwards must have
  // exactly its former area.
  for (int size = 200; size < 250; ++size) atlas.Picture(RequestFor(U'W', size));
  EXPECT_EQ(atlas.Generation(), 1u);
  EXPECT_EQ(InkOf(RequestFor(U'W', 40)).Area, before.Area);
  EXPECT_NEAR(atlas.Picture(RequestFor(U'I', 10000)).Box.Height, 6600, 200);
}

TEST(TextImage, DrawsALabelUprightInItsColour) {
  const render::Image image =
      DrawToImage("T", {.Family = "Source Sans 3", .Weight = 700, .Size = 40}, {1, 0, 0, 1});
  std::vector<int> inkedRows;
  for (int y = 0; y < image.Size.y; ++y) {
    int solid = 0;
    // Only fully opaque red counts, so softened edge pixels are left out.
    for (int x = 0; x < image.Size.x; ++x) solid += image.At(x, y) == Rgba8{255, 0, 0, 255};
    if (solid > 0) inkedRows.push_back(solid);
  }
  ASSERT_NEAR(inkedRows.size(), 26, 1);
  // Row 0 is the bottom of the image, so the wide bar of the T is in the last inked row and its
  // narrow stem in the first.
  EXPECT_GT(inkedRows.back(), 3 * inkedRows.front());
  // Empty pixels carry the label's colour at zero alpha, not black.
  EXPECT_EQ(image.At(0, 0), (Rgba8{255, 0, 0, 0}));
}

}  // namespace
}  // namespace quennath::text
