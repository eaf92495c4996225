/*
 * Checks how a laid-out card becomes a LiveCardFace and what the face writes into the cache's
 * material. Compose passes a hand-made drawing to Composed, which turns it into template layers,
 * text styles and batches of glyph quads; more than 16 layers or 16 styles are refused, while
 * atlases beyond twelve open another batch. Apply then writes the layers, the styles and one
 * batch's atlases as shader arrays and textures. Layouts are kept between calls for one language
 * at a time and shared among faces, so many checks compare addresses, and the fixture resets the
 * process's state after each test.
 */
#include "presentation/cards/live/live_card_face.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "live_card_fixtures.h"
#include "platform/render/material.h"
#include "platform/render/picture_prefetch.h"
#include "platform/render/texture.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/cards/live/card_fonts.h"
#include "rules/cards/card_set.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;

constexpr Color kInk{0.1F, 0.1F, 0.1F, 1};
// Reaches past the card on all sides: x runs from -0.0247 to 1.0240 and y from -0.0165 to 1.0165,
// in parts of the card's width and height.
constexpr Rect kArtboard{-0.0246975F, -0.0165291F, 1.0487224F, 1.0330583F};

class LiveCardFaceTest : public testing::Test {
 protected:
  LiveCardFaceTest() { MountLiveCardTemplates(); }
  // Layouts are kept for the whole process, so without the reset one test would find the faces of
  // another.
  ~LiveCardFaceTest() override { ProcessState::Reset(); }

  static SharedFace Compose(const HandLaid& laid, std::shared_ptr<render::Texture> art = nullptr,
                            words::GameLanguage language = words::GameLanguage::English) {
    // Every hand-laid card here goes by the same printing, so the drawing passed in makes the
    // difference, not the id.
    return LiveCardFace::Composed(PrintingCalled("TST-001"), language, std::move(art),
                                  laid.Build());
  }

  /// What `Apply` wrote for the layers-only material.
  static std::shared_ptr<render::Material> Applied(const LiveCardFace& face, int batch = -1) {
    // A fresh material for each call, so that nothing written for another face or batch can be
    // mistaken for this one's. With a batch of 0 or more, the atlases of that batch are bound too.
    auto material = render::Material::Create("Hidden/Quennath/Live Card Cache");
    face.Apply(*material, batch, LiveCardDrawing::Card);
    return material;
  }

  // Gives the message of the refusal, or "composed" when there was none, so that both outcomes can
  // be checked with one comparison. An exception of another type passes through and fails the
  // test.
  static std::string Refusal(const HandLaid& laid) {
    try {
      Compose(laid);
    } catch (const InvalidOperationError& refused) {
      return refused.what();
    }
    return "composed";
  }

  text::DistanceFieldAtlas& text = CardFonts::Face(CardTypeface::Text);
  std::shared_ptr<render::Texture> art = render::Texture::Create({.Name = "art", .Size = {8, 12}});
};

TEST(LiveCardTemplates, AreAllDecodedAhead) {
  // Must come before the Take calls, which ask for pictures by the same resource paths that it
  // started decoding.
  LiveCardFace::DecodeAhead();
  for (const char* name : {"Fury", "Gold", "Legend", "Mana", "Sparks", "Universal", "Wish"}) {
    const auto frame = render::PicturePrefetch::Take(std::string("LiveCard/LiveCardFrame-") + name);
    ASSERT_TRUE(frame) << name;
    EXPECT_GT(frame->Size.x, 0);
  }
  EXPECT_TRUE(render::PicturePrefetch::Take("LiveCard/LiveCardIcons"));
}

