/*
 * Draws a hand-laid card through LiveCardCache and checks single texels of what the device
 * produced. The fixture composes a face and gives it to the cache with Show; a test then calls
 * Want with a size, which answers whether it drew. The four textures hold the art, the layers with
 * their text, how much of the art shows through, and a mask of what lies on top. SetDrawing
 * changes what the next Want draws, and Release hands the textures to a pool of spare sets that is
 * counted for the class, not for one cache.
 */
#include <array>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "live_card_fixtures.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pass.h"
#include "platform/render/texture.h"
#include "presentation/cards/live/card_fonts.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_face.h"
#include "support/graphics/graphics_test.h"

namespace quennath::presentation {
namespace {

constexpr Int2 kSize{200, 280};
constexpr Color kInk = Color::Black();

/// A card drawn on the device: red art under the fixture's panel and frame, with a tall black I
/// on the panel.
class LiveCardDrawingTest : public GraphicsTest {
 protected:
  LiveCardDrawingTest() : GraphicsTest({64, 64}) {
    MountLiveCardTemplates();
    HandLaid laid = HandLaid::Plain();
    laid.Glyph(CardFonts::Face(CardTypeface::Text), U'I', {0.45F, 0.93F}, 0.2F, kInk);
    glyph = laid.Glyphs.back().Box;
    const auto art = render::Texture::FromImage(render::Image::Filled({4, 4}, {220, 30, 30, 255}));
    face = LiveCardFace::Composed(PrintingCalled("TST-002"), words::GameLanguage::English, art,
                                  laid.Build());
    cache.Show(face);
  }

  /// A texel of a cache texture at a card point, y down from the top edge.
  Rgba8 At(int picture, Vec2 card) const {
    // Rows of the image count from the bottom, hence the flip. At 200 by 280 the point (0.5,
    // 0.012) is column 100 and 3 rows from the top, which is row 280 - 1 - 3 = 276. The clamp
    // keeps a coordinate of 1 on the last texel.
    const render::Image image = cache.Pictures()[picture]->ReadBack();
    const Int2 texel = glm::min(Int2(card * Vec2(image.Size)), image.Size - 1);
    return image.At(texel.x, image.Size.y - 1 - texel.y);
  }

