/*
 * Tests how PrintedFace turns a catalogue entry and a keyword list into the words, numbers and
 * colour of a card. Printing and Creature build the entries, and the tests vary the kind, the
 * resource, the rules text or the metadata and read the result through the face. The static steps,
 * such as ordering the keywords and marking them bold, are also called directly.
 */
#include "presentation/cards/printed_face.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wire/catalogue.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using wire::CardKind;
using wire::ResourceType;
using words::QuestPart;
using words::WrittenLine;

// "Guard" also begins "Guard Up" and stands before it, so this order is wrong for matching until
// Ordered has sorted it.
const std::vector<std::string> kKeywords = {"Guard", "Ignite", "Guard Up"};

// Sets no creature stats, which is why the spells below have neither attack nor health.
wire::CatalogueEntry Printing(CardKind kind, ResourceType resource, std::string rules = {}) {
  wire::CatalogueEntry printing;
  printing.Id = wire::CardDefinitionId{"C-1"};
  printing.Name = "Ember Warden";
  printing.Kind = kind;
  printing.ResourceValue = 3;
  printing.ResourceType = resource;
  printing.RulesText = std::move(rules);
  printing.Metadata.Serial = "core-017";
  printing.Metadata.SetCode = "core";
  printing.Metadata.Artist = "Ada Marr";
  return printing;
}

// The subtypes are printed in the order given here.
wire::CatalogueEntry Creature(CardKind kind, std::string rules = {}) {
  wire::CatalogueEntry printing = Printing(kind, ResourceType::Gold, std::move(rules));
  printing.Stats = wire::CreatureStats{
      .BaseAtk = 4, .BaseMaxHp = 5, .Subtypes = {wire::Subtype::Beast, wire::Subtype::Warrior}};
  return printing;
}

TEST(PrintedFace, ALegendaryCreatureIsABountyWhateverItsResource) {
  // The entry's resource is Gold, so a bounty colour and word can come only from the kind.
  const PrintedFace face(Creature(CardKind::LegendaryCreature), kKeywords);
  EXPECT_TRUE(face.IsBounty());
  EXPECT_EQ(face.Colour(), ResourceColour::Bounty);
  EXPECT_EQ(face.ResourceWord(), "BOUNTY");
  EXPECT_EQ(PrintedFace::KindWord(CardKind::LegendaryCreature), "LEGEND / CREATURE");
  EXPECT_EQ(face.Taxonomy(), "LEGEND / CREATURE \u00B7 BEAST \u00B7 WARRIOR");
  EXPECT_EQ(face.Name(), "EMBER WARDEN");
  EXPECT_EQ(face.Atk(), 4);
  EXPECT_EQ(face.MaxHp(), 5);
  EXPECT_EQ(face.ResourceValue(), 3);
}

TEST(PrintedFace, EachResourceHasItsInkButTheUniversalOne) {
  struct Case {
    ResourceType Resource;
    std::optional<ResourceColour> Colour;
    std::string Word;
  };
  // The colour names do not follow the resource names: Fury takes Meat and Sparks takes Cogs.
  // Universal has a word but no colour.
  const Case cases[] = {{ResourceType::Mana, ResourceColour::Mana, "MANA"},
                        {ResourceType::Fury, ResourceColour::Meat, "FURY"},
                        {ResourceType::Gold, ResourceColour::Gold, "GOLD"},
                        {ResourceType::Sparks, ResourceColour::Cogs, "SPARKS"},
                        {ResourceType::Universal, std::nullopt, "UNIVERSAL"}};
  for (const Case& each : cases) {
    const PrintedFace face(Printing(CardKind::Spell, each.Resource), {});
    EXPECT_EQ(face.Colour(), each.Colour) << each.Word;
    EXPECT_EQ(face.ResourceWord(), each.Word);
    EXPECT_FALSE(face.IsBounty());
    EXPECT_EQ(face.Taxonomy(), "SPELL");
    EXPECT_EQ(face.Atk(), std::nullopt);
    EXPECT_EQ(face.MaxHp(), std::nullopt);
  }
}

