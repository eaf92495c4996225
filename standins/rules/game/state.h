#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/cards/card.h"
#include "rules/game/random.h"
#include "rules/game/short_list.h"
#include "wire/card_views.h"
#include "wire/enumerations.h"

namespace quennath::rules {

inline constexpr int kArmySlots = 5;
inline constexpr int kTrapZones = 3;
inline constexpr int kOpeningHand = 5;
inline constexpr int kMostMulligans = 2;
inline constexpr int kHandLimit = 8;
/// Setup stops adding to a Reserve of this size.
inline constexpr int kFullReserve = 7;
inline constexpr std::size_t kMostCardsOfASeat = 80;
/// The one restriction fact.
inline constexpr std::string_view kPlayedLegendFact = "played-legend";

/// A card's instance id, and its place in `State::Cards`. The seed deals them out from 1.
using CardId = std::uint8_t;
inline constexpr CardId kNoCard = 0;

/// The last card of a Main Deck is its top.
using Pile = ShortList<CardId, kMostCardsOfASeat>;

enum class Place : std::uint8_t {
  MainDeck,
  Hand,
  Reserve,
  NexusDeck,
  Discard,
  Exile,
  Army,
  Legend,
  TrapZone,
  Arena,
  Attached,
};

/// A creature or, without a card, a duelist.
struct Unit {
  CardId Card = kNoCard;
  wire::PlayerId Player{};

  static Unit Of(CardId card) { return {.Card = card}; }
  static Unit Of(wire::PlayerId player) { return {.Player = player}; }
  bool IsDuelist() const { return Card == kNoCard; }
  bool operator==(const Unit&) const = default;
};

using Units = ShortList<Unit, 2 * (kArmySlots + 2)>;

struct Card {
  const CardDefinition* Definition = nullptr;
  wire::Finish Finish{};
  wire::PlayerId Owner{};
  wire::PlayerId Controller{};
  int Damage = 0;
  /// The turn in which it came to where it is.
  int Since = 0;
  Place Where{};
  CardId Wearer = kNoCard;
  std::uint8_t Attacks = 0;
  /// How far a Poison that a Passive holds on it has risen.
  std::uint8_t PoisonRise = 0;
  bool HasBlocked = false;
  /// Face up in the Reserve.
  bool Spent = false;
  /// Shown to everyone where it would be hidden.
  bool Revealed = false;
};

/// A unit has at most one status of each name.
struct Status {
  Unit On;
  wire::StatusName Name{};
  int Value = 0;
  int Order = 0;
  CardId Source = kNoCard;
  bool Permanent = false;
};

struct Grant {
  CardId On = kNoCard;
  CardId Source = kNoCard;
  wire::PlayerId Controller{};
  Boost Gives;
  int ExpiresAfterTurn = 0;
  bool EndsWithBattle = false;
};

/// An effect that has triggered, waits on the stack or is resolving.
struct Entry {
  CardId Card = kNoCard;
  int EffectId = 0;
  wire::PlayerId Controller{};
  std::optional<wire::DeathCauseKind> DeathCause;
  ShortList<Unit, 2> Targets;
  int X = 0;
  std::size_t NextStep = 0;
  /// How many cards the current step has moved.
  int Moved = 0;
  std::optional<int> Branch;
};

struct EffectUse {
  const CardDefinition* Definition = nullptr;
  int EffectId = 0;

  bool operator==(const EffectUse&) const = default;
};

struct Quest {
  CardId Card = kNoCard;
  std::array<int, 2> Progress{};
};

struct Side {
  int Hp = 0;
  int MaxHp = 0;
  Pile MainDeck, Hand, Reserve, NexusDeck, Discard, Exile;
  std::array<CardId, kArmySlots> Army{};
  std::array<CardId, kTrapZones> Traps{};
  CardId Legend = kNoCard;
  int DeckOutDamage = 0;
  int WishesUsed = 0;
  int Mulligans = 0;
  /// A Bounty that this seat has yet to accept.
  int Bounty = 0;
  bool PlayedLegend = false;
  bool WinsAtEndOfTurn = false;
  std::vector<EffectUse> Uses;
  std::vector<wire::PaymentSubstitution> Substitutions;
  std::optional<Quest> RunningQuest;

  /// Null for a place that is not a pile.
  Pile* PileAt(Place place);
};

struct Battle {
  CardId Attacker = kNoCard;
  CardId Blocker = kNoCard;
  /// The Frozen creature that the attack is aimed at.
  CardId Target = kNoCard;
  ShortList<wire::PlayerId, 2> FinishedEquipping;
  /// Whose effect kills the attacker after the damage.
  std::optional<wire::PlayerId> Avenger;
  bool Countered = false;

  CardId Defender() const { return Blocker != kNoCard ? Blocker : Target; }
};

struct Window {
  wire::WindowStep Step{};
  wire::PlayerId Priority{};
  int Passes = 0;
};

/// Where the duel goes on once no effect is waiting.
enum class Moment : std::uint8_t {
  TurnOrder,
  Mulligan,
  Compensation,
  Setup,
  BeginAction,
  Action,
  Blocking,
  Equipping,
  BattleDamage,
  Cleanup,
  ReturnStolen,
  SettingTraps,
  HandLimit,
  Over,
};

/// What the seat to act is deciding.
enum class Decision : std::uint8_t {
  /// Whatever the `Moment` calls for.
  OfTheMoment,
  Trigger,
  Response,
  Bounty,
  /// The current step of the resolving effect.
  Step,
};

/// Everything about one position, hidden or not. "rules/game/queries.h" derives the rest.
struct State {
  /// By id; the first is no card.
  std::vector<Card> Cards;
  std::array<Side, 2> Sides;
  CardId Arena = kNoCard;
  /// In the order in which it was attached.
  std::vector<CardId> Equipment;
  std::vector<Status> Statuses;
  std::vector<Grant> Grants;
  int CreaturesKilled = 0;

  /// 0 during the opening.
  int Turn = 0;
  wire::PlayerId Active{};
  wire::TurnPhase Phase = wire::TurnPhase::Setup;
  Moment Now = Moment::TurnOrder;
  bool TurnEnding = false;
  std::optional<Battle> Fight;
  /// None while the duel goes on, and after a draw.
  std::optional<wire::PlayerId> Winner;

  std::vector<Entry> Triggers;
  std::vector<Entry> Stack;
  std::optional<Entry> Resolving;
  std::optional<Window> OpenWindow;

  wire::PlayerId ToAct{};
  Decision Deciding = Decision::OfTheMoment;
  Random Shuffler;

  Side& operator[](wire::PlayerId seat) { return Sides[static_cast<std::size_t>(seat)]; }
  const Side& operator[](wire::PlayerId seat) const {
    return Sides[static_cast<std::size_t>(seat)];
  }
  Card& operator[](CardId card) { return Cards[card]; }
  const Card& operator[](CardId card) const { return Cards[card]; }

  bool IsOver() const { return Now == Moment::Over; }
};

inline Pile* Side::PileAt(Place place) {
  switch (place) {
    case Place::MainDeck: return &MainDeck;
    case Place::Hand: return &Hand;
    case Place::Reserve: return &Reserve;
    case Place::NexusDeck: return &NexusDeck;
    case Place::Discard: return &Discard;
    case Place::Exile: return &Exile;
    default: return nullptr;
  }
}

}  // namespace quennath::rules
