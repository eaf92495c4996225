/*
 * Checks which vanished card's place in the last drawing a newly drawn card starts from. A test
 * fills the bench's two drawings, Before and Now, may hand the table a log of moves, and then runs
 * Inherit, which works out the newcomers and the places they start from. From turns the result
 * into the entity that used to stand there, while TookMove and Log.Spent tell whether a logged
 * move or a guess gave the place. Entity ids link the two drawings, so an id kept in both is the
 * same card even if its slot changed.
 */
#include "presentation/motion/travel/inherited_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::Moved;
using testing::MovedUnseen;
using testing::StandingOf;
using wire::PlayerId;
using wire::ZoneRef;

ZoneAddress Zone(std::optional<PlayerId> owner, ZoneKind kind, int slot = 0) {
  return ZoneAddress(owner, kind, slot);
}

// Holds one InheritedPlaces for the whole test, so tests that call Inherit twice also check that
// the second run replaces the results of the first.
class InheritedPlacesTest : public ::testing::Test {
 protected:
  /// A hand of blanks, one zone per card, from entity `first` on.
  void BlankHand(DrawingSnapshot& drawing, PlayerId owner, scene::Identity first, int cards) {
    // Ids run on with the slots: five cards from entity 1 are entities 1 to 5 in slots 0 to 4.
    // Drawing the same hand shorter in Now therefore makes the highest ids vanish, which is how
    // most tests here give up a place.
    for (int slot = 0; slot < cards; ++slot)
      drawing.Add(StandingOf(first + slot, Zone(owner, ZoneKind::Hand, slot), 0));
  }

  void Inherit() { places.Inherit(bench.Context()); }

  /// The entity whose place the newcomer inherits; none when it inherits nothing.
  std::optional<scene::Identity> From(scene::Identity newcomer) const {
    // InheritedBy answers with an index into the vacated places, not an entity. The index is
    // looked up in the same object, so expectations can be written as the id of the card that
    // left.
    const std::optional<int> place = places.InheritedBy(newcomer);
    if (!place) return std::nullopt;
    return places.Vacated(*place).Id();
  }

  testing::TravelBench bench;
  InheritedPlaces places;
};

TEST_F(InheritedPlacesTest, ADrawingWithoutNewcomersVacatesNothingEvenWhenCardsVanish) {
  // Slot 0 of the hand held two blanks and keeps one; slot 1 keeps its one.
  const ZoneAddress first = Zone(PlayerId::Two, ZoneKind::Hand, 0);
  const ZoneAddress second = Zone(PlayerId::Two, ZoneKind::Hand, 1);
  bench.Before.Add(StandingOf(1, first, 0));
  bench.Before.Add(StandingOf(2, first, 1));
  bench.Before.Add(StandingOf(3, second, 0));
  bench.Now.Add(StandingOf(1, first, 0));
  bench.Now.Add(StandingOf(3, second, 0));
  // The log even explains the vanished blank, yet without a newcomer there is nobody to start from
  // its place.
  bench.Table.Hand({MovedUnseen(ZoneRef::Hand{PlayerId::Two}, ZoneRef::Discard{PlayerId::Two})});
  Inherit();
  EXPECT_TRUE(places.Newcomers().empty());
  // Had the vanished blank been vacated, it would be the free place of the hand; as it is not, a
  // place asked for now is the hand's top in the last drawing.
  EXPECT_EQ(places.PlaceIn(bench.Context(), Spot::Of(PlayerId::Two, ZoneKind::Hand)), 0);
  // Index 0 is entity 3, the card of slot 1 and so the top of the hand. Entity 2 would stand here
  // if the vanished blank had been vacated.
  EXPECT_EQ(places.Vacated(0).Id(), 3u);
}

