/*
 * Turns an authored opening into a complete duel position, or throws through Reject at the first
 * thing that cannot stand. Dealer counts the cards, gives each a shuffled id and lays them zone by
 * zone, while statuses wait in a list until the cards are down. The order of calls is fixed: the
 * constructor sizes the card table, Start sets the turn that LayCard reads, Seat fills a side and
 * Finish gives up the state.
 */
#include "rules/game/setup.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "rules/game/queries.h"
#include "rules/game/table.h"

namespace quennath::rules {
namespace {

using wire::CardKind;
using wire::PlayerId;

/// Bounds every authored number, so that nothing in a duel can overflow.
constexpr int kLargestNumber = 999;

// Being noreturn, it lets callers go straight on to use what they have just checked, as UseOf does
// with its iterator.
[[noreturn]] void Reject(const std::string& why) { throw ArgumentError("opening", why); }

// Both bounds are allowed, and the number comes back unchanged so that a check can stand inside an
// assignment. With bounds 0 and 2, a count of 2 passes and 3 throws.
int Within(int least, int number, std::string_view what, int most = kLargestNumber) {
  if (number < least || number > most)
    Reject(fmt::format("{} is from {} to {}, not {}", what, least, most, number));
  return number;
}

bool CanLie(const CardDefinition& card, Place place) {
  switch (place) {
    case Place::Army: return card.Kind == CardKind::Creature;
    case Place::Legend: return card.IsLegend();
    case Place::TrapZone: return card.Kind == CardKind::Trap;
    case Place::Arena: return card.Kind == CardKind::Arena;
    case Place::Attached: return card.Kind == CardKind::Equipment;
    case Place::NexusDeck: return card.BelongsInNexusDeck();
    case Place::Discard:
    case Place::Exile: return true;
    default: return !card.BelongsInNexusDeck();
  }
}

// Counts worn cards even under an empty id; LayCard relies on this to notice equipment in an empty
// slot. A creature with two pieces of equipment counts 3.
std::size_t CountOf(const OpeningCard& card) {
  std::size_t count = card.Id.empty() ? 0 : 1;
  for (const OpeningCard& worn : card.Equipment) count += CountOf(worn);
  return count;
}

// The lists here must match those that Seat lays, because Dealer creates exactly as many ids as
// are counted. With at most 79 cards a seat, two seats and an arena need ids up to 159, which fit
// the one byte of a CardId.
std::size_t CountOf(const OpeningSide& side) {
  std::size_t count = CountOf(side.Legend);
  for (const auto* cards : {&side.MainDeck, &side.NexusDeck, &side.Hand, &side.Army, &side.Reserve,
                            &side.Traps, &side.Discard, &side.Exile}) {
    for (const OpeningCard& card : *cards) count += CountOf(card);
  }
  // One place is kept for the arena.
  if (count >= kMostCardsOfASeat)
    Reject(fmt::format("a seat brings fewer than {} cards", kMostCardsOfASeat));
  return count;
}

void CheckDeck(const OpeningSide& side) {
  const auto idsOf = [](const std::vector<OpeningCard>& cards) {
    std::vector<std::string> ids;
    for (const OpeningCard& card : cards) ids.push_back(card.Id);
    return ids;
  };
  if (const auto problem = DeckProblem(idsOf(side.MainDeck), idsOf(side.NexusDeck)))
    Reject(*problem);
}

EffectUse UseOf(const wire::EffectUsageView& use) {
  const auto cards = AllCards();
  const auto card = std::ranges::find(cards, use.CardName, &CardDefinition::Name);
  if (card == cards.end()) Reject(fmt::format("no card is named '{}'", use.CardName));
  return {&*card, use.EffectId};
}

class Dealer {
 public:
  // Id 0 means no card, so the table gets one entry more than there are cards: 3 cards make 4
  // entries and the ids 1 to 3. The shuffle unties an id from the place where its card was listed,
  // and the same seed gives the same ids.
  explicit Dealer(const Opening& opening) {
    state_.Shuffler = Random(static_cast<std::uint64_t>(opening.Seed));
    std::size_t count = CountOf(opening.Sides[0]) + CountOf(opening.Sides[1]);
    if (opening.Start) count += CountOf(opening.Start->Arena);
    state_.Cards.resize(count + 1);
    unusedIds_.resize(count);
    std::iota(unusedIds_.begin(), unusedIds_.end(), CardId{1});
    state_.Shuffler.Shuffle(unusedIds_);
  }

