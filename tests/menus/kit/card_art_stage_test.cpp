/*
 * Checks a stage that flies card models across a camera's view, in lanes at several depths, and
 * films them into a texture. The stage takes its random draws from a function: a fixed cycle where
 * a test has to know the values, a seeded generator where variety is enough. A test can set a
 * flier's `Across`, its share of the way from edge to edge, and then advance the stage to have the
 * card placed. Removed objects are cleared by DestroyDoomed, so tests call it before they count
 * children or check that the root is gone.
 */
#include "menus/kit/card_art_stage.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/board/card_model.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_views.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

using presentation::CardArt;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// Makes printings that differ in id, name and serial but share one artist, which lets a test make
// a whole catalogue count as placeholder art.
std::vector<wire::CatalogueEntry> Printings(int count, std::string artist = "Ash") {
  std::vector<wire::CatalogueEntry> printings(count);
  for (int i = 0; i < count; ++i) {
    printings[i].Id.Value = "card-" + std::to_string(i);
    printings[i].Name = "Card " + std::to_string(i);
    printings[i].Metadata.Serial = "Q-" + std::to_string(100 + i);
    printings[i].Metadata.Artist = artist;
  }
  return printings;
}

/// Draws that cycle through a fixed list, so that a test knows every value the stage takes.
CardArtStage::Randomness Cycling(std::vector<double> draws) {
  // The function owns the list and its position, hence `mutable`. The list needs at least one
  // value, since the position is taken modulo its size.
  return [draws = std::move(draws), next = std::size_t{0}]() mutable {
    return draws[next++ % draws.size()];
  };
}

class CardArtStageTest : public GraphicsTest {
 protected:
  // The placeholder setting is static and outlives the test that changes it, so it is put back
  // after each one, and doomed objects are cleared before the next test starts.
  ~CardArtStageTest() override {
    CardArt::SetPlaceholderArt(true);
    scene::DestroyDoomed();
  }
};

TEST_F(CardArtStageTest, FifteenCardsFlyInSixLanesOfThreeBands) {
  CardArtStage stage(1920, 1080, Printings(100), Cycling({0.1, 0.9, 0.5, 0.3, 0.7}));
  std::vector<float> distances;
  std::vector<int> counts;
  for (const CardArtStage::Lane& lane : stage.Lanes()) {
    distances.push_back(lane.Distance);
    counts.push_back(lane.Count);
    // A crossing takes 16 seconds plus 8 times a draw between 0 and 1, hence 16 to 24.
    EXPECT_GE(lane.Crossing, 16);
    EXPECT_LE(lane.Crossing, 24);
  }
  EXPECT_THAT(distances, ElementsAre(8.25f, 9.75f, 15.5f, 17, 18.5f, 27, 30, 33));
  // The lanes hold 3 + 2, then 2 + 2 + 1, then 2 + 2 + 1 cards: five each for the near, middle and
  // far distances, fifteen in all.
  EXPECT_THAT(counts, ElementsAre(3, 2, 2, 2, 1, 2, 2, 1));
  ASSERT_EQ(stage.Fliers().size(), 15u);
  ASSERT_EQ(stage.Cards().size(), 15u);
  for (const CardArtStage::Flier& flier : stage.Fliers()) {
    const float lane = stage.Lanes()[flier.Lane].Distance;
    // A card may stand up to 0.05 in front of or behind its lane; the tiny extra allows for
    // rounding in floats.
    EXPECT_NEAR(flier.Distance, lane, 0.05f + 1e-5f);
    EXPECT_GE(flier.Height, -0.7f);
    EXPECT_LE(flier.Height, 0.7f);
    ASSERT_TRUE(flier.Card);
    EXPECT_EQ(flier.Card->Owner().Parent(), stage.Root());
    EXPECT_FLOAT_EQ(flier.Card->Owner().LocalPosition().z, flier.Distance);
  }
  EXPECT_EQ(stage.Root()->Name(), "card art stage");
  EXPECT_EQ(stage.Root()->Position(), Vec3(0, 5000, 0));
}