TEST_F(LiveCardFaceTest, ComposesEachKindOfLayerForTheShader) {
  HandLaid laid;
  laid.Layer(CardLayerKind::Art, "", kArtboard)
      .Layer(CardLayerKind::Band, "", {0.05F, 0.6F, 0.9F, 0.07F})
      .Layer(CardLayerKind::Image, "textmask.png", kArtboard)
      .Layer(CardLayerKind::Text, "requirements")
      .Layer(CardLayerKind::Image, "spell.png", kArtboard)
      .Layer(CardLayerKind::Image, "Gold BG fullbleed.png", {0, 0, 2, 1})
      .Layer(CardLayerKind::Image, "gold.png", kArtboard)
      .Layer(CardLayerKind::Icon, "gold.svg", {0.8F, 0.04F, 0.1F, 0.05F})
      .Layer(CardLayerKind::Trigger, "reveal.svg", {0.07F, 0.75F, 0.06F, 0.04F})
      .Layer(CardLayerKind::RegulationBox, "", {0.9F, 0.94F, 0.04F, 0.02F})
      .Layer(CardLayerKind::Text, "overlay");
  laid.Layers[1].Fill = Color{0.5F, 0.1F, 0.1F, 1};
  laid.Layers[2].Blend = CardBlend::Multiply;
  laid.Layers[2].Opacity = 0.8F;
  laid.Layers[7].Fill = Color::Black();
  laid.Layers[9].Outline = Color{1, 1, 0, 1};
  laid.Layers[9].OutlineWidth = 0.002F;
  laid.Layers[9].Radius = 0.005F;

  const SharedFace face = Compose(laid, art);
  // Eleven layers were laid, but the art and the two texts are not templates, which leaves 8. The
  // band and the text mask come before the requirement text, so the layers from index 2 on are
  // drawn over it.
  EXPECT_EQ(face->LayerCount(), 8);
  EXPECT_EQ(face->OverFrom(), 2);
  EXPECT_EQ(face->ArtRect(), kArtboard);
  EXPECT_EQ(face->Band(), (Color{0.5F, 0.1F, 0.1F, 1}));
  EXPECT_EQ(face->FrameName(), "LiveCardFrame-Gold");

  const auto material = Applied(*face);
  const auto params = material->GetVectors("_LiveLayerParams");
  const auto parts = material->GetVectors("_LiveLayerPart");
  ASSERT_EQ(params.size(), 16U);
  // The four numbers are the kind, the opacity, the outline's width and the corner radius; the
  // part beside them says what the layer stands for. For an image its place decides: spell.png
  // before the frame is part 2, gold.png after it part 4.
  const std::vector<std::pair<Vec4, float>> expected{
      {{3, 1, 0, 0}, 0},     // the band, on the art
      {{1, 0.8F, 0, 0}, 1},  // the text mask, multiplied: the panel
      {{0, 1, 0, 0}, 2},     // an icon before the frame is the type icon
      {{2, 1, 0, 0}, 3},     // the frame
      {{0, 1, 0, 0}, 4},     // one after it the resource icon
      {{4, 1, 0, 0}, 7},     // the cost icon, tinted
      {{0, 1, 0, 0}, 8},     // the trigger
      {{5, 1, 0.002F, 0.005F}, 9}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(params[i], expected[i].first) << i;
    EXPECT_EQ(parts[i], (Vec4{expected[i].second, 0, 0, 0})) << i;
  }
  // The arrays have 16 entries whatever the card needs, and the unused ones are written as zero.
  EXPECT_EQ(params[8], Vec4(0));

  const auto boxes = material->GetVectors("_LiveLayerBox");
  const auto uvs = material->GetVectors("_LiveLayerUv");
  const auto colours = material->GetVectors("_LiveLayerColour");
  // The frame's box is its layer's cut by the crop from the top; the sheet's rectangle stands.
  EXPECT_THAT(boxes[3].x, FloatNear(0.14545454F, 1e-6));
  EXPECT_THAT(boxes[3].y, FloatNear(0.06072027F, 1e-6));
  // The layer is 2 wide and the crop takes 0.0727 of that from either side, so it starts at 0.1455
  // and 2 - 2 * 0.1455 = 1.7091 remains.
  EXPECT_THAT(boxes[3].z, FloatNear(1.709091F, 1e-6));
  EXPECT_EQ(uvs[3], Vec4(0, 0, 1, 1));
  // The reveal icon is drawn wider than its box.
  EXPECT_THAT(boxes[6].x, FloatNear(0.07F - 0.06F * 0.109375F, 1e-6));
  // The box of 0.06 is drawn 0.0729 wide and starts 0.0066 further left, at 0.0634.
  EXPECT_THAT(boxes[6].z, FloatNear(0.06F * 1.2148438F, 1e-6));
  EXPECT_EQ(uvs[5], Vec4(0.15966797F, 0.6513672F, 0.12451172F, 0.0625F));
  // The fill becomes the tint of the icon; a layer without a fill is drawn in white, which leaves
  // its colours unchanged.
  EXPECT_EQ(colours[5], Vec4(0, 0, 0, 1));
  EXPECT_EQ(colours[6], Vec4(1));
  // A regulation box has no piece of a template to point at, so its place for texture coordinates
  // carries the outline's colour instead, here yellow. The band needs neither and has zeros.
  EXPECT_EQ(uvs[7], Vec4(1, 1, 0, 1));
  EXPECT_EQ(uvs[0], Vec4(0));
  // The first number is the count of layers, the second is OverFrom, and the last says that there
  // is art.
  EXPECT_EQ(material->GetVector("_LiveCounts"), Vec4(8, 2, 0, 1));
  EXPECT_EQ(material->GetVector("_LiveArtRect"),
            Vec4(kArtboard.X, kArtboard.Y, kArtboard.Width, kArtboard.Height));
  EXPECT_EQ(material->GetTexture("_LiveArt"), art);
  // One over the size, then the size, so the shader can step by texels. The values come from the 8
  // by 12 art and, below, from the fixture's 50 by 70 frame.
  EXPECT_EQ(material->GetVector("_LiveArt_TexelSize"), Vec4(0.125F, 1 / 12.F, 8, 12));
  EXPECT_EQ(material->GetTexture("_LiveFrame"), LiveCardFace::Template("LiveCardFrame-Gold"));
  EXPECT_EQ(material->GetVector("_LiveFrame_TexelSize"), Vec4(0.02F, 1 / 70.F, 50, 70));
  EXPECT_EQ(material->GetTexture("_LiveIcons"), LiveCardFace::Template("LiveCardIcons"));
}

