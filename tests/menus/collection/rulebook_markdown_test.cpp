/*
 * Pins down the markdown dialect of the rulebook in two layers. Parse splits text into blocks such
 * as headings, lists, tables and images, and hands out anchors while it goes; the block texts keep
 * their inline markup. Rich, Plain, Slug and the link and icon helpers then turn such inline text
 * into display text, identifiers or targets. Most tests are tables of an input beside its expected
 * reading, with near misses listed next to the accepted forms, so a changed rule shows up as the
 * one line that differs.
 */
#include "menus/collection/rulebook/rulebook_markdown.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = RulebookMarkdown::Kind;
using Blocks = RulebookMarkdown::Blocks;

// Looks at the top level alone; blocks nested in list items are not listed.
std::vector<Kind> KindsOf(const Blocks& blocks) {
  std::vector<Kind> kinds;
  for (const auto& block : blocks) kinds.push_back(block->Kind());
  return kinds;
}

std::vector<std::string> AnchorsOf(const Blocks& blocks) {
  std::vector<std::string> anchors;
  // A block without an anchor is written as an empty string, which keeps positions lined up with
  // the blocks.
  for (const auto& block : blocks) anchors.push_back(block->Anchor.value_or(""));
  return anchors;
}

std::vector<std::string> ItemTexts(const RulebookMarkdown::Block& list) {
  std::vector<std::string> texts;
  for (const auto& item : list.Items) texts.push_back(item.Text);
  return texts;
}

/// The one block of a document, by value: the blocks are often a temporary.
RulebookMarkdown::Block Only(const Blocks& blocks) {
  // An ASSERT cannot be used in a function that returns a value, so a wrong count is recorded as a
  // failure and the function goes on. The fallback paragraph avoids reading the front of an empty
  // list.
  EXPECT_EQ(blocks.size(), 1u);
  return blocks.empty() ? RulebookMarkdown::Block(Kind::Paragraph) : *blocks.front();
}

TEST(RulebookMarkdown, ReadsTheSameBlocksWhateverTheLineEnds) {
  // The pair \r\n must count as one line end. Read as two, it would put a blank line between One
  // and two and split the paragraph.
  for (const char* text : {"# Title\r\n\r\nOne\r\ntwo\r\n- a\r\n", "# Title\r\rOne\rtwo\r- a\r",
                           "# Title\n\nOne\ntwo\n- a\n"}) {
    const Blocks blocks = RulebookMarkdown::Parse(std::string_view(text));
    // Asserted rather than expected, since the lines below index into the blocks.
    ASSERT_THAT(KindsOf(blocks), ElementsAre(Kind::Heading, Kind::Paragraph, Kind::List)) << text;
    EXPECT_EQ(blocks[1]->Text, "One two");
    EXPECT_THAT(ItemTexts(*blocks[2]), ElementsAre("a"));
  }
}

TEST(RulebookMarkdown, ReadsHeadingsWithTheirLevelsTextAndAnchors) {
  struct Case {
    const char* Line;
    int Level;
    const char* Text;
    const char* Anchor;
  };
  // Accepted are up to three leading spaces, a tab after the marks, and closing marks, which are
  // cut. The text keeps its markup while the anchor is made from the plain words: "1.1 Decks"
  // loses its dot and gives 11-decks, and "Combat & Damage" loses the "&" but keeps a dash for
  // each of the two spaces. Accented capitals are lowered too.
  for (const Case& c :
       {Case{"# Title", 1, "Title", "title"}, Case{"## 1. Setup", 2, "1. Setup", "1-setup"},
        Case{"### 1.1 Decks", 3, "1.1 Decks", "11-decks"}, Case{"   ###### Six\t", 6, "Six", "six"},
        Case{"## Phase ##", 2, "Phase", "phase"},
        Case{"## **Combat** & [Damage](#d)", 2, "**Combat** & [Damage](#d)", "combat--damage"},
        Case{"#\tÉté Glacé", 1, "Été Glacé", "été-glacé"}}) {
    const auto heading = Only(RulebookMarkdown::Parse(std::string_view(c.Line)));
    ASSERT_EQ(heading.Kind(), Kind::Heading) << c.Line;
    EXPECT_EQ(heading.Level, c.Level) << c.Line;
    EXPECT_EQ(heading.Text, c.Text) << c.Line;
    EXPECT_EQ(heading.Anchor, c.Anchor) << c.Line;
  }
}

