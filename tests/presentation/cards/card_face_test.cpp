/*
 * Checks the three ways to build a CardFace, from an image, a colour or a live printing, and what
 * equality means for each. Every factory fills the fields of its own kind and leaves the others at
 * defaults, which the tests read back. Textures compare by identity, while printings, colours and
 * names compare by value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "presentation/cards/card_face.h"

namespace quennath::presentation {
namespace {

// Creates a new texture on each call, so two results are never equal even though they are made
// alike.
std::shared_ptr<render::Texture> Picture() {
  return render::Texture::Create({.Name = "picture", .Size = {4, 4}});
}

// Builds a separate entry on each call, so faces that compare equal through it must have compared
// contents.
wire::CatalogueEntry Wolf() {
  wire::CatalogueEntry wolf;
  wolf.Id = {"howlingwolf"};
  wolf.Name = "Howling Wolf";
  wolf.Kind = wire::CardKind::Creature;
  return wolf;
}

TEST(CardFace, AnImageFaceIsItsTextureAndWhereItCameFrom) {
  const auto picture = Picture();
  const CardFace face = CardFace::OfImage(picture, "Art/wolf-low");
  EXPECT_EQ(face.Kind, CardFaceKind::Image);
  EXPECT_EQ(face.ResourceName, "Art/wolf-low");
  EXPECT_EQ(face.Colour, (Color{0, 0, 0, 0}));
  EXPECT_FALSE(face.Printing);
  EXPECT_EQ(face.Finish, wire::Finish::NonFoil);

  EXPECT_EQ(face, CardFace::OfImage(picture, "Art/wolf-low"));
  EXPECT_NE(face, CardFace::OfImage(picture, "Art/wolf-high"));
  // Another texture of the same picture is another face.
  EXPECT_NE(face, CardFace::OfImage(Picture(), "Art/wolf-low"));
}

TEST(CardFace, AColourFaceCarriesNothingButItsColour) {
  const CardFace face = CardFace::OfColour({0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(face.Kind, CardFaceKind::Colour);
  EXPECT_EQ(face.Texture, nullptr);
  EXPECT_FALSE(face.ResourceName);
  EXPECT_FALSE(face.Printing);
  EXPECT_EQ(face.Finish, wire::Finish::NonFoil);
  EXPECT_EQ(face, CardFace::OfColour({0.1f, 0.2f, 0.3f, 1}));
  // Alpha takes part in the comparison: the two colours differ in nothing else.
  EXPECT_NE(face, CardFace::OfColour({0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(CardFace, ALiveFaceComparesItsPrintingByValueAndItsFinish) {
  const auto art = Picture();
  const CardFace face = CardFace::OfLive(Wolf(), art, wire::Finish::Foil);
  EXPECT_EQ(face.Kind, CardFaceKind::Live);
  EXPECT_EQ(face.Texture, art);
  EXPECT_FALSE(face.ResourceName);
  EXPECT_EQ(face.Colour, (Color{0, 0, 0, 0}));
  EXPECT_EQ(face.Printing, Wolf());

  EXPECT_EQ(face, CardFace::OfLive(Wolf(), art, wire::Finish::Foil));
  EXPECT_NE(face, CardFace::OfLive(Wolf(), art, wire::Finish::Signature));
  // A live face may have no art yet, and then differs from the same printing with art.
  EXPECT_NE(face, CardFace::OfLive(Wolf(), nullptr, wire::Finish::Foil));
  wire::CatalogueEntry renamed = Wolf();
  renamed.Name = "Hollow Wolf";
  EXPECT_NE(face, CardFace::OfLive(renamed, art, wire::Finish::Foil));
}

}  // namespace
}  // namespace quennath::presentation
