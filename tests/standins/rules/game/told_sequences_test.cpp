// The runs of events that the client's card travel reads in one batch, as each viewer hears them:
// a shuffle before a card leaves the deck, a shuffle before cards are put back on top, a card used
// from a hidden hand and swapped into the Reserve, and cards going from a hand into the deck and
// back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rehearsal.h"
#include "rules/cards/decks.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

enum class Viewer { One, Two, Spectators, Replay };

const EventView& HeardBy(const Happening& happening, Viewer viewer) {
  switch (viewer) {
    case Viewer::One: return happening.ForSeat[0];
    case Viewer::Two: return happening.ForSeat[1];
    case Viewer::Spectators: return happening.ForSpectators;
    case Viewer::Replay: break;
  }
  return happening.InFull;
}

std::string SeatOf(PlayerId seat) { return seat == PlayerId::One ? "One" : "Two"; }

/// "Hand One", "Reserve Two".
std::string Where(const ZoneRef& zone) {
  std::string where(zone.KindName());
  // Every zone that card travel reads here belongs to a seat, and says which in its JSON.
  const std::string json = wire::ProtocolJson::Encode(zone);
  if (json.find(R"("One")") != std::string::npos) where += " One";
  if (json.find(R"("Two")") != std::string::npos) where += " Two";
  return where;
}

/// The events of `told` from `from` on that card travel reads, each in a short line; named moves
/// under a deck say "under".
std::vector<std::string> Heard(const Journal& told, Viewer viewer, std::size_t from = 0) {
  std::vector<std::string> heard;
  for (std::size_t index = from; index < told.size(); ++index) {
    const EventView& event = HeardBy(told[index], viewer);
    if (const auto* hidden = event.As<EventView::HiddenCardMoved>()) {
      heard.push_back("hidden " + Where(hidden->From) + " > " + Where(hidden->To));
      continue;
    }
    const auto* disclosed = event.As<EventView::Disclosed>();
    if (!disclosed) continue;
    const DisclosedEvent& said = disclosed->Event;
    if (const auto* moved = said.As<DisclosedEvent::CardMoved>()) {
      const bool under = moved->To.Is<ZoneRef::MainDeck>() && !moved->Position;
      heard.push_back("moved " + Where(moved->From) + " > " + Where(moved->To) +
                      (under ? " under" : ""));
    } else if (const auto* shuffled = said.As<DisclosedEvent::Shuffled>()) {
      heard.push_back("shuffled " + Where(shuffled->Zone));
    } else if (const auto* reordered = said.As<DisclosedEvent::RevealedCardsReordered>()) {
      heard.push_back("reordered " + SeatOf(reordered->Player) + " " +
                      std::to_string(reordered->Cards));
    } else if (const auto* pushed = said.As<DisclosedEvent::StackPushed>()) {
      heard.push_back(std::string("pushed ") +
                      (pushed->Trigger ? std::string(wire::Name(*pushed->Trigger)) : "none"));
    } else if (said.Is<DisclosedEvent::CardRevealed>()) {
      heard.push_back("revealed");
    }
  }
  return heard;
}

