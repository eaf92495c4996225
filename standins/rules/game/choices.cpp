/*
 * Handles the steps of a resolving effect that need a decision from a player. BeginChoice says
 * which seat has to decide, if any, AddChoices lists what it may do, and TakeChoice carries out
 * the offer picked, asking for details through the Interview. All of them work on the current step
 * of state.Resolving, which must be set. Handlers ask every question first and change the state
 * only once interview.Conclude() returns true, so an interview that stops early leaves the
 * position as it was.
 */
#include "rules/game/choices.h"

#include <algorithm>
#include <span>
#include <string>

#include "rules/game/effects.h"
#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::Asking;
using wire::OfferedOption;
using wire::PileKeyword;
using wire::PlayerId;
using wire::PromptSort;
using wire::Stage;

/// Every set is an offer of its own, so their number has to be bounded. No legal deck holds more.
constexpr int kMostHandPlayCandidates = 12;

// The effect's controller, who need not be the seat that decides: Discard asks the opponent, and
// PassOn asks whoever controls the target.
PlayerId You(const State& state) { return state.Resolving->Controller; }

/// None for Bury, which the protocol has no word for.
std::optional<PileKeyword> KeywordOf(Verb verb) {
  switch (verb) {
    case Verb::Search: return PileKeyword::Search;
    case Verb::Recruit: return PileKeyword::Recruit;
    case Verb::Resurrect: return PileKeyword::Resurrect;
    case Verb::Recycle: return PileKeyword::Recycle;
    case Verb::Dump: return PileKeyword::Dump;
    case Verb::FreeEquip: return PileKeyword::FreeEquip;
    case Verb::Swap: return PileKeyword::Swap;
    default: return std::nullopt;
  }
}

// BeginChoice shuffles the deck when one of these steps ends. Stack also looks through the deck
// but shuffles in PutOnTop, before its picks are placed.
bool SearchesTheDeck(Verb verb) {
  return verb == Verb::Search || verb == Verb::Recruit || verb == Verb::Dump;
}

// Works on a copy, so the deck keeps its order while the list on offer no longer shows it.
Pile Sorted(Pile cards) {
  std::ranges::sort(cards);
  return cards;
}

// The top of the deck is the back of the pile. From five cards a count of 2 gives indices 4 and 3,
// topmost first; a count beyond the deck's size gives the whole deck.
Pile TopOf(const Pile& deck, int count) {
  Pile top;
  for (int depth = 1; depth <= std::min(count, deck.Count()); ++depth)
    top.Add(deck[deck.size() - depth]);
  return top;
}

/// The Archive's cards that a step can take. Legends stay there, and an effect leaves its own card.
Pile FromTheArchive(const State& state, const Step& step) {
  Pile cards;
  for (CardId card : CardsAmong(state, state[You(state)].Discard, step.Among)) {
    if (state[card].Definition->BelongsInNexusDeck() || card == state.Resolving->Card) continue;
    // For FreeEquip the resolving card is the wearer, so equipment that it cannot wear is left
    // out.
    if (step.Does != Verb::FreeEquip || CanWear(state, state.Resolving->Card, card))
      cards.Add(card);
  }
  return cards;
}

/// The other creatures of whoever controls the effect's target.
Units Heirs(const State& state) {
  // BeginChoice uses this same list to decide whether to ask at all, so PassOn does not put a
  // question without options.
  const Unit carrier = state.Resolving->Targets[0];
  if (!IsFielded(state, carrier.Card)) return {};
  return UnitsAmong(state, {.Side = Whose::Yours, .ExcludingSelf = true}, carrier.Card,
                    ControllerOf(state, carrier));
}

/// A redirected target may be on either side.
Units Substitutes(const State& state, const Entry& entry, std::size_t target) {
  // A copy, since the side is changed on the next line and the card's definition must stay as it
  // is.
  Filter filter = EffectOf(state, entry).Targets[target];
  filter.Side = Whose::Anyones;
  Units units = UnitsAmong(state, filter, entry.Card, entry.Controller);
  // The present target is no substitute for itself: a redirection has to change something.
  units.Remove(entry.Targets[target]);
  return units;
}