TEST_F(CardArtStageTest, ALanesCardsAreEvenlySpacedAcrossIt) {
  // Every draw is 0.25: each lane starts a quarter of the way across.
  CardArtStage stage(1920, 1080, Printings(4), Cycling({0.25}));
  std::vector<float> across;
  for (const CardArtStage::Flier& flier : stage.Fliers())
    if (flier.Lane == 0) across.push_back(flier.Across);
  // Three cards share lane 0, so they stand a third apart, and the lane's start moves all of them
  // by a quarter of that gap: (0.25 + i) / 3.
  EXPECT_THAT(across,
              Pointwise(FloatNear(1e-6f), std::vector<float>{0.25f / 3, 1.25f / 3, 2.25f / 3}));
}

TEST_F(CardArtStageTest, ACardCrossesFromJustPastOneEdgeToJustPastTheOther) {
  // The widest span of a lane is the view's half width there plus a card's width.
  struct Case {
    float lane;
    float edge;
  };
  CardArtStage stage(1920, 1080, Printings(3), Cycling({0.5}));
  // With the 50 degree view at 16:9, half the width at 8.25 is 8.25 x tan 25° x 16/9 = 6.84, and
  // 2.5 more for the card makes 9.34. At 33 it is 27.36 + 2.5 = 29.86.
  for (const Case c : {Case{8.25f, 9.34f}, Case{33, 29.86f}}) {
    for (CardArtStage::Flier& flier : stage.Fliers()) {
      if (stage.Lanes()[flier.Lane].Distance != c.lane) continue;
      flier.Across = 0;
      // Advancing by no time moves nothing along but places the card where `Across` now says.
      stage.Advance(0);
      EXPECT_NEAR(flier.Card->Owner().LocalPosition().x, -c.edge, 0.01f) << c.lane;
      // Just short of 1, because a card that reaches the end starts over as a new one.
      flier.Across = 0.999999f;
      stage.Advance(0);
      EXPECT_NEAR(flier.Card->Owner().LocalPosition().x, c.edge, 0.01f) << c.lane;
      break;
    }
  }
}

TEST_F(CardArtStageTest, ACardThatLeavesStartsItsLaneAgainAsANewCard) {
  // Crossings of 16 + 8 x 0.5 = 20 seconds.
  CardArtStage stage(1920, 1080, Printings(2), Cycling({0.5}));
  CardArtStage::Flier& flier = stage.Fliers()[0];
  ASSERT_FLOAT_EQ(stage.Lanes()[flier.Lane].Crossing, 20);
  flier.Across = 0.95f;
  presentation::CardModel* before = flier.Card.Get();
  stage.Advance(2);
  // Two seconds of a 20 second crossing add 0.1, so 0.95 becomes 1.05. The 0.05 beyond the end
  // carries over, which keeps the spacing within the lane.
  EXPECT_NEAR(flier.Across, 0.05f, 1e-5f);
  ASSERT_TRUE(flier.Card);
  EXPECT_NE(flier.Card.Get(), before);
  // Clears the card that was replaced, so that it is not counted among the root's children.
  scene::DestroyDoomed();
  EXPECT_EQ(stage.Root()->Children().size(), 16u) << "the camera and fifteen cards";
}

/// How many times the stage's caches drew, and how many cards it launched, over `seconds` filmed
/// at `size` as a loading screen films it: advanced and measured in every frame.
std::pair<int, int> DrawsAndLaunches(Int2 size, float seconds) {
  // Shared rather than captured by value, so that copies of the function go on with one sequence.
  // The fixed seed makes every run the same.
  auto engine = std::make_shared<std::mt19937>(7);
  CardArtStage stage(size.x, size.y, Printings(100),
                     [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); });
  std::vector<presentation::CardModel*> cards = stage.Cards();
  // The counter is a running total, so its value after the stage is made is taken off at the end.
  // The cards the stage starts with are likewise not counted as launches.
  const int drawn = presentation::LiveCardCache::AllDraws();
  int launched = 0;
  for (int frame = 0; frame < seconds * 30; ++frame) {
    stage.Advance(1 / 30.f);
    const std::vector<presentation::CardModel*> now = stage.Cards();
    // A different pointer in the same place means that flier was given a new card. This relies on
    // Cards() keeping its order and length from frame to frame.
    for (std::size_t i = 0; i < now.size(); ++i) launched += now[i] != cards[i];
    cards = now;
    // What the camera does before it films.
    presentation::LiveCardViews::Measure(*stage.Camera());
  }
  return {presentation::LiveCardCache::AllDraws() - drawn, launched};
}

