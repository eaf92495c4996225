/*
 * Checks how a player's view, a spectator's view and a replay's view are each flattened into one
 * ordered list of zones, and what identifies a single zone. The zone tests build a view, set only
 * the parts they care about, pass it through Fill and compare the text from Describe, in which a
 * card the viewer may not see reads blank. The list runs from the shared arena through the near
 * side and the far side to the two revealed zones, and the tests that index into it depend on that
 * order. The remaining tests cover ShownDuel, which reads the same three views, and the equality,
 * hash and printed form of ZoneAddress.
 */
#include "presentation/board/view_zones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_views.h"
#include "core/errors.h"
#include "presentation/board/shown_duel.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::ThrowsMessage;
using wire::CardView;
using wire::PlayerId;

// Pins the whole list at once, so a zone that is missing, doubled or out of order fails here.
// Cards in hand and Reserve take one slot each, so an empty hand has no line at all, while army,
// traps and piles keep their fixed slots even when empty.
TEST(ViewZones, ASeatViewNamesEveryZoneOfBothSidesInDrawingOrder) {
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Arena = Card(16);
  auto& own = view.Own;
  own.Hand = {Card(1), Card(2)};
  // An empty entry still holds its place, so card 4 lands in slot 2 and slot 1 stays bare. The
  // list is shorter than the row, and slots 3 and 4 are filled up as empty ones. Card 5 is worn by
  // 4 and gets no line of its own.
  own.Board.Army = {Card(3), std::nullopt, Wearing(Card(4), {Card(5, PlayerId::One, "blade")})};
  // Four entries meet a row of three trap slots, so card 7, at index 3, appears nowhere in the
  // expected list.
  own.TrapZones = {Card(6), std::nullopt, std::nullopt, Card(7)};
  own.Reserve = {{Card(8), true}, {Card(9), false}};
  own.Board.Discard = {Card(10)};
  own.Board.MainDeckSize = 2;
  own.NexusDeck = {Card(11)};
  auto& them = view.Opponent;
  them.HandCount = 2;
  // A hidden trap still occupies its slot as a blank, unlike an empty slot, which shows nothing.
  them.TrapZones = {wire::TrapSlotView::Hidden{},
                    wire::TrapSlotView::Known{Card(12, PlayerId::Two)}};
  // Three cards are counted and one of them is named face up below, so the row becomes card 13
  // followed by 3 - 1 = 2 blanks.
  them.ReserveCount = 3;
  them.FaceUpReserve = {Card(13, PlayerId::Two)};
  them.NexusDeckCount = 1;
  them.Revealed = {Card(14, PlayerId::Two)};
  // 1 stands in the hand and 5 under 4, so only 15 is the viewer's alone to see.
  const wire::ControllerReveal reveal{PlayerId::One, {Card(1), Card(15), Card(5)}};

  // A pile known only by its size gives that many blanks and a count, as in "blank blank count 2".
  // The viewer's own Nexus deck is a list of named cards, so it carries no count. From a seat, the
  // opponent's revealed zone comes before the viewer's.
  EXPECT_THAT(Describe(ViewZones::Fill(view, reveal)), ElementsAreArray<std::string>({
                                                           "shared Arena 0: #16",
                                                           "One Hand 0: #1",
                                                           "One Hand 1: #2",
                                                           "One Army 0: #3",
                                                           "One Army 1:",
                                                           "One Army 2: #4",
                                                           "One Army 3:",
                                                           "One Army 4:",
                                                           "One TrapZone 0: #6",
                                                           "One TrapZone 1:",
                                                           "One TrapZone 2:",
                                                           "One Reserve 0: #8(spent)",
                                                           "One Reserve 1: #9(ready)",
                                                           "One Legend 0:",
                                                           "One Discard 0: #10",
                                                           "One Exile 0:",
                                                           "One MainDeck 0: blank blank count 2",
                                                           "One NexusDeck 0: #11",
                                                           "Two Hand 0: blank",
                                                           "Two Hand 1: blank",
                                                           "Two Army 0:",
                                                           "Two Army 1:",
                                                           "Two Army 2:",
                                                           "Two Army 3:",
                                                           "Two Army 4:",
                                                           "Two TrapZone 0: blank",
                                                           "Two TrapZone 1: #12",
                                                           "Two TrapZone 2:",
                                                           "Two Reserve 0: #13",
                                                           "Two Reserve 1: blank",
                                                           "Two Reserve 2: blank",
                                                           "Two Legend 0:",
                                                           "Two Discard 0:",
                                                           "Two Exile 0:",
                                                           "Two MainDeck 0: count 0",
                                                           "Two NexusDeck 0: blank count 1",
                                                           "Two Revealed 0: #14",
                                                           "One Revealed 0: #15",
                                                       }));
}

