/*
 * Feeds BattleClashes two drawings, one with a battle running and one with it over or replaced,
 * and inspects the travels it leaves for the two fighters. The events handed over with the second
 * drawing decide who strikes and who is thrown back. Positions come from where the cards stood
 * before, and durations scale with the frame's pace. A third card that moved in the same drawing
 * shows how long other travels are held back, as a negative elapsed time.
 */
#include "presentation/motion/travel/battle_clashes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::StandingOf;
using wire::CardInstanceId;
using wire::DamageType;
using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;

// Card numbers, as the events and the battle name them, are kept apart from the scene identities
// below; the table's Entities map leads from one to the other.
constexpr int kAttacker = 1;
constexpr int kBlocker = 2;
constexpr scene::Identity kAttackerEntity = 100;
constexpr scene::Identity kBlockerEntity = 200;
/// A card of another move of the same drawing.
constexpr scene::Identity kBystander = 300;

// The blocker is always the one hit; the source and the damage type vary, so a test can make the
// same hit count as battle damage or not.
EventView CreatureHit(int source, DamageType type = DamageType::Battle) {
  return EventView::Disclosed{DisclosedEvent::DamageMarked{.Creature = CardInstanceId{kBlocker},
                                                           .Amount = 2,
                                                           .Source = CardInstanceId{source},
                                                           .DamageType = type}};
}

EventView CreatureHitBack() {
  return EventView::Disclosed{DisclosedEvent::DamageMarked{.Creature = CardInstanceId{kAttacker},
                                                           .Amount = 1,
                                                           .Source = CardInstanceId{kBlocker},
                                                           .DamageType = DamageType::Battle}};
}

// Passing nullopt gives a loss of hit points that carries no damage type.
EventView SeatHit(std::optional<DamageType> type = DamageType::Battle) {
  return EventView::Disclosed{DisclosedEvent::PlayerHpChanged{.Player = PlayerId::Two,
                                                              .Delta = -3,
                                                              .Source = CardInstanceId{kAttacker},
                                                              .DamageType = type}};
}

