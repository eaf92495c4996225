/*
 * Checks the numbered badges that mark pending effects on the cards of a board. The fixture draws
 * a view with a chosen stack, army and discard pile, then a test moves the marks on with Advance
 * for a timed step or Settle for the final state. Badges are then looked up by number and compared
 * with the scene objects they hang under. A badge whose effect is gone stays in the list while it
 * fades, so lookups pass over those that are leaving. Two tests without the fixture check the
 * numeral's atlas cell and the disc's picture by their numbers alone.
 */
#include "presentation/board/stack_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "card_marks.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

wire::Resolvable Effect(int card, int effectId = 0) {
  return wire::Resolvable::PendingEffect{{card}, effectId, {}};
}

class StackMarksTest : public CardMarks {
 protected:
  // Tests that need a card elsewhere change army_ before they call Stack, which builds the whole
  // view again from it.
  StackMarksTest() { army_ = {Card(5), Card(6)}; }

  /// Draws the board with cards 5 and 6 in the army, `discard` in the discard pile, and `stack`.
  void Stack(std::vector<wire::Resolvable> stack, std::vector<wire::CardView> discard = {}) {
    wire::PlayerView view = SeatView();
    view.Own.Board.Army = army_;
    view.Own.Board.Discard = discard;
    view.Stack = stack;
    // This redraws the board alone, so each test steps marks_ afterwards before it looks at the
    // badges.
    board_->Show(view, std::nullopt, SmallCatalogue(), {});
  }
  const StackMarks::Badge* Numbered(int number) const {
    for (const auto& badge : marks_.Badges()) {
      // A leaving badge can bear the same number as the new one that took its place, and the new
      // one is wanted. The pointer refers into the list of badges, so look it up again after each
      // step.
      if (badge.Number() == number && !badge.Leaving) return &badge;
    }
    return nullptr;
  }
  // The card must be standing on the board, as the entity found is used without a check.
  scene::Object& CardObject(int id) const { return board_->EntityFor({id})->Owner(); }
  static std::set<scene::Identity> Everything() {
    std::set<scene::Identity> all;
    for (const auto& root : scene::Scenes::Active().Roots())
      root->Visit([&](scene::Object& object) { all.insert(object.Id()); });
    return all;
  }

  wire::List<std::optional<wire::CardView>> army_;
  scene::Object* stage_ = nullptr;
  // The callback reads stage_ whenever it is called, so setting that pointer moves card 5 onto the
  // stage and null brings it back. Other cards are never on it. The member is declared before
  // marks_ so that it is initialised first.
  StackMarks marks_{*board_, [this](const CardEntity& card) -> scene::Object* {
                      return card.InstanceId() == wire::CardInstanceId{5} ? stage_ : nullptr;
                    }};
};

TEST_F(StackMarksTest, EachPendingEffectIsNumberedByItsPlaceOnTheStack) {
  // An entry of another kind still counts toward the numbers.
  Stack({wire::Resolvable{}, Effect(5), Effect(6, 2)});
  marks_.Settle();
  // Three entries give two badges, numbered 2 and 3: the first entry is no pending effect and gets
  // none.
  ASSERT_EQ(marks_.Badges().size(), 2u);
  const StackMarks::Badge* second = Numbered(2);
  const StackMarks::Badge* third = Numbered(3);
  ASSERT_TRUE(second && third);
  EXPECT_EQ(second->Card(), wire::CardInstanceId{5});
  EXPECT_EQ(third->Card(), wire::CardInstanceId{6});
  EXPECT_EQ(third->EffectId(), 2);
  EXPECT_EQ(second->Root->Name(), "Stack 2");
  EXPECT_EQ(second->Root->Parent(), &CardObject(5));
  EXPECT_EQ(third->Root->Parent(), &CardObject(6));
  EXPECT_EQ(second->Numeral->Properties.GetVector("_MainTex_ST"), StackMarks::NumeralCell(2));
  EXPECT_EQ(second->Disc->Properties.GetColor("_Color").A, 1);
}