TEST_F(InheritedPlacesTest, ACardPlayedFromAHiddenHandTakesTheLastBlankThroughItsLoggedMove) {
  BlankHand(bench.Before, PlayerId::Two, 1, 5);
  BlankHand(bench.Now, PlayerId::Two, 1, 4);
  bench.Now.Add(StandingOf(50, Zone(PlayerId::Two, ZoneKind::Army), 0, 7));
  // The log names card 7, but the hand showed only blanks, so no place can be found by that name.
  // The move still tells which hand was left, and its last vacated blank, entity 5, is used.
  bench.Table.Hand({Moved(7, ZoneRef::Hand{PlayerId::Two}, ZoneRef::Army{PlayerId::Two})});
  Inherit();

  ASSERT_EQ(places.Newcomers().size(), 1u);
  EXPECT_EQ(From(50), 5u);
  EXPECT_EQ(places.TookMove(50), 0);
  EXPECT_TRUE(bench.Log.Spent(0));
  // The place is taken: the next one asked for in that hand is added from the last drawing.
  const int next = places.PlaceIn(bench.Context(), Spot::Of(PlayerId::Two, ZoneKind::Hand));
  // Index 0 is entity 5's place, already taken by the newcomer, so the answer is a new entry
  // behind it.
  EXPECT_EQ(next, 1);
}

TEST_F(InheritedPlacesTest, WithoutAMoveTheOneGroupASideGaveUpGoesToItsNewcomers) {
  BlankHand(bench.Before, PlayerId::Two, 1, 5);
  BlankHand(bench.Now, PlayerId::Two, 1, 4);
  // With no log to go by, the place is a guess: side Two gave up just one place, entity 5 of its
  // hand. TookMove stays empty to mark that no log entry stands behind it.
  bench.Now.Add(StandingOf(50, Zone(PlayerId::Two, ZoneKind::Army), 0, 7));
  Inherit();
  EXPECT_EQ(From(50), 5u);
  EXPECT_EQ(places.TookMove(50), std::nullopt);
}

TEST_F(InheritedPlacesTest, ANamedCardTakesItsOwnPlaceOfTheHandNotTheLast) {
  const ZoneAddress army = Zone(PlayerId::One, ZoneKind::Army);
  bench.Before.Add(StandingOf(1, Zone(PlayerId::One, ZoneKind::Hand, 0), 0, 11));
  bench.Before.Add(StandingOf(2, Zone(PlayerId::One, ZoneKind::Hand, 1), 0, 12));
  bench.Before.Add(StandingOf(3, Zone(PlayerId::One, ZoneKind::Hand, 2), 0, 13));
  bench.Now.Add(StandingOf(1, Zone(PlayerId::One, ZoneKind::Hand, 0), 0, 11));
  // Entity 3 has closed the gap and now stands in slot 1, where card 12 was. The place must be
  // found by the card's name in the last drawing, which gives entity 2, and not by the hand's
  // present slots.
  bench.Now.Add(StandingOf(3, Zone(PlayerId::One, ZoneKind::Hand, 1), 0, 13));
  bench.Now.Add(StandingOf(60, army, 0, 12));
  bench.Table.Hand({Moved(12, ZoneRef::Hand{PlayerId::One}, ZoneRef::Army{PlayerId::One})});
  Inherit();
  EXPECT_EQ(From(60), 2u);
  EXPECT_EQ(places.TookMove(60), 0);
}

TEST_F(InheritedPlacesTest, AnUnnamedMoveIntoTheNewcomersZoneGivesAPlaceOfTheZoneItLeft) {
  BlankHand(bench.Before, PlayerId::Two, 1, 3);
  BlankHand(bench.Now, PlayerId::Two, 1, 2);
  bench.Now.Add(StandingOf(70, Zone(PlayerId::Two, ZoneKind::TrapZone, 1), 0));
  // The newcomer is a blank, so it can only be matched by the zone that a move led into. Entry 0
  // concerns other zones and must stay unspent for others; entry 1 leads into the trap zone from
  // the hand, whose vacated blank is entity 3.
  bench.Table.Hand({Moved(9, ZoneRef::Army{PlayerId::One}, ZoneRef::Discard{PlayerId::One}),
                    MovedUnseen(ZoneRef::Hand{PlayerId::Two}, ZoneRef::TrapZone{PlayerId::Two})});
  Inherit();
  EXPECT_EQ(From(70), 3u);
  EXPECT_EQ(places.TookMove(70), 1);
  EXPECT_FALSE(bench.Log.Spent(0));
  EXPECT_TRUE(bench.Log.Spent(1));
}