TEST(RulebookMarkdown, KeepsWhatIsNoHeadingAsParagraphText) {
  // No space after the marks, seven marks, four leading spaces, and a mark with no words.
  for (const char* line : {"##Heading", "####### Seven", "    # Four spaces", "#"}) {
    const auto block = Only(RulebookMarkdown::Parse(std::string_view(line)));
    EXPECT_EQ(block.Kind(), Kind::Paragraph) << line;
    EXPECT_EQ(block.Anchor, std::nullopt) << line;
  }
}

TEST(RulebookMarkdown, CountsRepeatedAnchorsAndLetTheFirstOfTwoEqualOnesStand) {
  const Blocks blocks = RulebookMarkdown::Parse(std::string_view(
      "## Turn Structure\n## Turn Structure\n## Setup\n## Setup\n## Setup 1\n## Setup\n"));
  // Repeats are counted per slug, not per finished anchor. The second Setup becomes setup-1,
  // "Setup 1" is the first of its own slug and so stays setup-1, and the last Setup goes on to
  // setup-2.
  EXPECT_THAT(AnchorsOf(blocks), ElementsAre("turn-structure", "turn-structure-1", "setup",
                                             "setup-1", "setup-1", "setup-2"));
}

TEST(RulebookMarkdown, GivesHeadingsAndRulesAnchorsFromOneRegistry) {
  const Blocks blocks = RulebookMarkdown::Parse(
      std::string_view("## Rule 1.2\n\n**1.2 Drawing.** Text.\n\n**1.2** Again.\n"));
  // A heading drops the dot, so "Rule 1.2" gives rule-12, while a rule number turns its dot into a
  // dash and gives rule-1-2. The repeated rule then counts up, as a repeated heading would.
  EXPECT_THAT(AnchorsOf(blocks), ElementsAre("rule-12", "rule-1-2", "rule-1-2-1"));
  const Blocks reversed =
      RulebookMarkdown::Parse(std::string_view("**1.2** First.\n\n## Rule 1-2\n"));
  // Here a rule and a heading reach the same slug. The shared count gives the later one the suffix
  // whichever kind came first.
  EXPECT_THAT(AnchorsOf(reversed), ElementsAre("rule-1-2", "rule-1-2-1"));
}

TEST(RulebookMarkdown, ReadsTheNumberAndTitleThatOpenARule) {
  struct Case {
    const char* Text;
    std::optional<std::string> Rule;
    std::optional<std::string> Anchor;
    std::optional<std::string> Title;
  };
  // A rule number needs at least one dot, may end in a small letter, and must open the paragraph
  // in bold with no star inside. Spaces, dots and colons at the end of the title are cut, but the
  // double space inside "Long  title" stays. When nothing is left, as in "7.1 .:", there is no
  // title instead of an empty one.
  for (const Case& c : {
           Case{"**3.2 Drawing.** You draw a card.", "3.2", "rule-3-2", "Drawing"},
           Case{"**3.2** You draw.", "3.2", "rule-3-2", std::nullopt},
           Case{"**5.2b Upkeep:** Text", "5.2b", "rule-5-2b", "Upkeep"},
           Case{"**10.4.3\tLong  title :.:** x", "10.4.3", "rule-10-4-3", "Long  title"},
           Case{"**7.1 .:** x", "7.1", "rule-7-1", std::nullopt},
           Case{"**3** Text", std::nullopt, std::nullopt, std::nullopt},
           Case{"**3.2B** Capital", std::nullopt, std::nullopt, std::nullopt},
           Case{"**3.2 A *star*** x", std::nullopt, std::nullopt, std::nullopt},
           Case{"Text **3.2** later", std::nullopt, std::nullopt, std::nullopt},
       }) {
    const auto block = Only(RulebookMarkdown::Parse(std::string_view(c.Text)));
    ASSERT_EQ(block.Kind(), Kind::Paragraph) << c.Text;
    // The number and title are read out of the text but not cut from it; the paragraph still shows
    // them.
    EXPECT_EQ(block.Text, c.Text);
    EXPECT_EQ(block.Rule, c.Rule) << c.Text;
    EXPECT_EQ(block.Anchor, c.Anchor) << c.Text;
    EXPECT_EQ(block.RuleTitle, c.Title) << c.Text;
  }
}

