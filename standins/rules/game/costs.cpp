/*
 * Checks whether a seat can meet a charge, asks how it wants to, and then takes the payment.
 * `CanMeet` has to come first, since the questions presume that an answer exists. `AskPrices`
 * starts the bill with the printed prices and X, and `AskResources` completes it from the HP and X
 * noted there. Up to that point the position is only read; `Pay` changes it, going by the finished
 * bill.
 */
#include "rules/game/costs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::Asking;
using wire::PlayerId;
using wire::Stage;

wire::ResourceType ResourceOf(const State& state, const Charge& charge) {
  return state[charge.For].Definition->Resource;
}

int WorthOf(const State& state, const Charge& charge, CardId card) {
  const CardDefinition& printed = *state[card].Definition;
  return printed.Resource == ResourceOf(state, charge) ? printed.Worth : 1;
}

/// A card cannot help to pay for itself.
Pile Purse(const State& state, const Charge& charge) {
  Pile purse = ReserveOf(state, charge.Payer, false);
  purse.Remove(charge.For);
  return purse;
}

int WorthOf(const State& state, const Charge& charge, const Pile& purse) {
  int worth = 0;
  for (CardId card : purse) worth += WorthOf(state, charge, card);
  return worth;
}

// Gives the first right not yet spent, or null. A charge draws on this one right alone, even if
// the seat holds more.
auto UnspentSubstitution(auto& side) {
  const auto found =
      std::ranges::find(side.Substitutions, false, &wire::PaymentSubstitution::Spent);
  return found == side.Substitutions.end() ? nullptr : &*found;
}

/// The resources that HP can stand in for once `hpOwed` is paid. Nobody may pay their last HP.
int Substitutable(const Side& side, int hpOwed) {
  const wire::PaymentSubstitution* right = UnspentSubstitution(side);
  if (!right) return 0;
  // With 8 HP, 2 owed and 2 HP per increment, (8 - 2 - 1) / 2 gives 2 increments, which leave 2
  // HP. The clamp turns a negative result into 0.
  return std::clamp((side.Hp - hpOwed - 1) / right->HpPerIncrement, 0, right->MaxIncrements);
}

int Funds(const State& state, const Charge& charge, int hpOwed) {
  return WorthOf(state, charge, Purse(state, charge)) + Substitutable(state[charge.Payer], hpOwed);
}

Pile CardsThatPay(const State& state, const Charge& charge, const Price& price) {
  const Side& side = state[charge.Payer];
  Pile cards = price.In == Payment::Sacrifice ? CreaturesOf(state, charge.Payer)
               : price.In == Payment::Discard ? side.Hand
                                              : side.Discard;
  cards.Remove(charge.For);
  return CardsAmong(state, cards, price.Among);
}

bool CanPay(const State& state, const Charge& charge, const Price& price) {
  if (price.In != Payment::Hp) return CardsThatPay(state, charge, price).Count() >= price.Amount;
  // A price in HP and the right to pay resources in HP draw on the same HP. At 5 HP with an empty
  // purse, 1 resource owed and 2 HP per increment, a price of 2 leaves one increment and passes; a
  // price of 3 leaves none and fails.
  return state[charge.Payer].Hp > price.Amount &&
         Funds(state, charge, price.Amount) >= charge.Resources;
}

bool CanMeet(const State& state, const Charge& charge, const Requirement& requirement) {
  if (requirement.If && !Holds(state, *requirement.If, charge.For, charge.Payer)) return false;
  return requirement.Prices.empty() ||
         std::ranges::any_of(requirement.Prices,
                             [&](const Price& price) { return CanPay(state, charge, price); });
}

const Price& AskWhichPrice(const State& state, const Charge& charge,
                           const std::vector<Price>& prices, Interview& interview) {
  if (prices.size() == 1) return prices.front();
  std::vector<wire::Cost> printed;
  std::vector<int> payable;
  for (const Price& price : prices) {
    if (CanPay(state, charge, price)) payable.push_back(static_cast<int>(printed.size()));
    // Unpayable prices are listed too, so that a place in `printed` is also a place in `prices`;
    // `payable` narrows the answer.
    printed.push_back(CostOf(price));
  }
  return prices[interview.One(Stage::RequirementCost, Asking::CostArm{{printed}}, payable)];
}

void AskPrice(const State& state, const Charge& charge, const Price& price, Bill& bill,
              Interview& interview) {
  if (price.In == Payment::Hp) {
    bill.Hp += price.Amount;
    return;
  }
  Pile& paid = price.In == Payment::Sacrifice ? bill.Sacrificed
               : price.In == Payment::Discard ? bill.Discarded
                                              : bill.Exiled;
  Pile cards = CardsThatPay(state, charge, price);
  const Asking::CostCard asks{CostOf(price)};
  for (int left = price.Amount; left > 0; --left) {
    paid.Add(interview.One(Stage::RequirementCost, asks, cards));
    cards.Remove(paid.back());
  }
}

/// The client sends only sets worth exactly what is owed, so one must always exist: where all the
/// cards are worth 2 and an odd amount is owed, the first is offered for 1.
std::vector<wire::OfferedOption> FlipsFor(const State& state, const Charge& charge,
                                          const Pile& purse, int owed) {
  bool needsChange = owed % 2 == 1 && WorthOf(state, charge, purse) == 2 * purse.Count();
  std::vector<wire::OfferedOption> flips;
  for (CardId card : purse) {
    // For 3 owed and two cards worth 2, the flips are worth 1 and 2. `exchange` clears the flag at
    // the first card, so no second one is marked down.
    const int worth = std::exchange(needsChange, false) ? 1 : WorthOf(state, charge, card);
    // A card worth 2 can pay for a last 1. The flips keep the order of the purse, which `AskFlips`
    // needs to get from a place back to its card.
    flips.push_back(wire::OfferedOption::Flip{{IdOf(card)}, std::min(worth, owed)});
  }
  return flips;
}

