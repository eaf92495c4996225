// Sparks: Machines that come back from the Archive, and those who tinker with them.

#include <vector>

#include "rules/cards/shorthand.h"

namespace quennath::rules::shorthand {

// Builds the card list anew on each call, joining steps written in place with ones made by the
// shorthand helpers. Separate entries in Requirements stand side by side, as the Reserve and Exile
// demands of Deus Ex Machina do, while several Prices inside one entry are alternatives, as with 3
// HP or a Discard on Demonbound Paragon. Steps are listed in the order of the text: Recycle Golem
// mills 2, then asks with May, and its Recycle step hangs on Branch 0. New cards go at the end,
// because a card's place in the list decides its number.
std::vector<CardDefinition> Scrapworks() {
  // clang-format off
  return {
      {.Name = "Scrap Salvager", .Kind = Kind::Creature, .Cost = 1, .Resource = Sparks,
       .Atk = 1, .Hp = 2, .Tribes = {Machine}, .Rarity = "R", .Serial = "25191603",
       .Effects = {{.When = On::Entrance, .Text = "Dump 1 Machine.",
                    .Steps = {Find(Dump, {.Tribes = Machine})}},
                   {.When = On::Curse, .Text = "Draw 1 card.", .Steps = {{Draw}}}}},

      {.Name = "Mobile Repair Unit", .Kind = Kind::Creature, .Cost = 2, .Resource = Sparks,
       .Atk = 2, .Hp = 3, .Tribes = {Machine}, .Rarity = "R", .Serial = "53317036",
       .Effects = {{.When = On::Reveal, .Text = "Target 1 of your creatures.\nHeal 1.",
                    .Targets = {kYourCreature}, .Steps = {{Heal, 1}}}}},

      {.Name = "Recycle Golem", .Kind = Kind::Creature, .Cost = 4, .Resource = Sparks,
       .Atk = 3, .Hp = 5, .Tribes = {Machine}, .Rarity = "R", .Serial = "40205337",
       .Effects = {{.When = On::Entrance,
                    .Text = "(Mandatory): Mill 2.\nYou may Recycle 1 card, except a Demon.",
                    .Flag = Mandatory,
                    .Steps = {{Mill, 2},
                              {May},
                              {.Does = Recycle, .Among = {.WithoutTribes = Demon}, .Branch = 0}},
                    .Words = {"Recycle 1 card, except a Demon", "Recycle", "Don't Recycle"}}}},

      {.Name = "Professor Adelaide", .Kind = Kind::Creature, .Cost = 4, .Resource = Sparks,
       .Atk = 3, .Hp = 4, .Tribes = {Mage}, .Rarity = "MR", .Serial = "07157668",
       .Effects = {{.When = On::Entrance,
                    .Text = "(Mandatory): Cards in your hand are Discounted 1 this turn.",
                    .Flag = Mandatory,
                    .Steps = {Give({.Discount = 1}, Lasting::Turn, Who::YourHand)}}}},

      {.Name = "Archmage Paragon", .Kind = Kind::Creature, .Cost = 4, .Resource = Sparks,
       .Atk = 4, .Hp = 4, .Tribes = {Mage}, .Rarity = "MR", .Serial = "92019373",
       .Effects = {{.When = On::Active, .Text = "(Fast): Pay 1 Sparks. Redirect 1 enemy effect.",
                    .Flag = Fast, .Cost = 1, .Steps = {{Redirect}}}}},

      {.Name = "Demonbound Paragon", .Kind = Kind::Creature, .Cost = 3, .Resource = Sparks,
       .Atk = 4, .Hp = 3, .Tribes = {Demon, Mage}, .Rarity = "MR", .Serial = "73595582",
       .Requirements = {{.Text = "Pay 3 HP or Discard a card.",
                         .Prices = {{Payment::Hp, 3}, {Payment::Discard}}}},
       .Effects = {{.When = On::Haunt, .Text = "(Mandatory): Your opponent Discards a card.",
                    .Flag = Mandatory, .Steps = {{Discard}}}}},

      {.Name = "Scrapyard", .Kind = Kind::Arena, .Cost = 3, .Resource = Sparks,
       .Rarity = "R", .Serial = "60532013",
       .Effects = {Leads("Your Machines have +1 Max HP.", Machine, {.MaxHp = 1}),
                   {.When = On::Active,
                    .Text = "Pay 3 Sparks. Resurrect 1 Machine that costs 2 or less.", .Cost = 3,
                    .Steps = {Find(Resurrect, {.Kind = Kind::Creature, .Tribes = Machine,
                                              .MostCost = 2})}}}},

      {.Name = "Control the Future", .Kind = Kind::Spell, .Cost = 1, .Resource = Sparks,
       .Rarity = "R", .Serial = "14579680",
       .Effects = {{.When = On::Active, .Text = "Stack 2.", .Steps = {{Stack, 2}}},
                   SwapsIntoReserve()}},

      {.Name = "The Plague", .Kind = Kind::Spell, .Cost = 3, .Resource = Sparks,
       .Rarity = "U", .Serial = "08271529",
       .Effects = {{.When = On::Active,
                    .Text = "Target 1 enemy creature.\n"
                            "Poison 2. Its duelist passes Poison 1 on to another creature.",
                    .Targets = {kEnemyCreature},
                    .Steps = {Inflict(Poison, 2), {.Does = PassOn, .Status = Poison}}}}},

      {.Name = "Cleanup Time", .Kind = Kind::Trap, .Cost = 3, .Resource = Sparks,
       .Rarity = "R", .Serial = "61912584",
       .Effects = {{.When = On::Trap, .Text = "Counter 1 enemy attack or effect.\nEnd the turn.",
                    .Steps = {{Counter}, {EndTurn}}}}},

      {.Name = "Deus Ex Machina", .Kind = Kind::LegendaryCreature, .Cost = 3,
       .Atk = 4, .Hp = 5, .Tribes = {Machine, Angel}, .Rarity = "SXR", .Serial = "05897414",
       .Requirements = {FiveInReserve(),
                        {.Text = "Exile 3 Machines from your Archive.",
                         .Prices = {{Payment::ExileFromArchive, 3, {.Tribes = Machine}}}}},
       .Effects = {{.When = On::Entrance, .Text = "(Mandatory): Refund 2.", .Flag = Mandatory,
                    .Steps = {{Refund, 2}}}}},

      {.Name = "Pestilence", .Kind = Kind::LegendaryCreature, .Cost = 4,
       .Atk = 2, .Hp = 5, .Tribes = {Demon}, .Rarity = "SUR", .Serial = "22017654",
       .Requirements = {SixKilled(), PayThreeHp()},
       // One Passive, since a card's passive effect is read as its only one.
       .Effects = {{.When = On::Passive,
                    .Text = "Enemy creatures have Poison 1. Cannot damage duelists.",
                    .Auras = {{.Whom = Who::All, .Among = kEnemyCreature, .Poison = 1},
                              {.Gives = {.Abilities = {CantDamagePlayers}}}}}}},

      {.Name = "Lance, The King's Knight", .Kind = Kind::LegendaryCreature, .Cost = 3,
       .Atk = 4, .Hp = 5, .Tribes = {Warrior}, .Rarity = "SUR", .Serial = "57883703",
       .Requirements = {FiveInReserve(), SacrificeOne()},
       .Effects = {Has("Chooses its blocker.", {ChoosesItsBlocker}),
                   {.When = On::Entrance,
                    .Text = "(Mandatory): Target all enemy Traps. Exile them.", .Flag = Mandatory,
                    .Steps = {{ExileTraps}}}}},

      {.Name = "Contract With The Devil", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "62731683",
       .Requirements = {PayThreeHp()},
       .Effects = {{.When = On::Wish,
                    .Text = "Henceforth, once a turn, you may pay 1 of a cost with 2 HP.",
                    .Steps = {{AllowPayingHp, 1}}}}},

      // Printed after the rest of the set, so that it takes the next number and renumbers none.
      {.Name = "Spare Parts", .Kind = Kind::Spell, .Cost = 2, .Resource = Sparks,
       .Rarity = "U", .Serial = "47130592",
       .Effects = {{.When = On::Active, .Text = "Search 1 Machine.\nDraw 1 card.",
                    .Steps = {Find(Search, {.Tribes = Machine}), {Draw}}}}},
  };
  // clang-format on
}

}  // namespace quennath::rules::shorthand