TEST(RulebookMarkdown, TellsThematicRulesFromListsAndIndentedText) {
  // "- - -" and "* * *" also begin like list items, so the thematic rule has to win over the list.
  // Three equal marks are needed, with spaces or tabs allowed between and around them.
  for (const char* line : {"***", "- - -", "___", "   * * *  ", "-\t-\t-"})
    EXPECT_THAT(KindsOf(RulebookMarkdown::Parse(std::string_view(line))), ElementsAre(Kind::Rule))
        << line;
  // One mark with words, two marks twice, and three marks with a letter after them.
  for (const char* line : {"* item", "--", "_ _", "***a"})
    EXPECT_NE(Only(RulebookMarkdown::Parse(std::string_view(line))).Kind(), Kind::Rule) << line;

  // Four leading spaces make the line plain text, and the indent itself is dropped.
  const auto indented = Only(RulebookMarkdown::Parse(std::string_view("    - item")));
  EXPECT_EQ(indented.Kind(), Kind::Paragraph);
  EXPECT_EQ(indented.Text, "- item");
}

TEST(RulebookMarkdown, EndsAParagraphOnlyAtLinesThatInterruptIt) {
  struct Case {
    const char* Text;
    std::vector<Kind> Kinds;
  };
  // A numbered line breaks into a paragraph only when its number is 1, so a sentence that wraps
  // just before "2." stays whole. A bullet may always do so unless it is indented by four spaces.
  // A line of dashes is a thematic rule here and does not turn the text above into a heading. A
  // pipe line needs its separator below it to count as a table.
  for (const Case& c : {
           Case{"Some text\n2. not a list", {Kind::Paragraph}},
           Case{"Some text\n1. a list", {Kind::Paragraph, Kind::List}},
           Case{"Some text\n1) a list", {Kind::Paragraph, Kind::List}},
           Case{"Some text\n- a list", {Kind::Paragraph, Kind::List}},
           Case{"Some text\n    - indented", {Kind::Paragraph}},
           Case{"Some text\n## Heading", {Kind::Paragraph, Kind::Heading}},
           Case{"Some text\n---", {Kind::Paragraph, Kind::Rule}},
           Case{"Some text\n| a |\n|---|", {Kind::Paragraph, Kind::Table}},
           Case{"Some text\n| a |", {Kind::Paragraph}},
       }) {
    EXPECT_EQ(KindsOf(RulebookMarkdown::Parse(std::string_view(c.Text))), c.Kinds) << c.Text;
  }
  // Lines are trimmed at both ends and joined with one space, but the double space inside a line
  // is kept.
  EXPECT_EQ(Only(RulebookMarkdown::Parse(std::string_view("Some  text \n  2. not a list"))).Text,
            "Some  text 2. not a list");
}

TEST(RulebookMarkdown, KeepsNumberedItemsInOneListAcrossBlankLines) {
  // Neither the blank line nor the change from "2." to "3)" ends the numbered list; the bullet
  // does. In the same way "-" and "+" share one list, and the markers stay as typed.
  const Blocks blocks =
      RulebookMarkdown::Parse(std::string_view("1. one\n2. two\n\n3) three\n- four\n+ five"));
  ASSERT_THAT(KindsOf(blocks), ElementsAre(Kind::List, Kind::List));
  EXPECT_TRUE(blocks[0]->Ordered);
  EXPECT_THAT(ItemTexts(*blocks[0]), ElementsAre("one", "two", "three"));
  EXPECT_EQ(blocks[0]->Items[2].Marker, "3)");
  EXPECT_FALSE(blocks[1]->Ordered);
  EXPECT_THAT(ItemTexts(*blocks[1]), ElementsAre("four", "five"));
  EXPECT_EQ(blocks[1]->Items[1].Marker, "+");
}