// Gives indices into entry.Targets, leaving out targets for which there is no substitute.
std::vector<int> RedirectableTargets(const State& state, const Entry& entry) {
  std::vector<int> positions;
  for (int target = 0; target < entry.Targets.Count(); ++target) {
    if (!Substitutes(state, entry, target).empty()) positions.push_back(target);
  }
  return positions;
}

void AddHandSets(const State& state, std::span<const CardId> rest, int budget, int room,
                 const Offer& chosen, Offers& offers) {
  // Each call offers the set it was given and then extends it only with later cards, so no
  // combination comes up twice and the empty set is offered first. Costs 2, 3 and 4 with a budget
  // of 5 and room for 2 give {}, {2}, {2,3}, {3} and {4}.
  offers.push_back(chosen);
  for (std::size_t next = 0; next < rest.size() && room > 0; ++next) {
    const int left = budget - state[rest[next]].Definition->Cost;
    // Skips rather than stops, because the hand is not in order of cost and a cheaper card may
    // follow.
    if (left < 0) continue;
    Offer larger = chosen;
    larger.Cards.Add(rest[next]);
    AddHandSets(state, rest.subspan(next + 1), left, room - 1, larger, offers);
  }
}

void AddHandSets(const State& state, const Step& step, Offers& offers) {
  const Pile hand = CardsAmong(state, state[You(state)].Hand, step.Among);
  // Twelve candidates make at most 4096 sets. The step's Amount is the budget for their total
  // cost, and the free Army slots limit how many cards a set may hold.
  AddHandSets(state, std::span(hand).first(std::min(hand.Count(), kMostHandPlayCandidates)),
              step.Amount, FreeArmySlots(state, You(state)).Count(), {.Kind = Act::ChooseHandPlays},
              offers);
}

void TellNothingFound(Table& table) {
  const State& state = table.Position;
  const auto keyword = KeywordOf(CurrentStep(state).Does);
  // Says nothing once the step has moved a card, as the find has already been told by then.
  if (!keyword || state.Resolving->Moved > 0) return;
  table.Tell(wire::EventView::ShownCardFound{.Player = You(state), .Keyword = *keyword});
}

void Swap(Table& table, CardId fromHand, CardId fromReserve) {
  State& state = table.Position;
  // The mark stays with the place in the Reserve: the card coming in takes it over from the card
  // going out.
  const bool spent = state[fromReserve].Spent;
  // The client knows a swap by an unnamed move from the hand into the Reserve.
  state[fromHand].Revealed = false;
  MoveCard(table, fromHand, {.Where = Place::Reserve});
  state[fromHand].Spent = spent;
  MoveCard(table, fromReserve, {.Where = Place::Hand});
}

void TellFound(Table& table, Verb verb, CardId card) {
  const State& state = table.Position;
  const auto keyword = KeywordOf(verb);
  if (!keyword) return;
  const wire::EventView::ShownCardFound found{You(state), *keyword, IdOf(card)};
  if (verb != Verb::Swap) return table.Tell(found);
  // Viewers who may see the card learn which one it is, and the rest only that one was found. This
  // is told before the move, so the audience is judged by where the card still lies.
  table.Tell(Audience::Of(state, card), found,
             wire::EventView::HiddenCardFound{You(state), *keyword});
}

