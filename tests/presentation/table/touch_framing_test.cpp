#include "presentation/table/touch_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_views.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

/// The staged duel scene, its board showing seat One three cards in hand and one in the army, and
/// the other seat's hand empty.
class Framing : public testing::Test {
 protected:
  Framing() {
    game.Launch([] {
      scene::Scenes::Register(kStagedScene, {.Build = BuildStaged});
      scene::Scenes::Load(kStagedScene);
    });
    game.Step(2);
    scene::Scene* staged = scene::Scenes::Find(kStagedScene);
    board = staged->Find<DuelPresenter>();
    eye = staged->Find<scene::Camera>();
    Show(3);
    placed = eye->Owner().WorldPose();
  }
  ~Framing() override { game.Quit(); }

  void Show(int inHand) {
    wire::PlayerView view = SeatView(PlayerId::One);
    std::vector<wire::CardView> hand;
    for (int card = 0; card < inHand; ++card) hand.push_back(Card(1 + card));
    view.Own.Hand = hand;
    view.Own.Board.Army = {Card(10)};
    view.Own.Board.MainDeckSize = 5;
    view.Opponent.Board.MainDeckSize = 5;
    board->Show(view, std::nullopt, SmallCatalogue());
  }

  /// Whether every point to frame is seen inside the rectangle less its margin, from where the
  /// camera stands, with the projection centred on the rectangle.
  bool Fits(Rect viewport) {
    TouchFraming::Centre(eye, viewport);
    const Rect inside{viewport.X + TouchFraming::Margin, viewport.Y + TouchFraming::Margin,
                      viewport.Width - 2 * TouchFraming::Margin,
                      viewport.Height - 2 * TouchFraming::Margin};
    const auto points = TouchFraming::Points(*board, false);
    return std::ranges::all_of(points, [&](Vec3 point) {
      const Vec3 seen = eye->WorldToViewport(point);
      return seen.z > eye->Settings.Near && inside.Contains({seen.x, seen.y});
    });
  }
  void Along(float distance) {
    scene::Object& lens = eye->Owner();
    lens.SetPosition(lens.Position() + lens.Forward() * distance);
  }

  Driver game{{.ScreenSize = {1344, 840}}};
  DuelPresenter* board = nullptr;
  scene::Camera* eye = nullptr;
  Pose placed;
  TouchFraming::Kept kept;
};

void ExpectNear(Vec3 seen, Vec3 expected, float within = 1e-3f) {
  EXPECT_NEAR(seen.x, expected.x, within);
  EXPECT_NEAR(seen.y, expected.y, within);
  EXPECT_NEAR(seen.z, expected.z, within);
}

TEST_F(Framing, FramesOnlyWhenWhatItFramesForChanges) {
  const Rect safe{0, 0, 1344, 840};
  EXPECT_TRUE(kept.Keep(eye, board, {1344, 840}, safe, false));
  const Vec3 framed = eye->Owner().Position();
  EXPECT_FALSE(kept.Keep(eye, board, {1344, 840}, safe, false));
  EXPECT_TRUE(kept.Keep(eye, board, {840, 1344}, {0, 0, 840, 1344}, false)) << "turned";
  EXPECT_TRUE(kept.Keep(eye, board, {1344, 840}, safe, false));
  ExpectNear(eye->Owner().Position(), framed);  // from the scene's pose again, not from the last
  EXPECT_TRUE(kept.Keep(eye, board, {1344, 840}, {0, 40, 1344, 800}, false)) << "a safe area";
  EXPECT_TRUE(kept.Keep(eye, board, {1344, 840}, {0, 40, 1344, 800}, true)) << "a demo";
  Show(4);
  EXPECT_TRUE(kept.Keep(eye, board, {1344, 840}, {0, 40, 1344, 800}, true)) << "a drawing";
  EXPECT_FALSE(kept.Keep(nullptr, board, {1344, 840}, safe, false));
  EXPECT_FALSE(kept.Keep(eye, nullptr, {1344, 840}, safe, false));
}

TEST_F(Framing, ComesCloserUntilTheBoardJustFits) {
  const Rect whole{0, 0, 1, 1};
  Along(-20);
  const float moved = TouchFraming::Frame(eye, board, whole, false);
  EXPECT_GT(moved, 0) << "the scene's camera leaves room around the board";
  EXPECT_TRUE(Fits(whole));
  Along(0.01f);
  EXPECT_FALSE(Fits(whole)) << "the camera stands at the limit";
}