std::vector<std::string> Times(int count, const std::string& line) {
  return std::vector<std::string>(count, line);
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

/// Takes the first offered action of that kind for the seat to act, with first answers.
void TakeFirst(Rehearsal& duel, std::string_view kind) {
  const PlayerId seat = *duel.Played.ToAct();
  const auto actions = duel.Played.Actions(seat);
  const auto found = std::ranges::find_if(
      actions, [&](const wire::DuelAction& action) { return action.KindName() == kind; });
  ASSERT_NE(found, actions.end()) << kind << " is not on offer";
  Move move{.Player = seat, .Action = static_cast<int>(found - actions.begin())};
  Verdict verdict = duel.Played.Play(move, &duel.Told);
  while (std::holds_alternative<wire::OfferedQuestion>(verdict)) {
    move.Answers.push_back({0});
    verdict = duel.Played.Play(move, &duel.Told);
  }
  ASSERT_TRUE(std::holds_alternative<Taken>(verdict));
}

Opening StarterDuel(std::int64_t seed) {
  const auto& decks = BotDecks();
  return {.Seed = seed,
          .Sides = {OpeningSide::OfDeck(decks[0].Main, decks[0].Nexus),
                    OpeningSide::OfDeck(decks[1].Main, decks[1].Nexus)}};
}

TEST(ToldSequences, TheDealShufflesBothDecksAndThenDrawsFromThemInOneMove) {
  Rehearsal duel(StarterDuel(1));
  // Seed 1 tosses tails: seat Two chooses, and goes first.
  ASSERT_EQ(duel.Played.ToAct(), PlayerId::Two);
  const std::size_t before = duel.Told.size();
  TakeFirst(duel, "ChooseTurnOrder");
  const auto expected = Joined({{"shuffled MainDeck Two", "shuffled MainDeck One"},
                                Times(5, "hidden MainDeck Two > Hand Two"),
                                Times(5, "hidden MainDeck One > Hand One")});
  EXPECT_EQ(Heard(duel.Told, Viewer::Spectators, before), expected);
  EXPECT_EQ(Heard(duel.Told, Viewer::Replay, before),
            Joined({{"shuffled MainDeck Two", "shuffled MainDeck One"},
                    Times(5, "moved MainDeck Two > Hand Two"),
                    Times(5, "moved MainDeck One > Hand One")}));
  EXPECT_EQ(Heard(duel.Told, Viewer::One, before),
            Joined({{"shuffled MainDeck Two", "shuffled MainDeck One"},
                    Times(5, "hidden MainDeck Two > Hand Two"),
                    Times(5, "moved MainDeck One > Hand One")}));
}

TEST(ToldSequences, AMulliganPutsTheHandUnderTheDeckAndDrawsAnewInOneMove) {
  Rehearsal duel(StarterDuel(1));
  TakeFirst(duel, "ChooseTurnOrder");
  const std::size_t before = duel.Told.size();
  TakeFirst(duel, "MulliganHand");
  const auto hidden = Joined(
      {Times(5, "hidden Hand Two > MainDeck Two"), Times(5, "hidden MainDeck Two > Hand Two")});
  EXPECT_EQ(Heard(duel.Told, Viewer::One, before), hidden);
  EXPECT_EQ(Heard(duel.Told, Viewer::Spectators, before), hidden);
  EXPECT_EQ(Heard(duel.Told, Viewer::Two, before),
            Joined({Times(5, "moved Hand Two > MainDeck Two under"),
                    Times(5, "moved MainDeck Two > Hand Two")}));
}

TEST(ToldSequences, AlchemyBuriesACardOfTheHandAndDrawsFromThatDeck) {
  Rehearsal duel(BoardOf("alchemy hand:ignite", ""));
  duel.Run("PlayCard alch");
  const std::vector<std::string> cast{"moved Hand One > Discard One", "pushed Active"};
  EXPECT_EQ(Heard(duel.Told, Viewer::Two), Joined({cast,
                                                   {"hidden Hand One > MainDeck One"},
                                                   Times(2, "hidden MainDeck One > Hand One")}));
  EXPECT_EQ(Heard(duel.Told, Viewer::One), Joined({cast,
                                                   {"moved Hand One > MainDeck One under"},
                                                   Times(2, "moved MainDeck One > Hand One")}));
}

TEST(ToldSequences, SparePartsDrawsFromTheDeckThatItsSearchShuffled) {
  Rehearsal duel(BoardOf("spare-parts deck:scrap-salvager deck:alpha-wolf", ""));
  duel.Run("PlayCard spare");
  // The searched Machine is shown once it is in the hand; the card drawn after it is not.
  const std::vector<std::string> cast{"moved Hand One > Discard One", "pushed Active"};
  EXPECT_EQ(Heard(duel.Told, Viewer::Two),
            Joined({cast,
                    {"hidden MainDeck One > Hand One", "revealed", "shuffled MainDeck One",
                     "hidden MainDeck One > Hand One"}}));
  EXPECT_EQ(Heard(duel.Told, Viewer::Replay),
            Joined({cast,
                    {"moved MainDeck One > Hand One", "revealed", "shuffled MainDeck One",
                     "moved MainDeck One > Hand One"}}));
  EXPECT_EQ(duel.Summary(), "20 hand:2 | 20");
}

TEST(ToldSequences, SparePartsWithNoMachineToFindStillShufflesBeforeItDraws) {
  Rehearsal duel(BoardOf("spare-parts deck:alpha-wolf", ""));
  duel.Run("PlayCard spare");
  EXPECT_EQ(Heard(duel.Told, Viewer::Spectators),
            (std::vector<std::string>{"moved Hand One > Discard One", "pushed Active",
                                      "shuffled MainDeck One", "hidden MainDeck One > Hand One"}));
}

TEST(ToldSequences, ControlTheFutureShufflesAndThenPutsThePickedCardsOnTop) {
  Rehearsal duel(BoardOf("control-the-future deck:ignite deck:alpha-wolf", ""));
  duel.Run("PlayCard control; PickCardsInOrder > alpha-wolf");
  const std::vector<std::string> expected{"moved Hand One > Discard One", "pushed Active",
                                          "shuffled MainDeck One", "reordered One 2"};
  for (const Viewer viewer : {Viewer::One, Viewer::Two, Viewer::Spectators, Viewer::Replay})
    EXPECT_EQ(Heard(duel.Told, viewer), expected) << static_cast<int>(viewer);
  const auto& deck = duel.Played.Position()[PlayerId::One].MainDeck;
  ASSERT_EQ(deck.size(), 6u);
  EXPECT_EQ(duel.Played.Position()[deck.back()].Definition->Id, "baseset-alpha-wolf");
}

TEST(ToldSequences, ClairvoyanceReordersWithoutAShuffle) {
  Rehearsal duel(BoardOf("rune-of-knowledge deck:ignite deck:nexus deck:alpha-wolf", ""));
  duel.Run("PlayCard rune; Reorder > alpha-wolf");
  EXPECT_EQ(Heard(duel.Told, Viewer::Two),
            (std::vector<std::string>{"moved Hand One > Discard One", "pushed Active",
                                      "reordered One 3", "hidden MainDeck One > Hand One"}));
}

/// Seat One may use Rune of Knowledge from its hand and swap it with the first card of its
/// Reserve, which `spent` turns face up. Seat Two holds a card, so that it may be believed to have
/// an answer and is given the window in which the effect waits on the stack.
Opening SwapBoard(bool spent) {
  Opening opening = BoardOf("rune-of-knowledge reserve:ignite", "hand:wild-boar");
  opening.Sides[0].Reserve[0].Spent = spent;
  return opening;
}

TEST(ToldSequences, ACardUsedFromAHiddenHandIsShownWhileItsEffectWaits) {
  Rehearsal duel(SwapBoard(false));
  TakeFirst(duel, "UseQuickEffect");
  const std::vector<std::string> used{"revealed", "pushed Hand"};
  EXPECT_EQ(Heard(duel.Told, Viewer::Two), used);
  EXPECT_EQ(Heard(duel.Told, Viewer::Spectators), used);

  const int rune = duel.Played.Position()[PlayerId::One].Hand[0];
  const wire::PlayerView seen = duel.Played.View(PlayerId::Two);
  ASSERT_EQ(seen.Opponent.Revealed.size(), 1u);
  EXPECT_EQ(seen.Opponent.Revealed[0].Id.Value, rune);
  ASSERT_EQ(seen.Stack.size(), 1u);
  EXPECT_EQ(seen.Stack[0].As<wire::Resolvable::PendingEffect>()->Card.Value, rune);
  EXPECT_EQ(duel.Played.Spectate(PlayerId::Two).Far.Revealed.size(), 1u);

  EXPECT_EQ(duel.Played.ToAct(), PlayerId::Two);

  // Once seat Two passes, the effect leaves the stack to resolve, and its owner chooses the
  // Reserve card while the used card still shows.
  TakeFirst(duel, "Pass");
  const wire::PlayerView choosing = duel.Played.View(PlayerId::Two);
  EXPECT_EQ(choosing.ToAct, PlayerId::One);
  EXPECT_EQ(choosing.Prompt, wire::PromptSort::ZoneMove);
  EXPECT_TRUE(choosing.Stack.empty());
  EXPECT_EQ(choosing.Opponent.Revealed.size(), 1u);
}

TEST(ToldSequences, ASwapWithAFaceDownReserveCardIsTwoHiddenMoves) {
  Rehearsal duel(SwapBoard(false));
  TakeFirst(duel, "UseQuickEffect");
  const std::size_t used = duel.Told.size();
  duel.Run("TakeFoundCard > ignite");
  const std::vector<std::string> hidden{"hidden Hand One > Reserve One",
                                        "hidden Reserve One > Hand One"};
  EXPECT_EQ(Heard(duel.Told, Viewer::Two, used), hidden);
  EXPECT_EQ(Heard(duel.Told, Viewer::Spectators, used), hidden);
  EXPECT_EQ(
      Heard(duel.Told, Viewer::One, used),
      (std::vector<std::string>{"moved Hand One > Reserve One", "moved Reserve One > Hand One"}));
  EXPECT_TRUE(duel.Played.View(PlayerId::Two).Opponent.Revealed.empty());
  EXPECT_TRUE(duel.Played.View(PlayerId::Two).Opponent.FaceUpReserve.empty());
}

TEST(ToldSequences, ASwapWithASpentReserveCardNamesTheCardThatLeavesIt) {
  Rehearsal duel(SwapBoard(true));
  TakeFirst(duel, "UseQuickEffect");
  const std::size_t used = duel.Told.size();
  duel.Run("TakeFoundCard > ignite");
  EXPECT_EQ(
      Heard(duel.Told, Viewer::Two, used),
      (std::vector<std::string>{"hidden Hand One > Reserve One", "moved Reserve One > Hand One"}));
  // The used card takes the spent card's place face up, so it is named there now.
  const wire::PlayerView seen = duel.Played.View(PlayerId::Two);
  ASSERT_EQ(seen.Opponent.FaceUpReserve.size(), 1u);
  EXPECT_EQ(seen.Opponent.FaceUpReserve[0].DefinitionId.Value, "baseset-rune-of-knowledge");
}

}  // namespace
}  // namespace quennath::rules