// The viewer is seat Two here, so Two's zones come first. This shows that the order follows the
// seat and not the player's number.
TEST(ViewZones, AnEmptyTableStillHasItsSlotsPilesAndTheViewersRevealedZone) {
  wire::PlayerView view = SeatView(PlayerId::Two);
  // The opponent's revealed list is taken as it stands, even for a card placed elsewhere.
  view.Own.Board.Army = {Card(3, PlayerId::Two)};
  view.Opponent.Revealed = {Card(3, PlayerId::Two)};

  // Without a reveal the viewer's revealed zone must still be present, only empty.
  const auto zones = ViewZones::Fill(view, std::nullopt);

  // One arena, then 13 zones a side: 5 army, 3 trap, and one each for legend, discard, exile, main
  // deck and Nexus deck. The two revealed zones close the list. Both hands and both Reserves are
  // empty and add nothing, so the near side fills indices 1 to 13 and the far side 14 to 26.
  EXPECT_EQ(zones.size(), 1u + 13 + 13 + 2);
  EXPECT_EQ(Describe(zones.front()), "shared Arena 0:");
  EXPECT_EQ(Describe(zones[1]), "Two Army 0: #3");
  EXPECT_EQ(Describe(zones[13]), "Two NexusDeck 0:");
  EXPECT_EQ(Describe(zones[14]), "One Army 0:");
  EXPECT_EQ(Describe(zones[26]), "One NexusDeck 0: count 0");
  // Card 3 shows twice, in Two's army and in One's revealed zone, because cards are not taken out
  // of the opponent's list for standing elsewhere.
  EXPECT_THAT(Describe(std::vector(zones.end() - 2, zones.end())),
              ElementsAre("One Revealed 0: #3", "Two Revealed 0:"));
}

// A spectator knows hands and Nexus decks of both sides only as counts, so even the near side gets
// blanks there. Unlike in a seat view, the near side's revealed zone comes first.
TEST(ViewZones, ASpectatorSeesBothSidesAsAnOpponentNearSeatFirst) {
  wire::SpectatorView view = SpectatorOf(PlayerId::Two);
  view.Near.HandCount = 1;
  view.Near.Board.MainDeckSize = 1;
  view.Near.Revealed = {Card(1, PlayerId::Two)};
  view.Far.TrapZones = {wire::TrapSlotView::Hidden{}};
  view.Far.NexusDeckCount = 2;
  view.Far.Revealed = {Card(2)};

  const auto lines = Describe(ViewZones::Fill(view));

  // The single hand card makes the near side 14 zones long and moves everything after it by one:
  // the near side takes 1 to 14 and the far side 15 to 27. The far side's first trap therefore
  // sits at 15 + 5 army slots = 20.
  EXPECT_EQ(lines.size(), 1u + 14 + 13 + 2);
  EXPECT_EQ(lines[1], "Two Hand 0: blank");
  EXPECT_EQ(lines[13], "Two MainDeck 0: blank count 1");
  EXPECT_EQ(lines[14], "Two NexusDeck 0: count 0");
  EXPECT_EQ(lines[20], "One TrapZone 0: blank");
  EXPECT_EQ(lines[27], "One NexusDeck 0: blank blank count 2");
  EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
              ElementsAre("Two Revealed 0: #1", "One Revealed 0: #2"));
}