void TakeFoundCard(Table& table, Interview& interview) {
  State& state = table.Position;
  const Verb verb = CurrentStep(state).Does;
  const CardId source = state.Resolving->Card;
  const CardId card = interview.One(Stage::EffectChoice, Asking::FoundCard{}, CardsOnOffer(state));
  std::optional<int> slot;
  // Only these two put the card into the Army. CardsOnOffer gives them no cards when the Army is
  // full, so there is a slot to choose.
  if (verb == Verb::Recruit || verb == Verb::Resurrect) {
    slot = interview.One(Stage::Placement, Asking::ArmySlot{}, FreeArmySlots(state, You(state)));
  }
  if (!interview.Conclude()) return;
  // BeginChoice compares this count with the step's Amount to see whether the step goes on.
  ++state.Resolving->Moved;
  TellFound(table, verb, card);
  switch (verb) {
    case Verb::Search: MoveCard(table, card, {.Where = Place::Hand}); return Reveal(table, card);
    case Verb::Recycle: return MoveCard(table, card, {.Where = Place::Hand});
    case Verb::Dump: return Discard(table, card);
    case Verb::FreeEquip: return Attach(table, card, source, false);
    case Verb::Swap: return Swap(table, source, card);
    case Verb::Bury: return MoveCard(table, card, {.Where = Place::MainDeck});
    // Recruit and Resurrect, the verbs for which a slot was asked above.
    default: return Summon(table, card, slot, false);
  }
}

void TakeScriedCard(Table& table, Interview& interview) {
  State& state = table.Position;
  Pile seen = CardsOnOffer(state);
  const CardId taken = interview.One(Stage::EffectChoice, Asking::RevealedCard{}, seen);
  if (!interview.Conclude()) return;
  MoveCard(table, taken, {.Where = Place::Hand});
  seen.Remove(taken);
  // The front of the pile is the bottom of the deck. With a, b and c seen from the top down and a
  // taken, b goes to the bottom and then c beneath it, so the two keep their order. Each is
  // removed first, or it would be in the deck twice.
  for (CardId card : seen) {
    state[You(state)].MainDeck.Remove(card);
    state[You(state)].MainDeck.AddFirst(card);
  }
}

void PutOnTop(Table& table, Interview& interview) {
  State& state = table.Position;
  const Step& step = CurrentStep(state);
  Pile left = CardsOnOffer(state);
  const int count = std::min(step.Amount, left.Count());
  Pile bottomFirst;
  for (int place = 1; place <= count; ++place) {
    const Asking asks = step.Does == Verb::Stack ? Asking(Asking::PickedCard{place, count})
                                                 : Asking(Asking::RevealedCard{});
    // Picks go in at the front, so picking A, B and C gives C, B, A. Adding them to the deck in
    // that order leaves A, the first pick, on top.
    bottomFirst.AddFirst(interview.One(Stage::EffectChoice, asks, left));
    left.Remove(bottomFirst[0]);
  }
  if (!interview.Conclude()) return;
  // Must come before the picks are placed, or they would be shuffled in with the rest.
  // Clairvoyance leaves the deck below its cards alone.
  if (step.Does == Verb::Stack) Shuffle(table, You(state));
  for (CardId card : bottomFirst) {
    state[You(state)].MainDeck.Remove(card);
    state[You(state)].MainDeck.Add(card);
  }
  table.Tell(Event::RevealedCardsReordered{You(state), count});
}

wire::PendingAction PendingActionAt(const State& state, int position, Verb verb) {
  // kTheAttack stands for the battle and is no index into the stack, so it has to be ruled out
  // before the lookup.
  if (position == kTheAttack) return wire::PendingAction::Attack{IdOf(state.Fight->Attacker)};
  const Entry& entry = state.Stack[position];
  const wire::CardKind kind = state[entry.Card].Definition->Kind;
  // Countering a Spell or a Wish is presented as countering the play of the card; anything else is
  // named as an effect on the stack.
  if (verb == Verb::Counter && (kind == wire::CardKind::Spell || kind == wire::CardKind::Wish)) {
    return wire::PendingAction::Play{IdOf(entry.Card)};
  }
  return wire::PendingAction::Effect{PendingOf(entry)};
}

int AskInterrupted(const State& state, Verb verb, Interview& interview) {
  const std::vector<int> positions = Interruptible(state, You(state), verb);
  std::vector<OfferedOption> options;
  for (int position : positions)
    options.push_back(OfferedOption::NamedAction{PendingActionAt(state, position, verb)});
  // The options run parallel to the positions, so the index picked leads back to a stack position
  // or kTheAttack. At least one position is needed, which BeginChoice checks before it asks.
  return positions[interview.Position(Stage::EffectChoice, Asking::InterruptedAction{}, options)];
}