  void Start(const AuthoredStart& start) {
    state_.Turn = Within(1, start.Turn, "the turn");
    state_.Active = start.ActivePlayer;
    state_.Phase = start.Phase;
    state_.Now = start.Phase == wire::TurnPhase::Setup    ? Moment::Setup
                 : start.Phase == wire::TurnPhase::Action ? Moment::Action
                                                          : Moment::Cleanup;
    LayCard(start.Arena, start.ActivePlayer, {.Where = Place::Arena});
  }

  void Seat(const OpeningSide& side, PlayerId seat) {
    SetCounters(side, state_[seat]);
    // Without a slot, Lay puts each card under the Main Deck, so the first authored card stays on
    // top: A, B, C is stored as C, B, A, with the top last.
    LayPile(side.MainDeck, seat, Place::MainDeck);
    LayPile(side.NexusDeck, seat, Place::NexusDeck);
    LayPile(side.Hand, seat, Place::Hand);
    LayPile(side.Reserve, seat, Place::Reserve);
    LayPile(side.Discard, seat, Place::Discard);
    LayPile(side.Exile, seat, Place::Exile);
    LaySlots(side.Army, seat, Place::Army, kArmySlots);
    LaySlots(side.Traps, seat, Place::TrapZone, kTrapZones);
    LayCard(side.Legend, seat, {.Where = Place::Legend});
    for (const OpeningStatus& status : side.Statuses)
      statuses_.emplace_back(Unit::Of(seat), status);
  }

  /// Statuses come last, since they name their sources.
  State Finish() && {
    Table table(state_, nullptr);
    for (const auto& [unit, status] : statuses_) {
      Afflict(table, {.On = unit,
                      .Name = status.Name,
                      .Value = Within(1, status.Value, "a status"),
                      .Source = SourceOf(status, unit),
                      .Permanent = status.Permanent});
    }
    return std::move(state_);
  }

 private:
  static void SetCounters(const OpeningSide& authored, Side& side) {
    side.Hp = Within(1, authored.Life, "life");
    // Life above the maximum raises the maximum: life 30 with Max HP 25 starts at 30 of 30.
    side.MaxHp = std::max(side.Hp, Within(1, authored.MaxHp, "Max HP"));
    // This is the size of the last hit, since the next one adds 1 before it is dealt: 2 here makes
    // the next draw from an empty deck cost 3.
    side.DeckOutDamage = Within(0, authored.DeckOutDamage, "deck-out damage");
    side.WishesUsed = Within(0, authored.WishesUsedThisTurn, "the count of Wishes");
    side.PlayedLegend = std::ranges::count(authored.RestrictionFacts, kPlayedLegendFact) > 0;
    for (const wire::EffectUsageView& use : authored.EffectUsagesThisTurn)
      side.Uses.push_back(UseOf(use));
    for (wire::PaymentSubstitution right : authored.PaymentSubstitutions) {
      Within(1, right.HpPerIncrement, "the HP for a resource");
      Within(1, right.MaxIncrements, "the count of resources paid in HP");
      // Rights are numbered as listed, from 0, whatever Order was authored.
      right.Order = static_cast<int>(side.Substitutions.size());
      side.Substitutions.push_back(right);
    }
  }

  void LayPile(const std::vector<OpeningCard>& cards, PlayerId seat, Place place) {
    for (const OpeningCard& card : cards) LayCard(card, seat, {.Where = place});
  }

  // The index in the list is the slot, so an entry with an empty id leaves a gap: A, empty, B puts
  // B in slot 2.
  void LaySlots(const std::vector<OpeningCard>& cards, PlayerId seat, Place place, int slots) {
    if (std::ssize(cards) > slots)
      Reject(fmt::format("{} cards do not fit {} slots", cards.size(), slots));
    for (int slot = 0; slot < std::ssize(cards); ++slot)
      LayCard(cards[slot], seat, {.Where = place, .Slot = slot});
  }