TEST_F(InheritedPlacesTest, ACardTurnedDownWhereItStoodKeepsItsPlaceRatherThanAMoveIntoTheZone) {
  const ZoneAddress army = Zone(PlayerId::One, ZoneKind::Army, 2);
  bench.Before.Add(StandingOf(10, army, 0, 7, Vec3{4, 0, 1}));
  bench.Before.Add(StandingOf(20, Zone(PlayerId::One, ZoneKind::Reserve), 0));
  // The same card gets a new entity when it is turned down, at the same address and position as
  // entity 10. Entity 20 has vanished from the reserve as well, so the logged move could offer a
  // place too; standing where entity 10 stood has to win.
  bench.Now.Add(StandingOf(11, army, 0, std::nullopt, Vec3{4, 0, 1}));
  // Another card came into the army from the reserve, unseen; the turned card must not take it.
  bench.Table.Hand({MovedUnseen(ZoneRef::Reserve{PlayerId::One}, ZoneRef::Army{PlayerId::One})});
  Inherit();
  EXPECT_EQ(From(11), 10u);
  EXPECT_EQ(places.TookMove(11), std::nullopt);
  EXPECT_FALSE(bench.Log.Spent(0));
}

TEST_F(InheritedPlacesTest, NewcomersThatGuessOnePlaceStartFromNone) {
  const ZoneAddress discard = Zone(PlayerId::One, ZoneKind::Discard);
  bench.Before.Add(StandingOf(30, discard, 0, 3));
  bench.Before.Add(StandingOf(31, discard, 1, 4));
  bench.Now.Add(StandingOf(30, discard, 0, 3));
  bench.Now.Add(StandingOf(40, discard, 1, 5));
  // Entities 40 and 41 are both new, but only entity 31 left the discard. Giving it to either
  // would be arbitrary, and giving it to both would start two cards from one place, so neither
  // gets it.
  bench.Now.Add(StandingOf(41, discard, 2, 6));
  Inherit();
  EXPECT_EQ(places.Newcomers().size(), 2u);
  EXPECT_EQ(From(40), std::nullopt);
  EXPECT_EQ(From(41), std::nullopt);

  // One newcomer alone takes that place.
  bench.Now.Clear();
  // Before is left as it was, so entity 31 vanishes again, this time with a single claimant.
  bench.Now.Add(StandingOf(30, discard, 0, 3));
  bench.Now.Add(StandingOf(40, discard, 1, 5));
  Inherit();
  EXPECT_EQ(From(40), 31u);
}

