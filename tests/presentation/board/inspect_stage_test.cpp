/*
 * Checks the stage that holds an enlarged drawing of one card, with its worn equipment, before the
 * camera. Show places the stage and suppresses the table card's own renderer, and Hide or a lost
 * card gives it back. With Timed set, Advance moves the rise and the return, and Follow keeps the
 * stage in step with the table card and the camera. Expected positions are worked out from the
 * camera's view 5 units away.
 */
#include "presentation/board/inspect_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "card_marks.h"
#include "core/errors.h"
#include "platform/render/properties.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_model.h"

namespace quennath::presentation {
namespace {

/// A camera 60 degrees high at the origin, in a square window: 5 units away half the view is
/// 5 tan 30° high, and a card 3.5 high is grown to 80 % of the view.
constexpr float kHalf = 2.8867513f;
// Halfway from the middle of the view to its left edge, about -1.44.
constexpr float kStageX = -0.5f * kHalf;
// The whole view is 2 * kHalf high, and 80 % of it is 4.62. Divided by a card height of 3.5 this
// gives a scale of about 1.32.
constexpr float kGrown = kHalf * 1.6f / 3.5f;

void ExpectNear(Vec3 seen, Vec3 expected, float within = 1e-4f) {
  EXPECT_NEAR(seen.x, expected.x, within);
  EXPECT_NEAR(seen.y, expected.y, within);
  EXPECT_NEAR(seen.z, expected.z, within);
}

class InspectStageTest : public CardMarks {
 protected:
  CardEntity& CardAt(int id, Vec3 at) {
    CardEntity& card = BoardCard(Known(id), ZoneKind::Army, Printed("Z1"));
    card.Owner().SetPosition(at);
    return card;
  }
  // A lifted card is still on the table, but its renderer is suppressed so that it is not seen
  // twice.
  static bool Lifted(CardEntity& card) {
    return card.Owner().Get<scene::MeshRenderer>()->Suppressed;
  }
  static void Wear(CardEntity& wearer, std::vector<CardEntity*> equipment) {
    wearer.Attached().clear();
    for (CardEntity* worn : equipment) wearer.Attached().emplace_back(*worn);
  }
  // Counts the objects under the stage's card by name rather than asking Gear, so a drawing that
  // had left the list but still hung there would be found.
  int GearNamed() const {
    int named = 0;
    for (const auto& child : stage_.Card()->Children())
      if (child->Name() == "inspected gear") ++named;
    return named;
  }

  // Has to stay above stage_: members are initialised in the order they are declared, and the
  // stage takes this camera's address.
  scene::Camera& eye_ = scene::Scenes::Add("duel camera").Add<scene::Camera>();
  InspectStage stage_{&eye_, board_};
};

// The static TouchExtent has no stage behind it, so it has to refuse a missing camera itself.
TEST_F(InspectStageTest, NeedsACameraAndABoard) {
  EXPECT_THROW(InspectStage(nullptr, board_), ArgumentError);
  EXPECT_THROW(InspectStage(&eye_, nullptr), ArgumentError);
  EXPECT_THROW(InspectStage::TouchExtent(nullptr, false), ArgumentError);
}

TEST_F(InspectStageTest, UntimedItStandsAtOnceBeforeTheCameraAndGoesAtOnce) {
  CardEntity& card = CardAt(7, {1, 2, 10});
  EXPECT_EQ(stage_.Root()->Name(), "inspect stage");
  EXPECT_EQ(stage_.Root()->Layer(), BoardCards::Layer);
  EXPECT_EQ(stage_.Card()->Name(), "inspected card");
  EXPECT_FALSE(stage_.Standing());

  stage_.Show(&card);
  EXPECT_TRUE(stage_.Standing());
  EXPECT_EQ(stage_.Progress(), 1);
  ExpectNear(stage_.Root()->LocalPosition(), {kStageX, 0, 5});
  ExpectNear(stage_.Root()->LocalScale(), Vec3{kGrown});
  EXPECT_TRUE(Lifted(card)) << "the stage's drawing stands in for the table card";

  stage_.Hide();
  EXPECT_FALSE(stage_.Standing());
  EXPECT_FALSE(Lifted(card));
  EXPECT_EQ(stage_.Showing(), nullptr);
}

// The fade is set first so that a drawing which reset or overrode it would show. The stage must
// use the very same materials, with no properties of its own laid over them.
TEST_F(InspectStageTest, DrawsTheCardsOwnMaterialsAsTheyAre) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  card.Model()->Fade(0.3f);
  stage_.Show(&card);
  const auto& drawn = *stage_.Card()->Get<scene::MeshRenderer>();
  const auto own = card.Model()->Materials();
  ASSERT_EQ(drawn.Materials.size(), own.size());
  for (std::size_t i = 0; i < own.size(); ++i) EXPECT_EQ(drawn.Materials[i], own[i]);
  EXPECT_EQ(drawn.Mesh, card.Model()->Mesh());
  EXPECT_TRUE(drawn.Properties.Empty()) << "the same materials, nothing written over them";
  EXPECT_EQ(card.Model()->Shown(), 0.3f) << "the table card keeps its own fade";
}

// Only touch and a question together change the frame. The height of 0.52 gives a scale of 5.77 *
// 0.52 / 3.5, about 0.86, and 0.4 lowers the card by 0.4 * kHalf, about 1.15. The later cases also
// check that both values go back.
TEST_F(InspectStageTest, OnATouchScreenAQuestionShrinksAndLowersTheCard) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  struct Case {
    bool Touch, Asking;
    float Height, Lower;
  };
  for (const Case& framed :
       {Case{true, true, 0.52f, 0.4f}, Case{true, false, 0.8f, 0}, Case{false, true, 0.8f, 0}}) {
    // Framing comes before Show, which then places the stage by it.
    stage_.Frame(framed.Touch, framed.Asking);
    stage_.Show(&card);
    EXPECT_EQ(stage_.Height, framed.Height);
    EXPECT_EQ(stage_.Lower, framed.Lower);
    ExpectNear(stage_.Root()->LocalPosition(), {kStageX, -framed.Lower * kHalf, 5});
    ExpectNear(stage_.Root()->LocalScale(), Vec3{kHalf * 2 * framed.Height / 3.5f});
  }
}

