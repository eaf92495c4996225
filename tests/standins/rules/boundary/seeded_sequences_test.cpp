// The seeded duels in which the runs of events that card travel reads come early, played as the
// client's tests play them: through its session, both seats chosen by `SeededDuelChoices(seed,
// -seed)` over `SeededOpening(seed)`. The drawings, galleries and tests of card travel lean on
// these seeds.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <optional>

#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"

namespace quennath::rules {
namespace {

using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

struct LoggedMove {
  ZoneRef From, To;
  bool Named = false;
};

std::optional<LoggedMove> MoveOf(const EventView& event) {
  if (const auto* hidden = event.As<EventView::HiddenCardMoved>())
    return LoggedMove{hidden->From, hidden->To, false};
  const auto* disclosed = event.As<EventView::Disclosed>();
  if (!disclosed) return std::nullopt;
  if (const auto* moved = disclosed->Event.As<DisclosedEvent::CardMoved>())
    return LoggedMove{moved->From, moved->To, true};
  return std::nullopt;
}

const DisclosedEvent* Told(const EventView& event) {
  const auto* disclosed = event.As<EventView::Disclosed>();
  return disclosed ? &disclosed->Event : nullptr;
}

enum EventRun : int {
  /// A card leaves a Main Deck after that deck was shuffled.
  kDrawnAfterAShuffle = 1,
  /// Cards are put back on top of a Main Deck after it was shuffled.
  kPutOnTopAfterAShuffle = 2,
  /// An effect is pushed from a hand, whose card then shows among the owner's revealed cards.
  kUsedFromAHand = 4,
  /// An unnamed move from a hand into its Reserve and one back out of it.
  kSwapped = 8,
  /// A move from a hand into its Main Deck, and one from that deck back into that hand.
  kIntoTheDeckAndBack = 16,
};

/// The runs of `seat`'s cards that `events` hold.
int RunsOf(const wire::List<EventView>& events, PlayerId seat) {
  const ZoneRef deck = ZoneRef::MainDeck{seat}, hand = ZoneRef::Hand{seat},
                reserve = ZoneRef::Reserve{seat};
  bool shuffled = false, intoTheDeck = false, intoTheReserve = false, outOfTheReserve = false;
  int runs = 0;
  for (const EventView& event : events) {
    if (const auto move = MoveOf(event)) {
      if (shuffled && move->From == deck) runs |= kDrawnAfterAShuffle;
      if (move->From == hand && move->To == deck) intoTheDeck = true;
      if (intoTheDeck && move->From == deck && move->To == hand) runs |= kIntoTheDeckAndBack;
      if (!move->Named && move->From == hand && move->To == reserve) intoTheReserve = true;
      if (move->From == reserve && move->To == hand) outOfTheReserve = true;
      continue;
    }
    const DisclosedEvent* told = Told(event);
    if (!told) continue;
    if (const auto* mixed = told->As<DisclosedEvent::Shuffled>(); mixed && mixed->Zone == deck)
      shuffled = true;
    if (const auto* put = told->As<DisclosedEvent::RevealedCardsReordered>();
        put && put->Player == seat && put->Cards > 0 && shuffled)
      runs |= kPutOnTopAfterAShuffle;
    if (const auto* pushed = told->As<DisclosedEvent::StackPushed>();
        pushed && pushed->Trigger == wire::Trigger::Hand)
      runs |= kUsedFromAHand;
  }
  if (intoTheReserve && outOfTheReserve) runs |= kSwapped;
  return runs;
}

/// What the seat that does not own the cards heard: the command after which each run first came,
/// and whether the view then showed an effect waiting on the stack.
struct Heard {
  std::array<int, 5> First{-1, -1, -1, -1, -1};
  std::array<int, 5> Turn{};
  bool PendingAfterTheUse = false;
};

Heard HeardBy(PlayerId viewer, std::int64_t seed, int commands) {
  const auto duel = session::InProcessDuelSession::Open(SeededOpening(seed));
  session::SeededDuelChoices choices(seed, -seed);
  Heard heard;
  int revision = duel->ToAct().Revision;
  for (int command = 0; command < commands && session::DuelRunner::Advance(*duel, choices);
       ++command) {
    const auto recount = duel->EventsSince(revision, viewer);
    revision = duel->ToAct().Revision;
    const auto* since = recount.As<session::Recount::Since>();
    if (!since) break;
    const wire::PlayerView view = duel->View(viewer);
    int runs = RunsOf(since->Events, wire::Other(viewer));
    // The event names no owner: the card that the other seat used shows on its side.
    if (view.Opponent.Revealed.empty()) runs &= ~kUsedFromAHand;
    for (int bit = 0; bit < 5; ++bit) {
      if ((runs >> bit & 1) == 0 || heard.First[bit] >= 0) continue;
      heard.First[bit] = command;
      heard.Turn[bit] = view.TurnNumber;
      if (1 << bit == kUsedFromAHand) heard.PendingAfterTheUse = !view.Stack.empty();
    }
  }
  duel->Dispose();
  return heard;
}

int Index(EventRun run) { return std::countr_zero(static_cast<unsigned>(run)); }

TEST(SeededSequences, EveryDuelDealsFromItsShuffledDecksInItsFirstCommand) {
  for (std::int64_t seed = 1; seed <= 4; ++seed) {
    const Heard heard = HeardBy(PlayerId::One, seed, 1);
    EXPECT_EQ(heard.First[Index(kDrawnAfterAShuffle)], 0) << seed;
    EXPECT_EQ(heard.Turn[Index(kDrawnAfterAShuffle)], 0) << seed;
  }
}

TEST(SeededSequences, NameTheSeedsInWhichEachRunComesEarly) {
  // The viewer hears the other seat's run, by the command given or sooner.
  const struct {
    std::int64_t Seed;
    PlayerId Viewer;
    EventRun Heard;
    int ByCommand;
  } cases[] = {
      {3, PlayerId::Two, kIntoTheDeckAndBack, 1},      // a mulligan, in the opening round
      {4, PlayerId::Two, kUsedFromAHand, 8},           // turn 2, and it waits on the stack
      {4, PlayerId::Two, kSwapped, 10},                // its owner swaps it, still in turn 2
      {8, PlayerId::One, kUsedFromAHand, 5},           // turn 1, with no window to wait in
      {8, PlayerId::One, kSwapped, 6},                 // swapped in the next command
      {59, PlayerId::Two, kPutOnTopAfterAShuffle, 4},  // Control the Future, turn 1
      {6, PlayerId::One, kPutOnTopAfterAShuffle, 7},   // Control the Future, turn 2
      {40, PlayerId::One, kIntoTheDeckAndBack, 13},    // Alchemy, turn 5
  };
  for (const auto& played : cases) {
    const Heard heard = HeardBy(played.Viewer, played.Seed, played.ByCommand + 1);
    const int first = heard.First[Index(played.Heard)];
    EXPECT_TRUE(first >= 0 && first <= played.ByCommand)
        << "seed " << played.Seed << " run " << played.Heard << " came at " << first;
  }
  // While the used card's owner has an opponent that may answer, the effect waits on the stack in
  // the view after the use; where nobody may answer, it is already resolving there.
  EXPECT_TRUE(HeardBy(PlayerId::Two, 4, 9).PendingAfterTheUse);
  EXPECT_FALSE(HeardBy(PlayerId::One, 8, 6).PendingAfterTheUse);
}

}  // namespace
}  // namespace quennath::rules
