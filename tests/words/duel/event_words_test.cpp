/*
 * Checks how a duel event becomes a headline and which event of a batch gets to be the headline.
 * Happened words a single event, or returns nothing when there is nothing to say; Latest looks
 * through the board's recent batch for an event that has words. Small helpers build the events,
 * and Board shows cards 7 and 9 so that events about other cards test the silent path.
 */
#include "words/duel/event_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_board.h"

namespace quennath::words {
namespace {

using wire::CardInstanceId;
using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;
using About = std::vector<CardInstanceId>;

// Wraps an event whose content is disclosed. The hidden kinds are alternatives of EventView
// itself, so the tests build them directly.
EventView Heard(DisclosedEvent event) { return EventView::Disclosed{.Event = std::move(event)}; }

// The cast flag defaults to false, so rows that leave it out test what the zones alone imply.
EventView Moved(int card, ZoneRef from, ZoneRef to, bool cast = false) {
  return Heard(DisclosedEvent::CardMoved{
      .Card = {card}, .From = std::move(from), .To = std::move(to), .Cast = cast});
}

EventView Revealed(int card) { return Heard(DisclosedEvent::CardRevealed{.Card = {card}}); }

/// Cards 7 and 9 are shown face up; 4 is on the board only by its back, so the fake lacks it.
FakeBoard Board(std::vector<EventView> batch) {
  FakeBoard board;
  const auto printing = Printed(wire::CardKind::Creature, 1, wire::ResourceType::Mana);
  board.Put(7, "Brave Squire", printing).Put(9, "Ash Wolf", printing);
  // Recent() returns a span over this vector, so the batch has to be in place before the words are
  // asked for, and the board has to outlive the reading.
  board.Batch = std::move(batch);
  return board;
}

TEST(EventWords, SaysEachWordedKindOfEvent) {
  const ZoneRef hand = ZoneRef::Hand{.Player = PlayerId::One};
  const ZoneRef deck = ZoneRef::MainDeck{.Player = PlayerId::One};
  // A move from the hand to the army, legend, arena or attached zone counts as a play without the
  // cast flag; a move to the discard or from a default zone does not. The flag alone is enough, as
  // with the move from discard to exile. Card 4 is not shown, so its draw is silent, and equipment
  // 9 attached to card 4 is silent too although card 9 has a name. Flipping face-down is also left
  // unsaid.
  const std::vector<std::pair<EventView, std::optional<std::string>>> cases{
      {Moved(7, hand, ZoneRef::Army{}), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, hand, ZoneRef::Legend{}), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, hand, ZoneRef::Arena{}), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, hand, ZoneRef::AttachedTo{.Creature = {9}}), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, hand, ZoneRef::TrapZone{}), "BRAVE SQUIRE WAS SET FACE-DOWN"},
      {Moved(7, deck, hand), "BRAVE SQUIRE WAS DRAWN"},
      {Moved(7, hand, ZoneRef::Discard{}), std::nullopt},
      {Moved(7, ZoneRef::Discard{}, ZoneRef::Exile{}, true), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, {}, ZoneRef::Army{}), std::nullopt},
      {Moved(7, {}, ZoneRef::Army{}, true), "BRAVE SQUIRE WAS PLAYED"},
      {Moved(7, deck, ZoneRef::Discard{}), std::nullopt},
      {Moved(4, deck, hand), std::nullopt},
      {Heard(DisclosedEvent::TrapSet{.Card = {9}}), "ASH WOLF WAS SET FACE-DOWN"},
      {Revealed(9), "ASH WOLF WAS REVEALED"},
      {Heard(DisclosedEvent::ReserveCardFlipped{.Card = {9},
                                                .Direction = wire::FlipDirection::FaceUp}),
       "ASH WOLF WAS FLIPPED FACE-UP"},
      {Heard(DisclosedEvent::ReserveCardFlipped{.Card = {9},
                                                .Direction = wire::FlipDirection::FaceDown}),
       std::nullopt},
      {Heard(DisclosedEvent::CreatureSacrificed{.Card = {9}}), "ASH WOLF WAS SACRIFICED"},
      {Heard(DisclosedEvent::EquipmentAttached{.Equipment = {9}, .Creature = {7}}),
       "ASH WOLF WAS ATTACHED TO BRAVE SQUIRE"},
      {Heard(DisclosedEvent::EquipmentAttached{.Equipment = {9}, .Creature = {4}}), std::nullopt},
      {Heard(DisclosedEvent::DamageMarked{.Creature = {7}, .Amount = 3}),
       "BRAVE SQUIRE TOOK 3 DAMAGE"},
      {Heard(DisclosedEvent::ActionCountered{.Card = {7}}), "BRAVE SQUIRE WAS COUNTERED"},
      {Heard(DisclosedEvent::ActionCountered{.Card = {4}}), std::nullopt},
      {Heard(DisclosedEvent::CoinFlipped{.Result = wire::CoinFace::Tails}),
       "THE COIN CAME UP TAILS"},
      {Heard(DisclosedEvent::PhaseChanged{.Phase = wire::TurnPhase::Cleanup}),
       "THE CLEANUP PHASE BEGAN"},
      {Heard(DisclosedEvent::Shuffled{.Zone = deck}), std::nullopt},
      {EventView::HiddenCardMoved{.From = hand, .To = ZoneRef::Army{}}, std::nullopt},
      {EventView::HiddenTrapSet{}, std::nullopt},
  };
  const FakeBoard board = Board({});
  // An expected nullopt is a real check: silence must be an empty optional and not an empty
  // string.
  for (const auto& [heard, said] : cases)
    EXPECT_EQ(EventWords::Happened(heard, board), said) << heard;
}