TEST(StackMarksNumerals, ANumberReadsItsCellOfTheAtlasAndLargeOnesTheLast) {
  struct Case {
    int number;
    Vec4 cell;
  };
  // The atlas has eight cells a side, each 0.125 wide, with rows counted from the top. Number 9 is
  // column 1 of row 1, so its offset is 0.125 across and 1 - 2 * 0.125 = 0.75 up. From 64 on the
  // last cell, 63, is used.
  for (const Case& c :
       {Case{0, {0.125f, 0.125f, 0, 0.875f}}, Case{1, {0.125f, 0.125f, 0.125f, 0.875f}},
        Case{9, {0.125f, 0.125f, 0.125f, 0.75f}}, Case{63, {0.125f, 0.125f, 0.875f, 0}},
        Case{64, {0.125f, 0.125f, 0.875f, 0}}, Case{200, {0.125f, 0.125f, 0.875f, 0}}})
    EXPECT_EQ(StackMarks::NumeralCell(c.number), c.cell) << c.number;
}

TEST_F(StackMarksTest, TwoEffectsOfOneCardStandSideBySideTheHigherInTheMiddle) {
  Stack({Effect(5, 0), Effect(5, 1)});
  marks_.Advance(0.05f);
  const StackMarks::Badge* first = Numbered(1);
  const StackMarks::Badge* second = Numbered(2);
  ASSERT_TRUE(first && second);
  // The first placement jumps to the slot.
  EXPECT_EQ(second->Slot, 0);
  // Slots count outward from the middle, and one slot is 1.75 to the left, hence the -1.75
  // expected below.
  EXPECT_EQ(first->Slot, 1);
  const float lift = -(0.02f / 2 + 0.03f);
  const Vec3 middle = second->Root->LocalPosition();
  const Vec3 beside = first->Root->LocalPosition();
  EXPECT_NEAR(middle.x, 0, 1e-5);
  EXPECT_NEAR(middle.z, lift, 1e-5);
  EXPECT_NEAR(beside.x, -1.75f, 1e-5);
  EXPECT_NEAR(beside.z, lift, 1e-5);
  EXPECT_EQ(second->Root->LocalScale(), Vec3(1.6f, 1.6f, 1));

  // Once the second resolves, the first slides over to the middle rather than jumping.
  Stack({Effect(5, 0)});
  marks_.Advance(0.1f);
  // The slot closes on its target exponentially at a rate of 12 per second. After 0.1 seconds,
  // exp(-1.2), about 0.30, of the distance from 1 to 0 is left.
  EXPECT_NEAR(Numbered(1)->Slot, std::exp(-1.2f), 1e-4);
  marks_.Settle();
  EXPECT_NEAR(Numbered(1)->Slot, 0, 1e-4);
  EXPECT_EQ(marks_.Badges().size(), 1u);
}

TEST_F(StackMarksTest, BadgesFadeInAndOutAndGoWhenFaded) {
  Stack({Effect(5), Effect(6)});
  marks_.Advance(0.1f);
  // Fading in takes 0.2 seconds, so each step of 0.1 adds a half. Fading out is slower: 0.5
  // seconds, or a half for each 0.25 below.
  EXPECT_FLOAT_EQ(Numbered(1)->Opacity, 0.5f);
  // Drawn through a smooth step of the opacity.
  EXPECT_FLOAT_EQ(Numbered(1)->Disc->Properties.GetColor("_Color").A, 0.5f);
  marks_.Advance(0.1f);
  EXPECT_FLOAT_EQ(Numbered(1)->Opacity, 1);
  // The handles are taken while the badges can still be found by number. They turn false once
  // their objects are destroyed.
  const scene::Handle<scene::Object> one = Numbered(1)->Root;
  const scene::Handle<scene::Object> two = Numbered(2)->Root;

  Stack({});
  marks_.Advance(0.25f);
  ASSERT_EQ(marks_.Badges().size(), 2u);
  EXPECT_TRUE(marks_.Badges()[0].Leaving);
  EXPECT_FLOAT_EQ(marks_.Badges()[0].Opacity, 0.5f);
  // A smooth step leaves the midpoint as it is: 3 * 0.25 - 2 * 0.125 = 0.5.
  EXPECT_NEAR(marks_.Badges()[0].Disc->Properties.GetColor("_Color").A, 0.5f, 1e-6);
  // Both finish in the same step, and both go in it.
  marks_.Advance(0.25f);
  EXPECT_TRUE(marks_.Badges().empty());
  scene::DestroyDoomed();
  EXPECT_FALSE(one);
  EXPECT_FALSE(two);
}

