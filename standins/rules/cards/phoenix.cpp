// Mana: Mages, Elementals and the fire of the Phoenix.

#include <vector>

#include "rules/cards/shorthand.h"

namespace quennath::rules::shorthand {

// Builds a fresh list of card definitions on each call, with every rule held as data: When names
// the trigger, Targets the choice, and Steps the work in order. Text is written beside the Steps
// and not derived from them, so a changed number must be changed in both. Designated initialisers
// must follow the order in which the fields are declared, and a field left out keeps its default,
// as Resource does on The Immortal Phoenix. Radiance pairs Branch 0 and 1 with its Words in the
// same order. Incinerate stores the fixed 2 of X+2 in its step, while PaysX on the requirement
// brings in X.
std::vector<CardDefinition> Phoenix() {
  // clang-format off
  return {
      {.Name = "Martyr of the Phoenix", .Kind = Kind::Creature, .Cost = 1, .Resource = Mana,
       .Atk = 1, .Hp = 2, .Tribes = {Mage}, .Rarity = "R", .Serial = "76656966",
       .Effects = {{.When = On::Haunt, .Text = "(Mandatory): Burn 2.", .Flag = Mandatory,
                    .Steps = {Burn(2)}},
                   {.When = On::Curse, .Text = "(Mandatory): Burn 2.", .Flag = Mandatory,
                    .Steps = {Burn(2)}}}},

      {.Name = "Studious Sorceress", .Kind = Kind::Creature, .Cost = 2, .Resource = Mana,
       .Atk = 2, .Hp = 2, .Tribes = {Mage}, .Rarity = "C", .Serial = "80452576",
       .Effects = {{.When = On::Entrance, .Text = "Search 1 \"Rune\" Spell.",
                    .Steps = {Find(Search, {.Kind = Kind::Spell, .NameContains = "Rune"})}}}},

      {.Name = "Storm Elemental", .Kind = Kind::Creature, .Cost = 3, .Resource = Mana,
       .Atk = 3, .Hp = 4, .Tribes = {Elemental}, .Rarity = "U", .Serial = "96471914",
       .Effects = {Has("An extra attack each turn.\nHalf damage to duelists.",
                        {ExtraAttackPerTurn, HalfDamageToPlayers})}},

      {.Name = "Fire Dancer", .Kind = Kind::Creature, .Cost = 3, .Resource = Mana,
       .Atk = 2, .Hp = 4, .Tribes = {Mage}, .Rarity = "MR", .Serial = "39271656",
       .Requirements = {{.Text = "You have no \"Fire Dancer\" in play.", .If = {{Fact::NoNamesake}}}},
       .Effects = {{.When = On::Active, .Text = "Target 1 enemy creature.\nIgnite 1.",
                    .Targets = {kEnemyCreature}, .Steps = {Inflict(Ignite, 1)}}}},

      {.Name = "Flame Elemental", .Kind = Kind::Creature, .Cost = 4, .Resource = Mana,
       .Atk = 4, .Hp = 4, .Tribes = {Elemental}, .Rarity = "U", .Serial = "04246601",
       .Effects = {{.When = On::Entrance, .Text = "(Mandatory): Ignite All Enemies 1.",
                    .Flag = Mandatory, .Steps = {Inflict(Ignite, 1, Who::All, kEnemies)}}}},

      {.Name = "Staff of the Fireborn", .Kind = Kind::Equipment, .Cost = 2, .Resource = Mana,
       .Atk = 1, .Hp = 1, .Rarity = "U", .Serial = "45051898",
       .Requirements = {{.Text = "Equip only to a Mage or Elemental.", .Wearers = {Mage, Elemental}}},
       .Effects = {{.When = On::Battle, .Text = "(Mandatory): Burn 2.", .Flag = Mandatory,
                    .Steps = {Burn(2)}}}},

      {.Name = "Temple of the Phoenix", .Kind = Kind::Arena, .Cost = 3, .Resource = Mana,
       .Rarity = "R", .Serial = "69558161",
       .Effects = {Leads("Your Mages and Elementals have +1 ATK.",
                        {Mage, Elemental}, {.Atk = 1}),
                   {.When = On::Active, .Text = "Pay 1 Mana. Burn 1.", .Cost = 1,
                    .Steps = {Burn(1)}}}},

      {.Name = "Alchemy", .Kind = Kind::Spell, .Cost = 1, .Resource = Mana,
       .Rarity = "R", .Serial = "88178219",
       .Effects = {{.When = On::Active, .Text = "Bury 1 card from your hand.\nDraw 2 cards.",
                    .Steps = {{Bury}, {Draw, 2}}}}},

      {.Name = "Rune of Flames", .Kind = Kind::Spell, .Cost = 2, .Resource = Mana,
       .Rarity = "C", .Serial = "11172668",
       .Effects = {{.When = On::Active, .Text = "(Fast): Target 1 unit. Deal 3.", .Flag = Fast,
                    .Targets = {kAnyUnit}, .Steps = {{Deal, 3}}}}},

      {.Name = "Rune of Knowledge", .Kind = Kind::Spell, .Cost = 1, .Resource = Mana,
       .Rarity = "C", .Serial = "20396926",
       .Effects = {{.When = On::Active, .Text = "Clairvoyance 3.\nDraw 1 card.",
                    .Steps = {{Clairvoyance, 3}, {Draw}}},
                   SwapsIntoReserve()}},

      {.Name = "Ignite", .Kind = Kind::Spell, .Cost = 3, .Resource = Mana,
       .Rarity = "R", .Serial = "43247671",
       .Effects = {{.When = On::Active, .Text = "Target 1 unit. Ignite 3.",
                    .Targets = {kAnyUnit}, .Steps = {Inflict(Ignite, 3)}}}},

      {.Name = "Nexus", .Kind = Kind::Spell, .Cost = 1, .Resource = Mana,
       .Rarity = "MR", .Serial = "55908212",
       .Effects = {{.When = On::Active, .Text = "(Fast): Search 1 Spell.", .Flag = Fast,
                    .Steps = {Find(Search, {.Kind = Kind::Spell})}},
                   {.When = On::Passive, .Text = "In your Reserve, this pays 2 of a Mana cost."}},
       .Worth = 2},

      {.Name = "Incinerate", .Kind = Kind::Spell, .Cost = 1, .Resource = Mana,
       .Rarity = "U", .Serial = "91668917",
       .Requirements = {{.Text = "Pay X more Mana.", .PaysX = true}},
       .Effects = {{.When = On::Active, .Text = "Target 1 creature. Deal X+2.",
                    .Targets = {kAnyCreature}, .Steps = {{Deal, 2}}}}},

      {.Name = "Radiance", .Kind = Kind::Trap, .Cost = 2, .Resource = Mana,
       .Rarity = "R", .Serial = "60343003",
       .Effects = {{.When = On::Trap,
                    .Text = "Choose 1:\nCounter the attack.\nKill the attacker after the battle.",
                    .If = kEnemyAttacks,
                    .Steps = {{Choose},
                              {.Does = CounterAttack, .Branch = 0},
                              {.Does = KillAfterBattle, .Whom = Who::Attacker, .Branch = 1}},
                    .Words = {"Counter the attack", "Kill the attacker after the battle"}}}},

      {.Name = "Phoenix Envoy Hikara", .Kind = Kind::LegendaryCreature, .Cost = 2, .Resource = Mana,
       .Atk = 3, .Hp = 4, .Tribes = {Angel, Mage}, .Rarity = "UR", .Serial = "40805870",
       .Requirements = {FourInReserve(), SacrificeOrDiscard()},
       .Effects = {{.When = On::Active, .Text = "(∞): Pay 3 Mana. Burn 2.", .Flag = Repeatable,
                    .Cost = 3, .Steps = {Burn(2)}}}},

      {.Name = "The Immortal Phoenix", .Kind = Kind::LegendaryCreature, .Cost = 4,
       .Atk = 5, .Hp = 4, .Tribes = {Beast, Elemental}, .Rarity = "SUR", .Serial = "45513044",
       .Requirements = {SixKilled(), SacrificeOne()},
       .Effects = {{.When = On::Entrance,
                    .Text = "(Mandatory): Immortal until the end of next turn.",
                    .Flag = Mandatory,
                    .Steps = {Give({.Abilities = Immortal}, Lasting::NextTurn, Who::Self)}},
                   {.When = On::Haunt, .Text = "(Mandatory): Ignite All Enemies 1.",
                    .Flag = Mandatory, .Steps = {Inflict(Ignite, 1, Who::All, kEnemies)}}}},

      {.Name = "Double Down", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "98626098",
       .Requirements = {FiveInReserve()},
       .Effects = {{.When = On::Wish,
                    .Text = "Target 1 of your creatures.\n"
                            "It has an extra attack this turn.\n"
                            "Kill it at the end of the turn.",
                    .Targets = {kYourCreature},
                    .Steps = {Give({.Abilities = {ExtraAttackPerTurn, KilledAtEndOfTurn}},
                                   Lasting::Turn)}}}},

      {.Name = "Gluttony", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "30947216",
       .Requirements = {SacrificeOne()},
       .Effects = {{.When = On::Wish, .Text = "Draw 2 cards.", .Steps = {{Draw, 2}}}}},

      {.Name = "Immortality", .Kind = Kind::Wish,
       .Rarity = "XR", .Serial = "72674769",
       .Requirements = {PayThreeHp()},
       .Effects = {{.When = On::Wish,
                    .Text = "Target 1 of your creatures.\nImmortal until the end of next turn.",
                    .Targets = {kYourCreature},
                    .Steps = {Give({.Abilities = Immortal}, Lasting::NextTurn)}}}},
  };
  // clang-format on
}

}  // namespace quennath::rules::shorthand
