#include "presentation/motion/travel/hand_holds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "presentation/motion/travel/travel_routes.h"
#include "travel_fixture.h"

namespace quennath::presentation {
namespace {

using testing::FaceDown;
using testing::FaceUp;
using testing::Moved;
using testing::MovedUnseen;
using testing::StandingOf;
using testing::UsedFromTheHand;
using wire::CardInstanceId;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

ZoneAddress In(PlayerId owner, ZoneKind kind, int slot = 0) { return {owner, kind, slot}; }
/// Place `place` of `places` in the far hand.
Vec3 Far(int place, int places) { return Vec3{place - (places - 1) * 0.5f, 0, -5}; }

const CardFace kUsedFace = CardFace::OfColour(Color{1, 0, 0, 1});
const CardFace kKnownFace = CardFace::OfColour(Color{0, 0, 1, 1});

const ZoneRef kFarHand = ZoneRef::Hand{PlayerId::Two};
const ZoneRef kFarReserve = ZoneRef::Reserve{PlayerId::Two};

/// The far seat's swap, as the near seat sees it: a card of its hand goes into its reserve unseen,
/// and card `back` comes from the reserve into the hand, named or not.
EventView IntoTheReserve() { return MovedUnseen(kFarHand, kFarReserve); }
EventView BackIntoTheHand(std::optional<int> back) {
  return back ? Moved(*back, kFarReserve, kFarHand) : MovedUnseen(kFarReserve, kFarHand);
}

/// The far hand had three blanks; its owner used card 50 from it, which now shows in the far
/// revealed zone (entity 9) while its effect is pending, and two blanks are left.
void UseFromTheFarHand(testing::TravelBench& bench) {
  for (int slot = 0; slot < 3; ++slot)
    bench.Before.Add(StandingOf(1 + slot, In(PlayerId::Two, ZoneKind::Hand, slot), 0, std::nullopt,
                                Far(slot, 3)));
  for (int slot = 0; slot < 2; ++slot)
    bench.Now.Add(StandingOf(1 + slot, In(PlayerId::Two, ZoneKind::Hand, slot), 0, std::nullopt,
                             Far(slot, 2)));
  bench.Now.Add(StandingOf(9, In(PlayerId::Two, ZoneKind::Revealed), 0, 50));
  bench.Table.Fronts[9] = kUsedFace;
  bench.Table.PendingCards = {CardInstanceId{50}};
  bench.Table.Hand({UsedFromTheHand(50)});
}

/// The same drawing without the cards that `drop` picks, and with `add`.
DrawingSnapshot Without(const DrawingSnapshot& drawing,
                        const std::function<bool(const Standing&)>& drop,
                        const std::vector<Standing>& add = {}) {
  DrawingSnapshot changed;
  for (const Standing& card : drawing.Cards())
    if (!drop(card)) changed.Add(card);
  for (const Standing& card : add) changed.Add(card);
  return changed;
}

bool SameFace(const std::optional<CardFace>& face, const CardFace& expected) {
  return face && face->Kind == expected.Kind && face->Colour == expected.Colour;
}

class HandHoldsTest : public ::testing::Test {
 protected:
  /// The drawing at hand becomes the last one; the next starts empty, as do its travels.
  void NextDrawing() {
    bench.Before = bench.Now;
    bench.Now.Clear();
    bench.Flights.Clear();
    bench.Tally.Clear();
  }
  Vec3 Raised(Vec3 rest) const {
    return rest + bench.Frame.Up * Lift(bench.Frame, Vec3{1}, Vec3{1});
  }
  const Travel* Of(scene::Identity id) { return bench.Flights.Travels.Find(id); }