TEST_F(StackMarksTest, AnEffectThatMovesOnTheStackFadesOutUnderItsOldNumber) {
  Stack({Effect(6), Effect(5)});
  marks_.Settle();
  Stack({Effect(5)});
  marks_.Advance(0.1f);
  // Card 6 under 1 and card 5 under 2 are both fading out, and card 5 under 1 is new. A badge
  // belongs to its number as well as its effect, so it is not renumbered.
  ASSERT_EQ(marks_.Badges().size(), 3u);
  int leaving = 0;
  for (const auto& badge : marks_.Badges()) leaving += badge.Leaving;
  EXPECT_EQ(leaving, 2);
  const StackMarks::Badge* moved = Numbered(1);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->Card(), wire::CardInstanceId{5});
  EXPECT_FLOAT_EQ(moved->Opacity, 0.5f);
}

TEST_F(StackMarksTest, ABadgeFollowsItsCardOntoTheStageAndBack) {
  Stack({Effect(5)});
  marks_.Settle();
  ASSERT_EQ(Numbered(1)->Root->Parent(), &CardObject(5));

  scene::Object& stage = scene::Scenes::Add("cast card");
  // The stage's turn and scale differ from the card's, so a badge that kept its old pose would
  // fail the checks below.
  stage.SetLayer(BoardCards::Layer);
  stage.SetLocalRotation(Rotation::About(kUp, 30));
  stage.SetLocalScale(Vec3{2});
  stage_ = &stage;
  // The stage switches off the card's own renderers, the badge's among them.
  Numbered(1)->Disc->Suppressed = true;
  marks_.Advance(0.05f);
  const StackMarks::Badge* shown = Numbered(1);
  EXPECT_TRUE(shown->OnStage);
  EXPECT_EQ(shown->Root->Parent(), &stage);
  // On the stage a step switches the badge's renderers on again. On the table it must leave the
  // flag alone, as the end of this test checks.
  EXPECT_FALSE(shown->Disc->Suppressed);
  // It faces like the stage card, whatever the board's turn.
  EXPECT_NEAR(AngleBetween(shown->Root->Rotation(), stage.Rotation()), 0, 1e-3);
  EXPECT_NEAR(shown->Root->LocalPosition().z, -(0.01f + 0.03f), 1e-5);

  stage_ = nullptr;
  marks_.Advance(0.05f);
  EXPECT_FALSE(Numbered(1)->OnStage);
  EXPECT_EQ(Numbered(1)->Root->Parent(), &CardObject(5));

  // Back on the table it is the inspect stage's to hide with the card it shows.
  Numbered(1)->Disc->Suppressed = true;
  Numbered(1)->Numeral->Suppressed = true;
  marks_.Advance(0.05f);
  EXPECT_TRUE(Numbered(1)->Disc->Suppressed);
  EXPECT_TRUE(Numbered(1)->Numeral->Suppressed);
}

TEST_F(StackMarksTest, AnEffectPushedWhileItsCardIsOnTheStageIsMarkedThere) {
  scene::Object& stage = scene::Scenes::Add("cast card");
  // The stage is set before the effect is first seen, so the badge has to start there without
  // having been on the card.
  stage_ = &stage;
  Stack({Effect(5)});
  marks_.Advance(0.05f);
  EXPECT_EQ(Numbered(1)->Root->Parent(), &stage);
}

TEST_F(StackMarksTest, ACardInAPileIsMarkedOnThePileAndAnEquipmentOnItsWearer) {
  // Card 5 is left out of the army and put in the discard pile, while card 8 stands only as
  // equipment of card 6.
  army_ = {Wearing(Card(6), {Card(8)})};
  Stack({Effect(5), Effect(8)}, {Card(5)});
  marks_.Settle();
  const CardZone* pile = board_->Zone(At(PlayerId::One, ZoneKind::Discard));
  ASSERT_TRUE(pile);
  // The parent is the pile's own object and not the card's entity within it.
  EXPECT_EQ(Numbered(1)->Root->Parent(), &pile->Owner());
  EXPECT_TRUE(Numbered(1)->Root->IsActive());
  EXPECT_EQ(Numbered(2)->Root->Parent(), &CardObject(6));
}