TEST(RulebookMarkdown, JoinsAnItemsContinuationLines) {
  struct Case {
    const char* Text;
    const char* Item;
    std::vector<Kind> Kinds;
  };
  // Directly under an item, a line joins it with a space whether it is indented or not. After a
  // blank line it must be indented, and it then joins with a newline. The last case differs from a
  // paragraph: a number other than 1 does start a new list after a bullet.
  for (const Case& c : {
           Case{"- item\n   more words", "item more words", {Kind::List}},
           Case{"- item\nmore words", "item more words", {Kind::List}},
           Case{"- item\n\n   more", "item\nmore", {Kind::List}},
           Case{"- item\n\nmore", "item", {Kind::List, Kind::Paragraph}},
           Case{"- item\n## Next", "item", {Kind::List, Kind::Heading}},
           Case{"- item\n2. next list", "item", {Kind::List, Kind::List}},
       }) {
    const Blocks blocks = RulebookMarkdown::Parse(std::string_view(c.Text));
    EXPECT_EQ(KindsOf(blocks), c.Kinds) << c.Text;
    EXPECT_EQ(blocks[0]->Items.at(0).Text, c.Item) << c.Text;
  }
}

TEST(RulebookMarkdown, NestsListsUnderTheirItems) {
  // Covers a nested list of the other kind, a continuation line that belongs to the inner item,
  // and a nested list that comes after a blank line.
  const Blocks blocks = RulebookMarkdown::Parse(
      std::string_view("- outer\n  1. inner\n  2. second\n     still second\n- next\n\n  - late"));
  const auto list = Only(blocks);
  ASSERT_THAT(ItemTexts(list), ElementsAre("outer", "next"));
  ASSERT_EQ(list.Items[0].Children.size(), 1u);
  const auto& inner = *list.Items[0].Children[0];
  EXPECT_TRUE(inner.Ordered);
  EXPECT_THAT(ItemTexts(inner), ElementsAre("inner", "second still second"));
  ASSERT_EQ(list.Items[1].Children.size(), 1u);
  EXPECT_THAT(ItemTexts(*list.Items[1].Children[0]), ElementsAre("late"));

  // Past the blank lines that end a nested list, a line at the margin is a paragraph of its own.
  EXPECT_THAT(KindsOf(RulebookMarkdown::Parse(std::string_view("- a\n  - b\n\nafter"))),
              ElementsAre(Kind::List, Kind::Paragraph));
}

TEST(RulebookMarkdown, ReadsADeepStaircaseOfListsWithoutExhaustingTheStack) {
  std::string text;
  // Each line is indented by one space more than the line above, which is enough to nest: a marker
  // must stand deeper than its parent's marker, not under its words.
  for (int depth = 0; depth < 1000; ++depth) text += std::string(depth, ' ') + "- x\n";
  const Blocks blocks = RulebookMarkdown::Parse(text);
  ASSERT_EQ(blocks.size(), 1u);
  const RulebookMarkdown::Block* list = blocks.front().get();
  int levels = 1;
  // Follows the last item down, so the count is the depth of the one branch that the text forms.
  while (!list->Items.back().Children.empty()) {
    list = list->Items.back().Children.back().get();
    ++levels;
  }
  // Nesting stops at 16 levels however deep the text goes, which bounds recursion for 1000 lines
  // as for 17.
  EXPECT_EQ(levels, 16);
  // Deeper marker lines stay as the deepest item's own words.
  EXPECT_THAT(list->Items.back().Text, testing::StartsWith("x - x - x"));
}

