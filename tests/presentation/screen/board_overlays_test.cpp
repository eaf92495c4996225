/*
 * Checks how cards on the board are projected to rectangles on the panel, and how the targets of
 * effects on the stack are gathered and marked. The Projecting fixture builds a scene with a
 * camera and a board whose stack holds one effect. The projection tests move cards in front of the
 * camera, while the aim tests hand the board to a BoardOverlays with an Overlays object as its
 * surroundings. Markers become children of that object's layer, where the tests look for them.
 */
#include "presentation/screen/board_overlays.h"

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board_views.h"
#include "core/errors.h"
#include "platform/math/rotation.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

constexpr Rect kWhole{0, 0, 1280, 720};

class Overlays final : public OverlayNeeds {
 public:
  ui::Element* DeclarationLayer() const override { return layer.get(); }
  bool ViewerOpen() const override { return false; }
  bool InspectOpen() const override { return false; }
  bool Touch() const override { return false; }
  void PlaceQuests(bool, bool, std::function<std::optional<Rect>(PlayerId)> given) override {
    bands = std::move(given);
  }

  ui::Ref<> layer = ui::Make();
  std::function<std::optional<Rect>(PlayerId)> bands;
};

/// A camera at the origin looking along its forward axis, and a board whose cards #1 and #2 are
/// moved about in front of it.
class Projecting : public testing::Test {
 protected:
  Projecting() {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Hand = {Card(1), Card(2)};
    view.Opponent.Board.Army = {Card(3, PlayerId::Two)};
    // The same card is aimed at twice and a seat once, so that gathering the targets has a
    // duplicate to drop.
    view.Stack = {wire::Resolvable::PendingEffect{
        .Card = {1},
        .EffectId = 0,
        .Targets = {wire::UnitRef::OfCard{.Card = {3}}, wire::UnitRef::OfCard{.Card = {3}},
                    wire::UnitRef::OfPlayer{.Player = PlayerId::Two}}}};
    board.Show(view, std::nullopt, SmallCatalogue(), {});
  }

  // Detaches the card from its parent first, so that the local pose given is its world pose too.
  // Scale and collider are fixed, which leaves distance as the one thing that changes the size
  // seen; the box is 0.5 by 0.7, taller than wide. An id the board does not hold throws, failing
  // the test before a null pointer is used.
  CardEntity& Standing(int id, Vec3 at) {
    CardEntity* card = board.EntityFor({id});
    if (!card) throw InvalidOperationError("no card");
    card->Owner().SetParent(nullptr);
    card->Owner().SetLocalPose({at, Rotation()});
    card->Owner().SetLocalScale(Vec3{1});
    card->Owner().Get<scene::BoxCollider>()->Box = {{0, 0, 0}, {0.5f, 0.7f, 0.01f}};
    return *card;
  }

  // The initialisers of `eye` and `board` use `world`, so it must stay declared before them.
  scene::Object& world = scene::Scenes::Add("world");
  scene::Camera& eye = world.AddChild("camera").Add<scene::Camera>();
  DuelPresenter& board = world.AddChild("board").Add<DuelPresenter>();
};

TEST_F(Projecting, ACardOnTheAxisStandsAtThePanelsCentreAndShrinksWithDistance) {
  const Vec3 ahead = eye.Owner().Forward();
  const Projection projection(&eye, kWhole);
  ASSERT_TRUE(projection.Projecting());
  const Rect near = projection.Seen(Standing(1, ahead * 5.f));
  EXPECT_NEAR(near.Center().x, 640, 0.5);
  EXPECT_NEAR(near.Center().y, 360, 0.5);
  const Rect far = projection.Seen(Standing(2, ahead * 10.f));
  // Twice the distance gives half the width, within five percent.
  EXPECT_NEAR(far.Width * 2, near.Width, 0.05 * near.Width);
  EXPECT_GT(near.Height, near.Width);
}

TEST_F(Projecting, NothingProjectsWithoutACameraOrAPanelOrBelowAPixel) {
  CardEntity& card = Standing(1, eye.Owner().Forward() * 5.f);
  EXPECT_EQ(Projection(nullptr, kWhole).Projected(&card), std::nullopt);
  EXPECT_EQ(Projection(&eye, Rect{}).Projected(&card), std::nullopt);
  EXPECT_TRUE(Projection(&eye, kWhole).Projected(&card).has_value());
  // So far away that it is less than a pixel wide.
  EXPECT_EQ(Projection(&eye, kWhole).Projected(&Standing(2, eye.Owner().Forward() * 5000.f)),
            std::nullopt);
}

TEST_F(Projecting, JoiningTakesTheSmallestRectangleAroundBoth) {
  EXPECT_EQ(Projection::Joined(std::nullopt, Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
  // The right edges are 2 and 6 and the bottom edges 2 and 5, so the union from the origin is 6 by
  // 5.
  EXPECT_EQ(Projection::Joined(Rect{0, 0, 2, 2}, Rect{5, 1, 1, 4}), (Rect{0, 0, 6, 5}));
}

TEST_F(Projecting, AnEffectAimingTwiceAtACardMarksItOnceAndNamesTheSeat) {
  std::vector<CardEntity*> cards;
  std::set<PlayerId> seats;
  Overlays needs;
  const ui::Ref<> root = ui::Make();
  BoardOverlays overlays(*root, &board, needs);
  overlays.AimedAt(cards, seats);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards.front(), board.EntityFor({3}));
  EXPECT_EQ(seats, std::set<PlayerId>{PlayerId::Two});
}

TEST_F(Projecting, AimMarkersArePooledAndHiddenWithoutACamera) {
  Overlays needs;
  const ui::Ref<> root = ui::Make();
  BoardOverlays overlays(*root, &board, needs);
  // Without a camera no marker is even made; once one is set, the single stack entry gives a
  // single marker.
  overlays.PlaceAims();
  EXPECT_TRUE(overlays.Aimed().empty());
  EXPECT_TRUE(needs.layer->Children().empty());

  overlays.SetEye(&eye);
  overlays.PlaceAims();
  ASSERT_EQ(overlays.Aimed().size(), 1u);
  ASSERT_EQ(needs.layer->Children().size(), 1u);
  const ui::Ref<>& aim = needs.layer->Children().front();
  EXPECT_EQ(aim->Name(), "aim-0");
  EXPECT_EQ(aim->Children().size(), 3u);
  // Outside a panel there is no size to place it in.
  EXPECT_FALSE(aim->IsShown());

  // Losing the camera hides the marker but leaves it in the layer, so the count of children stays
  // at one.
  overlays.SetEye(nullptr);
  overlays.PlaceAims();
  EXPECT_EQ(needs.layer->Children().size(), 1u);
  EXPECT_FALSE(aim->IsShown());
}

}  // namespace
}  // namespace quennath::presentation