TEST_F(LiveCardFaceTest, WithoutArtOrRequirementsItShowsGreyAndStartsTheTextAtTheBottom) {
  HandLaid laid = HandLaid::Plain();
  // Takes the requirement text's layer out of the plain card.
  laid.Layers.erase(laid.Layers.begin() + 2);
  const SharedFace face = Compose(laid);
  EXPECT_EQ(face->Art(), nullptr);
  EXPECT_EQ(face->OverFrom(), 0);
  // A card without bands reports black instead of leaving the colour unset.
  EXPECT_EQ(face->Band(), Color::Black());
  const auto material = Applied(*face);
  EXPECT_EQ(material->GetVector("_LiveCounts").w, 0);
  // Grey is bound in place of the art, while the last count of 0 tells the shader that there is
  // none.
  EXPECT_EQ(material->GetTexture("_LiveArt"), render::Texture::Grey());
  EXPECT_EQ(material->GetVector("_LiveArt_TexelSize"), Vec4(1, 1, 1, 1));
  // The layers alone need no text, yet every slot gets a texture, so that no sampler keeps what
  // was bound to it before.
  for (int slot = 0; slot < LiveCardFace::Atlases; ++slot)
    EXPECT_EQ(material->GetTexture("_LiveAtlas" + std::to_string(slot)),
              LiveCardFace::EmptyAtlas());
  EXPECT_THAT(material->GetVectors("_LiveAtlasInfo"), testing::Each(Vec4(0)));
}

TEST_F(LiveCardFaceTest, RefusesBandsAboveOtherLayersOrInTwoColours) {
  const std::string broken =
      "a live card's requirement bands must lie on the art, under every other layer, in one colour";
  HandLaid late = HandLaid::Plain();
  // Laid last, this band is above the text mask and the frame, where it would have to cover them.
  late.Layer(CardLayerKind::Band, "", {0, 0.6F, 1, 0.1F});
  EXPECT_EQ(Refusal(late), broken);

  HandLaid twoColours;
  twoColours.Layer(CardLayerKind::Art, "", kArtboard)
      .Layer(CardLayerKind::Band, "", {0, 0.5F, 1, 0.1F})
      .Layer(CardLayerKind::Band, "", {0, 0.6F, 1, 0.1F});
  // Filling one band and leaving the other at its default makes two colours. The face has a single
  // band colour, so it could not draw both.
  twoColours.Layers[1].Fill = Color{0.52156866F, 0.08627451F, 0.09803922F, 1};
  EXPECT_EQ(Refusal(twoColours), broken);

  // With equal colours the same two bands are accepted, which shows that their number was not the
  // reason.
  twoColours.Layers[2].Fill = twoColours.Layers[1].Fill;
  EXPECT_EQ(Refusal(twoColours), "composed");
}

