#include "presentation/board/card_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

using testing::ThrowsMessage;

TEST(CardMesh, ARoundedCardHasThirtySixOutlinePointsStartingAtTheBottomEdgesRightEnd) {
  const render::MeshData card = CardMesh::Build(2.5F, 3.5F, 0.02F, 0.1F);
  ASSERT_EQ(card.Positions.size(), 36U + 36U + 4U * 36U);
  ASSERT_EQ(card.SubMeshes.size(), 3U);
  EXPECT_EQ(card.SubMeshes[CardMesh::FrontSubMesh].size(), 34U * 3U);
  EXPECT_EQ(card.SubMeshes[CardMesh::BackSubMesh].size(), 34U * 3U);
  EXPECT_EQ(card.SubMeshes[CardMesh::SidesSubMesh].size(), 36U * 6U);

  // The front ring, the back ring, then the rim, each beginning at (1.15, -1.75).
  const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-5F; };
  EXPECT_TRUE(near(card.Positions[0], {1.15F, -1.75F, -0.01F}));
  EXPECT_TRUE(near(card.Positions[36], {1.15F, -1.75F, 0.01F}));
  EXPECT_TRUE(near(card.Positions[72], {1.15F, -1.75F, -0.01F}));
  EXPECT_EQ(card.Normals[0], Vec3(0, 0, -1));
  EXPECT_EQ(card.Normals[36], Vec3(0, 0, 1));
  // The first rim edge runs up the corner's arc out of the bottom edge, so it faces mostly down.
  EXPECT_LT(card.Normals[72].y, -0.9F);

  // The front as it is, the back mirrored, the rim mirrored and drawn in from the edges.
  EXPECT_NEAR(card.Uvs[0].x, 0.96F, 1e-5F);
  EXPECT_NEAR(card.Uvs[0].y, 0.F, 1e-5F);
  EXPECT_NEAR(card.Uvs[36].x, 0.04F, 1e-5F);
  EXPECT_NEAR(card.Uvs[72].x, 0.0584F, 1e-5F);
  EXPECT_NEAR(card.Uvs[72].y, 0.015F, 1e-5F);
}

TEST(CardMesh, ASquareCornerGivesABoxAndAnOversizedOneIsHalfTheShorterSide) {
  const render::MeshData box = CardMesh::Build(2, 3, 0.1F, 0);
  EXPECT_EQ(box.Positions.size(), 8U + 16U);
  EXPECT_EQ(box.SubMeshes[CardMesh::FrontSubMesh].size(), 2U * 3U);
  EXPECT_EQ(box.SubMeshes[CardMesh::SidesSubMesh].size(), 4U * 6U);
  EXPECT_EQ(box.Normals[8], Vec3(1, 0, 0)) << "the right side first";

  const render::MeshData oversized = CardMesh::Build(2, 3, 0.1F, 5);
  const render::MeshData half = CardMesh::Build(2, 3, 0.1F, 1);
  EXPECT_EQ(oversized.Positions, half.Positions);
  EXPECT_EQ(CardMesh::Build(2, 3, 0.1F, -1).Positions, box.Positions);
}

TEST(CardMesh, RefusesACardWithNoWidthHeightOrThicknessNamingTheFirst) {
  struct Case {
    float Width, Height, Thickness;
    const char* Message;
  };
  for (const Case c : {
           Case{0, -1, 0, "a card cannot be built with a cardWidth of 0"},
           Case{2, -0.5F, 0, "a card cannot be built with a cardHeight of -0.5"},
           Case{2, 3, 0, "a card cannot be built with a cardThickness of 0"},
       }) {
    EXPECT_THAT([&] { CardMesh::Of(c.Width, c.Height, c.Thickness, 0.1F); },
                ThrowsMessage<ArgumentOutOfRangeError>(testing::StartsWith(
                    std::string(c.Message) + ": the width, the height and the thickness are all "
                                             "fields on the presenter")));
  }
}

TEST(CardMesh, CardsOfOneSizeShareOneMeshWhileAnyHoldsIt) {
  const auto first = CardMesh::Shared(2.5F, 3.5F, 0.02F, 0.1F);
  EXPECT_EQ(first->Name(), "Card");
  EXPECT_EQ(CardMesh::Shared(2.5F, 3.5F, 0.02F, 0.1F), first);
  EXPECT_NE(CardMesh::Shared(2.5F, 3.5F, 0.03F, 0.1F), first);
  EXPECT_NE(CardMesh::Of(2.5F, 3.5F, 0.02F, 0.1F), first);
  // Not-a-number is neither below nor above a key, so a lookup would find the mesh above.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(CardMesh::Shared(nan, 3.5F, 0.02F, 0.1F), ArgumentOutOfRangeError);
  EXPECT_NE(CardMesh::Shared(2.5F, 3.5F, 0.02F, nan), first);
}

}  // namespace
}  // namespace quennath::presentation
