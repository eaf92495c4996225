/*
 * Checks how a card's model chooses its mesh, materials and live face, and how these follow the
 * entity it belongs to. The tests change the entity or the board, repaint where the change does
 * not do so itself, and read the materials back by CardMesh's sub-mesh indices. The last fixture
 * draws through a camera instead and reads pixels from the window. Both fixtures build on
 * CardTable, which gives each test its own board and pictures.
 */
#include "presentation/board/card_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card_table.h"
#include "core/errors.h"
#include "live_card_fixtures.h"
#include "platform/math/rotation.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_mesh.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_views.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

constexpr render::PropertyId kAlpha{"_Alpha"}, kSrcBlend{"_SrcBlend"}, kDstBlend{"_DstBlend"},
    kZWrite{"_ZWrite"}, kZTest{"_ZTest"};

class CardModelTest : public CardTable {
 protected:
  // The printing comes from Printed, which has already composed its English face. One Repaint is
  // therefore enough for the model to have both a live face and a cache when this returns.
  CardModel& KnownCard(wire::Finish finish = wire::Finish::NonFoil) {
    CardEntity& card = MakeCard("card 1");
    card.Show(Known(1, finish), Printed("Z1"), std::nullopt);
    card.Model()->Repaint();
    return *card.Model();
  }
  static std::string ShaderOf(CardModel& model, int part) {
    return model.Materials()[part]->GetShader()->Name();
  }
};

TEST_F(CardModelTest, FadingClampsAndWritesTheRenderStatesOnlyWhenTheOpacityMoves) {
  CardModel& model = *MakeCard().Model();
  model.Fade(-0.5F);
  EXPECT_EQ(model.Shown(), 0.F);
  model.Fade(3);
  EXPECT_EQ(model.Shown(), 1.F);
  // At 0.4 each material blends, stops writing depth and moves to queue 3000, while the opaque rim
  // in the next test sits at 2000.
  model.Fade(0.4F);
  const auto materials = model.Materials();
  for (const auto& material : materials) {
    EXPECT_EQ(material->GetFloat(kAlpha), 0.4F);
    EXPECT_EQ(material->GetFloat(kSrcBlend), 5.F);
    EXPECT_EQ(material->GetFloat(kDstBlend), 10.F);
    EXPECT_EQ(material->GetFloat(kZWrite), 0.F);
    EXPECT_EQ(material->Queue(), 3000);
  }
  // The revision is compared because writing the same values again would leave every value equal
  // and go unnoticed.
  const auto before = materials[0]->Revision();
  model.Fade(0.4F);
  EXPECT_EQ(materials[0]->Revision(), before);
}

TEST_F(CardModelTest, APrioritisedCardDrawsItsRimAndThenItsFacesOverEverything) {
  CardModel& model = *MakeCard().Model();
  model.Prioritise(true);
  const auto materials = model.Materials();
  // The lower queue draws first, so the rim at 4000 goes before the faces at 4001. With equal
  // queues the rim could be painted over the front.
  EXPECT_EQ(materials[CardMesh::FrontSubMesh]->Queue(), 4001);
  EXPECT_EQ(materials[CardMesh::BackSubMesh]->Queue(), 4001);
  EXPECT_EQ(materials[CardMesh::SidesSubMesh]->Queue(), 4000);
  for (const auto& material : materials) {
    EXPECT_EQ(material->GetFloat(kZTest), 8.F);
    EXPECT_EQ(material->GetFloat(kZWrite), 1.F) << "still opaque";
  }
  model.Prioritise(false);
  // These are the material objects read before the change, so the test also shows that Prioritise
  // alters them in place. Had they been replaced, the old rim would still stand at 4000.
  EXPECT_EQ(materials[CardMesh::SidesSubMesh]->Queue(), 2000);
  EXPECT_EQ(materials[CardMesh::SidesSubMesh]->GetFloat(kZTest), 4.F);
}