TEST_F(InheritedPlacesTest, OnlyOneGroupGivenUpBySideIsShared) {
  // Expected entities stand in newcomer order, 50 first. With 4 blanks before and 1 now, entities
  // 2, 3 and 4 are given up; two newcomers take the last two, 50 from 3 and 51 from 4, and entity
  // 2 goes unused. Three newcomers for two places get none at all, as do newcomers facing places
  // from two zones.
  const struct {
    const char* name;
    int handBefore, reserveBefore, handNow, newcomers;
    std::vector<std::optional<scene::Identity>> from;
  } cases[] = {
      {"one blank of the hand", 3, 0, 2, 1, {3}},
      {"two slots of one hand are one group, the last to the last", 4, 0, 2, 2, {3, 4}},
      {"the last places of the group go to fewer newcomers", 4, 0, 1, 2, {3, 4}},
      {"more newcomers than places", 3, 0, 1, 3, {std::nullopt, std::nullopt, std::nullopt}},
      {"the hand and the reserve are two groups", 3, 1, 2, 1, {std::nullopt}},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so a card left over from the case before would count as
    // vanished or as staying.
    bench.Before.Clear();
    bench.Now.Clear();
    BlankHand(bench.Before, PlayerId::Two, 1, c.handBefore);
    for (int slot = 0; slot < c.reserveBefore; ++slot)
      bench.Before.Add(StandingOf(20 + slot, Zone(PlayerId::Two, ZoneKind::Reserve, slot), 0));
    BlankHand(bench.Now, PlayerId::Two, 1, c.handNow);
    for (int card = 0; card < c.newcomers; ++card)
      bench.Now.Add(StandingOf(50 + card, Zone(PlayerId::Two, ZoneKind::Army, card), 0, 80 + card));
    Inherit();
    for (int card = 0; card < c.newcomers; ++card)
      EXPECT_EQ(From(50 + card), c.from[card]) << c.name << ", newcomer " << card;
  }
}

TEST_F(InheritedPlacesTest, TheGroupGivenUpIsInSlotOrderWhateverOrderItWasDrawnIn) {
  // Entities 3 and 4 are given up in both cases, but the last drawing lists 4 ahead of 3. Taking
  // the last one listed would give a lone newcomer entity 3; by slot it is entity 4.
  const struct {
    int newcomers;
    std::vector<std::optional<scene::Identity>> from;
  } cases[] = {{1, {4}}, {2, {3, 4}}};
  for (const auto& c : cases) {
    bench.Before.Clear();
    bench.Now.Clear();
    // The last drawing listed the hand's slots from the last to the first.
    for (int slot = 3; slot >= 0; --slot)
      bench.Before.Add(StandingOf(1 + slot, Zone(PlayerId::Two, ZoneKind::Hand, slot), 0));
    BlankHand(bench.Now, PlayerId::Two, 1, 2);
    for (int card = 0; card < c.newcomers; ++card)
      bench.Now.Add(StandingOf(50 + card, Zone(PlayerId::Two, ZoneKind::Army, card), 0, 80 + card));
    Inherit();
    for (int card = 0; card < c.newcomers; ++card)
      EXPECT_EQ(From(50 + card), c.from[card]) << c.newcomers << " newcomers, newcomer " << card;
  }
}

TEST_F(InheritedPlacesTest, AnotherSidesPlacesAreNotGivenOut) {
  BlankHand(bench.Before, PlayerId::One, 1, 3);
  BlankHand(bench.Now, PlayerId::One, 1, 2);
  // Entity 3 of side One is free, but the newcomer belongs to side Two and no move links them.
  bench.Now.Add(StandingOf(50, Zone(PlayerId::Two, ZoneKind::Army), 0, 80));
  Inherit();
  EXPECT_EQ(From(50), std::nullopt);
}

TEST_F(InheritedPlacesTest, RevealedCardsAndFormerEquipmentAreNeverNewcomers) {
  const ZoneAddress army = Zone(PlayerId::One, ZoneKind::Army);
  BlankHand(bench.Before, PlayerId::One, 1, 2);
  bench.Before.Add(StandingOf(90, army, 0, 5));
  // Entity 95 was in the last drawing, though only as a piece hung on 90, so standing by itself
  // now does not make it new. Entity 96 is new but lies among the revealed cards. Blank 2 has left
  // the hand, so the empty result is not for want of a place.
  bench.Before.Hang(StandingOf(95, army, 0, 6), 90);
  BlankHand(bench.Now, PlayerId::One, 1, 1);
  bench.Now.Add(StandingOf(90, army, 0, 5));
  bench.Now.Add(StandingOf(95, Zone(PlayerId::One, ZoneKind::Army, 1), 0, 6));
  bench.Now.Add(StandingOf(96, Zone(PlayerId::One, ZoneKind::Revealed), 0, 7));
  Inherit();
  EXPECT_TRUE(places.Newcomers().empty());
  EXPECT_EQ(From(96), std::nullopt);
}