TEST_F(CardArtStageTest, EachCardsFaceIsDrawnOnceOnItsWayAcross) {
  // Half of a 1920 x 1080 window, as the warm-up screen films it, for longer than a crossing.
  const auto [draws, launched] = DrawsAndLaunches({960, 540}, 30);
  // Thirty seconds outlast the slowest crossing of 24, so the starting cards have left and been
  // replaced; without a launch the equality below could hold at zero and prove nothing.
  EXPECT_GT(launched, 0);
  EXPECT_EQ(draws, launched);

  // Towards the edges of a far wider view, a card's turn shows it wider still.
  const auto [wideDraws, wideLaunched] = DrawsAndLaunches({1720, 500}, 30);
  EXPECT_GT(wideLaunched, 0);
  EXPECT_EQ(wideDraws, wideLaunched);
}

TEST_F(CardArtStageTest, ItsPictureIsAtLeastOnePixelAndItsBlurItsOwnCamerasAlone) {
  // A window with no area still has to give a valid texture, so both sides are raised to 1.
  CardArtStage stage(0, 0, Printings(1), Cycling({0.5}));
  EXPECT_EQ(stage.Picture()->Size(), Int2(1, 1));
  scene::Camera* camera = stage.Camera();
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->Settings.Target, stage.Picture());
  EXPECT_EQ(camera->Settings.Background, Color::Transparent());
  EXPECT_FLOAT_EQ(camera->Settings.FieldOfView, 50);
  EXPECT_FALSE(camera->Settings.PostProcessing) << "no volume of the scene reaches it";
  ASSERT_TRUE(stage.DepthOfField());
  EXPECT_FLOAT_EQ(stage.DepthOfField()->FocusDistance, 9);
  EXPECT_FLOAT_EQ(stage.DepthOfField()->FocalLength, 120);
  EXPECT_FLOAT_EQ(stage.DepthOfField()->Aperture, 1.8f);
}

TEST_F(CardArtStageTest, ItsCameraFilmsTheCardsOverTransparency) {
  CardArtStage stage(96, 54, Printings(3), Cycling({0.5, 0.1, 0.9}));
  stage.Camera()->Draw();
  const render::Image picture = stage.Picture()->ReadBack();
  int covered = 0;
  for (const Rgba8 texel : picture.Pixels) covered += texel.A > 0;
  // The background is transparent, so a texel with alpha above 0 belongs to a card. At least 260
  // of the 5184 must be covered, but not the whole picture.
  EXPECT_GT(covered, 96 * 54 / 20);
  EXPECT_LT(covered, 96 * 54) << "the corners stay clear";
}

TEST_F(CardArtStageTest, HiddenPlaceholderArtLeavesAnEmptyStageThatStillWorks) {
  CardArt::SetPlaceholderArt(false);
  // Every printing here is by the artist Placeholder, so hiding that art leaves nothing to fly.
  // The stage then has no cards and no lanes, and advancing or disposing it must cope with that.
  CardArtStage stage(640, 360, Printings(5, "Placeholder"), Cycling({0.5}));
  EXPECT_TRUE(stage.Cards().empty());
  EXPECT_TRUE(stage.Lanes().empty());
  stage.Advance(30);
  stage.Dispose();
  EXPECT_TRUE(stage.Cards().empty());
}

TEST_F(CardArtStageTest, DisposingTakesEverythingAway) {
  CardArtStage stage(640, 360, Printings(3), Cycling({0.2, 0.8}));
  // The handle and the picture are kept outside the stage, so that they can still be asked about
  // their state after the stage has let go of its own.
  const scene::Handle<scene::Object> root = stage.Root();
  const auto picture = stage.Picture();
  stage.Dispose();
  scene::DestroyDoomed();
  EXPECT_FALSE(root);
  EXPECT_TRUE(stage.Cards().empty());
  EXPECT_FALSE(stage.Picture());
  EXPECT_FALSE(stage.DepthOfField());
  EXPECT_TRUE(picture->Lost());
  // Advancing and disposing again after disposal must do nothing, so an owner need not track
  // whether the stage is already gone.
  stage.Advance(1);
  stage.Dispose();
}

TEST_F(CardArtStageTest, RefusesToWorkWithoutRandomness) {
  try {
    // A null function is refused on construction, with the parameter named, rather than failing at
    // the first draw.
    CardArtStage stage(10, 10, Printings(1), nullptr);
    FAIL();
  } catch (const ArgumentError& failure) {
    EXPECT_EQ(failure.Parameter(), "randomness");
  }
}

}  // namespace
}  // namespace quennath::menus