TEST(PrintedFace, KeywordsAreBoldOnlyAsWholeWordsAndTheLongestWins) {
  // Longest first matters: with "Guard" tried first, "Guard Up" would come out as "<b>Guard</b>
  // Up".
  const auto ordered = PrintedFace::Ordered(kKeywords);
  EXPECT_THAT(ordered, ElementsAre("Guard Up", "Ignite", "Guard"));
  EXPECT_EQ(PrintedFace::Emphasised("Guard Up and Guard", ordered),
            "<b>Guard Up</b> and <b>Guard</b>");
  // Three near misses: a longer word, a different case, and a hyphen, which counts as part of the
  // word.
  EXPECT_EQ(PrintedFace::Emphasised("Guarded, guard and Ignite-proof", ordered),
            "Guarded, guard and Ignite-proof");
  // The accented letter takes two bytes in UTF-8, so the tags must still land on the right byte.
  EXPECT_EQ(PrintedFace::Emphasised("\u00C9clair: Ignite 1.", ordered),
            "\u00C9clair: <b>Ignite</b> 1.");
  EXPECT_EQ(PrintedFace::Emphasised("", ordered), "");
}

TEST(PrintedFace, RulesSplitIntoRequirementsAndOneBlockForEachEffect) {
  // Lines before the first trigger mark are requirements. A mark opens an effect and unmarked
  // lines join it, so "Draw 1." belongs to effect 0. Rules keeps all the lines and drops the
  // marks.
  const PrintedFace face(Creature(CardKind::Creature,
                                  "Guard.\nCosts 1 less.\n<ENTRANCE> Ignite 1.\n"
                                  "Draw 1.\n<PASSIVE> Guard Up."),
                         kKeywords);
  EXPECT_TRUE(face.HasPrintedText());
  EXPECT_EQ(face.Requirements(), "<b>Guard</b>.\nCosts 1 less.");
  EXPECT_EQ(face.Rules(),
            "<b>Guard</b>.\nCosts 1 less.\n<b>Ignite</b> 1.\nDraw 1.\n<b>Guard Up</b>.");
  EXPECT_THAT(face.EffectTriggers(), ElementsAre(wire::Trigger::Entrance, wire::Trigger::Passive));
  EXPECT_EQ(face.EffectText(0), "<b>Ignite</b> 1.\nDraw 1.");
  EXPECT_EQ(face.EffectText(1), "<b>Guard Up</b>.");
  // There are two effects, so 2 is the first index past the end. Such an index gives empty results
  // and does not throw.
  for (const int outside : {-1, 2, 40}) {
    EXPECT_TRUE(face.EffectLines(outside).empty()) << outside;
    EXPECT_EQ(face.EffectText(outside), "") << outside;
  }
}

TEST(PrintedFace, AQuestEffectIsWrittenInItsParts) {
  // "Reward:" turns bold although it is not in the keyword list. The text opens with a mark, so
  // the requirements are empty and not the "no printed text" wording.
  const PrintedFace face(Printing(CardKind::Spell, ResourceType::Mana,
                                  "<ACTIVE> Daily Quest:\nIgnite 2 creatures.\nReward: Draw 1."),
                         kKeywords);
  EXPECT_EQ(face.EffectLines(0),
            (std::vector<WrittenLine>{{QuestPart::Heading, "Daily Quest:"},
                                      {QuestPart::Objective, "<b>Ignite</b> 2 creatures."},
                                      {QuestPart::Reward, "<b>Reward:</b> Draw 1."}}));
  EXPECT_EQ(face.Requirements(), "");
}

TEST(PrintedFace, APrintingWithoutTextSaysSo) {
  const PrintedFace face(Printing(CardKind::Trap, ResourceType::Mana), kKeywords);
  EXPECT_FALSE(face.HasPrintedText());
  EXPECT_EQ(face.Rules(), "no printed text");
  EXPECT_EQ(face.Requirements(), "no printed text");
  EXPECT_TRUE(face.EffectTriggers().empty());
  EXPECT_TRUE(face.EffectLines(0).empty());
}

TEST(PrintedFace, TheSerialRowComesFromTheMetadata) {
  wire::CatalogueEntry printing = Printing(CardKind::Spell, ResourceType::Mana);
  const PrintedFace face(printing, {});
  EXPECT_EQ(face.Serial(), "core-017");
  EXPECT_EQ(face.SetCode(), "CORE");
  EXPECT_EQ(face.Artist(), "ART BY ADA MARR");

  // The face is built again from the changed entry. An artist of spaces counts as none, so not
  // even "ART BY" is left.
  printing.Metadata = {};
  printing.Metadata.Artist = "  ";
  const PrintedFace bare(printing, {});
  EXPECT_EQ(bare.Artist(), "");
  EXPECT_EQ(bare.SetCode(), "");
  EXPECT_EQ(PrintedFace::Caps(std::nullopt), "");
}

}  // namespace
}  // namespace quennath::presentation