TEST_F(LiveCardFaceTest, ASecondFrameOrRegulationBoxIsTakenAsTheLast) {
  HandLaid frames = HandLaid::Plain();
  // The plain card has a frame already, so this is the second one; the two regulation boxes differ
  // in their x.
  frames.Layer(CardLayerKind::Image, "Fury BG fullbleed.png", {0, 0, 2, 1})
      .Layer(CardLayerKind::RegulationBox, "", {0.9F, 0.94F, 0.04F, 0.02F})
      .Layer(CardLayerKind::RegulationBox, "", {0.8F, 0.94F, 0.04F, 0.02F});
  EXPECT_EQ(Refusal(frames), "composed");
  const SharedFace face = Compose(frames);
  EXPECT_EQ(face->FrameName(), "LiveCardFrame-Fury");
  const auto material = Applied(*face);
  // The name and the bound texture have to agree, because there is one frame texture for the whole
  // card.
  EXPECT_EQ(material->GetTexture("_LiveFrame"), LiveCardFace::Template("LiveCardFrame-Fury"));
  EXPECT_EQ(face->LayerCount(), 5);
}

TEST_F(LiveCardFaceTest, TakesSixteenTemplateLayersAndRefusesTheSeventeenth) {
  HandLaid laid;
  laid.Layer(CardLayerKind::Art, "", kArtboard);
  // With the art there are 17 layers here, but the art does not count towards the limit of 16.
  for (int i = 0; i < 16; ++i) laid.Layer(CardLayerKind::Trigger, "sword.svg");
  EXPECT_EQ(Compose(laid)->LayerCount(), 16);
  // A layer of another kind shows that the limit is shared by all kinds and not counted for each.
  laid.Layer(CardLayerKind::RegulationBox, "");
  EXPECT_EQ(Refusal(laid), "a live card has more than 16 template layers");

  HandLaid unknown = HandLaid::Plain();
  unknown.Layer(CardLayerKind::Image, "battle.png");
  EXPECT_EQ(Refusal(unknown), "the live card has no template piece battle.png");
  // The name of the kind is put before the file's name for a trigger, so the message tells which
  // table had no such piece.
  EXPECT_THAT(Refusal(HandLaid::Plain().Layer(CardLayerKind::Trigger, "battle.svg")),
              HasSubstr("no template piece trigger:battle.svg"));
}

TEST_F(LiveCardFaceTest, TakesSixteenTextStylesAndRefusesTheSeventeenth) {
  HandLaid laid = HandLaid::Plain();
  // The fills differ by 0.05 in red, far more than the tolerance, so these are 16 styles with the
  // reds 0 to 0.75.
  for (int i = 0; i < 16; ++i) laid.Glyph(text, U'A', {0.1F, 0.8F}, 0.02F, {i / 20.F, 0, 0, 1});
  // An equal style within the engine's tolerance is the same style.
  laid.Glyph(text, U'B', {0.2F, 0.8F}, 0.02F, {1 / 20.F + 1e-6F, 0, 0, 1});
  // Seventeen glyphs but still sixteen styles: the B, off by a millionth, took the style of the
  // second A.
  EXPECT_EQ(Compose(laid)->Batches().front().Quads.size(), 17U);
  // The red of 0.9 matches none of the sixteen, so this glyph needs one style too many.
  laid.Glyph(text, U'C', {0.3F, 0.8F}, 0.02F, {0.9F, 0, 0, 1});
  EXPECT_EQ(Refusal(laid), "a live card has more than 16 text styles");
}