TEST_F(CardModelTest, TheRimShowsTheBacksPictureOrTheSideColourShaded) {
  const Color side = Color::FromHex(0xE8791A);
  const auto picture = render::Texture::Create({.Size = {4, 4}});
  EXPECT_EQ(CardModel::EdgeOf(CardFace::OfColour(Color::White()), side), CardFace::OfColour(side));
  // An image face that has a name but no texture counts as having no picture, so the rim falls
  // back to the side colour as it does for a plain back.
  EXPECT_EQ(CardModel::EdgeOf(CardFace::OfImage(nullptr, "Sleeves/none"), side),
            CardFace::OfColour(side));
  EXPECT_EQ(CardModel::EdgeOf(CardFace::OfImage(picture, "Sleeves/gold"), side).Texture, picture);

  CardModel& model = *MakeCard().Model();
  const auto& rim = model.Materials()[CardMesh::SidesSubMesh];
  const CardFace back = model.Entity()->Back();
  ASSERT_TRUE(back.Texture);
  EXPECT_EQ(rim->MainTexture(), back.Texture);
  // On a rim with a picture the shade works as a grey tint: 0.5 gives red, green and blue of 0.5
  // and leaves alpha at 1.
  model.SetEdgeShade(0.5F);
  EXPECT_EQ(rim->MainColor(), (Color{0.5F, 0.5F, 0.5F, 1}));

  // A change of sleeves repaints the cards of the board.
  model.Entity()->StandsOn(wire::PlayerId::One);
  // No Repaint is called by hand after this, so the new textures on the rim and the back must come
  // from SetSleeves itself.
  board_->SetSleeves("gold", std::nullopt);
  const CardFace sleeve = model.Entity()->Back();
  EXPECT_EQ(sleeve.ResourceName, "Sleeves/gold");
  EXPECT_EQ(rim->MainTexture(), sleeve.Texture);
  EXPECT_EQ(model.Materials()[CardMesh::BackSubMesh]->MainTexture(), sleeve.Texture);

  // A glimpse of a colour over the back leaves the rim to the back.
  CardEntity& glimpsed = MakeCard();
  glimpsed.Glimpsed(CardFace::OfColour(Color::Black()));
  EXPECT_EQ(glimpsed.Model()->Materials()[CardMesh::FrontSubMesh]->MainColor(), Color::Black());
}

TEST_F(CardModelTest, APrintingIsDrawnLiveUntilTheCardIsTurnedBlank) {
  // The count is static and not tied to this card, so later counts are compared with this starting
  // value and not with 0.
  const int registered = LiveCardViews::Count();
  CardModel& model = KnownCard();
  ASSERT_TRUE(model.LiveCache());
  EXPECT_EQ(ShaderOf(model, CardMesh::FrontSubMesh), "Quennath/Live Card Front");
  EXPECT_EQ(ShaderOf(model, CardMesh::BackSubMesh), "Quennath/Card Unlit");
  EXPECT_EQ(model.LiveCache()->Face(), model.Live());
  EXPECT_TRUE(model.LiveCache()->Binds(model.Materials()[CardMesh::FrontSubMesh]));
  EXPECT_EQ(LiveCardViews::Count(), registered + 1);

  // A lifted copy of the card is measured for the same cache, once however often it is added.
  scene::MeshRenderer& copy = scene::Scenes::Add("lifted").Add<scene::MeshRenderer>();
  model.AlsoDrawnBy(copy);
  model.AlsoDrawnBy(copy);
  EXPECT_EQ(LiveCardViews::Count(), registered + 2);

  model.Entity()->StandsBlankIn(ZoneKind::Army);
  model.Repaint();
  EXPECT_FALSE(model.LiveCache());
  EXPECT_FALSE(model.Live());
  EXPECT_EQ(ShaderOf(model, CardMesh::FrontSubMesh), "Quennath/Card Unlit");
  EXPECT_EQ(model.Materials()[0]->MainColor(), Color::FromHex(0x2B2B33));
  // Turning blank removes both views, the card's own and the lifted copy's, so the count is back
  // where it began.
  EXPECT_EQ(LiveCardViews::Count(), registered);
}

TEST_F(CardModelTest, AFoilFinishTakesTheHoloShader) {
  CardModel& model = KnownCard(wire::Finish::Foil);
  EXPECT_EQ(ShaderOf(model, CardMesh::FrontSubMesh), "Quennath/Live Card Holo");
  // Known gives NonFoil by default, so the same card without its foil must go back to the plain
  // live shader.
  model.Entity()->Show(Known(1), Printed("Z1"), std::nullopt);
  model.Repaint();
  EXPECT_EQ(ShaderOf(model, CardMesh::FrontSubMesh), "Quennath/Live Card Front");
}

TEST_F(CardModelTest, NewArtIsComposedOverTheSameLayoutAndANewLanguageLaysItOutAgain) {
  CardModel& model = KnownCard();
  // The first face is held here so that its drawing can still be compared once Repaint has put
  // another face in its place.
  const SharedFace first = model.Live();
  const auto supplied = render::Texture::Create({.Size = {4, 4}});
  board_->LiveArt = [&](const wire::CatalogueEntry&) { return supplied; };
  model.Repaint();
  EXPECT_EQ(model.Live()->Art(), supplied);
  EXPECT_EQ(model.Live()->Drawing(), first->Drawing());

  const SharedDrawing french = HandLaid::Plain().Build();
  // Composing the French face beforehand with a hand-laid drawing, as Printed does for English,
  // lets the repaint find `french` instead of laying the text out.
  LiveCardFace::Composed(Printed("Z1"), words::GameLanguage::French, nullptr, french);
  words::Narration::SetCardTextLanguage(words::GameLanguage::French);
  model.Repaint();
  EXPECT_EQ(model.Live()->Language(), words::GameLanguage::French);
  EXPECT_EQ(model.Live()->Drawing(), french);
  // The language is static state that outlives the test, so it is cleared here; left set, it would
  // turn the cards of later tests French.
  words::Narration::SetCardTextLanguage(std::nullopt);
}