void AskFlips(const State& state, const Charge& charge, int owed, Bill& bill,
              Interview& interview) {
  Pile purse = Purse(state, charge);
  if (WorthOf(state, charge, purse) == owed) {
    bill.Flipped = purse;
    return;
  }
  while (owed > 0 && !interview.Halted()) {
    const auto flips = FlipsFor(state, charge, purse, owed);
    const Asking::ResourcePayment asks{ResourceOf(state, charge), owed};
    for (int place : interview.Several(Stage::Payment, asks, flips)) {
      bill.Flipped.Add(purse[place]);
      owed -= flips[place].Get<wire::OfferedOption::Flip>().Worth;
    }
    // The places refer to the purse as it was offered, so cards leave it only once the whole
    // answer is read.
    for (CardId card : bill.Flipped) purse.Remove(card);
  }
  if (owed < 0) interview.Refuse(wire::ProtocolRule::NoSuchSet, "that is worth more than is owed");
}

}  // namespace

Charge Charge::ToPlay(const State& state, CardId card) {
  const CardDefinition& printed = *state[card].Definition;
  int cost = printed.BelongsInNexusDeck() ? 0 : printed.Cost;
  for (const Grant& grant : state.Grants) {
    if (grant.On == card) cost -= grant.Gives.Discount;
  }
  // Discounts add up and may exceed the cost: 2 less 1 and 2 would be -1, which becomes 0. The
  // requirements are a view into the definition, not a copy.
  return {card, state[card].Controller, std::max(cost, 0), printed.Requirements};
}

Charge Charge::ToUse(const State& state, const Entry& entry) {
  const Effect& effect = EffectOf(state, entry);
  // Using a trap's effect costs what playing the trap does, requirements included. Other effects
  // are charged resources alone.
  if (effect.When == wire::Trigger::Trap) return ToPlay(state, entry.Card);
  return {.For = entry.Card, .Payer = entry.Controller, .Resources = effect.Cost};
}

bool HasFunds(const State& state, PlayerId seat) {
  return !ReserveOf(state, seat, false).empty() || Substitutable(state[seat], 0) > 0;
}

bool CanMeet(const State& state, const Charge& charge) {
  return Funds(state, charge, 0) >= charge.Resources &&
         std::ranges::all_of(charge.Requirements, [&](const Requirement& requirement) {
           return CanMeet(state, charge, requirement);
         });
}

Bill AskPrices(const State& state, const Charge& charge, Interview& interview) {
  Bill bill;
  for (const Requirement& requirement : charge.Requirements) {
    if (!requirement.Prices.empty()) {
      const Price& price = AskWhichPrice(state, charge, requirement.Prices, interview);
      AskPrice(state, charge, price, bill, interview);
    }
    if (requirement.PaysX) {
      // X may take what the fixed cost leaves over: funds of 6 against 2 resources allow 0 to 4.
      bill.X = interview.One(Stage::Selection, Asking::VariableValue{wire::VariableName::X},
                             Numbers(0, Funds(state, charge, bill.Hp) - charge.Resources));
    }
  }
  return bill;
}

void AskResources(const State& state, const Charge& charge, Bill& bill, Interview& interview) {
  const Side& side = state[charge.Payer];
  int owed = charge.Resources + bill.X;
  // A positive `most` also means that there is an unspent right to read below. `least` is what the
  // purse cannot cover. With 5 owed, a purse worth 3 and up to 4 increments, the answer lies
  // between 2 and 4; at 2 the remaining 3 equal the purse, and `AskFlips` takes it whole.
  if (const int most = std::min(owed, Substitutable(side, bill.Hp)); most > 0) {
    const int least = std::max(0, owed - WorthOf(state, charge, Purse(state, charge)));
    const int inHp =
        interview.One(Stage::Payment, Asking::PaymentSubstitution{}, Numbers(least, most));
    bill.Hp += inHp * UnspentSubstitution(side)->HpPerIncrement;
    bill.Substituted = inHp > 0;
    owed -= inHp;
  }
  AskFlips(state, charge, owed, bill, interview);
}

void Pay(Table& table, const Charge& charge, const Bill& bill) {
  State& state = table.Position;
  PayHp(table, charge.Payer, bill.Hp);
  if (bill.Substituted) {
    wire::PaymentSubstitution& right = *UnspentSubstitution(state[charge.Payer]);
    // The right is used up as a whole, even if the seat took fewer increments than it allows.
    right.Spent = true;
    table.Tell(Event::PaymentSubstitutionSpent{charge.Payer, right.Order});
  }
  for (CardId card : bill.Flipped) {
    state[card].Spent = true;
    table.Tell(
        Event::ReserveCardFlipped{IdOf(card), wire::FlipDirection::FaceUp, IdOf(charge.For)});
    Trigger(state, card, wire::Trigger::Reveal);
  }
  for (CardId card : bill.Discarded) Discard(table, card);
  for (CardId card : bill.Exiled) MoveCard(table, card, {.Where = Place::Exile});
  for (CardId card : bill.Sacrificed)
    Kill(table, card, {wire::DeathCauseKind::Sacrifice, charge.Payer});
}

}  // namespace quennath::rules