TEST_F(LiveCardFaceTest, WritesEachStyleOnceWithItsHaloScaleShadowAndPlace) {
  HandLaid laid = HandLaid::Plain();
  // H and i look alike and share style 0; the 2 differs in fill, halo and shadow and gets style 1.
  laid.Glyph(text, U'H', {0.1F, 0.8F}, 0.02F, kInk);
  laid.Glyph(text, U'i', {0.12F, 0.8F}, 0.02F, kInk);
  laid.Glyph(text, U'2', {0.1F, 0.5F}, 0.02F, Color::White(), CardElement::Requirement);
  laid.Last().Halo = Color::Black();
  laid.Last().HaloWidth = 0.004302808F;
  laid.Last().Shadow = true;
  laid.Glyph(text, U' ', {0.2F, 0.8F}, 0.02F, kInk);

  const SharedFace face = Compose(laid);
  const auto material = Applied(*face);
  const auto fill = material->GetVectors("_LiveStyleFill");
  const auto halo = material->GetVectors("_LiveStyleHalo");
  const auto params = material->GetVectors("_LiveStyleParams");
  EXPECT_EQ(fill[0], kInk.Channels());
  EXPECT_EQ(fill[1], Vec4(1));
  // The space has the ink of the first style and adds none of its own, so entry 2 stays empty.
  EXPECT_EQ(fill[2], Vec4(0));
  EXPECT_EQ(halo[0], Vec4(0));
  EXPECT_EQ(halo[1], Vec4(0, 0, 0, 1));
  // Texels of the atlas per card height: 90 over 0.02 at one decimal.
  EXPECT_EQ(params[0], Vec4(0, 4500, 0, 0));
  // The halo is handed over as half its width in atlas texels: 4500 * 0.0043 / 2 = 9.68.
  EXPECT_THAT(params[1].x, FloatNear(4500 * 0.004302808F * 0.5F, 1e-3));
  // The last two numbers are the shadow and the place of the text, both set here because the glyph
  // has a shadow and belongs to the requirement.
  EXPECT_EQ(Vec3(params[1].y, params[1].z, params[1].w), Vec3(4500, 1, 1));
  EXPECT_THAT(material->GetVectors("_LiveStyleExtra"), testing::Each(Vec4(0)));

  // The space draws nothing; the requirement glyph draws its shadow, its halo, then its fill.
  const auto& quads = face->Batches().front().Quads;
  // The first part of a code is 64, plus 16 times the pass, plus the style. Sixteen styles just
  // fill the room between two passes, so a seventeenth would be read as the next pass.
  std::vector<int> passes;
  for (const LiveGlyphQuad& quad : quads) passes.push_back(quad.Code[0]);
  // Shadow is pass 0, halo 1 and fill 2, and the quads are sorted by pass before anything else.
  // The glyph laid last therefore has its shadow and halo drawn first, where they cannot darken
  // the fills of its neighbours.
  EXPECT_THAT(passes, ElementsAre(64 + 1, 64 + 16 + 1, 64 + 32, 64 + 32, 64 + 32 + 1));
}

TEST_F(LiveCardFaceTest, PlacesAQuadAroundTheInkWithItsPaddingAndCode) {
  HandLaid laid = HandLaid::Plain();
  laid.Glyph(text, U'E', {0.2F, 0.85F}, 0.03F, kInk, CardElement::Footer);
  laid.Last().Index = 1;
  laid.Last().Line = 22;
  const SharedFace face = Compose(laid);
  const LiveTextBatch& batch = face->Batches().front();
  ASSERT_EQ(batch.Quads.size(), 1U);
  const LiveGlyphQuad& quad = batch.Quads.front();
  const text::FieldGlyph& record = *text.Character(U'E');
  const Rect& box = laid.Glyphs.front().Box;

  // Texels of padding on each side of the ink, which leave room for the part of the distance field
  // outside the outline.
  const float p = 24;
  // Card units for one texel, worked out apart for x and y because card widths and card heights
  // differ in length. The padding is turned into card units with them.
  const float scaleX = box.Width / record.Size.x;
  const float scaleY = box.Height / record.Size.y;
  EXPECT_FLOAT_EQ(quad.Card.X, box.X - scaleX * p);
  EXPECT_FLOAT_EQ(quad.Card.Y, box.Y - scaleY * p);
  EXPECT_FLOAT_EQ(quad.Card.Width, box.Width + 2 * scaleX * p);
  EXPECT_FLOAT_EQ(quad.Card.Height, box.Height + 2 * scaleY * p);
  // The same padding is added around the glyph's cell and divided by the page's side of 2048, so
  // the quad and its piece of the atlas grow together and the ink stays in place.
  EXPECT_FLOAT_EQ(quad.Atlas.X, (record.Cell.X - p) / 2048);
  EXPECT_FLOAT_EQ(quad.Atlas.Y, (record.Cell.Y - p) / 2048);
  EXPECT_FLOAT_EQ(quad.Atlas.Width, (record.Cell.Width + 2 * p) / 2048);
  EXPECT_EQ(quad.SkewTop, 0);
  EXPECT_EQ(quad.SkewBottom, 0);
  // Pass 2 with style 0, atlas slot 0, and 18 as the probe code of the footer's text 1.
  EXPECT_THAT(quad.Code, ElementsAre(64 + 32, 0, 18, 215));
  EXPECT_EQ(batch.Atlases.front(), text.Page(record.Page));
  // The batch is given here, since the layers alone would leave the atlas information at zero.
  EXPECT_EQ(Applied(*face, 0)->GetVectors("_LiveAtlasInfo")[0], Vec4(2048, 2048, 50, 0));
}

