/*
 * Runs a cast card through its whole flight: it is queued, rises from the board, is held before
 * the camera, fires, and comes down at a pile or back at its own place. The tests drive this by
 * hand, calling Cast and then Advance, and read Elapsed, which is -1 while no cast has begun.
 * During a flight a copy is shown and the card's own renderer is suppressed, so the checks keep
 * asking whether that renderer was given back. Others take away the pile, the card or the stage
 * midway, where Destroy has to be followed by DestroyDoomed before the object is really gone.
 */
#include "presentation/board/cast_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "card_marks.h"
#include "platform/render/material.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_model.h"
#include "presentation/board/inspect_stage.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

using wire::Trigger;

/// The stage of a camera 60 degrees high at the origin, in a square window: 5 units away the
/// view is 2 tan 30° × 5 high, so the shown card stands 0.7 of that half height to the left.
constexpr float kStageX = -0.7f * 2.8867513f;
// Scale of the copy once fully shown: 2.8867513 × 0.64 / 3.5 is about 0.528. It rests on the same
// half height as kStageX, so both change if the camera or the distance of 5 does.
constexpr float kGrown = 2.8867513f * 0.64f / 3.5f;

// The tolerance is absolute and holds for each axis by itself. Checks made just before landing
// pass a wider one, because the copy has not quite arrived.
void ExpectNear(Vec3 seen, Vec3 expected, float within = 1e-4f) {
  EXPECT_NEAR(seen.x, expected.x, within);
  EXPECT_NEAR(seen.y, expected.y, within);
  EXPECT_NEAR(seen.z, expected.z, within);
}

class CastStageTest : public CardMarks {
 protected:
  CastStageTest() {
    pile_.SetPosition({-4, -3, 12});
    pile_.SetLayer(BoardCards::Layer);
  }

  CardEntity& CardAt(int id, Vec3 at) {
    CardEntity& card = BoardCard(Known(id), ZoneKind::Army, Printed("Z1"));
    card.Owner().SetPosition(at);
    return card;
  }
  /// Steps of `step` until the stage has shown `seconds` of the cast.
  void Until(float seconds, float step = 1.0f / 30) {
    while (stage_.Elapsed() < seconds - 1e-6f && stage_.Showing()) stage_.Advance(step);
  }
  // Looks at the renderer of the card itself and not at the copy on the stage, so true means the
  // table no longer draws the card.
  static bool Lifted(CardEntity& card) {
    return card.Owner().Get<scene::MeshRenderer>()->Suppressed;
  }

  scene::Camera& eye_ = scene::Scenes::Add("duel camera").Add<scene::Camera>();
  scene::Object& pile_ = scene::Scenes::Add("discard pile");
  CardActivation::Kit kit_{*board_};
  // Members are initialised in the order they are declared, so the camera and the kit must stay
  // above the stage that receives them.
  CastStage stage_{eye_, *board_, kit_};
};

TEST_F(CastStageTest, ACastCardRisesBeforeTheCameraFiresAndFallsIntoItsPile) {
  CardEntity& card = CardAt(7, {1, 2, 10});
  int fired = 0;
  stage_.Activated.connect([&](CardEntity& firing) {
    EXPECT_EQ(&firing, &card);
    ++fired;
  });
  // Shows is already true here, although nothing is drawn until the cast has waited out its step.
  stage_.Cast(&card, &pile_, Trigger::Hand);
  EXPECT_TRUE(stage_.Shows(&card));

  // On an empty stage the cast waits one step, then rises from where the card lies.
  stage_.Advance(1.0f / 30);
  EXPECT_EQ(stage_.Elapsed(), -1);
  EXPECT_FALSE(stage_.Root()->IsActive());
  stage_.Advance(1.0f / 30);
  EXPECT_EQ(stage_.Elapsed(), 0);
  EXPECT_TRUE(stage_.Root()->IsActive());
  ExpectNear(stage_.Root()->LocalPosition(), {1, 2, 10});
  EXPECT_TRUE(Lifted(card)) << "the copy stands in for the card";

  // Until stops at the first step that reaches the time asked for: 14 steps of 1/30 make 0.467, by
  // which the signal has come exactly once.
  Until(0.45f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(stage_.Activation()->Activating());
  EXPECT_EQ(stage_.Activation()->Marking(), Trigger::Hand);
  Until(1.0f);
  ExpectNear(stage_.Root()->LocalPosition(), {kStageX, 0, 5});
  ExpectNear(stage_.Root()->LocalScale(), Vec3{kGrown});
  EXPECT_EQ(stage_.Root()->LocalRotation(), Rotation{});

  // A cast lasts 2.4 seconds. Steps of a thousandth stop just short of that, while steps of 1/30
  // could jump over the last moment and find the stage empty.
  Until(2.399f, 0.001f);
  ASSERT_TRUE(stage_.Showing());
  EXPECT_LT(stage_.Root()->LocalScale().x, 0.02f) << "it shrinks to nothing at the pile";
  ExpectNear(stage_.Root()->LocalPosition(), {-4, -3, 12}, 0.1f);
  stage_.Advance(1.0f / 30);
  EXPECT_FALSE(stage_.Showing());
  EXPECT_EQ(stage_.Elapsed(), -1);
  EXPECT_FALSE(stage_.Root()->IsActive());
  EXPECT_FALSE(Lifted(card));
  EXPECT_EQ(fired, 1);
}

TEST_F(CastStageTest, LongFramesAreTakenInStepsOfAFifteenthOfASecond) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, &pile_, std::nullopt);
  int frames = 0;
  // The bound keeps a cast that never lands from hanging the test. Taken whole, frames of half a
  // second would end 2.4 seconds in 5 steps, well below the range expected here.
  while (stage_.Showing() && frames < 100) {
    stage_.Advance(0.5f);
    ++frames;
  }
  // A step that waits, one that begins, and 36 of a fifteenth; one more for rounding.
  EXPECT_GE(frames, 38);
  EXPECT_LE(frames, 39);
}