void Counter(Table& table, Interview& interview) {
  State& state = table.Position;
  const int position = AskInterrupted(state, Verb::Counter, interview);
  if (!interview.Conclude()) return;
  if (position == kTheAttack) return CounterAttack(table);
  // Told before the entry is erased, as the event takes its card from it. Entries above this one
  // then move down by one position.
  table.Tell(Event::ActionCountered{IdOf(state.Stack[position].Card)});
  table.Tell(Event::StackEntryRemoved{position});
  state.Stack.erase(state.Stack.begin() + position);
}

void Redirect(Table& table, Interview& interview) {
  State& state = table.Position;
  const int position = AskInterrupted(state, Verb::Redirect, interview);
  // Interruptible offers kTheAttack for Counter alone, so here the position is an index into the
  // stack. The reference matters: the substitute is written into the entry itself.
  Entry& entry = state.Stack[position];
  const std::vector<int> targets = RedirectableTargets(state, entry);
  std::vector<OfferedOption> options;
  for (int target : targets) options.push_back(OfferedOption::NamedPosition{target});
  const int target =
      targets[interview.Position(Stage::EffectChoice, Asking::RedirectedTarget{}, options)];
  const Unit substitute =
      interview.One(Stage::EffectChoice, Asking::Substitute{}, Substitutes(state, entry, target));
  if (!interview.Conclude()) return;
  entry.Targets[target] = substitute;
  table.Tell(Event::StackTargetSubstituted{position, target, RefOf(substitute)});
}

void PassOn(Table& table, Interview& interview) {
  const State& state = table.Position;
  const Step& step = CurrentStep(state);
  // Only describes the question to the client. The units that can be picked come from Heirs.
  const wire::OfferedChoice::Target slot{
      .Spec = {.Filter = FilterOf({.Side = Whose::Yours}), .Count = 1}, .From = wire::Zone::Field};
  const Unit heir = interview.One(Stage::EffectChoice, Asking::PayloadChoice{slot}, Heirs(state));
  if (!interview.Conclude()) return;
  Afflict(table,
          {.On = heir, .Name = step.Status, .Value = step.Amount, .Source = state.Resolving->Card});
}

void PlayFromHand(Table& table, const Offer& offer, Interview& interview) {
  auto free = FreeArmySlots(table.Position, You(table.Position));
  ShortList<int, kArmySlots> slots;
  // The offer has already fixed the cards, so one slot is asked for each in turn and then taken
  // off the free ones, which keeps two cards from sharing a slot. An empty set asks nothing and
  // summons nobody.
  while (slots.size() < offer.Cards.size()) {
    slots.Add(interview.One(Stage::Placement, Asking::ArmySlot{}, free));
    free.Remove(slots.back());
  }
  if (!interview.Conclude()) return;
  for (std::size_t index = 0; index < slots.size(); ++index)
    Summon(table, offer.Cards[index], slots[index], true);
}

void ChooseBranch(Table& table, int branch) {
  Entry& entry = *table.Position.Resolving;
  entry.Branch = branch;
  table.Tell(Event::BranchChosen{entry.Controller, IdOf(entry.Card), entry.EffectId, branch,
                                 std::string(EffectOf(table.Position, entry).Words[branch])});
}

/// The choices that ask no question.
void Decide(Table& table, const Offer& offer) {
  State& state = table.Position;
  if (offer.Kind == Act::ChooseBranch) ChooseBranch(table, offer.Index);
  if (offer.Kind == Act::TakeOptionalStep) state.Resolving->Branch = 0;
  if (offer.Kind != Act::DeclineFoundCard) return;
  // Has to precede the next line, which would make it look as if cards had been moved.
  TellNothingFound(table);
  // Counts the step as complete, so BeginChoice finds it finished, shuffles a searched deck and
  // asks no more.
  state.Resolving->Moved = CurrentStep(state).Amount;
}

}  // namespace