TEST_F(InspectStageTest, HangsOneDrawingForEachPieceOfWornEquipment) {
  CardEntity& wearer = CardAt(7, {0, 0, 10});
  CardEntity& other = CardAt(8, {2, 0, 10});
  CardEntity& blade = CardAt(20, {0, 0, 10});
  Wear(wearer, {&blade, &CardAt(21, {0, 0, 10}), &CardAt(22, {0, 0, 10})});
  // The blade is worn by both cards, so the second showing needs one drawing where the first
  // needed three.
  Wear(other, {&blade});

  stage_.Show(&wearer);
  ASSERT_EQ(stage_.Gear().size(), 3u);
  EXPECT_EQ(GearNamed(), 3);
  EXPECT_EQ(stage_.Gear()[0]->Get<scene::MeshRenderer>()->Materials[0],
            blade.Model()->Materials()[0]);
  // Laid out as equipment lies under its wearer: turned a quarter, at its own depth.
  const Pose second = board_->EquipmentStack().PlaceOf(1, 3, 2.5f, 3.5f);
  ExpectNear(stage_.Gear()[1]->LocalPosition(), second.Position);

  stage_.Show(&other);
  // Runs a frame so that retired drawings are gone before the children are counted.
  Frame(1.0 / 60);
  EXPECT_EQ(stage_.Gear().size(), 1u);
  EXPECT_EQ(GearNamed(), 1) << "the surplus two are retired";
}

TEST_F(InspectStageTest, WornEquipmentWithoutAModelKeepsItsPlaceAndDrawsNothing) {
  CardEntity& wearer = CardAt(7, {0, 0, 10});
  CardEntity& bare = CardAt(21, {0, 0, 10});
  CardEntity& last = CardAt(22, {0, 0, 10});
  Wear(wearer, {&CardAt(20, {0, 0, 10}), &bare, &last});
  bare.Model()->Destroy();
  // The destroyed model is gone only after a frame, which the assertion below makes sure of.
  Frame(1.0 / 60);
  ASSERT_EQ(bare.Model(), nullptr);

  // Gear keeps one entry for each worn card, so its indexes match the wearer's. Skipping the bare
  // one would move the last piece to the wrong place.
  stage_.Show(&wearer);
  ASSERT_EQ(stage_.Gear().size(), 3u) << "one for each card the wearer wears";
  EXPECT_EQ(stage_.Gear()[1]->Get<scene::MeshRenderer>()->Mesh, nullptr);
  EXPECT_TRUE(stage_.Gear()[1]->Get<scene::MeshRenderer>()->Materials.empty());
  EXPECT_EQ(stage_.Gear()[2]->Get<scene::MeshRenderer>()->Mesh, last.Model()->Mesh());
  // The last hangs where the last of three hangs on the table, not where a second of two would.
  ExpectNear(stage_.Gear()[2]->LocalPosition(),
             board_->EquipmentStack().PlaceOf(2, 3, 2.5f, 3.5f).Position);
}