TEST_F(CardModelTest, CardsShareTheirBoardsMeshAndTheColliderFitsIt) {
  CardModel& one = *MakeCard().Model();
  CardModel& two = *MakeCard().Model();
  EXPECT_EQ(one.Mesh(), two.Mesh());
  EXPECT_EQ(one.Owner().Get<scene::MeshRenderer>()->Mesh, one.Mesh());
  // Extents are half sizes: 1.25, 1.75 and 0.01 belong to a card of 2.5 by 3.5 by 0.02.
  const Bounds box = one.Owner().Get<scene::BoxCollider>()->Box;
  EXPECT_NEAR(box.Extents.x, 1.25F, 1e-5F);
  EXPECT_NEAR(box.Extents.y, 1.75F, 1e-5F);
  EXPECT_NEAR(box.Extents.z, 0.01F, 1e-5F);
}

TEST_F(CardModelTest, ABoardWithoutACardWidthHasNothingToDraw) {
  // The board itself accepts a width of 0. The refusal comes only when a card is made on it and
  // needs a mesh.
  DuelPresenter& flat = scene::Scenes::Add("flat").Add<DuelPresenter>(BoardLook{.CardWidth = 0});
  scene::Object& made = scene::Scenes::Add("card");
  EXPECT_THAT([&] { CardEntity::Make(made, flat); },
              ThrowsMessage<ArgumentOutOfRangeError>(
                  StartsWith("a card cannot be built with a cardWidth of 0:")));
}

/// A card 4 units before the window's camera, filling most of a window of 160 by 200 pixels.
class CardModelPicture : public CardTable {
 protected:
  CardModelPicture() : CardTable({160, 200}) {}

  // The cameras must draw before the window is read, or the image would not show the changes made
  // since the last call.
  render::Image Drawn() {
    scene::DrawCameras();
    return render::Device::ReadWindow();
  }
};

TEST_F(CardModelPicture, ALiveFrontFacesTheCameraAndTheBackShowsWhenTurned) {
  scene::Scenes::Add("eye").Add<scene::Camera>();
  CardEntity& card = MakeCard("card 1");
  card.Owner().SetLocalPosition({0, 0, 4});
  card.Show(Known(1), Printed("Z1"), std::nullopt);
  card.Model()->Repaint();

  // The fixture's frame is a green border over plain grey art, with its text panel low down.
  const render::Image front = Drawn();
  EXPECT_GT(card.Model()->LiveCache()->Draws(), 0) << "measured before the camera drew";
  // Rows count up from the bottom of the window, so y 40 falls on the low text panel and y 185
  // above the card. At y 100, x 80 is the art in the middle and x 30 the border.
  EXPECT_THAT(front.At(80, 100), IsPixel(128, 128, 128, 255, 3));
  EXPECT_THAT(front.At(30, 100), IsPixel(38, 189, 38, 255, 6));
  EXPECT_THAT(front.At(80, 40), IsPixel(230, 220, 200, 255, 3));
  EXPECT_THAT(front.At(80, 185), IsPixel(0, 0, 0)) << "above the card";

  // Half a turn about the upright axis brings the back to the camera. The three points that had
  // three different colours must now all be the back's blue, which a front seen from behind would
  // not give.
  card.Owner().SetLocalRotation(Rotation::Euler(0, 180, 0));
  const render::Image back = Drawn();
  for (const Int2 at : {Int2{80, 100}, Int2{30, 100}, Int2{80, 40}})
    EXPECT_THAT(back.At(at.x, at.y), IsPixel(kBackBlue.R, kBackBlue.G, kBackBlue.B, 255, 3));

  // Seen edge on, the rim shows a strip of the back's picture.
  card.Owner().SetLocalRotation(Rotation::Euler(0, 90, 0));
  // A rim 0.02 thick would be a mere sliver in the window. Scaled by 60 it is 1.2 units wide,
  // enough for the middle pixel to fall well inside it.
  card.Owner().SetLocalScale({1, 1, 60});
  const render::Image edge = Drawn();
  EXPECT_THAT(edge.At(80, 100), IsPixel(kBackBlue.R, kBackBlue.G, kBackBlue.B, 255, 3));
}

}  // namespace
}  // namespace quennath::presentation