TEST_F(InheritedPlacesTest, AMoveOffAWearerGivesTheOldEquipmentPlaceOrNothing) {
  const ZoneAddress army = Zone(PlayerId::One, ZoneKind::Army);
  const ZoneAddress discard = Zone(PlayerId::One, ZoneKind::Discard);
  bench.Before.Add(StandingOf(90, army, 0, 5));
  bench.Before.Add(StandingOf(30, discard, 0, 3));
  bench.Before.Hang(StandingOf(91, army, 0, 6), 90);
  bench.Now.Add(StandingOf(90, army, 0, 5));
  bench.Now.Add(StandingOf(30, discard, 0, 3));
  bench.Now.Add(StandingOf(92, discard, 1, 6));
  // The move leaves a wearer named by its card, 5, rather than a zone. The place is looked up
  // among the pieces hung on that wearer, where card 6 was entity 91.
  bench.Table.Hand(
      {Moved(6, ZoneRef::AttachedTo{wire::CardInstanceId{5}}, ZoneRef::Discard{PlayerId::One})});
  Inherit();
  EXPECT_EQ(From(92), 91u);
  EXPECT_EQ(places.TookMove(92), 0);

  // Without the old equipment place there is nothing to start from, and the move is left for
  // others.
  bench.Before.Clear();
  bench.Before.Add(StandingOf(90, army, 0, 5));
  bench.Before.Add(StandingOf(30, discard, 0, 3));
  // Handed anew because the first run used up entry 0; the last check needs it to start unspent.
  bench.Table.Hand(
      {Moved(6, ZoneRef::AttachedTo{wire::CardInstanceId{5}}, ZoneRef::Discard{PlayerId::One})});
  Inherit();
  EXPECT_EQ(From(92), std::nullopt);
  EXPECT_EQ(places.TookMove(92), std::nullopt);
  EXPECT_FALSE(bench.Log.Spent(0));
}

TEST_F(InheritedPlacesTest, APlaceInAZoneIsTheGreatestFreeOneOrTheLastDrawingsTopOrNone) {
  const auto context = bench.Context();
  // With both drawings empty there is neither a free place nor a top card to fall back on, and -1
  // says so. Callers must check for it before they pass the index to Vacated.
  EXPECT_EQ(places.PlaceIn(context, Spot::Unknown()), -1);
  EXPECT_EQ(places.PlaceIn(context, Spot::Of(PlayerId::One, ZoneKind::Hand)), -1);

  BlankHand(bench.Before, PlayerId::Two, 1, 4);
  BlankHand(bench.Now, PlayerId::Two, 1, 2);
  // Inherit vacates places only when there are newcomers, so the army needs new cards for entities
  // 3 and 4 of the hand to become free.
  bench.Now.Add(StandingOf(50, Zone(PlayerId::Two, ZoneKind::Army), 0, 7));
  bench.Now.Add(StandingOf(51, Zone(PlayerId::Two, ZoneKind::Army, 1), 0, 8));
  Inherit();
  const Spot hand = Spot::Of(PlayerId::Two, ZoneKind::Hand);
  const int last = places.PlaceIn(context, hand);
  EXPECT_EQ(places.Vacated(last).Id(), 4u);
  // PlaceIn only finds a place; Take is what removes it from the free ones. Entity 4 comes first
  // as the greatest, and once it is taken the next answer is entity 3.
  places.Take(last);
  EXPECT_EQ(places.Vacated(places.PlaceIn(context, hand)).Id(), 3u);
}

}  // namespace
}  // namespace quennath::presentation