TEST_F(CastStageTest, AQueuedCastBeginsInTheStepTheShownOneLands) {
  CardEntity& first = CardAt(7, {0, 0, 10});
  CardEntity& second = CardAt(8, {2, 0, 10});
  stage_.Cast(&first, &pile_, std::nullopt);
  // Without a pile the card comes back to its own place. Waiting counts the queue alone, so it is
  // 1 with one cast shown and one behind it.
  stage_.Cast(&second, nullptr, Trigger::Hand);
  EXPECT_EQ(stage_.Waiting(), 1);
  EXPECT_TRUE(stage_.Shows(&first));
  EXPECT_FALSE(stage_.Shows(&second));
  while (stage_.Shows(&first)) stage_.Advance(1.0f / 30);
  EXPECT_TRUE(stage_.Shows(&second));
  // The step of waiting applies to an empty stage; a cast that follows another goes from queued to
  // elapsed 0 in the step that lands its predecessor.
  EXPECT_EQ(stage_.Elapsed(), 0) << "begun at once";
  EXPECT_EQ(stage_.Waiting(), 0);
  EXPECT_FALSE(Lifted(first));
  EXPECT_TRUE(Lifted(second));
  ExpectNear(stage_.Root()->LocalPosition(), {2, 0, 10});
}

TEST_F(CastStageTest, ACardThatCannotBeSeenRisesFromTheStageItself) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  // A scale of zero is what makes the card impossible to see here; it still has a position, which
  // the stage must not take as the start.
  card.Owner().SetLocalScale(Vec3{0});
  stage_.Cast(&card, &pile_, std::nullopt);
  // Two steps of no length: the first is waited out and the second begins the cast, leaving it at
  // its very first moment.
  stage_.Advance(0);
  stage_.Advance(0);
  ExpectNear(stage_.Root()->LocalPosition(), {kStageX, 0, 5});
  EXPECT_EQ(stage_.Root()->LocalScale(), Vec3{0});
}

TEST_F(CastStageTest, ACardUsedFromTheHandFliesBackToWhereItNowStands) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, nullptr, Trigger::Hand);
  Until(1.0f);
  // Moved and halved in size while the copy is held up. The flight home must aim at this new pose
  // and not at the one remembered from the cast.
  card.Owner().SetPosition({3, -2, 8});
  card.Owner().SetLocalScale(Vec3{0.5f});
  Until(2.399f, 0.001f);
  ASSERT_TRUE(stage_.Showing());
  ExpectNear(stage_.Root()->LocalPosition(), {3, -2, 8}, 0.05f);
  ExpectNear(stage_.Root()->LocalScale(), Vec3{0.5f}, 0.01f);
}

TEST_F(CastStageTest, APileThatIsGoneLeavesTheCardToVanishOnTheStage) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, &pile_, std::nullopt);
  Until(1.0f);
  // Destroyed while the copy is held, so the cast had a pile when it began and has none when it
  // should fall. It then stays in place and only shrinks.
  pile_.Destroy();
  scene::DestroyDoomed();
  Until(2.399f, 0.001f);
  ASSERT_TRUE(stage_.Showing());
  ExpectNear(stage_.Root()->LocalPosition(), {kStageX, 0, 5});
  EXPECT_LT(stage_.Root()->LocalScale().x, 0.01f);
}