  Rect glyph;
  SharedFace face;
  LiveCardCache cache;
};

TEST_F(LiveCardDrawingTest, DrawsTheArtTheTemplatesAndTheTextIntoItsFourTextures) {
  ASSERT_TRUE(cache.Want(kSize));
  EXPECT_EQ(cache.Pictures()[0]->Size(), kSize);

  // The middle shows the art through everything.
  const Vec2 middle{0.5F, 0.4F};
  // Texture 2 is white where the art is seen in full and black where something covers it. Texture
  // 3 marks the topmost thing by channel: red for the art, green for the frame, blue for ink.
  EXPECT_THAT(At(0, middle), IsPixel(220, 30, 30, 255, 2));
  EXPECT_THAT(At(1, middle), IsPixel(0, 0, 0, 0, 1));
  EXPECT_THAT(At(2, middle), IsPixel(255, 255, 255, 255, 1));
  EXPECT_THAT(At(3, middle), IsPixel(255, 0, 0, 255, 1));

  // The frame's border covers the art at the edge, and is where a foil of the frame shows.
  const Vec2 edge{0.5F, 0.012F};
  EXPECT_THAT(At(1, edge), IsPixel(0, 200, 0, 255, 3));
  EXPECT_THAT(At(2, edge), IsPixel(0, 0, 0, 255, 1));
  EXPECT_THAT(At(3, edge), IsPixel(0, 255, 0, 255, 1));

  // The panel at the bottom, and the glyph's ink on it.
  const Vec2 panel{0.25F, 0.85F};
  EXPECT_THAT(At(1, panel), IsPixel(230, 220, 200, 255, 3));
  EXPECT_THAT(At(2, panel), IsPixel(0, 0, 0, 255, 1));
  const Vec2 ink = glyph.Center();
  EXPECT_THAT(At(1, ink), IsPixel(0, 0, 0, 255, 3));
  EXPECT_THAT(At(3, ink), IsPixel(0, 0, 255, 255, 3));
  // Six texels left of the stem, 0.03 of 200, the bare panel is back, so the ink stays within its
  // glyph.
  EXPECT_THAT(At(1, {glyph.X - 0.03F, ink.y}), IsPixel(230, 220, 200, 255, 3));
}

// Only one frame texture is bound, so an earlier frame must leave no mark of its own.
TEST_F(LiveCardDrawingTest, ACardOfTwoFramesOrBoxesDrawsAsTheCardOfItsLastOnes) {
  // The last frame covers just the middle of the card, and the two boxes stand apart (x from 0.6
  // to 0.8 against 0.1 to 0.3), so whatever an earlier one left behind would stay in sight.
  const Rect inner{0.2F, 0.25F, 0.6F, 0.5F};
  const Rect box{0.1F, 0.9F, 0.2F, 0.05F};
  // Draws with a cache of its own and copies the pixels out before that cache goes. There is no
  // art, so the comparison rests on the layers and the mask.
  const auto drawn = [](const HandLaid& laid, const char* id) {
    const SharedFace shown = LiveCardFace::Composed(
        PrintingCalled(id), words::GameLanguage::English, nullptr, laid.Build());
    LiveCardCache drawing;
    drawing.Show(shown);
    drawing.Want(kSize);
    return std::array{drawing.Pictures()[1]->ReadBack().Pixels,
                      drawing.Pictures()[3]->ReadBack().Pixels};
  };

  HandLaid twice = HandLaid::Plain();
  twice.Layer(CardLayerKind::RegulationBox, "", {0.6F, 0.9F, 0.2F, 0.05F})
      .Layer(CardLayerKind::Image, "Mana BG fullbleed.png", inner)
      .Layer(CardLayerKind::RegulationBox, "", box);
  HandLaid once;
  // Layers 3 and 5 are left out and layer 6 stands where 3 stood, which keeps the order of the
  // others.
  once.Layers = {twice.Layers[0], twice.Layers[1], twice.Layers[2],
                 twice.Layers[6], twice.Layers[4], twice.Layers[7]};
  EXPECT_TRUE(drawn(twice, "TST-010") == drawn(once, "TST-011"));
}

TEST_F(LiveCardDrawingTest, RequirementTextLiesUnderTheFrameAndOtherTextOverIt) {
  HandLaid laid = HandLaid::Plain();
  text::DistanceFieldAtlas& font = CardFonts::Face(CardTypeface::Text);
  laid.Glyph(font, U'I', {-0.005F, 0.5F}, 0.15F, Color::White(), CardElement::Requirement);
  const Rect under = laid.Last().Box;
  laid.Glyph(font, U'I', {0.955F, 0.5F}, 0.15F, Color::White());
  const Rect over = laid.Last().Box;
  cache.Show(LiveCardFace::Composed(PrintingCalled("TST-005"), words::GameLanguage::English,
                                    nullptr, laid.Build()));
  ASSERT_TRUE(cache.Want(kSize));
  // Both stems stand on the frame's border, which is 3 fiftieths of the card wide.
  ASSERT_LT(under.Max().x, 0.05F);
  // A border of 0.06 ends at 0.06 on the left and begins at 0.94 on the right, so these bounds put
  // both stems wholly on green.
  ASSERT_GT(over.X, 0.945F);
  EXPECT_THAT(At(1, under.Center()), IsPixel(0, 200, 0, 255, 3));
  EXPECT_THAT(At(1, over.Center()), IsPixel(255, 255, 255, 255, 3));
}

TEST_F(LiveCardDrawingTest, ProbesWriteTheCodeOfTheTextWhereItsInkIs) {
  cache.SetDrawing(LiveCardDrawing::Probe);
  ASSERT_TRUE(cache.Want(kSize));
  // The tolerance below is 0 because a code is a number to be read back exactly; a value that is
  // off by one would name another text.
  const LiveGlyphQuad& quad = face->Batches().front().Quads.front();
  EXPECT_THAT(At(3, glyph.Center()),
              IsPixel(quad.Code[0], quad.Code[1], quad.Code[2], quad.Code[3], 0));
  EXPECT_THAT(At(2, glyph.Center()),
              IsPixel(quad.Code[0], quad.Code[1], quad.Code[2], quad.Code[3], 0));
  EXPECT_THAT(At(3, {0.5F, 0.4F}), IsPixel(0, 0, 0, 0, 0));
  EXPECT_THAT(At(3, {glyph.X - 0.03F, glyph.Center().y}), IsPixel(0, 0, 0, 0, 0));

  // A region reaches past the ink.
  cache.SetDrawing(LiveCardDrawing::Regions);
  // The point below is one texel left of the stem, 0.005 of 200: outside the ink, but still within
  // the padding of the glyph's quad.
  ASSERT_TRUE(cache.Want(kSize));
  EXPECT_THAT(At(3, {glyph.X - 0.005F, glyph.Center().y}),
              IsPixel(quad.Code[0], quad.Code[1], quad.Code[2], quad.Code[3], 0));
}

TEST_F(LiveCardDrawingTest, RedrawsTexturesTheDeviceLostAndPoolsNoneOfThem) {
  ASSERT_TRUE(cache.Want(kSize));
  // Nothing has changed since the first call, so there is nothing to draw and Want answers false.
  EXPECT_FALSE(cache.Want(kSize));
  // One texture gone out of four is enough for the whole cache to count as lost.
  cache.Pictures()[2]->Release();
  EXPECT_TRUE(cache.Lost());
  EXPECT_TRUE(cache.Want(kSize));
  EXPECT_FALSE(cache.Lost());
  EXPECT_THAT(At(0, {0.5F, 0.4F}), IsPixel(220, 30, 30, 255, 2));

  // A set with a lost texture must stay out of the pool, or another cache would take it up and
  // show nothing. The second Release gives back a whole set, and the count goes from 0 to 1.
  cache.Pictures()[0]->Release();
  cache.Release();
  EXPECT_EQ(LiveCardCache::SpareSets(), 0);
  cache.Want(kSize);
  cache.Release();
  EXPECT_EQ(LiveCardCache::SpareSets(), 1);
}

TEST_F(LiveCardDrawingTest, TheFrontShowsTheCardAsTheCacheDrewIt) {
  ASSERT_TRUE(cache.Want(kSize));
  const auto front = render::Material::Create("Quennath/Live Card Front");
  // Bound once for the whole test: the redraws further down have to reach the front without
  // another Bind.
  cache.Bind(front);
  const auto target = render::Texture::Create({.Size = kSize});
  // A quad of side 2 spans -1 to 1 and so fills the target, which lets card points be read as
  // target points.
  const auto card = render::Mesh::Create("card", render::MeshData::Quad(Vec2(2)));
  render::Image shown;
  const auto draw = [&](const std::shared_ptr<render::Texture>& into) {
    render::Pass({.Targets = {into}, .Clear = Color::Transparent()}).Draw(*card, *front);
    shown = into->ReadBack();
  };
  const auto seen = [&](Vec2 at) {
    const Int2 texel = glm::min(Int2(at * Vec2(kSize)), kSize - 1);
    return shown.At(texel.x, kSize.y - 1 - texel.y);
  };
  draw(target);
  EXPECT_THAT(seen({0.5F, 0.4F}), IsPixel(220, 30, 30, 255, 3));
  EXPECT_THAT(seen({0.5F, 0.012F}), IsPixel(0, 200, 0, 255, 3));
  EXPECT_THAT(seen({0.25F, 0.85F}), IsPixel(230, 220, 200, 255, 3));
  EXPECT_THAT(seen(glyph.Center()), IsPixel(0, 0, 0, 255, 3));

  // A probe drawing shows its codes, which are no colours, as they are; then the card again.
  cache.SetDrawing(LiveCardDrawing::Probe);
  ASSERT_TRUE(cache.Want(kSize));
  // An sRGB target would encode the codes on writing and spoil the exact match. The front is
  // opaque, so alpha reads 255 and the fourth part of the code is not seen here.
  draw(render::Texture::Create({.Size = kSize, .Srgb = false}));
  const LiveGlyphQuad& quad = face->Batches().front().Quads.front();
  EXPECT_THAT(seen(glyph.Center()), IsPixel(quad.Code[0], quad.Code[1], quad.Code[2], 255, 0));
  EXPECT_THAT(seen({0.5F, 0.4F}), IsPixel(0, 0, 0, 255, 0));
  cache.SetDrawing(LiveCardDrawing::Card);
  ASSERT_TRUE(cache.Want(kSize));
  draw(target);
  EXPECT_THAT(seen({0.5F, 0.4F}), IsPixel(220, 30, 30, 255, 3));
}

}  // namespace
}  // namespace quennath::presentation