// Returns the seat that has to decide, or nothing when the step has no question to put. A step
// that finds cards comes back here after each card, so this is also where it ends.
std::optional<PlayerId> BeginChoice(Table& table) {
  const State& state = table.Position;
  const Step& step = CurrentStep(state);
  const PlayerId you = You(state);
  const auto askIf = [](bool asked, PlayerId seat) {
    return asked ? std::optional(seat) : std::nullopt;
  };
  switch (step.Does) {
    case Verb::Choose:
    case Verb::May:
    case Verb::PlayFromHand: return you;
    case Verb::Counter:
    case Verb::Redirect: return askIf(!Interruptible(state, you, step.Does).empty(), you);
    case Verb::Discard: return askIf(!state[Other(you)].Hand.empty(), Other(you));
    case Verb::PassOn:
      return askIf(!Heirs(state).empty(), ControllerOf(state, state.Resolving->Targets[0]));
    default: break;
  }
  const Pile cards = CardsOnOffer(state);
  // Either nothing is left to take or the step has moved all it may. A searched deck is shuffled
  // in both cases, even if nothing was found.
  if (cards.empty() || state.Resolving->Moved == step.Amount) {
    TellNothingFound(table);
    if (SearchesTheDeck(step.Does)) Shuffle(table, you);
    return std::nullopt;
  }
  // The seat that looks gets the cards themselves and the others just their number. Without a
  // listener neither form is built.
  if (step.Does == Verb::Clairvoyance && table.Listening()) {
    table.Tell(Audience::Only(you), wire::EventView::ShownCardsLookedAt{you, IdsOf(cards)},
               wire::EventView::HiddenCardsLookedAt{you, cards.Count()});
  }
  return you;
}

PromptSort PromptOfChoice(const State& state) {
  switch (CurrentStep(state).Does) {
    case Verb::Discard: return PromptSort::DiscardChoice;
    case Verb::Scry:
    case Verb::Clairvoyance:
    case Verb::Stack: return PromptSort::DeckLook;
    case Verb::Choose: return PromptSort::BranchChoice;
    case Verb::May: return PromptSort::OptionalStep;
    case Verb::Counter:
    case Verb::Redirect: return PromptSort::Interruption;
    case Verb::PassOn: return PromptSort::PassOn;
    case Verb::PlayFromHand: return PromptSort::HandSetPlay;
    default: return PromptSort::ZoneMove;
  }
}

// Asked when a step begins, when offers are listed and again when one is taken. It depends on the
// state alone, so the three agree as long as nothing changes in between. An empty pile ends the
// step.
Pile CardsOnOffer(const State& state) {
  const Step& step = CurrentStep(state);
  const Side& side = state[You(state)];
  const CardId source = state.Resolving->Card;
  const bool summons = step.Does == Verb::Recruit || step.Does == Verb::Resurrect;
  // A full Army ends the step here, before a card could be picked that has nowhere to go.
  if (summons && FreeArmySlots(state, You(state)).empty()) return {};
  switch (step.Does) {
    case Verb::Search:
    case Verb::Recruit:
    case Verb::Dump:
    case Verb::Stack: return Sorted(CardsAmong(state, side.MainDeck, step.Among));
    case Verb::Resurrect:
    case Verb::Recycle: return FromTheArchive(state, step);
    // The source may have left its place since the effect began: a wearer must still be on the
    // field, and the card to be swapped must still be in the hand.
    case Verb::FreeEquip: return IsFielded(state, source) ? FromTheArchive(state, step) : Pile{};
    case Verb::Swap: return state[source].Where == Place::Hand ? side.Reserve : Pile{};
    case Verb::Bury: return side.Hand;
    case Verb::Scry:
    case Verb::Clairvoyance: return TopOf(side.MainDeck, step.Amount);
    default: return {};
  }
}

