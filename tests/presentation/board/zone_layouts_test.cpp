/*
 * Checks the arithmetic that places cards on the table, and how a replay step is summed up as one
 * kind of move. The layout tests ask a layout for the pose of one card out of a given number and
 * compare it with figures worked out beforehand. In these poses a smaller z is nearer to the
 * viewer, a half turn about y shows a card's back, and a half turn about z turns it for the other
 * side. The replay test builds small lists of events and expects the single move that outweighs
 * the others.
 */
#include "presentation/board/zone_layouts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/math/rotation.h"
#include "presentation/board/replay_moves.h"
#include "wire/events.h"

namespace quennath::presentation {
namespace {

using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

constexpr float kNear = 1e-4F;

// Rotations are compared by the angle between them and not number by number, so different Euler
// triples for the same turn, such as 195 and -165 about z, count as equal.
void ExpectPose(const Pose& pose, Vec3 position, Vec3 euler) {
  EXPECT_NEAR(pose.Position.x, position.x, kNear);
  EXPECT_NEAR(pose.Position.y, position.y, kNear);
  EXPECT_NEAR(pose.Position.z, position.z, kNear);
  EXPECT_LT(AngleBetween(pose.Rotation, Rotation::Euler(euler.x, euler.y, euler.z)), 0.01F)
      << "turned otherwise than (" << euler.x << ", " << euler.y << ", " << euler.z << ")";
}

// Cards stand 7 degrees apart until the whole fan would exceed 30. Five cards span 4 * 7 = 28 and
// keep the 7; six would span 35, so they share the arc at 30 / 5 = 6. A single card has no gap to
// divide by and still gets 7.
TEST(HandFan, SharesTheArcLimitOnceTheSpreadWouldPassIt) {
  const HandFan fan;
  const struct {
    int Cards;
    float Step;
  } cases[] = {{1, 7}, {2, 7}, {5, 7}, {6, 6}, {7, 5}, {10, 30.F / 9}};
  for (const auto& hand : cases) EXPECT_NEAR(fan.SpreadOver(hand.Cards), hand.Step, kNear);
}

TEST(HandFan, ASingleCardSitsUntiltedAtTheTopOfTheArc) {
  ExpectPose(HandFan().PlaceOf(0, 1, false, false), {0, 0, 0}, {0, 0, 0});
}

// Positions lie on a circle of radius 20 whose top is the origin. At 15 degrees, x is 20 * sin 15
// = 5.176 and y is 20 * (cos 15 - 1) = -0.681. Each later card comes 0.05 nearer, so overlapping
// cards never share a depth.
TEST(HandFan, TheViewersFirstCardTakesTheRightEndAndLaterCardsComeNearer) {
  const HandFan fan;
  // Seven cards span 30 degrees: the first at -15, 5 degrees apart.
  ExpectPose(fan.PlaceOf(0, 7, false, false), {5.176381F, -0.681483F, 0}, {0, 0, -15});
  ExpectPose(fan.PlaceOf(3, 7, false, false), {0, 0, -0.15F}, {0, 0, 0});
  ExpectPose(fan.PlaceOf(6, 7, false, false), {-5.176381F, -0.681483F, -0.3F}, {0, 0, 15});
  // Two cards keep the full 7 degrees.
  ExpectPose(fan.PlaceOf(0, 2, false, false), {1.220971F, -0.037304F, 0}, {0, 0, -3.5F});
  ExpectPose(fan.PlaceOf(1, 2, false, false), {-1.220971F, -0.037304F, -0.05F}, {0, 0, 3.5F});
  // Ten cards share the 30 degrees, the last at +15.
  ExpectPose(fan.PlaceOf(9, 10, false, false), {-5.176381F, -0.681483F, -0.45F}, {0, 0, 15});
  ExpectPose(fan.PlaceOf(1, 10, false, false), {4.044352F, -0.413188F, -0.05F},
             {0, 0, -11.666667F});
}

// The whole fan is turned half round: x and y change sign and 180 is added to the tilt, so -15
// becomes 165 and 15 becomes 195. Depth is untouched, and later cards still come nearer.
TEST(HandFan, TheOtherSidesHandIsFlippedTurnedUpsideDownAndStartsAtTheLeft) {
  const HandFan fan;
  ExpectPose(fan.PlaceOf(0, 7, true, false), {-5.176381F, 0.681483F, 0}, {0, 0, 165});
  ExpectPose(fan.PlaceOf(6, 7, true, false), {5.176381F, 0.681483F, -0.3F}, {0, 0, 195});
}

// Turning the hand round reverses the depth step to +0.05 and the sign of the tilt: the second of
// two cards has -3.5 instead of 3.5, and on the other side 180 - 3.5 = 176.5. The x and y
// positions stay as they were.
TEST(HandFan, AHandTurnedBackFacesAwayAndStacksItsLaterCardsDeeper) {
  const HandFan fan;
  ExpectPose(fan.PlaceOf(1, 2, false, true), {-1.220971F, -0.037304F, 0.05F}, {0, 180, -3.5F});
  ExpectPose(fan.PlaceOf(1, 2, true, true), {1.220971F, 0.037304F, 0.05F}, {0, 180, 176.5F});
}

TEST(HandFan, SettingsReplaceTheDefaults) {
  // Settings left out keep their defaults, as the height shows. With a 10 degree spread, two cards
  // stand at 5 degrees either side, so x is 20 * sin 5 = 1.743.
  const HandFan fan(HandFan::Settings{.MaxCardSpreadAngle = 10, .InvertFanOrder = false});
  EXPECT_EQ(fan.HeightOffset(), -7.5F);
  // Not inverted, the viewer's first card takes the left end.
  ExpectPose(fan.PlaceOf(0, 2, false, false), {-1.743114F, -0.076106F, 0}, {0, 0, 5});
}

// The distance between centres is card width plus spacing, 3.5 + 0.5 = 4, counted from the middle
// of the row. Three slots stand at -4, 0 and 4, and the last of five at 2 * 4 = 8. A lone slot is
// centred whatever the card's width.
TEST(SlotRow, CentresItsSlotsAndTurnsThemForTheFaceAndTheSide) {
  const SlotRow row = SlotRow::At(-3);
  EXPECT_EQ(row.HeightOffset(), -3.F);
  EXPECT_EQ(row.SlotSpacing(), 0.5F);
  ExpectPose(row.PlaceOf(0, 3, 3.5F, true, false), {-4, 0, 0}, {0, 0, 0});
  ExpectPose(row.PlaceOf(1, 3, 3.5F, true, false), {0, 0, 0}, {0, 0, 0});
  ExpectPose(row.PlaceOf(2, 3, 3.5F, false, true), {4, 0, 0}, {0, 180, 180});
  ExpectPose(row.PlaceOf(0, 1, 2.5F, true, false), {0, 0, 0}, {0, 0, 0});
  ExpectPose(row.PlaceOf(4, 5, 3.5F, true, false), {8, 0, 0}, {0, 0, 0});
}

TEST(BoardLayouts, StandTheRowsAtTheirHeightsOnTheTable) {
  const BoardLayouts layouts;
  EXPECT_EQ(layouts.Army.HeightOffset(), -3.F);
  EXPECT_EQ(layouts.Traps.HeightOffset(), -7.F);
  EXPECT_EQ(layouts.Legend.HeightOffset(), -5.F);
  EXPECT_EQ(layouts.Arena.HeightOffset(), 0.F);
  EXPECT_EQ(layouts.Hand.HeightOffset(), -7.5F);
  EXPECT_EQ(layouts.Reserve.HeightOffset(), -3.5F);
  EXPECT_EQ(layouts.Reserve.AvailableWidth(), 10.F);
  EXPECT_EQ(layouts.Stance.RiseFraction(), 0.6F);
  EXPECT_EQ(layouts.Equipment.DepthStep(), 0.03F);
}

// The row is 10 wide, so four cards of 2.5 fill it exactly with no gap. A fifth makes 12.5, and
// the extra 2.5 is spread over four gaps as -0.625 each, leaving centres 1.875 apart. The outer
// cards stay at 3.75 either side, and each later card lies one thickness nearer so that the
// overlap draws properly.
TEST(ReserveRow, FillsFromTheLeftTouchingUntilItMustOverlap) {
  const ReserveRow row;
  EXPECT_EQ(row.SpacingOver(1, 2.5F), 0.F);
  EXPECT_EQ(row.SpacingOver(4, 2.5F), 0.F);
  EXPECT_NEAR(row.SpacingOver(5, 2.5F), -0.625F, kNear);
  ExpectPose(row.PlaceOf(0, 4, 2.5F, 0.02F, true, false), {-3.75F, 0, 0}, {0, 0, 0});
  ExpectPose(row.PlaceOf(3, 4, 2.5F, 0.02F, true, false), {3.75F, 0, -0.06F}, {0, 0, 0});
  ExpectPose(row.PlaceOf(1, 5, 2.5F, 0.02F, true, false), {-1.875F, 0, -0.02F}, {0, 0, 0});
  ExpectPose(row.PlaceOf(4, 5, 2.5F, 0.02F, false, true), {3.75F, 0, -0.08F}, {0, 180, 180});
}

// Both offsets scale with the card's height: 0.1 * 3.5 = 0.35 upwards and 0.6 * 3.5 = 2.1 towards
// the viewer. The lean is a shift only, with no rotation.
TEST(CardStance, RaisesAndLeansOnlyAFightingCard) {
  const CardStance stance;
  ExpectPose(stance.PlaceOf(3.5F, true), {0, 0.35F, -2.1F}, {0, 0, 0});
  ExpectPose(stance.PlaceOf(3.5F, false), {0, 0, 0}, {0, 0, 0});
}

TEST(DeckStack, StacksBacksUpOneThicknessApartWithAFixedUnevenRim) {
  ExpectPose(DeckStack::PlaceOf(0, 0.02F), {0, 0, 0}, {0, 180, 0});
  ExpectPose(DeckStack::PlaceOf(39, 0.02F), {0, 0, -0.78F}, {0, 180, 0});
  // Exact shades are pinned because a place must get the same shade each time it is asked for. The
  // loop below checks only that the values stay within their range.
  EXPECT_NEAR(DeckStack::Shade(0), 0.870866F, kNear);
  EXPECT_NEAR(DeckStack::Shade(1), 0.991811F, kNear);
  EXPECT_NEAR(DeckStack::Shade(2), 0.921622F, kNear);
  for (int place = 0; place < 200; ++place) {
    EXPECT_GE(DeckStack::Shade(place), 0.86F) << place;
    EXPECT_LE(DeckStack::Shade(place), 1.F) << place;
  }
}

// Pieces lie on their side, so each covers 2.5 of the wearer's 3.5 height. The spare 1 lets three
// pieces spread from 0.5 down to -0.5, while a single piece stays centred. Depth starts at one
// step, not at 0, which keeps the first piece behind the wearer.
TEST(EquipmentStack, HangsPiecesSidewaysBehindTheWearerOverItsHeight) {
  const EquipmentStack stack;
  EXPECT_EQ(EquipmentStack::Reach(1, 2.5F, 3.5F), 0.F);
  EXPECT_NEAR(EquipmentStack::Reach(3, 2.5F, 3.5F), 0.5F, kNear);
  ExpectPose(stack.PlaceOf(0, 1, 2.5F, 3.5F), {0, 0, 0.03F}, {0, 0, 90});
  ExpectPose(stack.PlaceOf(0, 3, 2.5F, 3.5F), {0, 0.5F, 0.03F}, {0, 0, 90});
  ExpectPose(stack.PlaceOf(1, 3, 2.5F, 3.5F), {0, 0, 0.06F}, {0, 0, 90});
  ExpectPose(stack.PlaceOf(2, 3, 2.5F, 3.5F), {0, -0.5F, 0.09F}, {0, 0, 90});
}

EventView Moved(int card, ZoneRef from, ZoneRef to) {
  return EventView::Disclosed{DisclosedEvent::CardMoved{
      .Card = wire::CardInstanceId{card}, .From = std::move(from), .To = std::move(to)}};
}

EventView Countered(int card) {
  return EventView::Disclosed{DisclosedEvent::ActionCountered{.Card = wire::CardInstanceId{card}}};
}

EventView Sacrificed(int card) {
  return EventView::Disclosed{
      DisclosedEvent::CreatureSacrificed{.Card = wire::CardInstanceId{card}}};
}

// A legend's kill outweighs a creature's, and a creature's kill outweighs playing a legend. A
// countered card counts for nothing wherever the counter stands in the step, even after the kill,
// so the entire list must be read before a move is chosen. Other cards in the same step still
// count.
TEST(ReplayMoves, MarksAStepWithItsWeightiestMove) {
  const auto army = ZoneRef::Army{PlayerId::One};
  const auto discard = ZoneRef::Discard{PlayerId::One};
  const auto legend = ZoneRef::Legend{PlayerId::One};
  const auto nexus = ZoneRef::NexusDeck{PlayerId::One};
  const auto hand = ZoneRef::Hand{PlayerId::Two};
  const auto reserve = ZoneRef::Reserve{PlayerId::Two};
  const struct {
    const char* Step;
    std::vector<EventView> Events;
    ReplayMove Move;
  } cases[] = {
      {"nothing", {}, ReplayMove::None},
      {"a creature played from the hand",
       {Moved(1, hand, ZoneRef::Army{PlayerId::Two})},
       ReplayMove::CreaturePlay},
      {"a creature played from the Reserve",
       {Moved(1, reserve, ZoneRef::Army{PlayerId::Two})},
       ReplayMove::CreaturePlay},
      {"a legend played", {Moved(2, nexus, legend)}, ReplayMove::LegendPlay},
      {"a creature killed and a legend played",
       {Moved(1, army, discard), Moved(2, nexus, legend)},
       ReplayMove::CreatureKill},
      {"the same kill of a countered card",
       {Countered(1), Moved(1, army, discard), Moved(2, nexus, legend)},
       ReplayMove::LegendPlay},
      {"a countered card killed before the counter",
       {Moved(1, army, discard), Countered(1)},
       ReplayMove::None},
      {"a legend killed",
       {Moved(2, legend, discard), Moved(1, army, discard)},
       ReplayMove::LegendKill},
      {"a sacrifice", {Sacrificed(3)}, ReplayMove::CreatureKill},
      {"a countered sacrifice", {Sacrificed(3), Countered(3)}, ReplayMove::None},
      {"a card drawn", {Moved(4, ZoneRef::MainDeck{PlayerId::One}, hand)}, ReplayMove::None},
      {"a move to nowhere", {Moved(4, army, ZoneRef{})}, ReplayMove::None},
      {"a hidden move", {EventView::HiddenCardMoved{.From = hand, .To = army}}, ReplayMove::None},
  };
  // The step's name is printed on failure, since the event lists would not tell the cases apart.
  for (const auto& step : cases) EXPECT_EQ(ReplayMoves::Of(step.Events), step.Move) << step.Step;
}

}  // namespace
}  // namespace quennath::presentation