// In a replay both sides are lists of known cards, so the Nexus deck has no count and each Reserve
// card tells whether it is ready.
TEST(ViewZones, AReplayShowsBothSidesInFullAndRevealsOnlyWhatStandsNowhereElse) {
  wire::OmniscientView view = ReplayOf(PlayerId::One);
  view.Near.Own.Hand = {Card(1)};
  view.Near.Revealed = {Card(1), Card(20)};
  // The near side's two lists are merged and each card is kept once. Card 1 drops out because it
  // is in the hand, 20 is in both lists but shows once, and 21 comes from here. The far side also
  // reveals 21, yet its zone stays empty because the near side already shows that card.
  view.Near.Shown = {Card(20), Card(21)};
  view.Far.Own.Reserve = {{Card(30, PlayerId::Two), false}};
  view.Far.Revealed = {Card(21)};

  const auto lines = Describe(ViewZones::Fill(view));

  EXPECT_EQ(lines[1], "One Hand 0: #1");
  EXPECT_THAT(lines, testing::Contains("Two Reserve 0: #30(ready)"));
  EXPECT_THAT(lines, testing::Contains("Two NexusDeck 0:"));
  EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
              ElementsAre("One Revealed 0: #20 #21", "Two Revealed 0:"));
}

// Each case breaks one count in an otherwise valid view, so the message proves which count was
// refused. Without the upper limit, a wild count would turn into that many blank cards.
TEST(ViewZones, RefusesCountsThatAreNoNumberOfCards) {
  const struct {
    std::function<void(wire::PlayerView&)> Break;
    std::string Message;
  } cases[] = {
      {[](auto& view) { view.Opponent.HandCount = -1; },
       "this view counts -1 cards in the opponent's hand"},
      {[](auto& view) { view.Opponent.ReserveCount = -2; },
       "this view counts -2 cards in the opponent's Reserve"},
      {[](auto& view) { view.Opponent.NexusDeckCount = -3; },
       "this view counts -3 cards in the opponent's Nexus deck"},
      {[](auto& view) { view.Own.Board.MainDeckSize = -4; },
       "this view counts -4 cards in a main deck"},
      {[](auto& view) { view.Opponent.Board.MainDeckSize = -5; },
       "this view counts -5 cards in a main deck"},
      {[](auto& view) { view.Opponent.HandCount = 1001; },
       "this view counts 1001 cards in the opponent's hand, and no duel holds more than 1000 cards "
       "in one place, so the count is a fault of whoever made the view and not a pile to lay out"},
      {[](auto& view) { view.Opponent.Board.MainDeckSize = 5000; },
       "this view counts 5000 cards in a main deck, and no duel holds more than 1000 cards "
       "in one place, so the count is a fault of whoever made the view and not a pile to lay out"},
      {[](auto& view) {
         // Both numbers are acceptable alone; only together do they ask for 1 - 2 = -1 blanks.
         view.Opponent.ReserveCount = 1;
         view.Opponent.FaceUpReserve = {Card(1), Card(2)};
       },
       "this view counts 1 cards in the opponent's Reserve and names 2 of them face up, so the "
       "blanks it asks for are a negative number of cards"},
  };
  for (const auto& broken : cases) {
    wire::PlayerView view = SeatView();
    broken.Break(view);
    // Given a plain string, ThrowsMessage compares the entire text, so any change of wording in
    // the refusals must be made here too.
    EXPECT_THAT([&] { ViewZones::Fill(view, std::nullopt); },
                ThrowsMessage<InvalidOperationError>(broken.Message));
  }
  // The limit itself is still allowed: 1000 hand slots on top of the 29 zones of an empty table
  // make 1029.
  wire::PlayerView fullest = SeatView();
  fullest.Opponent.HandCount = 1000;
  EXPECT_EQ(ViewZones::Fill(fullest, std::nullopt).size(), 1029u);
}