TEST_F(StackMarksTest, ABadgeWhoseCardLeftTheBoardHidesAndSurvivesTheCard) {
  Stack({Effect(5)});
  marks_.Settle();
  const scene::Handle<scene::Object> card = CardObject(5);
  army_ = {Card(6)};
  Stack({Effect(5)});
  // This step comes before the destruction, so that the badge can leave the card's object first
  // and not go with it.
  marks_.Advance(0.05f);
  scene::DestroyDoomed();
  EXPECT_FALSE(card);
  ASSERT_TRUE(Numbered(1));
  ASSERT_TRUE(Numbered(1)->Root);
  // The effect is still on the stack, so its badge keeps its number and waits hidden until the
  // card returns.
  EXPECT_FALSE(Numbered(1)->Root->IsActive());

  army_ = {Card(5)};
  Stack({Effect(5)});
  marks_.Advance(0.05f);
  EXPECT_EQ(Numbered(1)->Root->Parent(), &CardObject(5));
  EXPECT_TRUE(Numbered(1)->Root->IsActive());
}

TEST_F(StackMarksTest, OnlyWhatTheStackChangesIsMadeAndAllOfItOnTheCardLayer) {
  Stack({Effect(5), Effect(6)});
  marks_.Settle();
  for (const auto& badge : marks_.Badges()) {
    badge.Root->Visit(
        [](scene::Object& part) { EXPECT_EQ(part.Layer(), BoardCards::Layer) << part.Path(); });
  }
  // Taken after Settle, when no fade is under way, so any object made or lost in the five steps
  // below is due to redrawing an unchanged stack.
  const std::set<scene::Identity> before = Everything();
  Stack({Effect(5), Effect(6)});
  for (int i = 0; i < 5; ++i) marks_.Advance(1.0f / 30);
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(marks_.DiscMaterial()->Queue(), 3130);
  // One place later in the queue than the disc, so that the numeral is drawn over it.
  EXPECT_EQ(marks_.NumberMaterial()->Queue(), 3131);
}

TEST_F(StackMarksTest, DisposingRetiresEveryBadge) {
  Stack({Effect(5), Effect(6)});
  marks_.Settle();
  const scene::Handle<scene::Object> one = Numbered(1)->Root;
  marks_.Dispose();
  // The list is emptied at once, while the objects are checked after DestroyDoomed has run.
  EXPECT_TRUE(marks_.Badges().empty());
  EXPECT_FALSE(marks_.DiscMaterial());
  scene::DestroyDoomed();
  EXPECT_FALSE(one);
}

TEST(StackBadgePicture, ADarkDiscInAShadedGoldRingOverASoftShadow) {
  const Color gold{1, 0.8f, 0.4f, 1};
  struct Case {
    float x, y;
    Color texel;
  };
  // The gold is multiplied by 0.8 + 0.2 * y: 0.96 at the height 0.8, 0.64 at -0.8 and 0.966 at
  // 0.83. The shadow is pure black, so its alpha alone varies. Coordinates start from the centre
  // of the disc, with y upward.
  for (const Case& c : {
           Case{0, 0, {0.09f, 0.09f, 0.10f, 1}},
           Case{0.38f, 0, {0.05f, 0.05f, 0.055f, 1}},
           Case{0, 0.8f, {0.96f, 0.768f, 0.384f, 1}},             // the ring, lit near the top
           Case{0, -0.8f, {0.64f, 0.512f, 0.256f, 1}},            // and shaded near the bottom
           Case{0, 0.83f, {0.966f, 0.7728f, 0.3864f, 0.5f}},      // its outer edge is soft
           Case{0, -0.9f, {0, 0, 0, 0.65f * 0.5625f * 0.5625f}},  // the shadow beneath
           Case{0, 0.95f, {0, 0, 0, 0}},                          // clear above it
           Case{1, 1, {0, 0, 0, 0}},
       }) {
    const Color texel = StackMarks::DiscTexel(c.x, c.y, gold);
    EXPECT_NEAR(texel.R, c.texel.R, 1e-4) << c.x << ", " << c.y;
    EXPECT_NEAR(texel.G, c.texel.G, 1e-4) << c.x << ", " << c.y;
    EXPECT_NEAR(texel.B, c.texel.B, 1e-4) << c.x << ", " << c.y;
    EXPECT_NEAR(texel.A, c.texel.A, 1e-4) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace quennath::presentation