TEST(RulebookMarkdown, ReadsTablesWithEscapedPipes) {
  const auto table =
      Only(RulebookMarkdown::Parse(std::string_view("| a | b |\n|---|:-:|\n| 1 | x \\| y |")));
  ASSERT_EQ(table.Kind(), Kind::Table);
  EXPECT_THAT(*table.Header, ElementsAre("a", "b"));
  ASSERT_EQ(table.Rows.size(), 1u);
  // The escaped pipe does not split the cell, and its backslash is gone from the result.
  EXPECT_THAT(table.Rows[0], ElementsAre("1", "x | y"));

  // Outer pipes are optional and counts need not match: one header cell, two separator cells and
  // rows of three and one are kept as they are, without padding or cutting. The last pipe of "|
  // end \|" is escaped, so it belongs to the cell.
  const Blocks uneven =
      RulebookMarkdown::Parse(std::string_view("  |h|\n -|-:\n|1|2|3\n| end \\|\n\nafter"));
  ASSERT_THAT(KindsOf(uneven), ElementsAre(Kind::Table, Kind::Paragraph));
  EXPECT_THAT(*uneven[0]->Header, ElementsAre("h"));
  ASSERT_EQ(uneven[0]->Rows.size(), 2u);
  EXPECT_THAT(uneven[0]->Rows[0], ElementsAre("1", "2", "3"));
  EXPECT_THAT(uneven[0]->Rows[1], ElementsAre("end |"));
}

TEST(RulebookMarkdown, ReadsAPipeLineWithoutASeparatorAsText) {
  // No second line, a second line of words, a separator with a letter in it, and a separator
  // without a dash.
  for (const char* text : {"| a |", "| a |\n| b |", "| a |\n|---x|", "| a |\n|:|"})
    EXPECT_EQ(Only(RulebookMarkdown::Parse(std::string_view(text))).Kind(), Kind::Paragraph)
        << text;
  // A header and separator alone are enough for a table, with no rows.
  const auto bare = Only(RulebookMarkdown::Parse(std::string_view("| a |\n|---|")));
  EXPECT_EQ(bare.Kind(), Kind::Table);
  EXPECT_THAT(bare.Rows, IsEmpty());
}

TEST(RulebookMarkdown, ReadsAParagraphOfOneImageAsAnImage) {
  const auto image =
      Only(RulebookMarkdown::Parse(std::string_view("![Board](rulebook/board.png)")));
  // The image must be the whole paragraph; its alt text goes to Text and its target, trimmed of
  // spaces and tabs, to Source.
  ASSERT_EQ(image.Kind(), Kind::Image);
  EXPECT_EQ(image.Text, "Board");
  EXPECT_EQ(image.Source, "rulebook/board.png");
  EXPECT_EQ(Only(RulebookMarkdown::Parse(std::string_view("![A b]( \tx.png  )"))).Source, "x.png");

  // Not an image block: further words, a quoted title, a second image, an empty target, and a
  // bracket inside the alt text.
  for (const char* text : {"![Board](rulebook/board.png)\nmore words", "![a](b \"title\")",
                           "![a](b) ![c](d)", "![a]()", "![a]b](c)"})
    EXPECT_EQ(Only(RulebookMarkdown::Parse(std::string_view(text))).Kind(), Kind::Paragraph)
        << text;
}

TEST(RulebookMarkdown, WritesInlineMarkupAsRichText) {
  struct Case {
    const char* Markdown;
    const char* Rich;
  };
  // A star with spaces around it or without a partner stays as typed. Every "<" is wrapped so that
  // the text renderer cannot take it for a tag, also when it was escaped. A backslash vanishes
  // before a mark such as "*" or "§" but stays before a letter and at the end of the text. An
  // image inside a sentence is replaced by its alt text, whose own markup is still applied.
  for (const Case& c : {
           Case{"a **b** and *c*", "a <b>b</b> and <i>c</i>"},
           Case{"2 * 3 = 6", "2 * 3 = 6"},
           Case{"**open", "**open"},
           Case{"x < y", "x <noparse><</noparse> y"},
           Case{"<b>not bold</b>", "<noparse><</noparse>b>not bold<noparse><</noparse>/b>"},
           // The flags are kept apart, not nested: the closing stars close whichever they find
           // open.
           Case{"**bold *both***", "<b>bold <i>both</b></i>"},
           Case{"*a* ** b", "<i>a</i> ** b"},
           Case{"*a **b** c*", "<i>a <b>b</b> c</i>"},
           Case{"**a *b** c*", "<b>a <i>b</b> c</i>"},
           Case{"\\*not\\* \\\\ \\a \\§", "*not* \\ \\a §"},
           Case{"\\<", "<noparse><</noparse>"},
           Case{"see ![Fire](rulebook/fire.png) here", "see Fire here"},
           Case{"![**x**](y)", "<b>x</b>"},
           Case{"trailing \\", "trailing \\"},
       }) {
    EXPECT_EQ(RulebookMarkdown::Rich(std::string_view(c.Markdown)), c.Rich) << c.Markdown;
  }
}