TEST(EventWords, TheCoinSaysHowTheShownTossLandedOnceItIsCalled) {
  const EventView flipped = Heard(DisclosedEvent::CoinFlipped{.Result = wire::CoinFace::Heads});
  FakeBoard board = Board({flipped});
  // The toss has no call yet, so the headline is held back even though the batch already contains
  // a result.
  board.Tossed = wire::CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 10.0, std::nullopt);
  EXPECT_EQ(EventWords::Latest(&board), std::nullopt);
  // The caller lost the call, so the coin showed the other face.
  board.Tossed = wire::CoinToss(PlayerId::One, PlayerId::Two, wire::CoinFace::Heads, 4.0, 0.0);
  EXPECT_EQ(EventWords::Latest(&board), "THE COIN CAME UP TAILS");
  // With no toss on the board, the event's own result is used.
  board.Tossed.reset();
  EXPECT_EQ(EventWords::Latest(&board), "THE COIN CAME UP HEADS");
}

TEST(EventWords, PrefersTheNewestEntryAboutTheCardsOnOffer) {
  const EventView aboutSeven = Revealed(7);
  const EventView aboutNine = Revealed(9);
  const EventView flipSeven = Heard(
      DisclosedEvent::ReserveCardFlipped{.Card = {7}, .Direction = wire::FlipDirection::FaceDown});
  const EventView hidden = EventView::HiddenTrapSet{};
  // Batches run from oldest to newest. With no cards on offer the newest entry with words wins;
  // with card 7 on offer the older entry about it beats the newer one about card 9. The preference
  // gives way when the entry about the card has no words: the face-down flip of 7 falls back to
  // card 9, and the reveal of unshown card 4 falls back to card 7.
  const std::vector<std::tuple<std::vector<EventView>, About, std::optional<std::string>>> cases{
      {{aboutSeven, aboutNine}, {{7}}, "BRAVE SQUIRE WAS REVEALED"},
      {{aboutSeven, aboutNine}, {}, "ASH WOLF WAS REVEALED"},
      {{aboutSeven, aboutNine, hidden}, {{3}, {7}}, "BRAVE SQUIRE WAS REVEALED"},
      {{aboutNine, flipSeven}, {{7}}, "ASH WOLF WAS REVEALED"},
      {{aboutSeven, Revealed(4)}, {}, "BRAVE SQUIRE WAS REVEALED"},
      {{aboutSeven, Revealed(4)}, {{4}}, "BRAVE SQUIRE WAS REVEALED"},
      {{hidden, flipSeven}, {{7}}, std::nullopt},
      {{}, {{7}}, std::nullopt},
  };
  for (const auto& [batch, about, said] : cases) {
    const FakeBoard board = Board(batch);
    EXPECT_EQ(EventWords::Latest(&board, about), said) << batch.size();
  }
  // A null board gives no headline, whatever cards are on offer.
  EXPECT_EQ(EventWords::Latest(nullptr, About{{7}}), std::nullopt);
}

}  // namespace
}  // namespace quennath::words