TEST_F(InspectStageTest, RisesOverItsTimeAndSinksBackFromWhereItGot) {
  CardEntity& card = CardAt(7, {1, 2, 10});
  stage_.Timed = true;
  stage_.Show(&card);
  EXPECT_EQ(stage_.Progress(), 0);
  // It starts where the card lies.
  ExpectNear(stage_.Root()->LocalPosition(), {1, 2, 10});
  // The rise takes 0.34 s, so four steps of 0.0425 make 0.17 s, or half. A single step of 0.17
  // would be cut short by the limit on long frames.
  for (int step = 0; step < 4; ++step) stage_.Advance(0.0425f);
  EXPECT_NEAR(stage_.Progress(), 0.5f, 1e-5f);

  // Half risen, it takes half of the 0.24 s return to land.
  stage_.Hide();
  EXPECT_TRUE(stage_.Standing());
  // The return from halfway takes 0.12 s, so 0.06 s brings the progress from 0.5 to 0.25. The
  // table card stays suppressed until the stage has landed.
  stage_.Advance(0.06f);
  stage_.Follow();
  EXPECT_NEAR(stage_.Progress(), 0.25f, 1e-5f);
  EXPECT_TRUE(Lifted(card));
  stage_.Advance(0.06f);
  EXPECT_FALSE(stage_.Standing());
  EXPECT_FALSE(Lifted(card));
}

// Two seconds are cut to 1/15 s, which is 0.067 / 0.34 or about 0.2 of the rise, so a stalled
// frame does not skip the movement.
TEST_F(InspectStageTest, ALongFrameMovesTheRiseByAFifteenthOfASecond) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Timed = true;
  stage_.Show(&card);
  stage_.Advance(2);
  EXPECT_NEAR(stage_.Progress(), (1 / 15.0f) / 0.34f, 1e-5f);
}

TEST_F(InspectStageTest, ShowingAnotherCardGivesTheFirstBackAndRisesFromTheNewOne) {
  CardEntity& first = CardAt(7, {0, 0, 10});
  CardEntity& second = CardAt(8, {3, 0, 10});
  stage_.Timed = true;
  stage_.Show(&first);
  // Six steps of 1/15 s make 0.4 s, more than the 0.34 s needed, so the first card is fully up
  // before the second is shown.
  for (int step = 0; step < 6; ++step) stage_.Advance(1.0f / 15);
  stage_.Show(&second);
  EXPECT_FALSE(Lifted(first));
  EXPECT_TRUE(Lifted(second));
  EXPECT_EQ(stage_.Progress(), 0);
  ExpectNear(stage_.Root()->LocalPosition(), {3, 0, 10});
}

// The stage does not own the card it shows. Once the card's object is gone, Follow has to notice
// and land instead of reading from it.
TEST_F(InspectStageTest, LandsOnceTheTableCardIsGone) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Show(&card);
  card.Owner().Destroy();
  Frame(1.0 / 60);
  stage_.Follow();
  EXPECT_FALSE(stage_.Standing());
}

// An entity that was given no card has nothing to draw, so showing it works like Hide and gives
// the earlier card back.
TEST_F(InspectStageTest, ABlankCardHidesTheStage) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Show(&card);
  scene::Object& blank = scene::Scenes::Add("blank");
  CardEntity& nobody = CardEntity::Make(blank, *board_);
  stage_.Show(&nobody);
  EXPECT_FALSE(stage_.Standing());
  EXPECT_FALSE(Lifted(card));
}

// Results are fractions of the screen counted from the top. A card 0.8 high in the middle spans
// 0.1 to 0.9. With a question it is 0.52 high and its middle drops by 0.4 of half a view, to 0.7,
// so it spans 0.44 to 0.96.
TEST_F(InspectStageTest, MeasuresWhereTheInspectedCardStandsOnTheScreen) {
  const auto [top, bottom] = InspectStage::TouchExtent(&eye_, false);
  EXPECT_NEAR(top, 0.1f, 1e-5f);
  EXPECT_NEAR(bottom, 0.9f, 1e-5f);
  const auto [askedTop, askedBottom] = InspectStage::TouchExtent(&eye_, true);
  EXPECT_NEAR(askedTop, 0.44f, 1e-5f);
  EXPECT_NEAR(askedBottom, 0.96f, 1e-5f);
  // An orthographic camera whose near plane stands past the stage measures beyond it.
  eye_.Settings.OrthographicSize = 4;
  eye_.Settings.Near = 4.5f;
  const auto [farTop, farBottom] = InspectStage::TouchExtent(&eye_, false);
  EXPECT_NEAR(farTop, 0.1f, 1e-5f);
  EXPECT_NEAR(farBottom, 0.9f, 1e-5f);
}

}  // namespace
}  // namespace quennath::presentation
