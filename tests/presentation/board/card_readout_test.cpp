/*
 * Checks the attack and health numbers and the status stickers that a CardReadout lays over a
 * card's front. Most tests call Shown to put a view on the card held in card_, then look at the
 * component through Readout, which needs that card to exist. Frame and Frames move time on where a
 * number rolls or the card is turned. The lookups of number cells, sticker styles and painted
 * texels are static and are checked without a card.
 */
#include "presentation/board/card_readout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "card_marks.h"
#include "core/errors.h"
#include "platform/math/rotation.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"

namespace quennath::presentation {
namespace {

using wire::StatusName;

// The scale and offset of the cell for 3 in a grid of 8 by 8: each cell is 1/8 wide and high,
// column 3 starts at 3/8 = 0.375 and the top row at 7/8 = 0.875.
constexpr Vec4 kCellOf3{0.125f, 0.125f, 0.375f, 0.875f};

// A value of 0 means that the status has none to show, so its sticker wears no badge.
wire::StatusInstance Status(StatusName name, int order, int value = 0) {
  return {.Name = name, .Value = value, .Order = order};
}

class CardReadoutTest : public CardMarks {
 protected:
  /// A creature printed 2/3.
  static wire::CatalogueEntry TwoThree() {
    wire::CatalogueEntry printing = Printed("boar");
    printing.Stats = wire::CreatureStats{.BaseAtk = 2, .BaseMaxHp = 3};
    return printing;
  }
  // MaxHp stays 3 whatever `hp` is, so a test moves only the current health. The `own` statuses go
  // on the view itself and the `held` ones on its effective part, which is how the readout tells
  // them apart.
  static wire::CardView Creature(int atk, int hp, std::vector<wire::StatusInstance> own = {},
                                 std::vector<wire::StatusInstance> held = {}) {
    wire::CardView view = Card(7);
    view.Effective->Stats = wire::CardStatsView{.Atk = atk, .MaxHp = 3, .CurrentHp = hp};
    view.Statuses = own;
    view.Effective->HeldStatuses = held;
    return view;
  }
  // The first call makes the card and later ones repaint the same one, so a changed number is seen
  // as a change and rolls. Set card_ to null first to start with a fresh card.
  CardEntity& Shown(const wire::CardView& view, ZoneKind zone = ZoneKind::Army) {
    if (!card_) {
      card_ = &BoardCard(view, zone, TwoThree());
    } else {
      card_->Show(view, TwoThree(), std::nullopt);
      card_->StandsIn(zone);
      card_->Model()->Repaint();
    }
    return *card_;
  }
  CardReadout& Readout() const { return *card_->Owner().Get<CardReadout>(); }
  // Ink is read from the plate's own properties because the number plates use the board's shared
  // Numbers material, which cannot hold a colour for each.
  static Color InkOf(const scene::MeshRenderer& plate) {
    return plate.Properties.GetColor("_Color");
  }
  static Vec4 CellOf(const scene::MeshRenderer& plate) {
    return plate.Properties.GetVector("_MainTex_ST");
  }

