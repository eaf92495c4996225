/*
 * Gives the card lists a small vocabulary: enum names brought into scope, ready-made filters, and
 * inline helpers that return Steps, Effects and Requirements by value. The helpers hold no state
 * and decide nothing about play; they only fill in fields, and what they leave out keeps its
 * default. Effects are layered, with Has and Leads both going through Passive, which wraps one
 * Aura. The using declarations sit in this namespace, so a card list must be written inside it to
 * use the short names.
 */
#pragma once

// The words in which the card files are written. Lines that several cards print are made here, so
// that they read alike and are translated once.

#include <string_view>
#include <utility>
#include <vector>

#include "rules/cards/card.h"

namespace quennath::rules::shorthand {

using enum Verb;
using enum Effect::Flags;
using enum wire::AbilityFlag;
using enum wire::ResourceType;
using enum wire::StatusName;
using enum wire::Subtype;
using Kind = wire::CardKind;
using On = wire::Trigger;

std::vector<CardDefinition> Mercenaries();
std::vector<CardDefinition> Phoenix();
std::vector<CardDefinition> Wilds();
std::vector<CardDefinition> Scrapworks();

// A filter with nothing set admits the creatures of both sides, and Duelists widens it to the
// players, which is why the texts that use this one say unit and not creature.
inline constexpr Filter kAnyUnit{.Duelists = true};
inline constexpr Filter kAnyCreature{};
// Kind is left unset here and in the enemy filter, so Legends are admitted too. A card that must
// spare them names Kind::Creature itself, as Nemesis does, since LegendaryCreature is a kind of
// its own.
inline constexpr Filter kYourCreature{.Side = Whose::Yours};
inline constexpr Filter kEnemyCreature{.Side = Whose::Enemy};
// Differs from kEnemyCreature by the duelist: with Who::All, Flame Elemental ignites the opposing
// player as well as the creatures, while Exploding Imp, using the narrower filter, deals its 1 to
// creatures alone.
inline constexpr Filter kEnemies{.Side = Whose::Enemy, .Duelists = true};
inline constexpr Filter kSword{.Kind = Kind::Equipment, .NameContains = "Sword"};
// Goes into the If of a trap that answers attacks. A trap that may also answer an effect, such as
// Cleanup Time, leaves it out.
inline constexpr Condition kEnemyAttacks{Fact::EnemyAttacks};

// Aims at the opponent directly, so an effect made of Burn needs no Targets. Damage to a chosen
// unit is written as a plain Deal step with Targets on the effect.
inline Step Burn(int amount) { return {.Does = Deal, .Amount = amount, .Whom = Who::Opponent}; }
// The verb decides what becomes of the cards that match, so one helper serves Search, Dump and
// Resurrect. The limit goes into Amount and is 1 unless given.
inline Step Find(Verb verb, Filter among, int most = 1) {
  return {.Does = verb, .Amount = most, .Among = among};
}

// Amount carries the strength of the status, so Inflict(Frozen, 2) is Freeze 2. By default it
// falls on the effect's targets, so the effect must declare Targets too; the filter is for callers
// that pass Who::All, and Who::Foe needs neither.
inline Step Inflict(wire::StatusName status, int value, Who whom = Who::Targets,
                    Filter among = {}) {
  return {.Does = Afflict, .Amount = value, .Whom = whom, .Among = among, .Status = status};
}

// The duration has no default, so each caller has to say how long the boost lasts. Changes that
// belong together go into one Boost, as with the -2 ATK and Negated of Savage Roar, and so share
// one duration.
inline Step Give(Boost boost, Lasting until, Who whom = Who::Targets) {
  return {.Does = Grant, .Whom = whom, .Gives = boost, .Until = until};
}

// Takes exactly one aura. A card that needs two under one text, as Pestilence does, writes its
// passive effect out in full.
inline Effect Passive(std::string_view text, Aura aura) {
  return {.When = On::Passive, .Text = text, .Auras = {std::move(aura)}};
}

// Leaves Whom and Among of the aura at their defaults, which is how an ability is given to the
// card itself and not to others.
inline Effect Has(std::string_view text, AbilitySet abilities) {
  return Passive(text, {.Gives = {.Abilities = abilities}});
}

// ExcludingSelf keeps a leader from raising itself: Alpha Wolf is a Beast that leads Beasts with
// +1 ATK, yet its own printed 2 is not raised by its own aura. Side limits the boost to its
// owner's creatures, so an enemy Beast gains nothing.
inline Effect Leads(std::string_view text, TribeSet tribes, Boost boost) {
  return Passive(text, {.Whom = Who::All,
                        .Among = {.Side = Whose::Yours, .Tribes = tribes, .ExcludingSelf = true},
                        .Gives = boost});
}

// Triggered from the hand, so it stands as a second effect beside the spell's Active one and does
// not form part of casting it.
inline Effect SwapsIntoReserve() {
  return {.When = On::Hand, .Text = "Swap this with 1 card in your Reserve.", .Steps = {{Swap}}};
}

// The threshold is written twice, once in the text and once in the condition, and the two must
// change together. This holds for the other Reserve helpers as well.
inline Requirement FourInReserve() {
  return {.Text = "You have 4+ cards in your Reserve.", .If = {{Fact::ReserveAtLeast, 4}}};
}
inline Requirement FiveInReserve() {
  return {.Text = "You have 5+ cards in your Reserve.", .If = {{Fact::ReserveAtLeast, 5}}};
}
inline Requirement SevenInReserve() {
  return {.Text = "You have 7+ cards in your Reserve.", .If = {{Fact::ReserveAtLeast, 7}}};
}
// The count is of creatures killed over the whole duel, and the text names no side.
inline Requirement SixKilled() {
  return {.Text = "6+ creatures have been killed this duel.", .If = {{Fact::KilledAtLeast, 6}}};
}
// The amount is left to its default, which stands for one creature; SacrificeTwo gives its 2
// outright.
inline Requirement SacrificeOne() {
  return {.Text = "Sacrifice a creature.", .Prices = {{Payment::Sacrifice}}};
}
inline Requirement SacrificeTwo() {
  return {.Text = "Sacrifice 2 creatures.", .Prices = {{Payment::Sacrifice, 2}}};
}
inline Requirement DiscardOne() {
  return {.Text = "Discard a card from your hand.", .Prices = {{Payment::Discard}}};
}
inline Requirement PayThreeHp() { return {.Text = "Pay 3 HP.", .Prices = {{Payment::Hp, 3}}}; }

// Both prices sit in one Requirement, which makes them a choice: one creature or two cards. To
// demand both, a card would list two Requirements, as Elder Dragon Azuris lists SevenInReserve and
// SacrificeTwo.
inline Requirement SacrificeOrDiscard() {
  return {.Text = "Sacrifice a creature or Discard 2 cards.",
          .Prices = {{Payment::Sacrifice}, {Payment::Discard, 2}}};
}

}  // namespace quennath::rules::shorthand