// The six boards carry different Hp values, so swapping near and far, or reading the wrong view,
// cannot pass unnoticed.
TEST(ShownDuel, TakesWhoseBoardItIsAndBothBoardsFromEachKindOfView) {
  wire::PlayerView seat = SeatView(PlayerId::Two);
  seat.Own.Board.Hp = 11;
  seat.Opponent.Board.Hp = 12;
  seat.TurnNumber = 7;
  seat.ToAct = PlayerId::One;
  wire::SpectatorView spectator = SpectatorOf(PlayerId::Two);
  spectator.Near.Board.Hp = 21;
  spectator.Far.Board.Hp = 22;
  wire::OmniscientView replay = ReplayOf(PlayerId::One);
  replay.Near.Own.Board.Hp = 31;
  replay.Far.Own.Board.Hp = 32;

  const ShownDuel fromSeat = ShownDuel::Of(seat);
  EXPECT_EQ(fromSeat.Seat(), PlayerId::Two);
  EXPECT_EQ(fromSeat.Sight(), BoardSight::Seat);
  EXPECT_FALSE(fromSeat.Spectated());
  EXPECT_EQ(fromSeat.Near().Hp, 11);
  EXPECT_EQ(fromSeat.Far().Hp, 12);
  EXPECT_EQ(fromSeat.TurnNumber(), 7);
  EXPECT_EQ(fromSeat.ToAct(), PlayerId::One);

  const ShownDuel fromSpectator = ShownDuel::Of(spectator);
  EXPECT_EQ(fromSpectator.Sight(), BoardSight::Spectator);
  EXPECT_TRUE(fromSpectator.Spectated());
  EXPECT_EQ(fromSpectator.Near().Hp, 21);
  EXPECT_EQ(fromSpectator.Far().Hp, 22);

  const ShownDuel fromReplay = ShownDuel::Of(replay);
  EXPECT_EQ(fromReplay.Sight(), BoardSight::Replay);
  // A replay counts as spectated as well, so Spectated alone does not tell it from a spectator's
  // board; Sight does.
  EXPECT_TRUE(fromReplay.Spectated());
  EXPECT_EQ(fromReplay.Near().Hp, 31);
  EXPECT_EQ(fromReplay.Far().Hp, 32);
}

TEST(ZoneAddress, IsEqualByOwnerKindAndSlotAndPrintsAsItsSceneObjectsName) {
  const ZoneAddress reserve(PlayerId::Two, ZoneKind::Reserve, 3);
  EXPECT_EQ(reserve, ZoneAddress(PlayerId::Two, ZoneKind::Reserve, 3));
  EXPECT_EQ(reserve.Hash(), ZoneAddress(PlayerId::Two, ZoneKind::Reserve, 3).Hash());
  // The hash folds owner, kind and slot with a factor of 31. Here the owner gives 2, the kind 6
  // and the slot 3, so the result is 68 * 31 + 3 = 2111. Reordering the kinds would change these
  // numbers.
  EXPECT_EQ(reserve.Hash(), (2 * 31 + 6) * 31 + 3);
  EXPECT_EQ(reserve.Print(), "Two Reserve 3");

  const ZoneAddress arena(std::nullopt, ZoneKind::Arena, 0);
  EXPECT_EQ(arena.Print(), "shared Arena 0");
  // A zone without an owner contributes 0 for it, which leaves (0 * 31 + 9) * 31 + 0 = 279.
  EXPECT_EQ(arena.Hash(), 9 * 31);
  for (const PlayerId owner : {PlayerId::One, PlayerId::Two})
    EXPECT_NE(arena, ZoneAddress(owner, ZoneKind::Arena, 0));
  EXPECT_NE(reserve, ZoneAddress(PlayerId::One, ZoneKind::Reserve, 3));
  EXPECT_NE(reserve, ZoneAddress(PlayerId::Two, ZoneKind::Hand, 3));
  EXPECT_NE(reserve, ZoneAddress(PlayerId::Two, ZoneKind::Reserve, 2));
  EXPECT_EQ(ZoneAddress(PlayerId::One, ZoneKind::MainDeck, 0).Print(), "One MainDeck 0");
}

TEST(ZoneAddress, RefusesANegativeSlot) {
  // The exception is caught by hand because its parameter, value and text are checked separately.
  // FAIL covers the case where the constructor accepts the slot and nothing is thrown.
  try {
    ZoneAddress(PlayerId::One, ZoneKind::Hand, -1);
    FAIL() << "a negative slot was taken";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.Parameter(), "slot");
    EXPECT_EQ(error.Value(), "-1");
    EXPECT_STREQ(error.what(), "a zone stands at a slot of its own kind, counted from 0");
  }
}

}  // namespace
}  // namespace quennath::presentation