TEST_F(LiveCardFaceTest, SlantsAndEmboldensOnlyFallbackFonts) {
  text::DistanceFieldAtlas& han = *CardFonts::FallbackFor(CardTypeface::TextBoldItalic, U'\u5F15');
  HandLaid laid = HandLaid::Plain();
  // Squeezes the name to half its width, and the slant must shrink with it.
  laid.NameXScale = 0.5F;
  laid.Glyph(han, U'\u5F15', {0.2F, 0.3F}, 0.04F, Color::White(), CardElement::Name);
  laid.Last().Ink = CardInk::BoldItalic;
  laid.Glyph(text, U'A', {0.4F, 0.3F}, 0.04F, Color::White(), CardElement::Name);
  laid.Last().Ink = CardInk::BoldItalic;
  const SharedFace face = Compose(laid);

  const auto& quads = face->Batches().front().Quads;
  // Both glyphs ask for bold italic, but the ordinary face is used as it is, while the fallback
  // font has to be slanted and thickened by the shader.
  ASSERT_EQ(quads.size(), 2U);
  // 0.25 of the height, in card widths, squeezed with the name.
  EXPECT_THAT(quads[0].SkewTop, FloatNear(0.175F * (0.3F - quads[0].Card.Y), 1e-7));
  // The factor is 0.25 * 1.4 * 0.5 = 0.175: the slant, the card's height over its width, and the
  // squeeze. Measured from the baseline at 0.3, it shifts the top edge to the right and an edge
  // below the baseline to the left.
  EXPECT_THAT(quads[0].SkewBottom,
              FloatNear(0.175F * (0.3F - quads[0].Card.Y - quads[0].Card.Height), 1e-7));
  EXPECT_EQ(quads[1].SkewTop, 0);
  const auto material = Applied(*face);
  const auto extra = material->GetVectors("_LiveStyleExtra");
  EXPECT_EQ(extra[0], Vec4(1.40625F, 0, 0, 0));
  // The glyphs have the same colour and ink, yet they need two styles, because the thickening is
  // part of the style.
  EXPECT_EQ(extra[1], Vec4(0));
  EXPECT_THAT(Vec2(quads[0].Code[0], quads[0].Code[1]), Vec2(64 + 32, 0));
  EXPECT_EQ(quads[1].Code[1], 1);
}

TEST_F(LiveCardFaceTest, BatchesTwelveAtlasesAtATime) {
  const text::Font& font = text.GetFont();
  // Held by pointer, so that the growing vector moves no atlas that a glyph already refers to.
  std::vector<std::unique_ptr<text::DistanceFieldAtlas>> atlases;
  HandLaid laid = HandLaid::Plain();
  for (int i = 0; i < 13; ++i) {
    atlases.push_back(std::make_unique<text::DistanceFieldAtlas>(std::to_string(i), font));
    laid.Glyph(*atlases.back(), U'x', {0.05F * i, 0.8F}, 0.02F, kInk);
  }
  // The last atlas again and then the first one, to try both an atlas that is in the open batch
  // and one that is in a closed batch.
  laid.Glyph(*atlases[12], U'y', {0.1F, 0.9F}, 0.02F, kInk);
  laid.Glyph(*atlases[0], U'y', {0.2F, 0.9F}, 0.02F, kInk);
  const SharedFace face = Compose(laid);

  const auto& batches = face->Batches();
  // The thirteenth atlas finds all twelve slots taken and opens the second batch.
  ASSERT_EQ(batches.size(), 2U);
  EXPECT_EQ(batches[0].Atlases.size(), 12U);
  EXPECT_EQ(batches[0].Quads.size(), 12U);
  ASSERT_EQ(batches[1].Atlases.size(), 2U);
  EXPECT_EQ(batches[1].Atlases[0], atlases[12]->Page(0));
  // A glyph of the first batch's atlas that comes later joins the last batch, in a slot of its own.
  EXPECT_EQ(batches[1].Atlases[1], atlases[0]->Page(0));
  // Slots are counted afresh in each batch: x and y of atlas 12 share slot 0, and the y of atlas 0
  // gets slot 1. Going back to the first batch would draw that glyph before ones laid earlier.
  std::vector<int> slots;
  for (const LiveGlyphQuad& quad : batches[1].Quads) slots.push_back(quad.Code[1]);
  EXPECT_THAT(slots, ElementsAre(0, 0, 1));
  EXPECT_EQ(batches[0].Quads[11].Code[1], 11);
  EXPECT_EQ(Applied(*face, 1)->GetTexture("_LiveAtlas1"), atlases[0]->Page(0));
  EXPECT_EQ(Applied(*face, 1)->GetTexture("_LiveAtlas2"), LiveCardFace::EmptyAtlas());
  // An empty slot is read as the atlases are, and finds no ink there.
  const auto empty = LiveCardFace::EmptyAtlas();
  // Format, filter and colour space have to match those of a page, because the shader samples all
  // slots in the same way.
  EXPECT_EQ(empty->Options().Format, atlases[0]->Page(0)->Options().Format);
  EXPECT_EQ(empty->Options().Filter, atlases[0]->Page(0)->Options().Filter);
  EXPECT_EQ(empty->Options().Srgb, atlases[0]->Page(0)->Options().Srgb);
}

