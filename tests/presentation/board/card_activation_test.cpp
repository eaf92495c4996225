/*
 * Checks the effect played over a card when one of its abilities activates: glow, shimmer, ring,
 * flash, sparks and a mark for the trigger. An activation is first given its board and a kit of
 * shared materials, then started with Activate and moved on by frames or posed at a chosen moment.
 * Posing directly lets the tests check the timeline without running a clock. The flash is built
 * from the card's own model, so several tests change that model or leave it out.
 */
#include "presentation/board/card_activation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "card_marks.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

using wire::Trigger;

class CardActivationTest : public CardMarks {
 protected:
  // Draws comes before Activate in each test, since it supplies the board and the kit that the
  // effect is built from.
  CardActivation& Over(CardEntity& card) {
    CardActivation& activation = card.Owner().Add<CardActivation>();
    activation.Draws(*board_, kit_);
    return activation;
  }
  CardActivation& OverACard(wire::Finish finish = wire::Finish::NonFoil) {
    wire::CardView view = Card(7);
    view.Finish = finish;
    return Over(BoardCard(view, ZoneKind::Army, Printed("Z1")));
  }
  // A missing plate counts as not shown, so the tests need not care whether a part was never made
  // or is merely hidden.
  static bool Shows(const scene::MeshRenderer* plate) { return plate && plate->Owner().IsActive(); }
  static float AlphaOf(const scene::MeshRenderer& plate) {
    return plate.Properties.GetColor("_Color").A;
  }

  CardActivation::Kit kit_{*board_};
};

TEST_F(CardActivationTest, TheEffectUnfoldsOnItsTimelineAndHidesAfterIt) {
  CardActivation& activation = OverACard();
  activation.Activate(Trigger::Entrance);
  ASSERT_TRUE(activation.Activating());
  EXPECT_FLOAT_EQ(activation.Elapsed(), 0);
  // At its start the glow is there but dark, and nothing else has begun.
  EXPECT_TRUE(Shows(activation.GlowPlate()));
  EXPECT_FLOAT_EQ(AlphaOf(*activation.GlowPlate()), 0);
  EXPECT_FALSE(Shows(activation.Burst()));
  EXPECT_FALSE(Shows(activation.RingPlate()));
  EXPECT_FALSE(Shows(activation.Icon()));

  struct Moment {
    float at;
    bool burst, ring, icon;
  };
  // The burst is the first to start and is gone by 0.6, the ring is gone by 1.0, and the mark
  // stays on after both.
  for (const Moment& m : std::vector<Moment>{{0.03f, true, false, false},
                                             {0.3f, true, true, true},
                                             {0.6f, false, true, true},
                                             {1.0f, false, false, true}}) {
    activation.Pose(m.at);
    EXPECT_EQ(Shows(activation.Burst()), m.burst) << m.at;
    EXPECT_EQ(Shows(activation.RingPlate()), m.ring) << m.at;
    EXPECT_EQ(Shows(activation.Icon()), m.icon) << m.at;
  }
  activation.Pose(0.3f);
  // Half a sine wave lasting 0.68 that starts at 0.12: at 0.3 it is 0.18 in, which gives an alpha
  // of about 0.739.
  EXPECT_NEAR(AlphaOf(*activation.ShimmerPlate()), std::sin(0.18f / 0.68f * 3.14159265f), 1e-5);
  EXPECT_FLOAT_EQ(AlphaOf(*activation.GlowPlate()), 1);
  // The growth eases out over 0.55 from a start at 0.02. At 0.3 it is 0.28 in, so 1 - 0.491 cubed
  // is about 0.882, and the scale about 1.282.
  EXPECT_NEAR(activation.Burst()->Owner().LocalScale().x,
              1 + 0.32f * (1 - std::pow(1 - 0.28f / 0.55f, 3.0f)), 1e-5);

  // Both the end of the timeline and a time before its start stop the effect. Posing at 0.5 first
  // tries to bring the plates back, so that each round has something to hide.
  for (float outside : {1.4f, -0.1f}) {
    activation.Pose(0.5f);
    activation.Pose(outside);
    EXPECT_FLOAT_EQ(activation.Elapsed(), -1) << outside;
    EXPECT_FALSE(activation.Activating());
    EXPECT_FALSE(activation.Plates()->IsActive()) << outside;
  }
}

