/*
 * Checks how RulesMarkup::Parse turns printed rules text into requirements, effects grouped by
 * trigger, and the plain lines. Lines ahead of the first tag are requirements; a tag opens an
 * effect that takes the lines after it until the next tag.
 */
#include "wire/rules_markup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quennath::wire {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

TEST(RulesMarkup, SplitsRequirementsFromEffects) {
  // The second text adds Unicode spaces, CRLF endings and blank lines, yet must parse the same. A
  // tag alone on its line adds no line of its own.
  for (const auto* text : {"R\n<ENTRANCE> D\nT\n<TRAP>\nU",
                           "\u00A0R\r\n\t\r\n  <ENTRANCE>\u2003D \r\n \r\nT\r\n<TRAP> \r\nU\r\n"}) {
    const PrintedText printed = RulesMarkup::Parse(text);
    EXPECT_THAT(printed.Requirements, ElementsAre("R"));
    EXPECT_THAT(printed.Effects, ElementsAre(FieldsAre(Trigger::Entrance, ElementsAre("D", "T")),
                                             FieldsAre(Trigger::Trap, ElementsAre("U"))));
    EXPECT_THAT(printed.Lines, ElementsAre("R", "D", "T", "U"));
  }
  EXPECT_THAT(RulesMarkup::Parse(""), FieldsAre(IsEmpty(), IsEmpty(), IsEmpty()));
}

TEST(RulesMarkup, OnlyOneTagInCapitalsAtTheStartOfALineCounts) {
  // A lone carriage return does not end a line, so the tag after it stands mid-line and stays
  // plain text.
  for (const auto* text : {"<entrance> X", "X <ENTRANCE>", "<OTHER> X", "X\r<ENTRANCE> Y"}) {
    EXPECT_THAT(RulesMarkup::Parse(text),
                FieldsAre(ElementsAre(text), IsEmpty(), ElementsAre(text)));
  }
  EXPECT_THAT(RulesMarkup::Parse("<ENTRANCE><PASSIVE> X").Effects,
              ElementsAre(FieldsAre(Trigger::Entrance, ElementsAre("<PASSIVE> X"))));
}

TEST(RulesMarkup, HasATagForEachTrigger) {
  std::vector<std::string> tags;
  for (const auto& tag : RulesMarkup::Tags()) tags.push_back(tag.Tag);
  EXPECT_THAT(tags, ElementsAre("<ENTRANCE>", "<PASSIVE>", "<BATTLE>", "<ACTIVE>", "<CURSE>",
                                "<HAUNT>", "<REVEAL>", "<HAND>", "<WISH>", "<TRAP>"));
  // The result includes the colon: six characters of tag plus one.
  EXPECT_EQ(RulesMarkup::TagAt("<HAND>: draw"), 7);
  EXPECT_EQ(RulesMarkup::TagAt("<HAND"), -1);
}

TEST(PrintedText, PicksAnEffectOnlyWhenItsTriggerIsTaggedOnce) {
  const PrintedText printed = RulesMarkup::Parse("<ENTRANCE> A\n<PASSIVE>\n<ENTRANCE> B");
  EXPECT_THAT(printed.EffectOf(Trigger::Passive),
              testing::Pointee(FieldsAre(Trigger::Passive, IsEmpty())));
  // A trigger tagged twice is ambiguous and gives the same null as one never tagged.
  EXPECT_EQ(printed.EffectOf(Trigger::Entrance), nullptr);
  EXPECT_EQ(printed.EffectOf(Trigger::Curse), nullptr);
}

}  // namespace
}  // namespace quennath::wire