// Compares with a small tolerance, since the expected places are results of float arithmetic, and
// labels each failure with the case it belongs to.
void ExpectAt(Vec3 at, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(at.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(at.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(at.z, expected.z, 1e-5f) << what;
}

/// The attacker lies face up at the origin, the blocker five units ahead of it along +z (the
/// direction of the attacker's top edge); both were drawn in the last drawing.
class BattleClashesTest : public ::testing::Test {
 protected:
  BattleClashesTest() {
    // At pace 1 a wind-up and lunge take 0.22 seconds together; tests that set pace 2 expect 0.44.
    bench.Frame.Pace = 1;
    bench.Table.Entities[kAttacker] = CardRef{kAttackerEntity, {}};
    bench.Table.Entities[kBlocker] = CardRef{kBlockerEntity, {}};
    bench.Before.Add(StandingOf(kAttackerEntity, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0,
                                kAttacker, Vec3{0, 0, 0}));
    bench.Before.Add(StandingOf(kBlockerEntity, ZoneAddress(PlayerId::Two, ZoneKind::Army, 0), 0,
                                kBlocker, Vec3{0, 0, 5}));
    // A card that moved in the same drawing, ready to go at once.
    const Standing moved = StandingOf(kBystander, ZoneAddress(PlayerId::One, ZoneKind::Hand, 0), 0);
    // The travel is stored and also noted as started now, which marks it as part of this drawing.
    // Its Elapsed begins at 0, so whatever is found there later is the delay that was added.
    bench.Flights.Travels.Set(
        kBystander,
        Travel::Along(moved.Card, moved, std::vector<Leg>{Leg::ToStanding(moved)}, 0.2f));
    bench.Tally.StartedNow.Add(kBystander);
  }

  /// A drawing while the battle runs, then one that shows it over with these events.
  void Fight(std::optional<int> blocker, std::vector<EventView> events,
             std::optional<int> nextAttacker = std::nullopt) {
    bench.Table.Fight = wire::BattleView{
        .Attacker = CardInstanceId{kAttacker},
        .Blocker = blocker ? std::optional(CardInstanceId{*blocker}) : std::nullopt};
    // This first call lets clashes see the battle while it runs; without it the second call would
    // have no battle to end.
    clashes.Clash(bench.Context());
    bench.Table.Fight.reset();
    if (nextAttacker)
      bench.Table.Fight = wire::BattleView{.Attacker = CardInstanceId{*nextAttacker}};
    // The damage arrives with the drawing in which the battle is already over or another has taken
    // its place.
    bench.Table.Hand(std::move(events));
    clashes.Clash(bench.Context());
  }

  const Travel* Blows(scene::Identity entity) const { return bench.Flights.Travels.Find(entity); }
  // Dereferences without a check: the constructor stores this travel and no test removes it.
  float BystanderWait() const { return Blows(kBystander)->Elapsed; }

  testing::TravelBench bench;
  // Keeps the running battle from one Clash to the next, so both calls of a fight must go to the
  // same object.
  BattleClashes clashes;
};

TEST_F(BattleClashesTest, ABattleWithoutBattleDamageShowsNoBlowsAndDelaysNothing) {
  // Spell damage and an untyped loss of hit points both happen while the battle ends, yet neither
  // counts as a blow.
  Fight(kBlocker, {CreatureHit(kAttacker, DamageType::Spell), SeatHit(std::nullopt)});
  EXPECT_EQ(Blows(kAttackerEntity), nullptr);
  EXPECT_EQ(Blows(kBlockerEntity), nullptr);
  EXPECT_FLOAT_EQ(BystanderWait(), 0);
}

TEST_F(BattleClashesTest, AnUnblockedAttackerLungesAlongItsTopEdgeByHalfItsHeight) {
  bench.Frame.Pace = 2;
  Fight(std::nullopt, {SeatHit()});
  const Travel* attacker = Blows(kAttackerEntity);
  ASSERT_NE(attacker, nullptr);
  ASSERT_EQ(attacker->Legs.size(), 4u);
  const Leg& windUp = attacker->Legs[0];
  const Leg& lunge = attacker->Legs[1];
  const Leg& impact = attacker->Legs[2];
  // The card is 1.4 high: it pulls back 8 % of that and lunges half of it.
  ExpectAt(windUp.To, Vec3{0, 0, -0.112f}, "wind-up");
  // Times double with the pace of 2, here 0.12 to 0.24, while distances stay the same.
  EXPECT_FLOAT_EQ(windUp.Seconds, 0.24f);
  ExpectAt(lunge.To, Vec3{0, 0, 0.7f}, "lunge");
  ExpectAt(lunge.ToSize, Vec3{1.08f}, "swell");
  EXPECT_FLOAT_EQ(lunge.Seconds, 0.2f);
  // The impact holds the card where the lunge ended and only brings its size back from 1.08 to 1.
  ExpectAt(impact.To, Vec3{0, 0, 0.7f}, "impact");
  ExpectAt(impact.ToSize, Vec3{1}, "impact size");
  EXPECT_FLOAT_EQ(impact.Seconds, 0.16f);
  ExpectAt(attacker->Legs[3].To, Vec3{0}, "back home");
  // The way home carries the marker Leg::TheRoutes in place of a time scaled by the pace.
  EXPECT_EQ(attacker->Legs[3].Seconds, Leg::TheRoutes);
  ExpectAt(attacker->SetOutAt, Vec3{0}, "set out");
  EXPECT_EQ(Blows(kBlockerEntity), nullptr);
  // Others wait until the blow lands: 0.24 of wind-up plus 0.2 of lunge.
  EXPECT_FLOAT_EQ(BystanderWait(), -0.44f);
}

TEST_F(BattleClashesTest, BlockedFightersCoverTheGapBetweenTheirEdgesAsTheyStrike) {
  // Five apart, each reaching 0.7 toward the other: a gap of 3.6.
  struct Fighter {
    bool strikes;
    // Where the card is on impact, as a place on the table and not as a distance moved.
    Vec3 reaches;
  };
  // Along z the attacker starts at 0 and the blocker at 5. Alone, a striker crosses the whole 3.6,
  // to 3.6 or to 5 - 3.6 = 1.4; together each crosses 1.8, ending at 1.8 and 3.2. A struck card
  // that does not strike is pushed 12 % of its 1.4 height, 0.168, away from the other, to 5.168 or
  // -0.168.
  const struct {
    const char* name;
    std::vector<EventView> events;
    Fighter attacker;
    Fighter blocker;
  } cases[] = {
      {"only the attacker strikes: the whole gap, and the blocker is knocked back",
       {CreatureHit(kAttacker)},
       {true, {0, 0, 3.6f}},
       {false, {0, 0, 5.168f}}},
      {"both strike and meet in the middle",
       {CreatureHit(kAttacker), CreatureHitBack()},
       {true, {0, 0, 1.8f}},
       {true, {0, 0, 3.2f}}},
      {"only the blocker strikes",
       {CreatureHitBack()},
       {false, {0, 0, -0.168f}},
       {true, {0, 0, 1.4f}}},
  };
  for (const auto& c : cases) {
    // A travel left from the previous case would be taken for the fighter's own and played after
    // the new blows, which would upset the leg counts below.
    bench.Flights.Travels.Remove(kAttackerEntity);
    bench.Flights.Travels.Remove(kBlockerEntity);
    Fight(kBlocker, c.events);
    for (const auto& [entity, expected] :
         {std::pair{kAttackerEntity, c.attacker}, std::pair{kBlockerEntity, c.blocker}}) {
      const std::string what = std::string(c.name) + ", entity " + std::to_string(entity);
      const Travel* fighter = Blows(entity);
      ASSERT_NE(fighter, nullptr) << what;
      // A striker winds up, lunges and strikes; a struck card waits out the wind-up and the lunge,
      // then is thrown back in the impact. Either then goes home.
      if (expected.strikes) {
        ASSERT_EQ(fighter->Legs.size(), 4u) << what;
        ExpectAt(fighter->Legs[2].To, expected.reaches, what);
      } else {
        ASSERT_EQ(fighter->Legs.size(), 3u) << what;
        ExpectAt(fighter->Legs[1].To, expected.reaches, what);
        EXPECT_FLOAT_EQ(fighter->Legs[0].Seconds, 0.22f) << what;
        EXPECT_FLOAT_EQ(fighter->Legs[1].Seconds, 0.08f) << what;
      }
    }
  }
  // The bystander is not reset between cases, so three waits of 0.22 add up.
  EXPECT_FLOAT_EQ(BystanderWait(), -0.66f);
}

TEST_F(BattleClashesTest, AStruckCardWaitsAndIsThrownBackAtTheTravelPace) {
  bench.Frame.Pace = 2;
  Fight(kBlocker, {CreatureHit(kAttacker)});
  const Travel* blocker = Blows(kBlockerEntity);
  ASSERT_NE(blocker, nullptr);
  ASSERT_EQ(blocker->Legs.size(), 3u);
  ExpectAt(blocker->Legs[0].To, Vec3{0, 0, 5}, "waits where it stands");
  // The wait equals the attacker's wind-up and lunge at this pace, 0.24 + 0.2, so the card is
  // thrown back just as the blow lands.
  EXPECT_FLOAT_EQ(blocker->Legs[0].Seconds, 0.44f);
  // The reach is a share of the card's height, whatever the pace.
  ExpectAt(blocker->Legs[1].To, Vec3{0, 0, 5.168f}, "thrown back");
  EXPECT_FLOAT_EQ(blocker->Legs[1].Seconds, 0.16f);
  EXPECT_EQ(blocker->Legs[2].Seconds, Leg::TheRoutes);
  const Travel* attacker = Blows(kAttackerEntity);
  ASSERT_NE(attacker, nullptr);
  EXPECT_FLOAT_EQ(attacker->Legs[0].Seconds + attacker->Legs[1].Seconds, 0.44f);
  EXPECT_FLOAT_EQ(BystanderWait(), -0.44f);
}

TEST_F(BattleClashesTest, AFighterNotDrawnBeforeGetsNoBlowsAndTheAttackerThenStrikesAhead) {
  // The blocker's standing is still in Before, but its card number no longer leads to an entity,
  // so it counts as not drawn.
  bench.Table.Entities.erase(kBlocker);
  // Only the blocker dealt damage, yet with no blocker standing the attacker strikes.
  Fight(kBlocker, {CreatureHitBack()});
  EXPECT_EQ(Blows(kBlockerEntity), nullptr);
  const Travel* attacker = Blows(kAttackerEntity);
  ASSERT_NE(attacker, nullptr);
  ASSERT_EQ(attacker->Legs.size(), 4u);
  // With no blocker to aim at, the lunge is half the card's height, as for an unblocked attacker,
  // and not the 3.6 gap.
  ExpectAt(attacker->Legs[1].To, Vec3{0, 0, 0.7f}, "straight ahead");
}

TEST_F(BattleClashesTest, AFighterThatDiesPlaysItsBlowsThenFollowsItsTravel) {
  const Standing discard = StandingOf(
      kBlockerEntity, ZoneAddress(PlayerId::Two, ZoneKind::Discard, 0), 0, kBlocker, Vec3{6, 0, 6});
  const Standing before = *bench.Before.Find(kBlockerEntity);
  // Two legs of its own: to a point one unit above the pile, then down onto it.
  Travel dying = Travel::Along(
      before.Card, before,
      std::vector<Leg>{Leg::ToStanding(discard.At(Vec3{6, 1, 6}, discard.Rotation, discard.Size)),
                       Leg::ToStanding(discard)},
      0.2f);
  // The sounds and the flip belong to the journey to the discard pile and have to survive when
  // blows are put in front of it.
  dying.Opening = SoundCue::CardSlide;
  dying.Landing = SoundCue::CardToDiscard;
  dying.Flips = true;
  bench.Flights.Travels.Set(kBlockerEntity, dying);
  // Noted as started now, just like the bystander, so it would be open to the same delay.
  bench.Tally.StartedNow.Add(kBlockerEntity);

  Fight(kBlocker, {CreatureHit(kAttacker)});
  const Travel* blocker = Blows(kBlockerEntity);
  ASSERT_NE(blocker, nullptr);
  // The wait and the throw-back come first and the two legs of its own follow; there is no leg
  // home.
  ASSERT_EQ(blocker->Legs.size(), 4u);
  ExpectAt(blocker->SetOutAt, Vec3{0, 0, 5}, "sets out where it stood");
  ExpectAt(blocker->Legs[2].To, Vec3{6, 1, 6}, "then its own way");
  ExpectAt(blocker->Legs[3].To, Vec3{6, 0, 6}, "to the discard pile");
  EXPECT_EQ(blocker->Opening, SoundCue::CardSlide);
  EXPECT_EQ(blocker->Landing, SoundCue::CardToDiscard);
  EXPECT_TRUE(blocker->Flips);
  // Its blows are its wait: it is not delayed as well.
  EXPECT_FLOAT_EQ(blocker->Elapsed, 0);
  EXPECT_FLOAT_EQ(BystanderWait(), -0.22f);
}

TEST_F(BattleClashesTest, FightersOnOneSpotHaveNoDirectionToMoveIn) {
  // Replaces the fixture's standings with two at the same place, where the line from one to the
  // other has no length.
  bench.Before.Clear();
  bench.Before.Add(StandingOf(kAttackerEntity, ZoneAddress(PlayerId::One, ZoneKind::Army, 0), 0,
                              kAttacker, Vec3{2, 0, 2}));
  bench.Before.Add(StandingOf(kBlockerEntity, ZoneAddress(PlayerId::Two, ZoneKind::Army, 0), 0,
                              kBlocker, Vec3{2, 0, 2}));
  Fight(kBlocker, {CreatureHit(kAttacker)});
  for (const scene::Identity entity : {kAttackerEntity, kBlockerEntity}) {
    ASSERT_NE(Blows(entity), nullptr);
    // The blows are still played, but every leg ends where the card stands; a direction made by
    // dividing by that zero length would fail here.
    for (const Leg& leg : Blows(entity)->Legs) ExpectAt(leg.To, Vec3{2, 0, 2}, "stays");
  }
}

TEST_F(BattleClashesTest, OnlyTheEndOfABattleOrANewAttackerShowsTheBlows) {
  // The same battle goes on.
  Fight(kBlocker, {CreatureHit(kAttacker)}, kAttacker);
  // The second drawing names the same attacker, so the battle counts as still running even though
  // its damage has been handed over.
  EXPECT_EQ(Blows(kAttackerEntity), nullptr);
  // Another attacker's battle ends this one.
  Fight(kBlocker, {CreatureHit(kAttacker)}, 5);
  EXPECT_NE(Blows(kAttackerEntity), nullptr);
  // Clears the blows just shown, so that the last check can only find new ones.
  bench.Flights.Travels.Remove(kAttackerEntity);
  // Forgotten, there was no battle to end.
  bench.Table.Fight = wire::BattleView{.Attacker = CardInstanceId{kAttacker}};
  clashes.Clash(bench.Context());
  // Forget comes between seeing the battle and seeing it gone, which is the very step that would
  // otherwise end it.
  clashes.Forget();
  bench.Table.Fight.reset();
  clashes.Clash(bench.Context());
  EXPECT_EQ(Blows(kAttackerEntity), nullptr);
}

}  // namespace
}  // namespace quennath::presentation
