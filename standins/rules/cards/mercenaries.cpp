// Gold: Warriors, dragons and the swords that they carry.

#include <vector>

#include "rules/cards/shorthand.h"

namespace quennath::rules::shorthand {

// Builds the Gold cards afresh on each call, in the order that gives them their SD01 numbers, so a
// card put in the middle renumbers those after it. Text is what players read, while Steps, If,
// Targets and Auras are data kept apart from it, and nothing here compares the two. Change them
// together: Reinforcements says "up to 2 Warriors that cost 2 or less" and repeats it as MostCost
// 2 and a count of 2. Names become the ids that deck lists use. Cards without a Resource, such as
// Cleanse, stay Universal.
std::vector<CardDefinition> Mercenaries() {
  // clang-format off
  return {
      {.Name = "Brave Squire", .Kind = Kind::Creature, .Cost = 1, .Resource = Gold,
       .Atk = 0, .Hp = 2, .Tribes = {Warrior}, .Rarity = "C", .Serial = "72688565",
       .Effects = {Passive("+1 ATK for each Warrior you have in play.",
                        {.Gives = {.Atk = 1}, .ForEach = {{Whose::Yours, {}, Warrior}}})}},

      {.Name = "Messenger Dragon", .Kind = Kind::Creature, .Cost = 2, .Resource = Gold,
       .Atk = 2, .Hp = 1, .Tribes = {Draconic}, .Rarity = "R", .Serial = "88397051",
       .Effects = {{.When = On::Entrance, .Text = "Scry 2.", .Steps = {{Scry, 2}}},
                   SwapsIntoReserve()}},

      {.Name = "Blacksmith", .Kind = Kind::Creature, .Cost = 2, .Resource = Gold,
       .Atk = 1, .Hp = 3, .Tribes = {Warrior}, .Rarity = "C", .Serial = "96031294",
       .Effects = {{.When = On::Entrance, .Text = "Search 1 \"Sword\" Equipment.",
                    .Steps = {Find(Search, kSword)}}}},

      {.Name = "Goldenclad Dragon", .Kind = Kind::Creature, .Cost = 4, .Resource = Gold,
       .Atk = 4, .Hp = 3, .Tribes = {Draconic}, .Rarity = "MR", .Serial = "83205506",
       .Effects = {{.When = On::Entrance, .Text = "(Mandatory): This gains Golden 1.",
                    .Flag = Mandatory, .Steps = {Inflict(Golden, 1, Who::Self)}}}},

      {.Name = "Golden Idol", .Kind = Kind::Creature, .Cost = 2, .Resource = Gold,
       .Atk = 2, .Hp = 4, .Tribes = {Machine}, .Rarity = "R", .Serial = "05521611",
       .Effects = {Has("Cannot attack. Must block.", {CantAttack, MustBlock}),
                   {.When = On::Reveal, .Text = "(Mandatory): Heal yourself 1.",
                    .Flag = Mandatory, .Steps = {{Heal, 1, Who::You}}}}},

      {.Name = "Goldenclad Knight", .Kind = Kind::Creature, .Cost = 3, .Resource = Gold,
       .Atk = 3, .Hp = 4, .Tribes = {Warrior}, .Rarity = "R", .Serial = "29355933",
       .Effects = {Has("Gilding.", {Gilding})}},

      {.Name = "Damaged Sword", .Kind = Kind::Equipment, .Cost = 1, .Resource = Gold,
       .Atk = 3, .Rarity = "C", .Serial = "68562264",
       .Effects = {Has("Fragile. (After a creature battles with "
                       "this equipped, discard this card.)",
                        {Fragile})}},

      {.Name = "Dragonsteel Sword", .Kind = Kind::Equipment, .Cost = 3, .Resource = Gold,
       .Atk = 2, .Hp = 1, .Rarity = "U", .Serial = "29481359",
       .Effects = {Has("Overrun.", {Overrun})}},

      {.Name = "Soulbound Sword", .Kind = Kind::Equipment, .Cost = 2, .Resource = Gold,
       .Atk = 1, .Rarity = "U", .Serial = "61362426",
       .Effects = {Has("Lifesteal.", {Lifesteal})}},

      {.Name = "Colosseum", .Kind = Kind::Arena, .Cost = 2, .Resource = Gold,
       .Rarity = "U", .Serial = "64265796",
       .Effects = {Leads("Your Warriors and Draconics have +1 ATK.",
                        {Warrior, Draconic}, {.Atk = 1})}},

      {.Name = "Cleanse", .Kind = Kind::Spell, .Cost = 1,
       .Rarity = "C", .Serial = "51820065",
       .Effects = {{.When = On::Active, .Text = "(Fast): Target 1 unit. Cleanse it. Heal 3.",
                    .Flag = Fast, .Targets = {kAnyUnit}, .Steps = {{Cleanse}, {Heal, 3}}}}},

      {.Name = "Reinforcements", .Kind = Kind::Spell, .Cost = 3, .Resource = Gold,
       .Rarity = "U", .Serial = "27807372",
       .Effects = {{.When = On::Active, .Text = "Recruit up to 2 Warriors that cost 2 or less.",
                    .Steps = {Find(Recruit, {.Tribes = Warrior, .MostCost = 2}, 2)}}}},

      {.Name = "Dragon's Hoard", .Kind = Kind::Spell, .Cost = 2, .Resource = Gold,
       .Rarity = "U", .Serial = "99814502",
       .Effects = {{.When = On::Active, .Text = "Gain 1 Reserve.\nDraw 1 card.",
                    .Steps = {{GainReserve}, {Draw}}},
                   {.When = On::Passive, .Text = "In your Reserve, this pays 2 of a Gold cost."}},
       .Worth = 2},

      {.Name = "Boss Battle", .Kind = Kind::Trap, .Cost = 1, .Resource = Gold,
       .Rarity = "R", .Serial = "26219492",
       .Effects = {{.When = On::Trap,
                    .Text = "When an enemy attacks:\n"
                            "Target 1 of your creatures.\n"
                            "It has +3 ATK this battle.\n"
                            "It gains Golden 1.",
                    .If = kEnemyAttacks, .Targets = {kYourCreature},
                    .Steps = {Give({.Atk = 3}, Lasting::Battle), Inflict(Golden, 1)}}}},

      {.Name = "Dragon Knight", .Kind = Kind::LegendaryCreature, .Cost = 2,
       .Atk = 3, .Hp = 5, .Tribes = {Warrior, Draconic}, .Rarity = "UR", .Serial = "13950300",
       .Requirements = {FourInReserve(), SacrificeOne()},
       .Effects = {{.When = On::Entrance, .Text = "Free Equip 1 \"Sword\" Equipment.",
                    .Steps = {Find(FreeEquip, kSword)}}}},

      {.Name = "Zuded Dragon", .Kind = Kind::LegendaryCreature, .Cost = 4,
       .Atk = 6, .Hp = 6, .Tribes = {Draconic}, .Rarity = "SXR", .Serial = "77741083",
       .Requirements = {SevenInReserve(), SacrificeTwo()},
       .Effects = {Has("Overrun.", {Overrun}),
                   {.When = On::Battle, .Text = "(Mandatory): Deal 1 to all enemy creatures.",
                    .Flag = Mandatory, .Steps = {{Deal, 1, Who::All, kEnemyCreature}}}}},

      {.Name = "Holy Grail", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "88789910",
       .Requirements = {FiveInReserve(), DiscardOne()},
       .Effects = {{.When = On::Wish, .Text = "You gain 4 Max HP.\nHeal yourself 4.",
                    .Steps = {{RaiseMaxHp, 4}, {Heal, 4, Who::You}}}}},

      {.Name = "One More Chance", .Kind = Kind::Wish,
       .Rarity = "UR", .Serial = "38730047",
       .Requirements = {{.Text = "You have 5 or less HP.", .If = {{Fact::HpAtMost, 5}}}},
       .Effects = {{.When = On::Wish, .Text = "Your HP becomes 6.\nResurrect 1 creature.",
                    .Steps = {{SetHp, 6}, Find(Resurrect, {.Kind = Kind::Creature})}}}},

      {.Name = "To Be Just Like You", .Kind = Kind::Wish,
       .Rarity = "XR", .Serial = "48629632",
       .Requirements = {FiveInReserve(), PayThreeHp()},
       .Effects = {{.When = On::Wish,
                    .Text = "Target 1 of your creatures.\n"
                            "Target 1 enemy creature.\n"
                            "Raise your creature's ATK and Max HP to match.",
                    .Targets = {kYourCreature, kEnemyCreature}, .Steps = {{Mimic}}}}},
  };
  // clang-format on
}

}  // namespace quennath::rules::shorthand