TEST_F(Framing, BacksAwayWhenTheBoardDoesNotFit) {
  const Rect narrow{0.3f, 0, 0.4f, 1};
  const float moved = TouchFraming::Frame(eye, board, narrow, false);
  EXPECT_LT(moved, 0);
  EXPECT_TRUE(Fits(narrow));
  Along(0.01f);
  EXPECT_FALSE(Fits(narrow));
  // The camera moved along its own direction only, and did not turn.
  EXPECT_EQ(eye->Owner().Rotation(), placed.Rotation);
  const Vec3 travelled = eye->Owner().Position() - placed.Position;
  EXPECT_NEAR(glm::length(glm::cross(travelled, placed.Rotation * kForward)), 0, 1e-3);
}

TEST_F(Framing, ASafeAreaToTheRightCentresThePictureThere) {
  kept.Keep(eye, board, {1344, 840}, {672, 0, 672, 840}, false);
  EXPECT_FLOAT_EQ(eye->Settings.Shift.x, 0.25f);
  EXPECT_EQ(eye->Owner().Rotation(), placed.Rotation);
}

/// The bottom of the card of the viewer's hand that stands highest on the screen.
float HighestHandBottom(const DuelPresenter& board, const scene::Camera& eye) {
  float highest = -1;
  const CardZoneGroup* hand = board.Group(PlayerId::One, ZoneKind::Hand);
  for (const auto& zone : hand->Members()) {
    float lowest = 2;
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) {
      const Vec3 at{corner.x * board.CardWidth() / 2, corner.y * board.CardHeight() / 2, 0};
      lowest = std::min(lowest, eye.WorldToViewport(zone->Owner().ToWorld(at)).y);
    }
    highest = std::max(highest, lowest);
  }
  return highest;
}

TEST_F(Framing, TheHighestCardOfTheHandIsLoweredOntoTheBottomEdge) {
  // A bar along the bottom of the screen frames the table above it; the hand goes down under it.
  TouchFraming::Frame(eye, board, {0, 0.2f, 1, 0.8f}, false);
  EXPECT_LT(eye->Settings.Shift.y, 0.1f) << "centred 0.1 up, then lowered";
  EXPECT_NEAR(HighestHandBottom(*board, *eye), 0, 1e-4);
}

TEST_F(Framing, ThePlayersHandIsFramedWholeAndStandsOnTheBottomEdge) {
  // Where the hand is what limits the camera, a hand framed by its middle alone would sink half
  // below the screen; its cards are framed whole, so the footing stands them on the edge.
  TouchFraming::Frame(eye, board, {0, 0, 1, 1}, false);
  EXPECT_NEAR(HighestHandBottom(*board, *eye), 0, 1e-4);
  const CardZoneGroup* hand = board->Group(PlayerId::One, ZoneKind::Hand);
  for (const auto& zone : hand->Members()) {
    for (const float across : {-1.0f, 1.0f}) {
      const Vec3 top{across * board->CardWidth() / 2, board->CardHeight() / 2, 0};
      const Vec3 seen = eye->WorldToViewport(zone->Owner().ToWorld(top));
      EXPECT_GT(seen.y, 0.1f) << "a card's top stands well up the screen";
      EXPECT_LT(seen.y, 1);
    }
  }
}

TEST_F(Framing, AHandAtOrBelowTheBottomEdgeLeavesThePictureWhereItIs) {
  TouchFraming::Frame(eye, board, {0, 0, 1, 1}, false);
  const float footed = eye->Settings.Shift.y;
  TouchFraming::Footed(*eye, *board, false);
  EXPECT_FLOAT_EQ(eye->Settings.Shift.y, footed) << "already on the edge";
  eye->Settings.Shift.y -= 0.1f;
  ASSERT_LT(HighestHandBottom(*board, *eye), 0);
  TouchFraming::Footed(*eye, *board, false);
  EXPECT_FLOAT_EQ(eye->Settings.Shift.y, footed - 0.1f) << "below it";
}

TEST_F(Framing, EmptyHandsCountAsFullOnlyInADemo) {
  const auto hands = [this](bool held) {
    return static_cast<int>(TouchFraming::Points(*board, held).size());
  };
  EXPECT_EQ(hands(true) - hands(false), 7) << "the other seat's empty hand, by its places";
  Show(0);
  EXPECT_EQ(hands(true) - hands(false), 7 + 7 * 4) << "and the player's, by its cards' corners";
  const CardZoneGroup* hand = board->Group(PlayerId::One, ZoneKind::Hand);
  EXPECT_FALSE(TouchFraming::Holding(*hand));
  EXPECT_EQ(TouchFraming::Held(*board, *hand).size(), 7u);
}

TEST_F(Framing, NothingToFrameWithoutACameraOrABoard) {
  EXPECT_EQ(TouchFraming::Frame(nullptr, board, {0, 0, 1, 1}, false), 0);
  EXPECT_EQ(TouchFraming::Frame(eye, nullptr, {0, 0, 1, 1}, false), 0);
  EXPECT_EQ(eye->Owner().Position(), placed.Position);
}

}  // namespace
}  // namespace quennath::presentation