TEST_F(CardActivationTest, FramesCarryItThroughAndLeaveThePlatesHiddenForNextTime) {
  CardActivation& activation = OverACard();
  activation.Activate();
  Frame(0.5);
  EXPECT_NEAR(activation.Elapsed(), 1.0 / 3, 1e-6);  // a stall moves time on a third at most
  Frames(0.5);
  EXPECT_TRUE(activation.Activating());
  // A third, then 0.5 and 0.6 more, comes to about 1.43, just past the 1.4 at which the effect is
  // over.
  Frames(0.6);
  EXPECT_FALSE(activation.Activating());
  EXPECT_FALSE(activation.Plates()->IsActive());
  // The number of parts must not grow on a second run: the hidden plates are used again instead of
  // being made anew.
  const std::size_t parts = activation.Plates()->Children().size();
  activation.Activate();
  EXPECT_EQ(activation.Plates()->Children().size(), parts);
  EXPECT_TRUE(activation.Plates()->IsActive());
}

TEST_F(CardActivationTest, WithoutATriggerEverythingPlaysButTheMark) {
  CardActivation& activation = OverACard();
  activation.Activate();
  EXPECT_FALSE(activation.Marking());
  for (float at : {0.1f, 0.5f, 1.2f}) {
    activation.Pose(at);
    EXPECT_FALSE(Shows(activation.Icon())) << at;
  }
  activation.Pose(0.5f);
  EXPECT_TRUE(Shows(activation.RingPlate()));
  int sparks = 0;
  // Adds one for each visible spark. How many are out at this moment is left open, as long as
  // there are some.
  for (int i = 0; i < CardActivation::Sparks; ++i) sparks += Shows(activation.SparkPlate(i));
  EXPECT_GT(sparks, 0);
}

TEST_F(CardActivationTest, TheFlashIsAnAdditiveCopyOfTheCardWithoutItsFoil) {
  CardActivation& activation = OverACard(wire::Finish::Foil);
  CardModel& model = *activation.Owner().Get<CardModel>();
  // Makes sure that the card really wears the foil shader, as the check for a plain front below
  // would otherwise prove nothing.
  ASSERT_EQ(model.Materials()[0]->GetShader()->Name(), "Quennath/Live Card Holo");
  activation.Activate();
  const auto faces = activation.BurstFaces();
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0]->GetShader()->Name(), "Quennath/Live Card Front");
  EXPECT_EQ(faces[0]->Name(), "Card front (burst)");
  for (const auto& face : faces) {
    EXPECT_EQ(face->Queue(), 3105);
    EXPECT_EQ(face->GetFloat("_DstBlend"), 1.f);
    EXPECT_EQ(face->GetFloat("_ZTest"), 8.f);
    EXPECT_EQ(face->GetFloat("_ZWrite"), 0.f);
  }
  // The copy has to be bound to the live cache like the card's own front, and released when a
  // later run replaces it.
  EXPECT_TRUE(model.LiveCache()->Binds(faces[0]));
  EXPECT_EQ(activation.Burst()->Mesh, model.Mesh());

  // Again while it runs: from the start, with fresh copies, the old ones let go.
  activation.Pose(0.7f);
  activation.Activate();
  EXPECT_FLOAT_EQ(activation.Elapsed(), 0);
  EXPECT_NE(activation.BurstFaces()[0], faces[0]);
  EXPECT_FALSE(model.LiveCache()->Binds(faces[0]));
}

TEST_F(CardActivationTest, AFlashOutlivesTheLiveFaceItWasBoundTo) {
  CardActivation& activation = OverACard();
  CardEntity& card = *activation.Owner().Get<CardEntity>();
  activation.Activate();
  ASSERT_NE(card.Model()->CurrentLiveCache(), nullptr);
  // Turned blank, the card stops being live and its cache goes.
  card.StandsBlankIn(ZoneKind::Army);
  // Repainting is what drops the cache, so it has to happen between the two activations for the
  // second to meet a card without one.
  card.Model()->Repaint();
  ASSERT_EQ(card.Model()->CurrentLiveCache(), nullptr);
  activation.Activate();
  EXPECT_TRUE(activation.Activating());
  EXPECT_EQ(activation.BurstFaces()[0]->GetShader()->Name(), "Quennath/Card Unlit");
}

TEST_F(CardActivationTest, ACardWithoutAMeshStillPlaysWithoutAFlash) {
  // This object has no card entity and no model, so there is no mesh to copy. Its layer is set by
  // hand for the same reason.
  scene::Object& bare = scene::Scenes::Add("staged");
  bare.SetLayer(6);
  CardActivation& activation = bare.Add<CardActivation>();
  activation.Draws(*board_, kit_);
  activation.Activate(Trigger::Battle);
  activation.Pose(0.1f);
  EXPECT_FALSE(Shows(activation.Burst()));
  EXPECT_TRUE(Shows(activation.GlowPlate()));
  EXPECT_TRUE(Shows(activation.Icon()));
}