  testing::TravelBench bench;
  HandHolds holds;
};

TEST(TravelFixture, FaceUpShowsTheFaceToTheTablesUp) {
  // The face side is opposite the card's local backward axis.
  EXPECT_NEAR((FaceUp() * Vec3{0, 0, -1}).y, 1, 1e-5f);
  EXPECT_NEAR((FaceDown() * Vec3{0, 0, -1}).y, -1, 1e-5f);
}

TEST_F(HandHoldsTest, ACardUsedFromAHiddenHandRaisesItsLastBlankAndHoldsItUp) {
  UseFromTheFarHand(bench);
  holds.HoldWhatIsUsedFromTheHand(bench.Context());

  ASSERT_EQ(holds.Held().Size(), 1);
  ASSERT_TRUE(holds.Holds(2));
  const Holding& hold = *holds.Held().Find(2);
  EXPECT_EQ(hold.Used, CardInstanceId{50});
  EXPECT_EQ(hold.Owner, PlayerId::Two);
  EXPECT_TRUE(SameFace(hold.Face, kUsedFace));
  EXPECT_EQ(hold.At.To, Raised(Far(1, 2)));

  // It rises from where it stood in the last drawing over its new place, face up already.
  const Travel* raise = Of(2);
  ASSERT_TRUE(raise);
  EXPECT_EQ(raise->From, Far(1, 3));
  ASSERT_EQ(raise->Legs.size(), 1u);
  EXPECT_EQ(raise->Legs[0].To, Raised(Far(1, 2)));
  EXPECT_TRUE(SameFace(raise->Glimpse, kUsedFace));
  EXPECT_EQ(raise->GlimpseLegs, 1);
  EXPECT_TRUE(raise->Flips);
  EXPECT_FALSE(bench.Tally.RoutedFirst.Has(2));

  // A card is held once.
  holds.HoldWhatIsUsedFromTheHand(bench.Context());
  EXPECT_EQ(holds.Held().Size(), 1);
}

TEST_F(HandHoldsTest, AFaceDownBlankTurnsUpAsItRises) {
  UseFromTheFarHand(bench);
  bench.Now.Clear();
  Standing blank = StandingOf(2, In(PlayerId::Two, ZoneKind::Hand, 1), 0, std::nullopt, Far(1, 2));
  blank.Rotation = FaceDown();
  bench.Now.Add(blank);
  bench.Now.Add(StandingOf(9, In(PlayerId::Two, ZoneKind::Revealed), 0, 50));
  holds.HoldWhatIsUsedFromTheHand(bench.Context());
  ASSERT_TRUE(Of(2));
  ASSERT_EQ(Of(2)->Legs.size(), 2u);
  EXPECT_EQ(Of(2)->Legs[0].ToTurn, FaceDown());
  EXPECT_EQ(Of(2)->Legs[1].To, Of(2)->Legs[0].To);
  EXPECT_TRUE(FacesUp(bench.Frame, Of(2)->Legs[1].ToTurn));
  EXPECT_EQ(Of(2)->GlimpseLegs, 2);
  EXPECT_TRUE(FacesUp(bench.Frame, holds.Held().Find(2)->At.ToTurn));
}

TEST(HandHolds, NoBlankIsRaisedWithoutAPendingCardShownFromAHiddenHand) {
  const auto revealed = [](const Standing& card) { return card.Zone.Kind() == ZoneKind::Revealed; };
  struct Case {
    std::string name;
    std::function<void(testing::TravelBench&)> change;
  };
  const std::vector<Case> cases{
      {"the effect is not pending", [](auto& b) { b.Table.PendingCards.clear(); }},
      {"no view", [](auto& b) { b.Table.View = false; }},
      {"the card is not in a revealed zone",
       [&](auto& b) {
         b.Now =
             Without(b.Now, revealed, {StandingOf(9, In(PlayerId::Two, ZoneKind::Army), 0, 50)});
       }},
      {"the revealed zone has no owner",
       [&](auto& b) {
         b.Now = Without(b.Now, revealed,
                         {StandingOf(9, ZoneAddress(std::nullopt, ZoneKind::Revealed, 0), 0, 50)});
       }},
      {"the hand's blanks are new to it",
       [](auto& b) {
         DrawingSnapshot before;
         for (const Standing& card : b.Before.Cards())
           before.Add(StandingOf(card.Id(), In(PlayerId::Two, ZoneKind::MainDeck), card.Place));
         b.Before = before;
       }},
      {"the hand shows its cards",
       [](auto& b) {
         const auto named = [](const DrawingSnapshot& drawing) {
           DrawingSnapshot changed;
           for (const Standing& card : drawing.Cards())
             changed.Add(card.Blank ? StandingOf(card.Id(), card.Zone, 0, 70 + card.Zone.Slot(),
                                                 card.Position)
                                    : card);
           return changed;
         };
         b.Before = named(b.Before);
         b.Now = named(b.Now);
       }},
  };
  for (const Case& c : cases) {
    testing::TravelBench bench;
    HandHolds holds;
    UseFromTheFarHand(bench);
    c.change(bench);
    holds.HoldWhatIsUsedFromTheHand(bench.Context());
    EXPECT_TRUE(holds.Held().Empty()) << c.name;
    EXPECT_TRUE(bench.Flights.Travels.Empty()) << c.name;
  }
}

TEST(HandHolds, AHoldStaysWhileItsCardIsAnsweredAndEndsOnceItIsNot) {
  enum Ends { Kept, Released, Dropped };
  struct Case {
    std::string name;
    std::function<void(testing::TravelBench&)> change;
    Ends ends;
  };
  const auto revealed = [](const Standing& card) { return card.Zone.Kind() == ZoneKind::Revealed; };
  const auto held = [](const Standing& card) { return card.Id() == 2; };
  const std::vector<Case> cases{
      {"still pending", [](auto&) {}, Kept},
      {"its owner answers an optional step",
       [](auto& b) {
         b.Table.PendingCards.clear();
         b.Table.ResolvingSeat = PlayerId::Two;
       },
       Kept},
      {"the other seat answers",
       [](auto& b) {
         b.Table.PendingCards.clear();
         b.Table.ResolvingSeat = PlayerId::One;
       },
       Released},
      {"resolved", [](auto& b) { b.Table.PendingCards.clear(); }, Released},
      {"no view", [](auto& b) { b.Table.View = false; }, Released},
      {"the card left the revealed zone",
       [&](auto& b) {
         b.Now =
             Without(b.Now, revealed, {StandingOf(9, In(PlayerId::Two, ZoneKind::Discard), 0, 50)});
       },
       Released},
      {"the blank is destroyed", [](auto& b) { b.Table.Gone.push_back(2); }, Dropped},
      {"the blank left the hand",
       [&](auto& b) {
         b.Now = Without(b.Now, held,
                         {StandingOf(2, In(PlayerId::Two, ZoneKind::Discard), 0, std::nullopt)});
       },
       Dropped},
      {"the blank is in the other hand",
       [&](auto& b) {
         b.Now = Without(b.Now, held,
                         {StandingOf(2, In(PlayerId::One, ZoneKind::Hand, 1), 0, std::nullopt)});
       },
       Dropped},
  };
  for (const Case& c : cases) {
    testing::TravelBench bench;
    HandHolds holds;
    UseFromTheFarHand(bench);
    holds.HoldWhatIsUsedFromTheHand(bench.Context());
    ASSERT_TRUE(holds.Holds(2));
    const Leg up = holds.Held().Find(2)->At;
    // The next drawing, with nothing else in its log.
    bench.Before = bench.Now;
    bench.Flights.Clear();
    bench.Table.Hand({});
    // The blank is drawn half seen now; the hold was made at full opacity.
    Standing dimmed = *bench.Now.Find(2);
    dimmed.Shown = 0.5f;
    bench.Now = Without(bench.Now, held, {dimmed});
    c.change(bench);
    holds.HoldUntilTheSwap(bench.Context());

    EXPECT_EQ(holds.Holds(2), c.ends == Kept) << c.name;
    const Travel* back = bench.Flights.Travels.Find(2);
    ASSERT_EQ(back != nullptr, c.ends == Released) << c.name;
    EXPECT_EQ(bench.Tally.RoutedFirst.Has(2), c.ends == Released) << c.name;
    if (!back) continue;
    // It comes down from where it was held, wearing the used card's face until it turns down.
    const Standing now = *bench.Now.Find(2);
    const Standing from = now.At(up.To, up.ToTurn, up.ToSize);
    EXPECT_EQ(back->From, up.To) << c.name;
    EXPECT_TRUE(back->Rests(now)) << c.name;
    EXPECT_TRUE(SameFace(back->Glimpse, kUsedFace)) << c.name;
    // Already up, it turns its face down (one leg, the face worn), turns back to lie as the
    // face-up hand lies, and comes straight down into the hand.
    EXPECT_EQ(back->Legs.size(), 3u) << c.name;
    EXPECT_EQ(back->GlimpseLegs, 1) << c.name;
    EXPECT_EQ(back->FromTurn, from.Rotation) << c.name;
    EXPECT_FLOAT_EQ(up.ToShown, 1) << c.name;
    EXPECT_FLOAT_EQ(back->FromShown, 0.5f) << c.name;
    for (const Leg& leg : back->Legs) EXPECT_FLOAT_EQ(leg.ToShown, 0.5f) << c.name;
    EXPECT_TRUE(back->Flips) << c.name;
  }
}

/// The far hand keeps two blanks, 1 and 2; the far reserve held card `reserved` on entity
/// 5 + 10 × i before, and holds card `used` on entity 6 + 10 × i now.
void SwapInTheReserve(testing::TravelBench& bench, const std::vector<std::pair<int, int>>& pairs) {
  for (int slot = 0; slot < 2; ++slot) {
    const Standing blank = StandingOf(1 + slot, In(PlayerId::Two, ZoneKind::Hand, slot), 0,
                                      std::nullopt, Far(slot, 2));
    bench.Before.Add(blank);
    bench.Now.Add(blank);
  }
  for (int i = 0; i < static_cast<int>(pairs.size()); ++i) {
    const Vec3 at{3.0f + i, 0, -3};
    bench.Before.Add(
        StandingOf(5 + 10 * i, In(PlayerId::Two, ZoneKind::Reserve, i), 0, pairs[i].first, at));
    bench.Now.Add(
        StandingOf(6 + 10 * i, In(PlayerId::Two, ZoneKind::Reserve, i), 0, pairs[i].second, at));
    bench.Table.Fronts[6 + 10 * i] = kUsedFace;
    bench.Tally.LostFaces.Set(5 + 10 * i, kKnownFace);
  }
}

TEST_F(HandHoldsTest, AUseAndASwapInOneDrawingPlayAsOneExchange) {
  SwapInTheReserve(bench, {{60, 50}});
  bench.Table.Hand({UsedFromTheHand(50), IntoTheReserve(), BackIntoTheHand(60)});
  holds.HoldUntilTheSwap(bench.Context());

  EXPECT_TRUE(holds.Held().Empty());
  EXPECT_TRUE(bench.Log.Spent(0));
  EXPECT_TRUE(bench.Log.Spent(1));
  // Blank 2, the hand's last, plays the reserve card coming in: it flies from the reserve
  // wearing the face the viewer knew, once the used card is up.
  const Travel* in = Of(2);
  ASSERT_TRUE(in);
  const Standing reserveWas = *bench.Before.Find(5);
  EXPECT_EQ(in->From, (Vec3{3, 0, -3}));
  EXPECT_TRUE(in->Rests(*bench.Now.Find(2)));
  EXPECT_TRUE(SameFace(in->Glimpse, kKnownFace));
  // Up, face down (worn up to here), face up again as the hand lies, down: four legs.
  ASSERT_EQ(in->Legs.size(), 4u);
  EXPECT_EQ(in->GlimpseLegs, 2);
  EXPECT_EQ(in->FromTurn, reserveWas.Rotation);
  EXPECT_FLOAT_EQ(in->Elapsed, -0.2f);
  EXPECT_EQ(in->Landing, SoundCue::CardSlide);
  EXPECT_TRUE(in->Flips);
  // Entity 6, the used card now in the reserve, rises from blank 2's place, waits there as long
  // as the other flies, and goes down into the reserve with its own face.
  const Travel* out = Of(6);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->From, Far(1, 2));
  ASSERT_GE(out->Legs.size(), 3u);
  EXPECT_EQ(out->Legs[0].To, Raised(Far(1, 2)));
  EXPECT_EQ(out->Legs[1].To, Raised(Far(1, 2)));
  EXPECT_FLOAT_EQ(out->Legs[1].Seconds, 0.8f);
  EXPECT_TRUE(out->Rests(*bench.Now.Find(6)));
  EXPECT_FALSE(out->Glimpse);
  EXPECT_EQ(out->Landing, SoundCue::CardToReserve);
  EXPECT_TRUE(out->Flips);
  EXPECT_TRUE(bench.Tally.RoutedFirst.Has(2));
  EXPECT_TRUE(bench.Tally.RoutedFirst.Has(6));
  EXPECT_EQ(bench.Tally.RoutedFirst.Size(), 2);
}

TEST_F(HandHoldsTest, TwoSwapsOfOneSeatTakeTheirPairsOfMovesInTurn) {
  SwapInTheReserve(bench, {{60, 50}, {61, 51}});
  bench.Table.Hand({UsedFromTheHand(50), IntoTheReserve(), BackIntoTheHand(60), UsedFromTheHand(51),
                    IntoTheReserve(), BackIntoTheHand(61)});
  holds.HoldUntilTheSwap(bench.Context());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(bench.Log.Spent(i)) << i;
  // The first swap takes the hand's last blank and the first way back, the second the blank
  // before it and the second.
  ASSERT_TRUE(Of(2) && Of(1));
  EXPECT_EQ(Of(2)->From, (Vec3{3, 0, -3}));
  EXPECT_EQ(Of(1)->From, (Vec3{4, 0, -3}));
  ASSERT_TRUE(Of(6) && Of(16));
  EXPECT_EQ(Of(6)->From, Far(1, 2));
  EXPECT_EQ(Of(16)->From, Far(0, 2));
}

TEST(HandHolds, NoSwapPlaysWithoutBothMovesAndTheCardsWhereTheyBelong) {
  struct Case {
    std::string name;
    std::vector<EventView> moves;
    int reserveWas;  // 0: a blank
    int reserveNow;  // 0: a blank
  };
  const ZoneRef nearHand = ZoneRef::Hand{PlayerId::One};
  const ZoneRef nearReserve = ZoneRef::Reserve{PlayerId::One};
  const std::vector<Case> cases{
      {"no way back", {IntoTheReserve()}, 60, 50},
      {"the way in names its card",
       {Moved(50, kFarHand, kFarReserve), BackIntoTheHand(60)},
       60,
       50},
      {"the other seat's moves",
       {MovedUnseen(nearHand, nearReserve), Moved(60, nearReserve, nearHand)},
       60,
       50},
      {"the used card is not shown in the reserve", {IntoTheReserve(), BackIntoTheHand(60)}, 60, 0},
      {"the card coming back was not seen before", {IntoTheReserve(), BackIntoTheHand(60)}, 0, 50},
      {"an unnamed way back and no blank in the reserve",
       {IntoTheReserve(), BackIntoTheHand(std::nullopt)},
       60,
       50},
  };
  for (const Case& c : cases) {
    testing::TravelBench bench;
    HandHolds holds;
    SwapInTheReserve(bench, {{c.reserveWas, c.reserveNow}});
    // Shown where the revealed zone shows it when it is not in the reserve.
    if (!c.reserveNow) bench.Now.Add(StandingOf(9, In(PlayerId::Two, ZoneKind::Revealed), 0, 50));
    if (!c.reserveWas) {
      bench.Before = Without(bench.Before, [](const Standing& card) { return card.Id() == 5; },
                             {StandingOf(5, In(PlayerId::Two, ZoneKind::Reserve), 0)});
    }
    if (!c.reserveNow) {
      bench.Now = Without(bench.Now, [](const Standing& card) { return card.Id() == 6; },
                          {StandingOf(6, In(PlayerId::Two, ZoneKind::Reserve), 0)});
    }
    std::vector<EventView> events{UsedFromTheHand(50)};
    events.insert(events.end(), c.moves.begin(), c.moves.end());
    bench.Table.Hand(std::move(events));
    holds.HoldUntilTheSwap(bench.Context());
    EXPECT_TRUE(bench.Flights.Travels.Empty()) << c.name;
    EXPECT_TRUE(bench.Tally.RoutedFirst.Empty()) << c.name;
    ASSERT_EQ(bench.Log.Told().size(), c.moves.size()) << c.name;
    for (int i = 0; i < static_cast<int>(c.moves.size()); ++i)
      EXPECT_FALSE(bench.Log.Spent(i)) << c.name << " " << i;
  }
}

TEST_F(HandHoldsTest, AHeldBlankSwappedForAnUnnamedReserveCardGoesDownShowingItsFace) {
  UseFromTheFarHand(bench);
  holds.HoldWhatIsUsedFromTheHand(bench.Context());
  ASSERT_TRUE(holds.Holds(2));
  const Leg up = holds.Held().Find(2)->At;

  NextDrawing();
  for (int slot = 0; slot < 2; ++slot)
    bench.Now.Add(StandingOf(1 + slot, In(PlayerId::Two, ZoneKind::Hand, slot), 0, std::nullopt,
                             Far(slot, 2)));
  // The reserve's blanks lie face down.
  for (int slot = 0; slot < 2; ++slot) {
    Standing blank = StandingOf(7 + slot, In(PlayerId::Two, ZoneKind::Reserve, slot), 0,
                                std::nullopt, Vec3{3.0f + slot, 0, -3});
    blank.Rotation = FaceDown();
    bench.Now.Add(blank);
  }
  bench.Table.Hand({IntoTheReserve(), BackIntoTheHand(std::nullopt)});
  holds.HoldUntilTheSwap(bench.Context());

  EXPECT_TRUE(holds.Held().Empty());
  // The reserve's last blank stands for the card coming in, at once: nothing rises first. It
  // rises, turns over to lie as the face-up hand lies and comes straight down: three legs.
  const Travel* in = Of(2);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->From, (Vec3{4, 0, -3}));
  EXPECT_EQ(in->FromTurn, FaceDown());
  EXPECT_EQ(in->Legs.size(), 3u);
  EXPECT_TRUE(in->Rests(*bench.Now.Find(2)));
  EXPECT_FALSE(in->Glimpse);
  EXPECT_FLOAT_EQ(in->Elapsed, 0);
  EXPECT_EQ(in->Landing, SoundCue::CardSlide);
  // That blank plays the used card: it waits where the held one was while the other flies its
  // three legs, goes above the reserve still face up, turns down there, late, and lies down.
  const Travel* out = Of(8);
  ASSERT_TRUE(out);
  const Standing down = *bench.Now.Find(8);
  EXPECT_EQ(out->From, up.To);
  ASSERT_EQ(out->Legs.size(), 4u);
  EXPECT_EQ(out->Legs[0].To, up.To);
  EXPECT_FLOAT_EQ(out->Legs[0].Seconds, 0.6f);
  const Vec3 above{4, 0.6f, -3};
  EXPECT_EQ(out->Legs[1].To, above);
  EXPECT_TRUE(FacesUp(bench.Frame, out->Legs[1].ToTurn));
  EXPECT_EQ(out->Legs[2].To, above);
  EXPECT_EQ(out->Legs[2].ToTurn, FaceDown());
  EXPECT_TRUE(out->Rests(down));
  // The used face shows while it waits, flies over and turns down: three legs.
  EXPECT_TRUE(SameFace(out->Glimpse, kUsedFace));
  EXPECT_EQ(out->GlimpseLegs, 3);
  EXPECT_EQ(out->Landing, SoundCue::CardToReserve);
  EXPECT_FALSE(Of(7));
}