TEST_F(CastStageTest, APileGoneBeforeItsCastBeginsSendsTheCardBackToWhereItStands) {
  CardEntity& first = CardAt(7, {0, 0, 10});
  CardEntity& second = CardAt(8, {3, -2, 8});
  // The first cast uses no pile, so destroying the pile affects nothing but the one still in the
  // queue.
  stage_.Cast(&first, nullptr, std::nullopt);
  stage_.Cast(&second, &pile_, std::nullopt);
  Until(1.0f);
  pile_.Destroy();
  scene::DestroyDoomed();
  // The first cast needs about 72 steps of 1/30, so 200 leave ample room, and a queue that is
  // stuck fails at the assertion instead of looping for ever.
  for (int step = 0; step < 200 && !stage_.Shows(&second); ++step) stage_.Advance(1.0f / 30);
  ASSERT_TRUE(stage_.Shows(&second));
  Until(2.399f, 0.001f);
  ASSERT_TRUE(stage_.Showing());
  ExpectNear(stage_.Root()->LocalPosition(), {3, -2, 8}, 0.05f);
  // A fall into a pile would have shrunk the copy to almost nothing by now; a size above 0.5 shows
  // that it is returning to a card of full size.
  EXPECT_GT(stage_.Root()->LocalScale().x, 0.5f);
}

TEST_F(CastStageTest, TheStageDrawsTheCardsLiveFaceOnlyWhileTheFaceStands) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, &pile_, Trigger::Hand);
  stage_.Advance(1.0f / 30);
  stage_.Advance(1.0f / 30);
  LiveCardCache* face = card.Model()->CurrentLiveCache();
  ASSERT_TRUE(face) << "a printing is drawn live";
  EXPECT_EQ(stage_.Activation()->StagedFace(), face);
  // The face has to be bound to the copied material, as the copy is what the camera sees during
  // the cast.
  EXPECT_TRUE(face->Binds(stage_.Copies()[0]));

  // The card goes before its activation fires, and its face with it.
  card.Owner().Destroy();
  scene::DestroyDoomed();
  stage_.Advance(1.0f / 30);
  EXPECT_FALSE(stage_.Activation()->StagedFace());
  EXPECT_FALSE(stage_.Showing());
}

TEST_F(CastStageTest, ACardThatGoesFirstAtTheScenesEndTakesItsFaceFromTheStageAtOnce) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, &pile_, Trigger::Hand);
  stage_.Advance(1.0f / 30);
  stage_.Advance(1.0f / 30);
  ASSERT_TRUE(stage_.Activation()->StagedFace());
  // No step of the stage follows, as when the scene's end takes the card before the stage.
  card.Owner().Destroy();
  scene::DestroyDoomed();
  EXPECT_FALSE(stage_.Activation()->StagedFace());
}

TEST_F(CastStageTest, TheStageKeepsClearOfTheClipPlanes) {
  // The stage wants a distance of 5 and keeps 0.05 clear of the planes: a near plane at 6 pushes
  // it to 6.05 and a far plane at 3 pulls it to 2.95. When the two contradict each other, as in
  // the last case, the near plane wins.
  struct Case {
    float near, far, stands;
  };
  for (const Case& c :
       {Case{0.3f, 1000, 5}, Case{6, 1000, 6.05f}, Case{0.1f, 3, 2.95f}, Case{6, 3, 6.05f}}) {
    eye_.Settings.Near = c.near;
    eye_.Settings.Far = c.far;
    EXPECT_FLOAT_EQ(stage_.Stands(), c.stands) << c.near << " to " << c.far;
  }
}

TEST_F(CastStageTest, ClearingLandsTheShownCastAtOnce) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  CardEntity& next = CardAt(8, {0, 0, 10});
  stage_.Cast(&card, &pile_, std::nullopt);
  stage_.Cast(&next, &pile_, std::nullopt);
  Until(1.0f);
  ASSERT_TRUE(Lifted(card));
  // Clear drops the queue as well as landing the shown cast, so `next` never rises and needs no
  // step to be forgotten.
  stage_.Clear();
  EXPECT_FALSE(Lifted(card));
  EXPECT_FALSE(stage_.Root()->IsActive());
  EXPECT_FALSE(stage_.Showing());
  EXPECT_EQ(stage_.Waiting(), 0);
  EXPECT_FALSE(stage_.Activation()->Activating());
}