  // The Card is filled in before Lay, which reads its Owner, and IsFielded is asked once Lay has
  // set the place. Dress calls back here for each piece of equipment.
  void LayCard(const OpeningCard& authored, PlayerId seat, const Destination& to) {
    if (authored.Id.empty()) {
      if (CountOf(authored) > 0) Reject("an empty slot wears nothing");
      return;
    }
    const CardDefinition* printed = FindCard(authored.Id);
    if (!printed) Reject(fmt::format("the card set holds no '{}'", authored.Id));
    if (!CanLie(*printed, to.Where))
      Reject(fmt::format("'{}' cannot lie where it is put", authored.Id));
    const Facing facing = FacingOf(authored, to.Where);
    const CardId card = unusedIds_.back();
    unusedIds_.pop_back();
    // A card that is not new counts as having come the turn before: on turn 5 it gets Since 4, a
    // new one 5.
    const bool isNew = authored.ArrivedThisTurn || authored.SetThisTurn;
    state_[card] = {.Definition = printed,
                    .Finish = authored.Finish,
                    .Owner = seat,
                    .Since = state_.Turn - (isNew ? 0 : 1),
                    .Spent = facing.Spent,
                    .Revealed = facing.Revealed};
    Lay(state_, card, to);
    if (IsFielded(state_, card)) {
      Dress(authored, card);
    } else if (!authored.Equipment.empty() || !authored.Statuses.empty()) {
      Reject(
          fmt::format("'{}' is no creature in play, and has no equipment or status", authored.Id));
    }
  }

  struct Facing {
    bool Spent = false;
    bool Revealed = false;
  };

  /// Where a card lies decides which way up it is, unless the author turned it over.
  static Facing FacingOf(const OpeningCard& authored, Place where) {
    // An unset FaceDown equals neither true nor false, so it leaves the place to decide.
    const bool turnedUp = authored.FaceDown == false;
    switch (where) {
      case Place::Reserve:
        if (authored.Spent && authored.FaceDown == true)
          Reject(fmt::format("'{}' is spent, so it lies face up in the Reserve", authored.Id));
        // Face up in the Reserve means spent, so turning a card up spends it even when Spent is
        // not set.
        return {.Spent = authored.Spent || turnedUp, .Revealed = authored.Revealed};
      case Place::Hand:
      case Place::MainDeck:
      case Place::NexusDeck:
      case Place::TrapZone: return {.Revealed = authored.Revealed || turnedUp};
      default:
        if (authored.FaceDown == true)
          Reject(fmt::format("'{}' lies face up where it is put", authored.Id));
        return {.Revealed = authored.Revealed};
    }
  }

  void Dress(const OpeningCard& authored, CardId creature) {
    state_[creature].Damage = Within(0, authored.Damage, "damage");
    state_[creature].Attacks =
        static_cast<std::uint8_t>(Within(0, authored.AttacksThisTurn, "the count of attacks", 2));
    for (const OpeningCard& worn : authored.Equipment) {
      LayCard(worn, state_[creature].Owner, {.Where = Place::Attached, .Wearer = creature});
    }
    for (const OpeningStatus& status : authored.Statuses)
      statuses_.emplace_back(Unit::Of(creature), status);
  }

  /// A copy of the named card that everyone can see, or else the unit itself.
  CardId SourceOf(const OpeningStatus& status, Unit unit) const {
    // Starts at 1, since entry 0 has no Definition to read. Among several visible copies the
    // lowest id wins, and for a duelist the fallback is kNoCard.
    for (CardId card = 1; card < state_.Cards.size(); ++card) {
      if (state_[card].Definition->Id == status.Source && Sees(state_, std::nullopt, card))
        return card;
    }
    return unit.Card;
  }

  State state_;
  std::vector<CardId> unusedIds_;
  std::vector<std::pair<Unit, OpeningStatus>> statuses_;
};

}  // namespace

State SetUp(const Opening& opening) {
  // The deck rules bind only an opening without a Start; an authored position skips them.
  if (!opening.Start) std::ranges::for_each(opening.Sides, CheckDeck);
  Dealer dealer(opening);
  if (opening.Start) dealer.Start(*opening.Start);
  for (PlayerId seat : kSeats) dealer.Seat(opening.Sides[wire::SeatIndex(seat)], seat);
  return std::move(dealer).Finish();
}

}  // namespace quennath::rules