TEST_F(CardActivationTest, EverythingItMakesStandsOnTheCardsLayer) {
  CardActivation& activation = OverACard();
  activation.Activate(Trigger::Wish);
  int parts = 0;
  activation.Plates()->Visit([&parts](scene::Object& part) {
    EXPECT_EQ(part.Layer(), 6) << part.Path();
    // The holder is visited too, hence the leading 1 in the sum below, which comes to 11 plus the
    // sparks. A part added to the effect has to be added there as well.
    ++parts;
  });
  // The holder, glows, ring, sheens, burst, the mark with its three plates and the sparks.
  EXPECT_EQ(parts, 1 + 2 + 1 + 2 + 1 + 4 + CardActivation::Sparks);
}

TEST_F(CardActivationTest, TheMarkPopsAboveTheCardInTheBoardsOrientation) {
  CardActivation& activation = OverACard();
  // An opponent's card on the board, turned a half turn.
  activation.Owner().SetParent(&board_->Owner());
  activation.Owner().SetLocalRotation(Rotation::About(kForward, 180));
  activation.Activate(Trigger::Haunt);
  activation.Pose(0.6f);
  // Icon is one plate of the mark; its parent carries the position, turn and scale of the whole
  // mark.
  const scene::Object& icon = *activation.Icon()->Owner().Parent();
  // Turned with the card, so "up the board" is down the card.
  EXPECT_NEAR(icon.LocalPosition().y, -(1.75f + 1.2f), 0.05f);
  EXPECT_LT(icon.LocalPosition().z, -0.6f);
  // The card is turned by 180 degrees, yet the mark ends up with no turn in the world, so it has
  // to undo the card's rotation.
  EXPECT_NEAR(AngleBetween(icon.Rotation(), Rotation{}), 0, 1e-3);
  EXPECT_NEAR(icon.LocalScale().x, 2.0f, 0.05f);
  EXPECT_EQ(activation.Icon()->Materials[0], kit_.MarkOf(Trigger::Haunt).Ink);
}

TEST_F(CardActivationTest, EveryTriggerHasABakedMark) {
  EXPECT_EQ(CardActivation::TriggerMarkResource(Trigger::Entrance), "Duel/marks/trigger-entrance");
  EXPECT_EQ(CardActivation::TriggerMarkResource(Trigger::Trap), "Duel/marks/trigger-trap");
  // Counts from 0 up to Trap, so a trigger declared after Trap would not be checked here.
  for (int t = 0; t <= static_cast<int>(Trigger::Trap); ++t) {
    const auto& mark = kit_.MarkOf(static_cast<Trigger>(t));
    EXPECT_EQ(mark.Ink->Queue(), 3120);
    EXPECT_EQ(mark.Shadow->Queue(), 3119);
  }
  EXPECT_EQ(kit_.MarkOf(Trigger::Curse).Ink->Name(), "Curse mark, activation");
  // Asking twice gives the same object, so the kit keeps each mark instead of building it per
  // activation.
  EXPECT_EQ(&kit_.MarkOf(Trigger::Curse), &kit_.MarkOf(Trigger::Curse));
}

TEST_F(CardActivationTest, TheRimRunsRoundTheCardFromTheBottomLeft) {
  struct Case {
    float along;
    Vec2 at;
  };
  // With half sizes 1 and 2 the rim is 12 long. A fraction of 0.125 is 1.5 along the bottom from
  // (-1, -2), giving (0.5, -2); 0.25 is 3, which is 2 across and 1 up, giving (1, -1). A fraction
  // above 1 wraps, so 1.25 lands where 0.25 does.
  for (const Case& c : std::vector<Case>{{0, {-1, -2}},
                                         {0.125f, {0.5f, -2}},
                                         {0.25f, {1, -1}},
                                         {0.5f, {1, 2}},
                                         {0.75f, {-1, 1}},
                                         {1.25f, {1, -1}}}) {
    const Vec2 at = CardActivation::OnTheRim(c.along, 1, 2);
    EXPECT_NEAR(at.x, c.at.x, 1e-5) << c.along;
    EXPECT_NEAR(at.y, c.at.y, 1e-5) << c.along;
  }
}

}  // namespace
}  // namespace quennath::presentation