TEST_F(LiveCardFaceTest, GivesEachTextItsProbeCode) {
  const std::vector<std::tuple<CardElement, int, int>> codes{
      {CardElement::Name, 0, 1},        {CardElement::Cost, 0, 2},   {CardElement::TypeLine, 0, 3},
      {CardElement::Requirement, 2, 6}, {CardElement::Effect, 0, 7}, {CardElement::Effect, 3, 10},
      {CardElement::Atk, 0, 15},        {CardElement::Hp, 0, 16},    {CardElement::Footer, 1, 18},
      {CardElement::Regulation, 0, 19}};
  for (const auto& [element, index, code] : codes)
    EXPECT_EQ(LiveCardFace::ProbeElement(element, index), code) << static_cast<int>(element);

  HandLaid laid = HandLaid::Plain();
  laid.Glyph(text, U'\u2022', {0.1F, 0.8F}, 0.02F, kInk);
  laid.Glyph(text, U'\u2022', {0.1F, 0.6F}, 0.02F, kInk, CardElement::Requirement);
  const auto& quads = Compose(laid)->Batches().front().Quads;
  // A bullet has a code of its own, 20, apart from the text it introduces. In a requirement it
  // gets 4 instead, as the next check shows.
  EXPECT_EQ(quads[0].Code[2], 20);
  EXPECT_EQ(quads[1].Code[2], 4);
}

TEST_F(LiveCardFaceTest, OverOtherArtSharesTheTextOfTheFirstFace) {
  HandLaid laid = HandLaid::Plain();
  laid.Glyph(text, U'Q', {0.1F, 0.8F}, 0.02F, kInk);
  const SharedFace first = Compose(laid, art);
  // The same art gives back the same face, so asking again costs no new object.
  EXPECT_EQ(first->Over(art), first);

  const auto higher = render::Texture::Create({.Name = "higher", .Size = {16, 24}});
  const SharedFace second = first->Over(higher);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Art(), higher);
  EXPECT_EQ(second->Drawing(), first->Drawing());
  // Compares addresses, not contents: new art must not lead to the text being built or stored a
  // second time.
  EXPECT_EQ(&second->Batches(), &first->Batches());
  EXPECT_EQ(second->LayerCount(), first->LayerCount());

  // Another language forgets what was set; the same drawing then gets text data of its own.
  const SharedFace french = LiveCardFace::Composed(
      PrintingCalled("TST-001"), words::GameLanguage::French, art, first->Drawing());
  // The first face is still held here, so its text keeps its address and a different address
  // really means different data.
  EXPECT_NE(&french->Batches(), &first->Batches());
  // The face made by Over lives until the end of this statement, long enough for the comparison.
  EXPECT_EQ(french->Over(higher)->Batches().data(), french->Batches().data());
}