TEST_F(HandHoldsTest, AHeldBlankSwappedForANamedReserveCardGoesDownWithTheUsedCardsOwnFace) {
  UseFromTheFarHand(bench);
  bench.Now.Add(StandingOf(5, In(PlayerId::Two, ZoneKind::Reserve), 0, 60, Vec3{3, 0, -3}));
  holds.HoldWhatIsUsedFromTheHand(bench.Context());
  ASSERT_TRUE(holds.Holds(2));
  const Leg up = holds.Held().Find(2)->At;

  // Card 60 went from the reserve into the hand and its entity was given up; the used card now
  // stands named in the reserve.
  NextDrawing();
  for (int slot = 0; slot < 2; ++slot)
    bench.Now.Add(StandingOf(1 + slot, In(PlayerId::Two, ZoneKind::Hand, slot), 0, std::nullopt,
                             Far(slot, 2)));
  bench.Now.Add(StandingOf(6, In(PlayerId::Two, ZoneKind::Reserve), 0, 50, Vec3{3, 0, -3}));
  bench.Table.Fronts[6] = kUsedFace;
  bench.Tally.LostFaces.Set(5, kKnownFace);
  bench.Table.Hand({IntoTheReserve(), BackIntoTheHand(60)});
  holds.HoldUntilTheSwap(bench.Context());

  EXPECT_TRUE(holds.Held().Empty());
  EXPECT_TRUE(bench.Log.Spent(0));
  EXPECT_TRUE(bench.Log.Spent(1));
  // Nothing rises first: the card coming in sets out at once, wearing the face the viewer knew
  // for two legs (up, face down), then turns to lie as the hand lies and comes down.
  const Travel* in = Of(2);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->From, (Vec3{3, 0, -3}));
  EXPECT_FLOAT_EQ(in->Elapsed, 0);
  ASSERT_EQ(in->Legs.size(), 4u);
  EXPECT_TRUE(SameFace(in->Glimpse, kKnownFace));
  EXPECT_EQ(in->GlimpseLegs, 2);
  EXPECT_EQ(in->Landing, SoundCue::CardSlide);
  // The used card starts where it was held, waits four legs, flies above the reserve and lies
  // down there with its own face.
  const Travel* out = Of(6);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->From, up.To);
  EXPECT_EQ(out->FromTurn, up.ToTurn);
  ASSERT_EQ(out->Legs.size(), 3u);
  EXPECT_EQ(out->Legs[0].To, up.To);
  EXPECT_FLOAT_EQ(out->Legs[0].Seconds, 0.8f);
  EXPECT_EQ(out->Legs[1].To, (Vec3{3, 0.6f, -3}));
  EXPECT_TRUE(out->Rests(*bench.Now.Find(6)));
  EXPECT_FALSE(out->Glimpse);
  EXPECT_EQ(out->Landing, SoundCue::CardToReserve);
  EXPECT_EQ(bench.Tally.RoutedFirst.Size(), 2);
}