TEST(RulebookMarkdown, WritesLinksWithTheirTargetsAsIdentifiers) {
  struct Case {
    const char* Markdown;
    const char* Rich;
  };
  // One leading "#" is cut from a target, so "##two" keeps its second. Quotes are dropped because
  // the target is written between quotes. A backslash does not protect the closing bracket, and
  // the words run from the first open bracket, as in "a [b". A newline in either part, a gap
  // between the parts or a missing end leaves the text as it was.
  for (const Case& c : {
           Case{"see [the turn](#rule-3-2)", "see <link=\"rule-3-2\"><u>the turn</u></link>"},
           Case{"[**a** b]( https://x.test/p?q=1 )",
                "<link=\"https://x.test/p?q=1\"><u><b>a</b> b</u></link>"},
           // The target is carried as written, markup and all, save the quotes that would end it.
           Case{"[x](a\"><b>*y*\\)", "<link=\"a><b>*y*\\\"><u>x</u></link>"},
           Case{"[x](##two)", "<link=\"#two\"><u>x</u></link>"},
           Case{"[a [b](c)", "<link=\"c\"><u>a [b</u></link>"},
           Case{"[a\nb](c)", "[a\nb](c)"},
           Case{"[a](b\n)", "[a](b\n)"},
           Case{"[a] (b)", "[a] (b)"},
           Case{"[a](b", "[a](b"},
       }) {
    EXPECT_EQ(RulebookMarkdown::Rich(std::string_view(c.Markdown)), c.Rich) << c.Markdown;
  }
}

TEST(RulebookMarkdown, TakesMarkupOutOfPlainText) {
  struct Case {
    const char* Markdown;
    const char* Plain;
  };
  // Unlike Rich, Plain also drops a star that has no partner, which leaves two spaces before
  // "lone". An escaped star stays, and an escaped bracket opens no link, so its target remains in
  // the text.
  for (const Case& c : {
           Case{"**Bold** [link](#a) \\*star", "Bold link *star"},
           Case{"![Alt *text*](x.png) * lone", "Alt text  lone"},
           Case{"![no link] [x", "![no link] [x"},
           Case{"\\a\\[b](c)", "\\a[b](c)"},
       }) {
    EXPECT_EQ(RulebookMarkdown::Plain(std::string_view(c.Markdown)), c.Plain) << c.Markdown;
  }
}

TEST(RulebookMarkdown, MakesSlugsOfLettersDigitsAndDashes) {
  struct Case {
    const char* Plain;
    const char* Slug;
  };
  // The text is trimmed and lowered, then each space becomes a dash and other marks are dropped,
  // save "_" and "-". Dashes are not merged, and an empty text gives an empty slug.
  for (const Case& c :
       {Case{"Combat & Damage", "combat--damage"}, Case{"  2.3 Combat  ", "23-combat"},
        Case{"Snake_case-Kept", "snake_case-kept"}, Case{"ÀRMY Slots!", "àrmy-slots"},
        Case{"", ""}}) {
    EXPECT_EQ(RulebookMarkdown::Slug(c.Plain), c.Slug) << c.Plain;
  }
}

