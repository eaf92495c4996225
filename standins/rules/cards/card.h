#pragma once

// The vocabulary in which cards are declared. README.md says what each word does in play.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/enumerations.h"

namespace quennath::rules {

/// Some members of a small enumeration.
template <class Enum>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  template <std::same_as<Enum>... More>
  constexpr EnumSet(Enum first, More... more) : bits_((Bit(first) | ... | Bit(more))) {}

  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Has(Enum member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool Meets(EnumSet other) const { return (bits_ & other.bits_) != 0; }
  constexpr void Add(EnumSet other) { bits_ |= other.bits_; }

  std::vector<Enum> Members() const {
    std::vector<Enum> members;
    for (int number = 0; (bits_ >> number) != 0; ++number) {
      if (Has(static_cast<Enum>(number))) members.push_back(static_cast<Enum>(number));
    }
    return members;
  }

 private:
  static constexpr std::uint32_t Bit(Enum member) { return 1u << static_cast<int>(member); }

  std::uint32_t bits_ = 0;
};

using AbilitySet = EnumSet<wire::AbilityFlag>;
using TribeSet = EnumSet<wire::Subtype>;

enum class Whose { Anyones, Yours, Enemy };

/// Which units or cards are meant. A member left alone asks for nothing.
struct Filter {
  Whose Side = Whose::Anyones;
  std::optional<wire::CardKind> Kind;
  TribeSet Tribes{};
  TribeSet WithoutTribes{};
  std::string_view NameContains{};
  std::optional<int> MostCost{};
  bool Duelists = false;
  bool ExcludingSelf = false;
};

/// Whom a step or an aura is about.
enum class Who {
  Targets,
  /// The card itself or, for an equipment, its wearer.
  Self,
  You,
  Opponent,
  /// Every unit that the filter describes.
  All,
  Attacker,
  /// The creature that `Self` is battling.
  Foe,
  YourHand,
};

enum class Lasting { Forever, Battle, Turn, NextTurn };

/// What an aura or a grant changes about a card.
struct Boost {
  int Atk = 0;
  int MaxHp = 0;
  AbilitySet Abilities{};
  int Discount = 0;
};

enum class Verb {
  // Done to units.
  Deal,
  Heal,
  Afflict,
  Cleanse,
  Grant,
  Bounce,
  Spin,
  Steal,
  Mimic,
  KillAfterBattle,
  // Done for the effect's controller.
  Draw,
  Mill,
  GainReserve,
  Refund,
  SetHp,
  RaiseMaxHp,
  AllowPayingHp,
  ExileTraps,
  CounterAttack,
  EndTurn,
  WinAtEndOfTurn,
  StartQuest,
  // These wait for a decision.
  Search,
  Recruit,
  Resurrect,
  Recycle,
  Dump,
  FreeEquip,
  Swap,
  Bury,
  Discard,
  Scry,
  Clairvoyance,
  Stack,
  Choose,
  May,
  Counter,
  Redirect,
  PassOn,
  PlayFromHand,
};

/// One instruction of an effect.
struct Step {
  Verb Does{};
  int Amount = 1;
  Who Whom = Who::Targets;
  Filter Among{};
  wire::StatusName Status{};
  Boost Gives{};
  Lasting Until = Lasting::Forever;
  /// Runs only once that option was chosen, that `May` taken (0) or that quest completed (0).
  std::optional<int> Branch{};
};

/// What a Passive does for as long as its card is in play.
struct Aura {
  Who Whom = Who::Self;
  Filter Among{};
  Boost Gives{};
  /// Gives its ATK once for each creature that this describes.
  std::optional<Filter> ForEach;
  int Poison = 0;
  bool ImmuneToFreeze = false;
};

enum class Payment { Sacrifice, Discard, ExileFromArchive, Hp };

/// A cost that is not paid from the Reserve.
struct Price {
  Payment In{};
  int Amount = 1;
  Filter Among{};
};

enum class Fact { ReserveAtLeast, HpAtMost, HpAtLeast, KilledAtLeast, NoNamesake, EnemyAttacks };

struct Condition {
  Fact Holds{};
  int Amount = 0;
};

enum class Deed { PlayCreature, Attack };

struct Objective {
  Deed Counts{};
  int Goal = 1;
};

/// One tagged paragraph of a card. Its place among the card's effects is its `EffectId`.
struct Effect {
  wire::Trigger When{};
  /// Lines, without the tag. It opens with "(Fast): ", "(Mandatory): " or "(∞): " by `Flag`.
  std::string_view Text;
  enum class Flags { None, Fast, Mandatory, Repeatable } Flag = Flags::None;
  std::optional<Condition> If;
  /// Paid from the Reserve to use an Active.
  int Cost = 0;
  std::vector<Filter> Targets;
  std::vector<Step> Steps;
  /// The options of a `Choose`, or the question and the two answers of a `May`.
  std::vector<std::string_view> Words;
  std::vector<Objective> Objectives;
  std::vector<Aura> Auras;
};

/// One printed line above the effects, which must be met to play the card.
struct Requirement {
  std::string_view Text;
  std::optional<Condition> If;
  /// One of these is paid.
  std::vector<Price> Prices;
  /// The player names X and pays that much more; X is added to the damage that the card deals.
  bool PaysX = false;
  TribeSet Wearers;
};

struct CardDefinition {
  std::string_view Name;
  wire::CardKind Kind{};
  /// The Bounty of a Legend.
  int Cost = 0;
  wire::ResourceType Resource = wire::ResourceType::Universal;
  int Atk = 0;
  /// The shield of an equipment.
  int Hp = 0;
  TribeSet Tribes{};
  std::string_view Rarity;
  std::string_view Serial;
  std::vector<Requirement> Requirements;
  std::vector<Effect> Effects;
  /// What it pays from the Reserve towards a cost in its own resource.
  int Worth = 1;
  /// Made from the name when the set is gathered: "baseset-dragons-hoard".
  std::string Id;

  bool IsLegend() const { return Kind == wire::CardKind::LegendaryCreature; }
  bool IsCreature() const { return Kind == wire::CardKind::Creature || IsLegend(); }
  bool BelongsInNexusDeck() const { return IsLegend() || Kind == wire::CardKind::Wish; }
};

}  // namespace quennath::rules