void AddChoices(const State& state, Offers& offers) {
  const Step& step = CurrentStep(state);
  const auto offer = [&](Act kind, int index = 0) {
    offers.push_back({.Kind = kind, .Index = index});
  };
  switch (step.Does) {
    case Verb::Discard: return offer(Act::ChooseDiscard);
    case Verb::Scry: return offer(Act::TakeScriedCard);
    case Verb::Clairvoyance: return offer(Act::ReorderRevealedCards);
    case Verb::Stack: return offer(Act::PickCardsInOrder);
    case Verb::Counter:
    case Verb::Redirect: return offer(Act::Interrupt);
    case Verb::PassOn: return offer(Act::ChoosePassOn);
    // Set apart from the default because Bury cannot be declined.
    case Verb::Bury: return offer(Act::TakeFoundCard);
    case Verb::PlayFromHand: return AddHandSets(state, step, offers);
    case Verb::May: offer(Act::TakeOptionalStep); return offer(Act::DeclineOptionalStep);
    case Verb::Choose:
      // One offer for each of the effect's texts; its index later becomes the entry's Branch.
      for (int branch = 0; branch < std::ssize(EffectOf(state, *state.Resolving).Words); ++branch) {
        offer(Act::ChooseBranch, branch);
      }
      return;
    default:
      // A guessed deck may hold nothing of what the true one was searched for.
      if (!CardsOnOffer(state).empty()) offer(Act::TakeFoundCard);
      return offer(Act::DeclineFoundCard);
  }
}

void TakeChoice(Table& table, const Offer& offer, Interview& interview) {
  State& state = table.Position;
  switch (offer.Kind) {
    case Act::TakeFoundCard: TakeFoundCard(table, interview); break;
    case Act::TakeScriedCard: TakeScriedCard(table, interview); break;
    case Act::ReorderRevealedCards:
    case Act::PickCardsInOrder: PutOnTop(table, interview); break;
    case Act::Interrupt:
      CurrentStep(state).Does == Verb::Counter ? Counter(table, interview)
                                               : Redirect(table, interview);
      break;
    case Act::ChooseDiscard: AskDiscard(table, interview); break;
    case Act::ChoosePassOn: PassOn(table, interview); break;
    case Act::ChooseHandPlays: PlayFromHand(table, offer, interview); break;
    default:
      // Branches, optional steps and declined finds need no details, so the interview is concluded
      // at once.
      if (interview.Conclude()) Decide(table, offer);
  }
  // A step that finds cards goes on until it has moved as many as it may.
  const bool goesOn = offer.Kind == Act::TakeFoundCard || offer.Kind == Act::DeclineFoundCard;
  // A halted interview stays on the same step, as its choice has not been carried out yet.
  if (!interview.Halted() && !goesOn) NextStep(*state.Resolving);
}

// Lists what the seat can counter or redirect, leaving out its own stack entries. BeginChoice asks
// only if the list is not empty, and AskInterrupted builds it again for the options, so both must
// pass the same verb.
std::vector<int> Interruptible(const State& state, PlayerId seat, Verb verb) {
  std::vector<int> positions;
  if (verb == Verb::Counter && Holds(state, {Fact::EnemyAttacks}, kNoCard, seat))
    positions.push_back(kTheAttack);
  for (int position = 0; position < std::ssize(state.Stack); ++position) {
    const Entry& entry = state.Stack[position];
    if (entry.Controller == seat) continue;
    // Any opposing entry can be countered, but redirecting needs a target with another unit to
    // take its place.
    if (verb == Verb::Counter || !RedirectableTargets(state, entry).empty())
      positions.push_back(position);
  }
  return positions;
}

void AskDiscard(Table& table, Interview& interview) {
  // The seat to act is the one that discards, and for a Discard step that is the opponent of the
  // effect's controller.
  const PlayerId seat = table.Position.ToAct;
  const Asking::PayloadChoice asks{wire::OfferedChoice::DiscardedCard{.Player = seat}};
  const CardId card = interview.One(Stage::EffectChoice, asks, table.Position[seat].Hand);
  if (interview.Conclude()) Discard(table, card);
}

}  // namespace quennath::rules