TEST_F(CastStageTest, AShownCardThatIsDestroyedLandsAndTheNextCastGoesOn) {
  CardEntity& gone = CardAt(7, {0, 0, 10});
  CardEntity& waitedAndGone = CardAt(8, {0, 0, 10});
  CardEntity& next = CardAt(9, {1, 0, 10});
  stage_.Cast(&gone, &pile_, std::nullopt);
  stage_.Cast(&waitedAndGone, &pile_, std::nullopt);
  stage_.Cast(&next, &pile_, std::nullopt);
  Until(1.0f);
  // One card dies on the stage and one in the queue. The single step below has to land the first,
  // pass over the second and begin the third.
  gone.Owner().Destroy();
  waitedAndGone.Owner().Destroy();
  scene::DestroyDoomed();

  stage_.Advance(1.0f / 30);
  EXPECT_TRUE(stage_.Shows(&next));
  EXPECT_EQ(stage_.Elapsed(), 0);
  EXPECT_TRUE(Lifted(next));
  ExpectNear(stage_.Root()->LocalPosition(), {1, 0, 10});
  // And with nothing after it, the stage empties instead of hanging on.
  next.Owner().Destroy();
  scene::DestroyDoomed();
  stage_.Advance(1.0f / 30);
  EXPECT_FALSE(stage_.Showing());
  EXPECT_FALSE(stage_.Root()->IsActive());
}

TEST_F(CastStageTest, TheCopyIsASolidCardOnTheCardLayerWhateverTheCardWasDrawnAs) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  // Prioritised and faded on purpose, so that the card's own materials differ from what the copies
  // must show, such as an alpha of 1.
  card.Model()->Prioritise(true);
  card.Model()->Fade(0.5f);
  stage_.Cast(&card, &pile_, std::nullopt);
  stage_.Advance(0);
  stage_.Advance(0);
  const auto& copies = stage_.Copies();
  ASSERT_EQ(copies.size(), 3u);
  const auto originals = card.Model()->Materials();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    ASSERT_TRUE(copies[i]);
    EXPECT_EQ(copies[i]->Name(), originals[i]->Name() + " (cast)");
    EXPECT_LE(copies[i]->Queue(), render::kLastOpaqueQueue) << "drawn among the solids";
    EXPECT_EQ(copies[i]->GetFloat("_Alpha"), 1);
    EXPECT_EQ(copies[i]->GetFloat("_SrcBlend"), 1);
    EXPECT_EQ(copies[i]->GetFloat("_DstBlend"), 0);
    EXPECT_EQ(copies[i]->GetFloat("_ZWrite"), 1);
    EXPECT_EQ(copies[i]->GetFloat("_ZTest"), 4);
  }
  EXPECT_EQ(stage_.Card()->Get<scene::MeshRenderer>()->Mesh, card.Model()->Mesh());
  // Half a second is past the moment of firing, so parts that the activation has under the root
  // are visited too.
  Until(0.5f);
  stage_.Root()->Visit(
      [](scene::Object& part) { EXPECT_EQ(part.Layer(), BoardCards::Layer) << part.Path(); });
}

TEST_F(CastStageTest, ACardInspectedWhileItIsCastStaysOffTheTableUntilBothStagesLetGo) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  InspectStage inspected(&eye_, board_);
  // Each frame the host moves the inspect stage, then the duel effects.
  const auto frame = [&] {
    inspected.Follow();
    stage_.Advance(1.0f / 30);
  };
  stage_.Cast(&card, nullptr, Trigger::Hand);
  frame();
  frame();
  ASSERT_TRUE(Lifted(card));
  // From here two stages stand in for one card. When the cast lands first, its release must not
  // bring the card back while it is still inspected.
  inspected.Show(&card);
  while (stage_.Showing()) {
    frame();
    ASSERT_TRUE(Lifted(card)) << "the card shows on the table while it is inspected, at "
                              << stage_.Elapsed();
  }
  frame();
  EXPECT_TRUE(Lifted(card));
  // What is switched back on under the inspected card goes off again at the next step.
  card.Owner().Get<scene::MeshRenderer>()->Suppressed = false;
  frame();
  EXPECT_TRUE(Lifted(card));
  // Letting go takes effect within the call, with no further step of either stage.
  inspected.Show(nullptr);
  EXPECT_FALSE(Lifted(card)) << "neither stage stands in for it now";
}

TEST_F(CastStageTest, DisposingGivesTheCardItsRenderersBackAndRetiresTheStage) {
  CardEntity& card = CardAt(7, {0, 0, 10});
  stage_.Cast(&card, &pile_, std::nullopt);
  Until(0.5f);
  // A handle turns false when its object is destroyed, so it can be asked after the stage has
  // dropped its root.
  const scene::Handle<scene::Object> root = *stage_.Root();
  stage_.Dispose();
  EXPECT_FALSE(Lifted(card));
  scene::DestroyDoomed();
  EXPECT_FALSE(root);
  // Advance and Cast must stay harmless after Dispose. The two further steps are those in which a
  // live stage would have waited and begun.
  stage_.Advance(1.0f / 30);
  stage_.Cast(&card, &pile_, std::nullopt);
  stage_.Advance(1.0f / 30);
  stage_.Advance(1.0f / 30);
  EXPECT_FALSE(Lifted(card)) << "a disposed stage raises nothing";
}

}  // namespace
}  // namespace quennath::presentation
