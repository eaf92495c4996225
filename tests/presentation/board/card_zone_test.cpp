/*
 * Draws zones of known and blank cards on the test board and checks which cards a zone keeps,
 * lends out again or gives up, and where cards and zones come to stand. A drawing runs from Begin
 * through TakeBlank and Place to End, and the Draw helper wraps that order for the tests that need
 * no say in it. The later tests fill zones in the same way and hand them to the rows, the fan and
 * the stacks, which then set local poses on the owning objects. Expected positions are worked out
 * from the spacing and thickness passed in, so changing an argument means changing the numbers
 * beside it.
 */
#include "presentation/board/card_zone.h"

#include <gtest/gtest.h>

#include <vector>

#include "card_table.h"
#include "platform/scene/scene.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {
namespace {

using Entities = CardZone::Entities;

class CardZoneTest : public CardTable {
 protected:
  // The zone gets a root object of its own, named after its address. Tests that need several zones
  // of one kind pass different slots, as the reserve test does with 0 and 1.
  CardZone& MakeZone(ZoneKind kind, int slot = 0) {
    const ZoneAddress at(wire::PlayerId::One, kind, slot);
    return scene::Scenes::Add(at.Print()).Add<CardZone>(at);
  }
  // `spent` stays an optional all the way to Show, because unset, true and false are three
  // different states to the rows tested below.
  CardEntity& KnownCard(int id, std::optional<bool> spent = std::nullopt, bool faceDown = false) {
    CardEntity& card = MakeCard("card " + std::to_string(id));
    wire::CardView view = Known(id);
    view.FaceDown = faceDown;
    card.Show(view, Printed("Z" + std::to_string(id)), spent);
    return card;
  }
  /// The zone drawn with `cards`, a null standing for a blank it reuses or, when none is left, a
  /// new one; what it gives up goes to `givenUp`.
  void Draw(CardZone& zone, std::vector<CardEntity*> cards, Entities& givenUp) {
    // Begin has to come first and End last: TakeBlank lends from what the zone held before this
    // drawing, and End settles which of those cards were not placed again.
    zone.Begin();
    for (CardEntity* card : cards) {
      if (!card) card = zone.TakeBlank();
      if (!card) card = &MakeCard("blank");
      zone.Place(*card);
    }
    zone.End(std::nullopt, givenUp);
  }
  // A vector built from a count alone holds null pointers, and Draw reads a null as a request for
  // a blank.
  static std::vector<CardEntity*> Blanks(int count) { return std::vector<CardEntity*>(count); }
  static std::vector<scene::Handle<CardEntity>> Handles(std::initializer_list<CardEntity*> cards) {
    std::vector<scene::Handle<CardEntity>> handles;
    for (CardEntity* card : cards) handles.emplace_back(*card);
    return handles;
  }
};

TEST_F(CardZoneTest, AZoneReusesItsFirstBlanksInOrderAndGivesUpTheRest) {
  CardZone& deck = MakeZone(ZoneKind::MainDeck);
  Entities givenUp;
  Draw(deck, Blanks(5), givenUp);
  ASSERT_EQ(deck.Cards().size(), 5U);
  EXPECT_TRUE(givenUp.empty());
  // Copied before the next drawing, since the list of the zone itself shrinks and the old order is
  // what the later checks compare with.
  const Entities five = deck.Cards();

  // Three of the five blanks are wanted, so places 0 to 2 keep their entities and those from 3 and
  // 4 are given up, in that order.
  Draw(deck, Blanks(3), givenUp);
  EXPECT_EQ(deck.Cards(), Entities(five.begin(), five.begin() + 3));
  EXPECT_EQ(givenUp, Entities(five.begin() + 3, five.end()));
  for (std::size_t place = 0; place < 3; ++place)
    EXPECT_EQ(deck.Cards()[place]->Owner().SiblingIndex(), place);

  // Past its spares the zone has nothing more to lend, and a drawing that takes none gives up all.
  deck.Begin();
  for (int taken = 0; taken < 3; ++taken) {
    CardEntity* spare = deck.TakeBlank();
    ASSERT_TRUE(spare);
    deck.Place(*spare);
  }
  EXPECT_FALSE(deck.TakeBlank());
  // The count handed to End is separate from the cards placed: three entities stand in the zone
  // while it reports 40.
  deck.End(40, givenUp);
  EXPECT_EQ(deck.Count(), 40);
  // Emptied so that the list compared below can hold nothing but what the last drawing gives up.
  givenUp.clear();
  deck.Begin();
  deck.End(std::nullopt, givenUp);
  EXPECT_EQ(givenUp, Entities(five.begin(), five.begin() + 3));
  EXPECT_TRUE(deck.Cards().empty());
  EXPECT_EQ(deck.Count(), std::nullopt);
}

TEST_F(CardZoneTest, KnownCardsAreLeftToThePresenterAndFollowWhereTheyArePlaced) {
  CardZone& hand = MakeZone(ZoneKind::Hand);
  CardZone& army = MakeZone(ZoneKind::Army, 2);
  CardEntity& boar = KnownCard(7);
  // A pose that is not zero, so that a reset on changing parents would show.
  boar.Owner().SetLocalPosition({1, 2, 3});
  Entities givenUp;
  Draw(hand, {&boar}, givenUp);
  EXPECT_EQ(boar.Owner().Parent(), &hand.Owner());
  EXPECT_EQ(boar.Owner().LocalPosition(), (Vec3{1, 2, 3})) << "the local pose is kept";

  // The card moves to the army: the hand no longer holds it and gives nothing up.
  Draw(army, {nullptr, &boar}, givenUp);
  Draw(hand, {}, givenUp);
  EXPECT_TRUE(givenUp.empty());
  EXPECT_TRUE(hand.Cards().empty());
  ASSERT_EQ(army.Cards().size(), 2U);
  EXPECT_EQ(army.Cards()[1].Get(), &boar);
  EXPECT_EQ(boar.Owner().Parent(), &army.Owner());
  EXPECT_EQ(boar.Owner().SiblingIndex(), 1U);
}

TEST_F(CardZoneTest, AGroupIsAlwaysScaledAlikeAlongEveryAxis) {
  CardZoneGroup& group =
      scene::Scenes::Add("One Army").Add<CardZoneGroup>(TableSide::Near, ZoneKind::Army);
  scene::Object& object = group.GroupObject();
  object.SetLocalScale({1, 2, 1});
  // KeepUniform spreads the axis that left the common scale over the others: from 1, {1, 2, 1}
  // becomes 2 throughout.
  group.KeepUniform();
  EXPECT_EQ(object.LocalScale(), Vec3(2));
  EXPECT_EQ(group.UniformScale(), 2.F);
  object.SetLocalScale({2, 2, 3});
  // Dragged is asked before KeepUniform writes anything. With the common scale at 2, z is the axis
  // that moved, so {2, 2, 3} answers 3.
  EXPECT_EQ(group.Dragged(object.LocalScale()), 3.F);
  group.KeepUniform();
  EXPECT_EQ(object.LocalScale(), Vec3(3));
  object.SetLocalScale({0.5F, 3, 3});
  group.KeepUniform();
  EXPECT_EQ(object.LocalScale(), Vec3(0.5F)) << "x is looked at first";

  // Collect replaces side, owner and kind together. The hand it changes to has no fixed size,
  // which is why FixedSize ends up unset although the group began as an army of 5.
  group.Collect(wire::PlayerId::Two, ZoneKind::Hand, TableSide::Far);
  EXPECT_EQ(group.Owner(), wire::PlayerId::Two);
  EXPECT_EQ(group.Kind(), ZoneKind::Hand);
  EXPECT_EQ(group.Side(), TableSide::Far);
  EXPECT_EQ(CardZoneGroup::FixedSizeOf(ZoneKind::Army), 5);
  EXPECT_EQ(CardZoneGroup::FixedSizeOf(ZoneKind::TrapZone), 3);
  EXPECT_EQ(CardZoneGroup::FixedSizeOf(ZoneKind::NexusDeck), 1);
  EXPECT_EQ(group.FixedSize(), std::nullopt);
}

TEST_F(CardZoneTest, TheRowsShowAFaceAsTheCardIsKnownSpentOpenedOrTurnedUp) {
  CardZone& slot = MakeZone(ZoneKind::TrapZone);
  EXPECT_TRUE(SlotRow::ShowsItsFace(slot, nullptr)) << "empty";
  EXPECT_TRUE(ReserveRow::ShowsItsFace(slot, nullptr)) << "empty";
  Entities givenUp;
  CardEntity& faceUp = KnownCard(1);
  CardEntity& faceDown = KnownCard(2, std::nullopt, true);
  CardEntity& spent = KnownCard(3, true);
  CardEntity& unspent = KnownCard(4, false);
  CardEntity& blank = MakeCard("blank");
  TurnedUpCards turnedUp;
  // Four expectations per card: each row without and then with the card among the turned up ones.
  // The slot row hides a face-down card and a blank, the reserve row an unspent card and a blank,
  // and turning up overrides both.
  const struct {
    const char* Card;
    CardEntity* Entity;
    bool Slot, SlotTurnedUp, Reserve, ReserveTurnedUp;
  } cases[] = {
      {"a card face up", &faceUp, true, true, true, true},
      {"a card face down", &faceDown, false, true, true, true},
      {"a spent card", &spent, true, true, true, true},
      {"an unspent card", &unspent, true, true, false, true},
      {"a blank", &blank, false, true, false, true},
  };
  for (const auto& card : cases) {
    Draw(slot, {card.Entity}, givenUp);
    // The first two checks need the set empty and the next two need exactly this card in it, so it
    // is cleared in each round.
    turnedUp.clear();
    EXPECT_EQ(SlotRow::ShowsItsFace(slot, &turnedUp), card.Slot) << card.Card;
    EXPECT_EQ(ReserveRow::ShowsItsFace(slot, &turnedUp), card.Reserve) << card.Card;
    turnedUp.emplace(*card.Entity);
    EXPECT_EQ(SlotRow::ShowsItsFace(slot, &turnedUp), card.SlotTurnedUp) << card.Card;
    EXPECT_EQ(ReserveRow::ShowsItsFace(slot, &turnedUp), card.ReserveTurnedUp) << card.Card;
  }
  // The loop leaves the blank in the slot, so the unspent card has to be drawn into it again. The
  // null set shows that opening is enough without turning up.
  Draw(slot, {&unspent}, givenUp);
  unspent.Opens(true);
  EXPECT_TRUE(ReserveRow::ShowsItsFace(slot, nullptr)) << "opened";
  // Opened before it is drawn this time, which shows that the mark belongs to the card and
  // outlives being placed.
  faceDown.Opens(true);
  Draw(slot, {&faceDown}, givenUp);
  EXPECT_TRUE(SlotRow::ShowsItsFace(slot, nullptr)) << "opened";
}

TEST_F(CardZoneTest, LayoutsPlaceTheZonesOfAGroupAndTheCardsOfAPile) {
  std::vector<scene::Handle<CardZone>> reserve;
  Entities givenUp;
  CardEntity& lifted = KnownCard(1, true);
  CardEntity& other = KnownCard(2, false);
  for (CardEntity* card : {&lifted, &other}) {
    // The size of the list so far serves as the slot number, giving the two zones slots 0 and 1.
    CardZone& zone = MakeZone(ZoneKind::Reserve, static_cast<int>(reserve.size()));
    Draw(zone, {card}, givenUp);
    reserve.emplace_back(zone);
  }
  // Expected x are -1.5 and -0.5 steps of 2.5, so the row is not centred on just the two zones it
  // receives. The lifted card stands at z -1.5 and the other a single thickness of 0.02 off the
  // board.
  ReserveRow().LayOut(reserve, 2.5F, 0.02F, true, nullptr, &lifted);
  EXPECT_EQ(reserve[0]->Owner().LocalPosition(), (Vec3{-3.75F, 0, -1.5F}));
  EXPECT_EQ(reserve[1]->Owner().LocalPosition(), (Vec3{-1.25F, 0, -0.02F}));
  EXPECT_LT(AngleBetween(reserve[1]->Owner().LocalRotation(), Rotation::Euler(0, 180, 180)), 0.01F)
      << "an unspent reserve card of the other side shows its back";

  HandFan().LayOut(reserve, false, false);
  EXPECT_NEAR(reserve[0]->Owner().LocalPosition().x, 1.220971F, 1e-4F);

  CardZone& deck = MakeZone(ZoneKind::MainDeck);
  Draw(deck, Blanks(3), givenUp);
  // Each place rises by one thickness towards negative z, so the third card lies at 2 × 0.02 =
  // 0.04.
  DeckStack::LayOut(deck.Cards(), 0.02F);
  EXPECT_EQ(deck.Cards()[2]->Owner().LocalPosition(), (Vec3{0, 0, -0.04F}));
  EXPECT_NEAR(deck.Cards()[0]->Model()->EdgeShade(), 0.870866F, 1e-4F);
  EXPECT_NEAR(deck.Cards()[1]->Model()->EdgeShade(), 0.991811F, 1e-4F);

  const auto pieces = Handles({&lifted, &other});
  // `other` is the second piece and so is moved off the origin. The stance that follows needs that
  // displacement, or its return to zero would prove nothing.
  EquipmentStack().LayOut(pieces, 2.5F, 3.5F);
  EXPECT_EQ(other.Owner().LocalPosition(), (Vec3{0, -0.5F, 0.06F}));
  CardStance().LayOut(other, 3.5F, false);
  EXPECT_EQ(other.Owner().LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace quennath::presentation
