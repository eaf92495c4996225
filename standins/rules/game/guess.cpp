/*
 * Copies a game and replaces by chance what one seat cannot see. The copy gets its own shuffler
 * first, because the seat's deck order and then the opponent's hidden cards are both drawn from
 * it. Card ids and pile sizes stay as they were; a hidden card changes just its definition and
 * finish.
 */
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "rules/cards/card_set.h"
#include "rules/game/choices.h"
#include "rules/game/game.h"
#include "rules/game/queries.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

/// Everyone saw such a card do what is still in force, wherever it has gone since.
bool IsRemembered(const State& state, CardId card) {
  return std::ranges::count(state.Stack, card, &Entry::Card) > 0 ||
         std::ranges::count(state.Triggers, card, &Entry::Card) > 0 ||
         std::ranges::count(state.Grants, card, &Grant::Source) > 0 ||
         (state.Resolving && state.Resolving->Card == card);
}

/// The resources that `seat` has been seen to play.
EnumSet<wire::ResourceType> ResourcesSeen(const State& state, PlayerId seat) {
  // Goes by owner, not controller, so a card that has changed sides still counts for the seat it
  // belongs to.
  EnumSet<wire::ResourceType> seen;
  for (CardId card = 1; card < state.Cards.size(); ++card) {
    if (state[card].Owner != seat || !Sees(state, Other(seat), card)) continue;
    seen.Add(state[card].Definition->Resource);
  }
  return seen;
}

// While no resource has been seen, every card outside the Nexus deck fits the main deck; after
// that, just those of a seen resource. Nexus cards and set traps are not narrowed by resource.
std::vector<const CardDefinition*> CardsThatFit(Place place, EnumSet<wire::ResourceType> seen) {
  std::vector<const CardDefinition*> fitting;
  for (const CardDefinition& card : AllCards()) {
    const bool fits = place == Place::NexusDeck ? card.BelongsInNexusDeck()
                      : place == Place::TrapZone
                          ? card.Kind == wire::CardKind::Trap
                          : !card.BelongsInNexusDeck() && (seen.Empty() || seen.Has(card.Resource));
    if (fits) fitting.push_back(&card);
  }
  return fitting;
}

void MakeUpHiddenCards(State& state, PlayerId opponent) {
  const auto seen = ResourcesSeen(state, opponent);
  const auto main = CardsThatFit(Place::MainDeck, seen);
  const auto nexus = CardsThatFit(Place::NexusDeck, seen);
  const auto traps = CardsThatFit(Place::TrapZone, seen);
  const auto makeUp = [&](const auto& cards, const std::vector<const CardDefinition*>& among) {
    for (CardId card : cards) {
      if (card == kNoCard) continue;
      // Drawn before the test, so a card that keeps its definition still uses up one draw and the
      // guesses after it do not shift.
      const CardDefinition* guess = among[state.Shuffler.Below(among.size())];
      if (Sees(state, Other(opponent), card) || IsRemembered(state, card)) continue;
      state[card].Definition = guess;
      state[card].Finish = wire::Finish::NonFoil;
    }
  };
  const Side& side = state[opponent];
  for (const Pile* pile : {&side.Hand, &side.Reserve, &side.MainDeck}) makeUp(*pile, main);
  makeUp(side.NexusDeck, nexus);
  makeUp(side.Traps, traps);
}

/// A seat knows what its deck holds, and the order of no more than it is looking at.
void ForgetDeckOrder(State& state, PlayerId seat) {
  Pile& deck = state[seat].MainDeck;
  std::size_t known = 0;
  if (!state.IsOver() && state.Deciding == Decision::Step && state.ToAct == seat) {
    const Verb verb = CurrentStep(state).Does;
    if (verb == Verb::Scry || verb == Verb::Clairvoyance) known = CardsOnOffer(state).size();
  }
  // The cards being looked at lie at the end of the pile and keep their places: with 30 cards and
  // 3 on offer, the first 27 are shuffled.
  auto unknown = std::span(deck).first(deck.size() - known);
  // Sorting first gives the shuffle the same start whatever the true order was, so none of that
  // order shows in the result. The id settles ties between copies.
  std::ranges::sort(unknown, {},
                    [&](CardId card) { return std::pair(state[card].Definition, card); });
  state.Shuffler.Shuffle(unknown);
}

}  // namespace

Game Game::AsGuessedBy(PlayerId seat, std::uint64_t seed) const {
  State guessed = state_;
  guessed.Shuffler = Random(seed);
  ForgetDeckOrder(guessed, seat);
  MakeUpHiddenCards(guessed, Other(seat));
  return Game(std::move(guessed));
}

}  // namespace quennath::rules