TEST(HandHolds, TheLastBlankIsTheGreatestSlotThenPlaceThenTheFirstDrawn) {
  struct Blank {
    scene::Identity id;
    int slot;
    int place;
  };
  struct Case {
    const char* name;
    std::vector<Blank> hand;
    scene::Identity raised;
  } cases[] = {
      {"the greater place on one slot", {{3, 0, 0}, {1, 0, 1}, {2, 0, 0}}, 1},
      {"the greater slot before the place", {{3, 1, 0}, {1, 0, 5}}, 3},
      {"the first drawn of full ties", {{3, 0, 1}, {1, 0, 1}}, 3},
  };
  for (const Case& c : cases) {
    testing::TravelBench bench;
    HandHolds holds;
    UseFromTheFarHand(bench);
    bench.Now.Clear();
    for (const Blank& blank : c.hand)
      bench.Now.Add(StandingOf(blank.id, In(PlayerId::Two, ZoneKind::Hand, blank.slot), blank.place,
                               std::nullopt, Far(blank.slot, 2)));
    bench.Now.Add(StandingOf(9, In(PlayerId::Two, ZoneKind::Revealed), 0, 50));
    holds.HoldWhatIsUsedFromTheHand(bench.Context());
    EXPECT_TRUE(holds.Holds(c.raised)) << c.name;
    EXPECT_EQ(holds.Held().Size(), 1) << c.name;
  }
}

}  // namespace
}  // namespace quennath::presentation