  CardEntity* card_ = nullptr;
};

TEST_F(CardReadoutTest, ACreatureInPlayShowsItsNumbersInkedAgainstThePrintedOnes) {
  struct Case {
    int atk, hp;
    StatStanding atkStanding, hpStanding;
    Color atkInk, hpInk;
  };
  // Against the printed 2/3, a 3/1 has its attack raised and its health lowered, and a 0/5 the
  // other way round.
  const std::vector<Case> cases{
      {2, 3, StatStanding::Printed, StatStanding::Printed, CardReadout::PrintedInk,
       CardReadout::PrintedInk},
      {3, 1, StatStanding::Raised, StatStanding::Lowered, CardReadout::RaisedInk,
       CardReadout::LoweredInk},
      {0, 5, StatStanding::Lowered, StatStanding::Raised, CardReadout::LoweredInk,
       CardReadout::RaisedInk},
  };
  for (const Case& c : cases) {
    // A fresh card for each case shows its numbers settled. On a kept card the step from 2 to 3
    // would start a roll, and the ink would tell of the movement instead of the standing.
    card_ = nullptr;
    Shown(Creature(c.atk, c.hp));
    const CardReadout& readout = Readout();
    EXPECT_EQ(readout.Atk(), c.atk);
    EXPECT_EQ(readout.Hp(), c.hp);
    EXPECT_EQ(readout.AtkStanding(), c.atkStanding) << c.atk;
    EXPECT_EQ(readout.HpStanding(), c.hpStanding) << c.hp;
    EXPECT_EQ(InkOf(*readout.AtkNumber()), c.atkInk) << c.atk;
    EXPECT_EQ(InkOf(*readout.HpNumber()), c.hpInk) << c.hp;
  }
  // Attack at the lower left and health at the lower right, just over the front.
  const CardReadout& readout = Readout();
  // The discs mirror each other across the middle of the card. The viewer is on the negative side
  // of z, so -0.014 lies 0.004 before the front face at -0.01.
  EXPECT_NEAR(readout.AtkRoot()->LocalPosition().x, -0.786f, 1e-5);
  EXPECT_NEAR(readout.AtkRoot()->LocalPosition().y, -1.462f, 1e-5);
  EXPECT_NEAR(readout.AtkRoot()->LocalPosition().z, -0.014f, 1e-6);
  EXPECT_NEAR(readout.HpRoot()->LocalPosition().x, 0.786f, 1e-5);
  EXPECT_EQ(readout.AtkCircle()->Materials[0], board_->Readouts().Disc);
  EXPECT_EQ(readout.AtkNumber()->Materials[0], board_->Readouts().Numbers);
}

TEST_F(CardReadoutTest, AChangedNumberRollsInTheInkOfItsWayThenSettles) {
  Shown(Creature(2, 3));
  Frame(0.1);
  // Attack goes from 2 to 3 and health from 3 to 1, so one repaint starts a roll each way.
  Shown(Creature(3, 1));
  CardReadout& readout = Readout();
  EXPECT_EQ(readout.AtkCount()->Roll, NumberRoll::Rising);
  EXPECT_EQ(InkOf(*readout.AtkNumber()), CardReadout::RisingInk);
  EXPECT_EQ(InkOf(*readout.HpNumber()), CardReadout::FallingInk);
  // The shown number starts from where it stood.
  EXPECT_EQ(readout.AtkCount()->Shown, 2);
  Frames(0.15);
  // The disc swells while its number rolls and must be back at a scale of 1 once it has settled.
  EXPECT_GT(readout.AtkRoot()->LocalScale().x, 1.0f);
  Frames(2);
  EXPECT_EQ(readout.AtkCount()->Shown, 3);
  // Once at rest the ink no longer tells which way the number moved but how 3 stands against the
  // printed 2.
  EXPECT_EQ(InkOf(*readout.AtkNumber()), CardReadout::RaisedInk);
  EXPECT_EQ(CellOf(*readout.AtkNumber()), kCellOf3);
  EXPECT_FLOAT_EQ(readout.AtkRoot()->LocalScale().x, 1.0f);
}

TEST_F(CardReadoutTest, LeavingPlayHidesTheDiscsAndComingBackShowsTheNewValueAtOnce) {
  Shown(Creature(2, 3));
  Shown(Creature(2, 3), ZoneKind::Hand);
  // Out of play the readout has no attack at all rather than the last one. With nothing to roll
  // from, the 5 that follows appears at once.
  EXPECT_FALSE(Readout().Atk());
  EXPECT_FALSE(Readout().AtkRoot()->IsActive());
  // With no number to compare, the standing falls back to Printed.
  EXPECT_EQ(Readout().AtkStanding(), StatStanding::Printed);
  Shown(Creature(5, 3));
  EXPECT_EQ(Readout().Atk(), 5);
  EXPECT_EQ(Readout().AtkCount()->Roll, NumberRoll::Resting);
  EXPECT_EQ(Readout().AtkCount()->Shown, 5);
}

TEST_F(CardReadoutTest, NumbersBeyondTheGridShowItsEnds) {
  EXPECT_EQ(CardReadout::NumberPlace(0), Vec4(0.125f, 0.125f, 0, 0.875f));
  // Cells fill row by row from the top. 10 is column 2 of the second row, so its offset is 2/8 =
  // 0.25 across and 6/8 = 0.75 up.
  EXPECT_EQ(CardReadout::NumberPlace(10), Vec4(0.125f, 0.125f, 0.25f, 0.75f));
  EXPECT_EQ(CardReadout::NumberPlace(63), Vec4(0.125f, 0.125f, 0.875f, 0));
  EXPECT_EQ(CardReadout::NumberPlace(70), CardReadout::NumberPlace(63));
  EXPECT_EQ(CardReadout::NumberPlace(-2), CardReadout::NumberPlace(0));
}

TEST_F(CardReadoutTest, StatusesShowAsStickersOwnFirstThenHeldFourAtMost) {
  // A status number that has no sticker style. It is passed over without using up one of the four
  // places, which go to Poison, Ignite, Golden and Frozen.
  const auto unstyled = static_cast<StatusName>(9);
  Shown(Creature(2, 3), ZoneKind::Army);
  Shown(Creature(
      2, 3, {Status(StatusName::Poison, 5, 2), Status(unstyled, 0), Status(StatusName::Ignite, 3)},
      {Status(StatusName::Golden, 1), Status(StatusName::Frozen, 2, 1),
       Status(StatusName::Frostbite, 0)}));
  const CardReadout& readout = Readout();
  std::vector<StatusName> shown;
  for (const auto& status : readout.Stickers()) shown.push_back(status.Name);
  // Own ones, then held ones, four taken in the order received and only then each share sorted
  // by order on its own, so the held Frozen of order 2 is shown and the Frostbite of order 0,
  // received last, is not.
  EXPECT_EQ(shown, (std::vector{StatusName::Ignite, StatusName::Poison, StatusName::Golden,
                                StatusName::Frozen}));
  // Places 0 and 1 hold the card's own Ignite and Poison; the held ones begin at 2 with Golden.
  EXPECT_FALSE(readout.StickerHeld(1));
  EXPECT_TRUE(readout.StickerHeld(2));
  const auto& kit = board_->Readouts();
  EXPECT_EQ(readout.StickerPlate(0)->Materials[0], kit.LookOf(StatusName::Ignite).Body);
  EXPECT_EQ(readout.StickerAura(1)->Materials[0], kit.LookOf(StatusName::Poison).Aura);
  // Only a status with a value wears a badge.
  EXPECT_EQ(readout.StickerNumber(0), nullptr);
  ASSERT_NE(readout.StickerNumber(1), nullptr);
  EXPECT_EQ(CellOf(*readout.StickerNumber(1)), CardReadout::NumberPlace(2));
  // Down the left edge, each a little askew and a little nearer the viewer than the last.
  const scene::Object& second = *readout.StickerPlate(1)->Owner().Parent();
  // Measured from the card's top left corner at (-1.25, 1.75), the second sticker is 0.2592 in
  // from the edge and 1.4 + 0.8 = 2.2 down.
  EXPECT_NEAR(second.LocalPosition().x, -1.25f + 0.2592f, 1e-5);
  EXPECT_NEAR(second.LocalPosition().y, 1.75f - 1.4f - 0.8f, 1e-5);
  EXPECT_NEAR(second.LocalPosition().z, -(0.014f + 0.004f), 1e-6);
  EXPECT_NEAR(AngleBetween(second.LocalRotation(), Rotation{}), 6, 1e-3);

  // Fewer statuses hide the stickers left over; none are destroyed.
  Shown(Creature(2, 3, {Status(StatusName::Frozen, 0)}));
  EXPECT_EQ(Readout().Stickers().size(), 1u);
  EXPECT_TRUE(Readout().StickerPlate(0)->Owner().IsActive());
  // Stickers lists only what is shown, while StickerPlate still reaches the hidden fourth.
  EXPECT_FALSE(Readout().StickerPlate(3)->Owner().IsActive());
}

TEST_F(CardReadoutTest, ARayPicksTheNearestShownSticker) {
  Shown(Creature(2, 3, {Status(StatusName::Ignite, 0), Status(StatusName::Golden, 1)}));
  const scene::Object& second = Readout().StickerPlate(1)->Owner();
  float along = 0;
  // The ray starts 5 before the sticker and runs straight at it, so `along` comes out as 5. An
  // offset of 0.1 by 0.05 still hits, while 0.4 to the side misses.
  const Ray straight{second.Position() + Vec3{0.1f, 0.05f, -5}, {0, 0, 1}};
  EXPECT_EQ(Readout().StickerAt(straight, along), 1);
  EXPECT_NEAR(along, 5, 1e-3);
  const Ray beside{second.Position() + Vec3{0.4f, 0, -5}, {0, 0, 1}};
  EXPECT_EQ(Readout().StickerAt(beside, along), -1);
  // A miss leaves the largest float in `along`, so any real hit compares as nearer.
  EXPECT_EQ(along, std::numeric_limits<float>::max());
  // The sticker lies on this ray's line but behind its start, which must not count as a hit.
  const Ray away{second.Position() + Vec3{0, 0, -5}, {0, 0, -1}};
  EXPECT_EQ(Readout().StickerAt(away, along), -1);
}

TEST_F(CardReadoutTest, AnUpsideDownCardKeepsItsNumbersUpright) {
  Shown(Creature(2, 3));
  EXPECT_FALSE(Readout().Turned());
  // Half a turn about the forward axis stands the card on its head with its front still to the
  // viewer. No repaint follows, so the readout must notice the turn in the frame itself.
  card_->Owner().SetLocalRotation(Rotation::About(kForward, 180));
  Frame(0.02);
  EXPECT_TRUE(Readout().Turned());
}

TEST_F(CardReadoutTest, ACardThatNeverShowedANumberOrStatusMakesNothing) {
  CardEntity& card = BoardCard(Creature(2, 3), ZoneKind::Hand, TwoThree());
  // The component is there from the start but makes its objects only when there is something to
  // show, so repainting in the hand leaves no children.
  for (int i = 0; i < 3; ++i) card.Model()->Repaint();
  EXPECT_TRUE(card.Owner().Children().empty());
  EXPECT_EQ(card.Owner().Get<CardReadout>()->AtkRoot(), nullptr);
}

TEST_F(CardReadoutTest, RefreshingAnUnchangedCardMakesNoObject) {
  Shown(Creature(2, 3, {Status(StatusName::Ignite, 0, 2)}));
  std::size_t before = 0;
  card_->Owner().Visit([&before](scene::Object& part) {
    // Layer 6 was set on the card's object before the readout made its parts, so each part has to
    // take the layer over when it is made.
    EXPECT_EQ(part.Layer(), 6) << part.Path();
    ++before;
  });
  // The card, "Readout", two discs of three and one sticker of seven.
  EXPECT_EQ(before, 1u + 1 + 2 * 3 + 7);
  for (int i = 0; i < 3; ++i) card_->Model()->Repaint();
  std::size_t after = 0;
  card_->Owner().Visit([&after](scene::Object&) { ++after; });
  EXPECT_EQ(after, before);
}

TEST_F(CardReadoutTest, AStatusWithoutAStickerIsRefusedByName) {
  EXPECT_TRUE(CardReadout::Styles(StatusName::Frostbite));
  EXPECT_EQ(CardReadout::StyleOf(StatusName::Golden).Mark, "Duel/marks/golden");
  EXPECT_EQ(CardReadout::StyleOf(StatusName::Golden).Effect, StickerEffect::Sparkles);
  const auto unstyled = static_cast<StatusName>(9);
  // Styles answers without throwing, so it can be asked before StyleOf, which throws for a status
  // that has no style.
  EXPECT_FALSE(CardReadout::Styles(unstyled));
  try {
    CardReadout::StyleOf(unstyled);
    // FAIL returns from the test and is reached only if StyleOf did not throw.
    FAIL();
  } catch (const InvalidOperationError& error) {
    EXPECT_NE(std::string(error.what())
                  .find(" has no sticker of its own, so it would be drawn as "
                        "another status"),
              std::string::npos);
  }
}

TEST_F(CardReadoutTest, TheKitPaintsADarkDiscAndAStickerGlowingToItsRim) {
  // Texel coordinates start from the middle of the picture with y pointing up, so y -0.88 below is
  // under the disc and (0.9, 0.9) out in the corner.
  EXPECT_EQ(CardReadout::Kit::DiscTexel(0, 0), (Color{0.11f, 0.11f, 0.12f, 0.97f}));
  // Beyond the disc only the drop shadow, which falls below it.
  EXPECT_EQ(CardReadout::Kit::DiscTexel(0.9f, 0.9f).A, 0);
  EXPECT_GT(CardReadout::Kit::DiscTexel(0, -0.88f).A, CardReadout::Kit::DiscTexel(0, 0.88f).A);
  const Color red{1, 0, 0, 1};
  const Color middle = CardReadout::Kit::StickerTexel(0, 0, red);
  const Color nearTheEdge = CardReadout::Kit::StickerTexel(0.77f, 0, red);
  // A full red is darkened to 0.36 in the middle and grows brighter towards the rim.
  EXPECT_NEAR(middle.R, 0.36f, 1e-3);
  EXPECT_GT(nearTheEdge.R, middle.R);
  EXPECT_EQ(board_->Readouts().DiscPicture()->Size(), Int2(128, 128));
  // Equal addresses show that the board keeps one kit, which lets the other tests compare a
  // plate's material with the kit's own.
  EXPECT_EQ(&board_->Readouts(), &board_->Readouts());
}

}  // namespace
}  // namespace quennath::presentation