TEST_F(LiveCardFaceTest, LaysAPrintingOutOncePerLanguage) {
  const wire::CatalogueEntry& printing = rules::Catalogue().Printings.front();
  const SharedFace english = LiveCardFace::Of(printing, words::GameLanguage::English, art);
  // The art differs on purpose: it is no part of what a layout is kept under, so the layout is
  // shared all the same.
  const SharedFace again = LiveCardFace::Of(printing, words::GameLanguage::English, nullptr);
  EXPECT_EQ(again->Drawing(), english->Drawing());
  EXPECT_EQ(&again->Batches(), &english->Batches());

  // A face in another language empties what was laid out in English.
  LiveCardFace::Composed(PrintingCalled("TST-001"), words::GameLanguage::French, art,
                         HandLaid::Plain().Build());
  const SharedFace back = LiveCardFace::Of(printing, words::GameLanguage::English, art);
  // The English face above is still alive, so the new drawing cannot have landed on its address by
  // chance.
  EXPECT_NE(back->Drawing(), english->Drawing());
  // Searching backwards from position 0 can match just at the start, so this checks the prefix; a
  // missing name becomes an empty string and fails.
  EXPECT_EQ(back->FrameName().value_or("").rfind("LiveCardFrame-", 0), 0U);
}

TEST_F(LiveCardFaceTest, ALoadedSceneLetsGoOfTheLayoutsThatNoFaceHolds) {
  const auto& printings = rules::Catalogue().Printings;
  ASSERT_GE(printings.size(), 2U);
  // This face stays alive through the change of scene and keeps its layout in use.
  const SharedFace kept = LiveCardFace::Of(printings[0], words::GameLanguage::English, art);
  std::weak_ptr<const CardDrawing> dropped =
      LiveCardFace::Of(printings[1], words::GameLanguage::English, art)->Drawing();
  // The face itself was a temporary and is gone, so at this point it is the kept layouts that hold
  // the drawing. The weak pointer watches it without holding it too.
  EXPECT_FALSE(dropped.expired());

  scene::Scenes::Register("Elsewhere", {});
  // The load is asked for here and carried out by the frames that follow; three of them leave it
  // time to finish.
  ASSERT_TRUE(scene::Scenes::Load("Elsewhere"));
  for (int frame = 0; frame < 3; ++frame) {
    scene::BeginFrame();
    scene::UpdateComponents();
  }
  EXPECT_EQ(scene::Scenes::Active().Name(), "Elsewhere");

  EXPECT_TRUE(dropped.expired());
  // The layout that a face still holds must be found again and not built anew, or two faces of one
  // printing would carry separate copies.
  const SharedFace again = LiveCardFace::Of(printings[0], words::GameLanguage::English, nullptr);
  EXPECT_EQ(again->Drawing(), kept->Drawing());
  EXPECT_EQ(&again->Batches(), &kept->Batches());
}

TEST_F(LiveCardFaceTest, ComposesEveryPrintingOfTheSet) {
  for (const wire::CatalogueEntry& printing : rules::Catalogue().Printings) {
    SharedFace face;
    // The face is assigned inside the macro and declared outside it, so that the checks below can
    // use it. The name is added to each message because the loop stops at the first printing that
    // fails an ASSERT.
    ASSERT_NO_THROW(face = LiveCardFace::Of(printing, words::GameLanguage::English, art))
        << printing.Name;
    EXPECT_TRUE(face->FrameName()) << printing.Name;
    ASSERT_FALSE(face->Batches().empty()) << printing.Name;
    // A real card should get by with one batch's worth of atlases at the front, as the shader has
    // twelve slots for them.
    EXPECT_LE(face->Batches().front().Atlases.size(), 12U) << printing.Name;
  }
}

TEST_F(LiveCardFaceTest, NamesTheTemplateThatIsMissing) {
  try {
    LiveCardFace::Template("LiveCardFrame-Absent");
    // FAIL returns from the test and does not throw, so the handler below sees just the error from
    // Template.
    FAIL() << "a missing template was found";
  } catch (const InvalidOperationError& missing) {
    // The whole message is compared, since the path and the tool in it tell a maintainer which
    // file is absent and what writes it.
    EXPECT_STREQ(missing.what(),
                 "there is no live-card template texture at Resources/LiveCard/"
                 "LiveCardFrame-Absent; tools/live-card/templates writes them");
  }
  // Asking twice gives the same texture, so a template is loaded once and shared by all faces.
  EXPECT_EQ(LiveCardFace::Template("LiveCardIcons"), LiveCardFace::Template("LiveCardIcons"));
}

}  // namespace
}  // namespace quennath::presentation
