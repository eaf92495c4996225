#pragma once

// An enumeration read from outside can hold any 32-bit number. Ask `IsDeclared` before indexing a
// table with one.

#include <cstddef>
#include <cstdint>

#include "wire/record/declare.h"

namespace quennath::wire {

/// The two seats of a duel.
QUENNATH_ENUM(PlayerId, One, Two);

/// The seat opposite. A number that names no seat is answered with `One`.
constexpr PlayerId Other(PlayerId seat) {
  return seat == PlayerId::One ? PlayerId::Two : PlayerId::One;
}

/// 0 or 1, for a table by seat. Throws `ArgumentOutOfRangeError` for a number that names no seat.
std::size_t SeatIndex(PlayerId seat);

enum class Finish : std::int32_t;

/// A finish has its own three words in JSON: "nonfoil", "foil" and "signature".
struct FinishConverter {
  static Finish Read(const json::Value& source);
  static void Write(json::Writer& writer, Finish finish);
};
FinishConverter ConverterOf(Finish);

// Cards.
QUENNATH_ENUM(Finish, NonFoil, Foil, Signature);
QUENNATH_ENUM(CardKind, Creature, Spell, Trap, Equipment, Arena, LegendaryCreature, Wish);
QUENNATH_ENUM(ResourceType, Mana, Fury, Gold, Sparks, Universal);
QUENNATH_ENUM(Subtype, Beast, Warrior, Elemental, Machine, Angel, Demon, Draconic, Mage);
QUENNATH_ENUM(Trigger, Entrance, Passive, Battle, Active, Curse, Haunt, Reveal, Hand, Wish, Trap);
QUENNATH_ENUM(AbilityFlag,
    CantBlock, MustBlock, ExtraAttackPerTurn, CantDamagePlayers, Immortal, Overrun, Cleave,
    Overheal, Lifesteal, Fragile, Gilding, HalfDamageToPlayers, ChoosesItsBlocker, MustAttack,
    KilledAtEndOfTurn, CantAttack, Negated);
QUENNATH_ENUM(PileKeyword,
    Search, Recruit, Resurrect, Recycle, Bounce, Spin, Steal, FreeEquip, Refund, Dump, PlayLegend,
    Swap);
QUENNATH_ENUM(FlipDirection, FaceUp, FaceDown);

// Damage and statuses.
QUENNATH_ENUM(DamageType, Battle, Spell, Wish, Creature, Status, Trap, Arena);
QUENNATH_ENUM(HpChangeCause, Damage, Paid, Healing);
QUENNATH_ENUM(StatusName, Ignite, Golden, Frozen, Frostbite, Poison);
QUENNATH_ENUM(StatusDamageType, Ignite, Poison, Frostbite);
QUENNATH_ENUM(DeathCauseKind,
    CombatDamage, CardDamage, KillEffect, PassiveEffect, StatusTick, SuppressedKill, Sacrifice,
    MaxHpReduction, ReturnedWithNoSlot);

// The course of a duel.
QUENNATH_ENUM(CoinFace, Heads, Tails);
QUENNATH_ENUM(TurnPhase, Setup, Action, Cleanup);
QUENNATH_ENUM(BattleStep, Blocking, Equipping, Resolving);
QUENNATH_ENUM(BattleMoment, AfterDamage);
QUENNATH_ENUM(WindowStep, TurnPlayerTriggers, OpposingPlayerTriggers, QuickEffects);
QUENNATH_ENUM(DuelResult, Win, Lose);
/// What the seat to act is prompted for.
QUENNATH_ENUM(PromptSort,
    Settled, Window, OptionalStep, ZoneMove, DeckLook, BranchChoice, Interruption, Turn, Combat,
    Refund, StealReturn, DiscardChoice, PassOn, HandPlay, HandSetPlay);
/// The step of carrying out an action at which a question arises.
QUENNATH_ENUM(Stage, Selection, Payment, RequirementCost, EffectChoice, Placement);

// Effect text.
QUENNATH_ENUM(ArrivalRoute, Played, Recruited, Resurrected, Other);
QUENNATH_ENUM(ComparisonOp, LessThan, AtMost, EqualTo, AtLeast, GreaterThan);
QUENNATH_ENUM(LikenessOf, TriggerSubject, PreviouslyMoved);
QUENNATH_ENUM(PlayerRef, Controller, Opponent, Owner);
QUENNATH_ENUM(Stat, Atk, Hp, MaxHp);
QUENNATH_ENUM(VariableName, X, Y, Z);
QUENNATH_ENUM(Zone, Hand, Field, Discard, Deck, Reserve);

// The engine's refusals.
QUENNATH_ENUM(ProtocolRule,
    VersionMismatch, StaleRequest, NoSuchAction, NoSuchOption, AnswersNothing, NotOneAnswer,
    NoSuchSet);
QUENNATH_ENUM(ReplayStaleness, CardsChanged, DoesNotReplay);

}  // namespace quennath::wire
