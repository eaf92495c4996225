// Fury: Beasts and the winter that they hunt in, with the Angels who watch over them.

#include <vector>

#include "rules/cards/shorthand.h"

namespace quennath::rules::shorthand {

// Builds the card list on each call, mostly from the shorthand helpers, with plain Steps where no
// helper fits. Steps written without field names, such as {Deal, 1, Who::All, kEnemyCreature},
// rely on Step beginning with verb, amount, whom and filter. Amount takes its meaning from the
// verb: for PlayFromHand in Call of the Wild, 5 caps the total cost of the Beasts, not their
// number, so costs of 2 and 3 fit and 3 and 3 do not. In the Quest card, Objectives hold what must
// be done, and the reward waits in the step on Branch 0.
std::vector<CardDefinition> Wilds() {
  // clang-format off
  return {
      {.Name = "Wild Boar", .Kind = Kind::Creature, .Cost = 1, .Resource = Fury,
       .Atk = 2, .Hp = 1, .Tribes = {Beast}, .Rarity = "C", .Serial = "85881445",
       .Effects = {Has("Overrun.", {Overrun})}},

      {.Name = "Alpha Wolf", .Kind = Kind::Creature, .Cost = 2, .Resource = Fury,
       .Atk = 2, .Hp = 2, .Tribes = {Beast}, .Rarity = "U", .Serial = "03123833",
       .Effects = {Leads("Your other Beasts have +1 ATK.", Beast, {.Atk = 1})}},

      {.Name = "Charging Bear", .Kind = Kind::Creature, .Cost = 3, .Resource = Fury,
       .Atk = 4, .Hp = 3, .Tribes = {Beast}, .Rarity = "R", .Serial = "40168590",
       .Effects = {Has("Overrun.\nMust attack.", {Overrun, MustAttack})}},

      {.Name = "Exploding Imp", .Kind = Kind::Creature, .Cost = 1, .Resource = Fury,
       .Atk = 2, .Hp = 1, .Tribes = {Demon}, .Rarity = "R", .Serial = "63289985",
       .Effects = {Has("Cannot block.", {CantBlock}),
                   {.When = On::Haunt, .Text = "(Mandatory): Deal 1 to all enemy creatures.",
                    .Flag = Mandatory, .Steps = {{Deal, 1, Who::All, kEnemyCreature}}}}},

      {.Name = "Frost Elemental", .Kind = Kind::Creature, .Cost = 2, .Resource = Fury,
       .Atk = 1, .Hp = 3, .Tribes = {Elemental}, .Rarity = "C", .Serial = "14671808",
       .Effects = {{.When = On::Entrance, .Text = "Target 1 enemy creature.\nFreeze 1.",
                    .Targets = {kEnemyCreature}, .Steps = {Inflict(Frozen, 1)}}}},

      {.Name = "The Abominable Snowman", .Kind = Kind::Creature, .Cost = 5, .Resource = Fury,
       .Atk = 4, .Hp = 6, .Tribes = {Beast, Elemental}, .Rarity = "MR", .Serial = "19532483",
       .Effects = {Passive("Immune to Freeze.", {.ImmuneToFreeze = true}),
                   {.When = On::Battle, .Text = "(Mandatory): Its foe gains Frostbite 2.",
                    .Flag = Mandatory, .Steps = {Inflict(Frostbite, 2, Who::Foe)}}}},

      {.Name = "Priestess of the Radiant Dawn", .Kind = Kind::Creature, .Cost = 4,
       .Atk = 2, .Hp = 4, .Tribes = {Angel, Mage}, .Rarity = "R", .Serial = "01841562",
       .Effects = {Has("Overheal.", {Overheal}),
                   {.When = On::Active, .Text = "Target 1 unit. Heal 1.", .Targets = {kAnyUnit},
                    .Steps = {{Heal, 1}}}}},

      {.Name = "Savage Roar", .Kind = Kind::Spell, .Cost = 1, .Resource = Fury,
       .Rarity = "R", .Serial = "03473430",
       .Effects = {{.When = On::Active,
                    .Text = "(Fast): Target 1 enemy creature.\n"
                            "It has -2 ATK and is negated this turn.",
                    .Flag = Fast, .Targets = {kEnemyCreature},
                    .Steps = {Give({.Atk = -2, .Abilities = Negated}, Lasting::Turn)}}}},

      {.Name = "Call of the Wild", .Kind = Kind::Spell, .Cost = 3, .Resource = Fury,
       .Rarity = "U", .Serial = "96473271",
       .Effects = {{.When = On::Active,
                    .Text = "Play Beasts from your hand whose total cost is 5 or less.\n"
                            "Draw 1 card.",
                    .Steps = {{.Does = PlayFromHand, .Amount = 5, .Among = {.Tribes = Beast}},
                              {Draw}}}}},

      {.Name = "Nemesis", .Kind = Kind::Spell, .Cost = 3, .Resource = Fury,
       .Rarity = "MR", .Serial = "25228339",
       .Effects = {{.When = On::Active,
                    .Text = "Target 1 enemy creature, except a Legend.\nSteal it this turn.",
                    .Targets = {{.Side = Whose::Enemy, .Kind = Kind::Creature}},
                    .Steps = {{Steal}}}}},

      {.Name = "Pitfall", .Kind = Kind::Trap, .Cost = 2,
       .Rarity = "U", .Serial = "09837816",
       .Effects = {{.When = On::Trap, .Text = "When an enemy attacks:\nSpin the attacker.",
                    .If = kEnemyAttacks, .Steps = {{.Does = Spin, .Whom = Who::Attacker}}}}},

      {.Name = "Ixiala, the Arctic Wight", .Kind = Kind::LegendaryCreature, .Cost = 3,
       .Atk = 3, .Hp = 5, .Tribes = {Elemental, Mage}, .Rarity = "SUR", .Serial = "89897306",
       .Requirements = {FiveInReserve(), SacrificeOrDiscard()},
       .Effects = {{.When = On::Entrance,
                    .Text = "Target 1 enemy creature.\nFreeze 2. Frostbite 2.",
                    .Targets = {kEnemyCreature},
                    .Steps = {Inflict(Frozen, 2), Inflict(Frostbite, 2)}}}},

      {.Name = "Elder Dragon Azuris", .Kind = Kind::LegendaryCreature, .Cost = 4,
       .Atk = 5, .Hp = 7, .Tribes = {Draconic}, .Rarity = "SXR", .Serial = "98708186",
       .Requirements = {SevenInReserve(), SacrificeTwo()},
       .Effects = {Has("Cleave.", {Cleave})}},

      {.Name = "Lady Seraphina", .Kind = Kind::LegendaryCreature, .Cost = 3,
       .Atk = 3, .Hp = 6, .Tribes = {Angel}, .Rarity = "SUR", .Serial = "34048967",
       .Requirements = {SevenInReserve(), SacrificeOne()},
       .Effects = {Has("Lifesteal.\nOverheal.", {Lifesteal, Overheal}),
                   {.When = On::Active,
                    .Text = "If you have 40+ HP, win at the end of the turn.",
                    .If = {{Fact::HpAtLeast, 40}}, .Steps = {{WinAtEndOfTurn}}}}},

      {.Name = "Let's Go On An Adventure!", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "79797426",
       .Requirements = {DiscardOne()},
       .Effects = {{.When = On::Wish,
                    .Text = "Quest:\nPlay 3 creatures.\nAttack 4 times.\nReward: Gain 3 Reserve.",
                    .Steps = {{StartQuest}, {.Does = GainReserve, .Amount = 3, .Branch = 0}},
                    .Objectives = {{Deed::PlayCreature, 3}, {Deed::Attack, 4}}}}},

      {.Name = "Start Over", .Kind = Kind::Wish,
       .Rarity = "XR", .Serial = "36062479",
       .Requirements = {SevenInReserve(), PayThreeHp()},
       .Effects = {{.When = On::Wish, .Text = "Bounce all creatures.\nEnd the turn.",
                    .Steps = {{.Does = Bounce, .Whom = Who::All}, {EndTurn}}}}},
  };
  // clang-format on
}

}  // namespace quennath::rules::shorthand