TEST(RulebookMarkdown, TellsAWholeLinkFromALinkAmongWords) {
  struct Case {
    const char* Markdown;
    std::optional<std::string> Target;
    bool HasLink;
  };
  // Spaces around the link are allowed, but a full stop after it already makes it a link among
  // words, and so does a second link. Images do not count as links even though they contain the
  // same brackets.
  for (const Case& c : {
           Case{" [Setup](#setup) ", "setup", true},
           Case{"[Rules](https://example.test/rules)", "https://example.test/rules", true},
           Case{"[Setup](#setup).", std::nullopt, true},
           Case{"See [Setup](#setup)", std::nullopt, true},
           Case{"![Board](rulebook/board.png)", std::nullopt, false},
           Case{"![a](b) and ![c](d)", std::nullopt, false},
           Case{"[a](b) [c](d)", std::nullopt, true},
           Case{"[no link", std::nullopt, false},
       }) {
    EXPECT_EQ(RulebookMarkdown::WholeLink(c.Markdown), c.Target) << c.Markdown;
    EXPECT_EQ(RulebookMarkdown::HasLink(c.Markdown), c.HasLink) << c.Markdown;
  }
}

TEST(RulebookMarkdown, CutsThePicturesThatOpenATableCell) {
  std::vector<std::string> sources;
  // Pictures are taken from the front until the first word, so the late one stays in the text. The
  // sources are added in order and trimmed.
  EXPECT_EQ(RulebookMarkdown::CellIcons(
                " ![a](rulebook/fire.png)![b]( rulebook/water.png ) Both ![c](late.png)", &sources),
            "Both ![c](late.png)");
  EXPECT_THAT(sources, ElementsAre("rulebook/fire.png", "rulebook/water.png"));
  // The list of sources may be null when the caller wants just the remaining words, which are
  // empty for a cell of pictures.
  EXPECT_EQ(RulebookMarkdown::CellIcons("![a](x.png)", nullptr), "");
  EXPECT_EQ(RulebookMarkdown::CellIcons("Words only", nullptr), "Words only");
  EXPECT_EQ(RulebookMarkdown::CellIcons("", nullptr), "");
}

TEST(RulebookMarkdown, RefusesOnlyAMissingText) {
  const std::string* none = nullptr;
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { RulebookMarkdown::Parse(none); }, [&] { RulebookMarkdown::Rich(none); },
           [&] { RulebookMarkdown::Plain(none); }}) {
    try {
      read();
      // Without this, a call that throws nothing would pass unnoticed, since the check sits in the
      // catch.
      ADD_FAILURE() << "a missing text was read";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "markdown");
    }
  }
  // A pointer to an empty string is a valid text: it gives no blocks and an empty result.
  const std::string empty;
  EXPECT_THAT(RulebookMarkdown::Parse(&empty), IsEmpty());
  EXPECT_EQ(RulebookMarkdown::Rich(&empty), "");
}

TEST(RulebookMarkdown, ReadsALongRunOfUnmatchedOpeningsAsText) {
  // Each opening searches ahead for its close; these must stay one pass over the text.
  for (const std::string& run :
       {std::string(200000, '['), std::string(100000, '*'), std::string(50000, '!') + "[", [] {
          std::string text;
          // Each repeat opens a link target that is never closed, so the search for ")" fails
          // 50000 times.
          for (int i = 0; i < 50000; ++i) text += "[a](";
          return text;
        }()}) {
    // Plain drops the lone stars and so returns nothing for that run, while the brackets and
    // exclamation marks come back unchanged.
    EXPECT_EQ(RulebookMarkdown::Plain(run), run.find('*') == 0 ? "" : run);
    // Rich keeps them all, stars included, hence the equal size. No check measures time: a search
    // to the end from each of 200000 brackets would take about 20 billion steps and show as a very
    // slow test.
    EXPECT_EQ(RulebookMarkdown::Rich(run).size(), run.size());
    EXPECT_FALSE(RulebookMarkdown::HasLink(run));
    // A line of nothing but stars is a thematic rule, however long it is.
    EXPECT_EQ(Only(RulebookMarkdown::Parse(run)).Kind(),
              run.front() == '*' ? Kind::Rule : Kind::Paragraph);
  }
}

}  // namespace
}  // namespace quennath::menus
