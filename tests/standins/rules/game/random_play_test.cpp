/*
 * Plays whole duels with random decks and random moves, and checks the rules' bookkeeping on the
 * way. At each turn to act, `PlayOut` tries every offered action on a copy and then plays one of
 * them in the real game. `Reached` gathers the kinds met over all seeds, and the test at the end
 * compares their numbers with fixed totals. All choices come from the seed, so a failing seed can
 * be played again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

struct Reached {
  // The names are views that are read after the games are gone, so `KindName` has to return text
  // that outlives them.
  std::set<std::string_view> Actions, Questions, Options, Events;
};

OpeningSide AnyDeck(Random& random) {
  std::vector<std::string> main, legends, wishes;
  for (const CardDefinition& card : AllCards()) {
    if (card.BelongsInNexusDeck()) {
      (card.IsLegend() ? legends : wishes).push_back(card.Id);
    } else {
      main.insert(main.end(), kMostCopies, card.Id);
    }
  }
  random.Shuffle(main);
  random.Shuffle(wishes);
  // The Nexus deck gets every legend and the first three shuffled wishes, so the card set needs at
  // least three wishes.
  legends.insert(legends.end(), wishes.begin(), wishes.begin() + 3);
  return OpeningSide::OfDeck(std::span(main).first(30), legends);
}

void ExpectEachCardLiesOnce(const State& state) {
  // One counter for each card number. A lost card ends at 0 and one that lies in two places at 2.
  std::vector<int> places(state.Cards.size());
  ++places[state.Arena];
  for (CardId card : state.Equipment) ++places[card];
  for (const Side& side : state.Sides) {
    for (const Pile& pile :
         {side.MainDeck, side.Hand, side.Reserve, side.NexusDeck, side.Discard, side.Exile}) {
      for (CardId card : pile) ++places[card];
    }
    for (CardId card : side.Army) ++places[card];
    for (CardId card : side.Traps) ++places[card];
    ++places[side.Legend];
  }
  // Entry 0 is left out, so a legend or arena slot that holds 0 may be counted there any number of
  // times.
  EXPECT_TRUE(std::all_of(places.begin() + 1, places.end(), [](int count) { return count == 1; }));
}

void Complete(Game& game, Move move, Random& random, Journal* journal, Reached& reached) {
  Verdict verdict = game.Play(move, journal);
  // A question means that the move was not taken yet, so it is played again from the start with
  // one more random answer.
  while (const auto* question = std::get_if<wire::OfferedQuestion>(&verdict)) {
    ASSERT_FALSE(question->Options.empty());
    reached.Questions.insert(question->Asks.KindName());
    reached.Options.insert(question->Options.front().KindName());
    reached.Options.insert(question->Options.back().KindName());
    move.Answers.push_back({static_cast<int>(random.Below(question->Options.size()))});
    verdict = game.Play(move, journal);
  }
  // A failed assertion leaves just this function, which is why `PlayOut` asks for failures itself.
  ASSERT_TRUE(std::holds_alternative<Taken>(verdict));
}

std::string SeenBy(const Game& game, wire::PlayerId seat) {
  std::string seen =
      wire::ProtocolJson::Encode(game.View(seat)) + wire::ProtocolJson::Encode(game.Revealed(seat));
  for (const auto& action : game.Actions(seat)) seen += wire::ProtocolJson::Encode(action);
  return seen;
}

void PlayOut(int seed, Reached& reached) {
  Random random(seed);
  Journal journal;
  // Items in braces are evaluated from left to right, so the first deck is drawn before the second
  // in every run.
  Game game = Game::Open({.Seed = seed, .Sides = {AnyDeck(random), AnyDeck(random)}}, &journal);
  for (int moves = 0; game.ToAct(); ++moves) {
    // Guards against a duel that does not end.
    ASSERT_LT(moves, 3000);
    const wire::PlayerId seat = *game.ToAct();
    const auto actions = game.Actions(seat);
    ASSERT_GE(actions.size(), 2u);
    ASSERT_TRUE(actions.back().Is<wire::DuelAction::Concede>());
    Game guessed = game.AsGuessedBy(seat, moves);
    // The guess may differ from the game in what is hidden, but the seat must see the same in
    // both. Seeds 25, 50 and so on up to 500 check this, 20 duels in all.
    if (seed % 25 == 0) ASSERT_EQ(SeenBy(guessed, seat), SeenBy(game, seat));
    for (int action = 0; action < std::ssize(actions); ++action) {
      reached.Actions.insert(actions[action].KindName());
      Game copy = guessed;
      // A null journal keeps the events of these trials out of the real one.
      Complete(copy, {.Player = seat, .Action = action}, random, nullptr, reached);
    }
    // The last action is to concede and is left out of the draw. With at least two actions, as
    // asserted above, the bound is 1 or more.
    const int chosen = static_cast<int>(random.Below(actions.size() - 1));
    Complete(game, {.Player = seat, .Action = chosen}, random, &journal, reached);
    ExpectEachCardLiesOnce(game.Position());
    if (testing::Test::HasFailure()) return;
  }
  for (const Happening& happening : journal) {
    for (const wire::EventView& heard : {happening.InFull, happening.ForSpectators}) {
      // A disclosed event is counted under the kind of the event inside it.
      const auto* disclosed = heard.As<wire::EventView::Disclosed>();
      reached.Events.insert(disclosed ? disclosed->Event.KindName() : heard.KindName());
    }
  }
}

TEST(RandomPlay, EndsKeepsItsCardsAndCanCompleteEveryOffer) {
  Reached reached;
  for (int seed = 1; seed <= 500 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    PlayOut(seed, reached);
  }
  // The totals are exact, so a new kind of action, question or option has to be counted here as
  // well as reached.
  EXPECT_EQ(reached.Actions.size(), 32u);
  EXPECT_EQ(reached.Questions.size(), 17u);
  EXPECT_EQ(reached.Options.size(), 6u);
  // Nobody forfeits here, and chance seldom meets the other two: the duel's tests and
  // `Rules.ACurseFiredFromWhereNobodySeesIsHeardAsHidden` reach these.
  reached.Events.insert(
      {"Conceded", "TimedOut", "Abandoned", "DuelResultDeclared", "HiddenCurseFired"});
  // The set ignores names that it already holds, so the five added by hand do no harm if chance
  // met some of them.
  EXPECT_EQ(reached.Events.size(), 58u + 13u) << testing::PrintToString(reached.Events);
}

}  // namespace
}  // namespace quennath::rules
