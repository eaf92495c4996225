// The rulebook that the sandbox serves, read as the client reads it: every link leads somewhere,
// every picture is one that the build draws, and it has the parts that the rulebook screen shows.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files.h"
#include "menus/collection/rulebook/rulebook_markdown.h"

namespace quennath::menus {
namespace {

using Kind = RulebookMarkdown::Kind;
using Block = RulebookMarkdown::Block;

// The pictures that the art generator draws under "Rulebook/".
const std::set<std::string, std::less<>> kDrawn = {
    "rulebook/board.png", "rulebook/paying-before.png", "rulebook/paying-after.png",
    "rulebook/mana.png",  "rulebook/fury.png",          "rulebook/gold.png",
    "rulebook/sparks.png"};

// Parses the served file once per test and walks it in the constructor, so the tests just compare
// the collected anchors, link targets and pictures. The third test reads the blocks themselves,
// because there their order counts.
class ServedRulebook : public testing::Test {
 protected:
  ServedRulebook() : blocks_(RulebookMarkdown::Parse(files::Read(QUENNATH_SANDBOX_RULEBOOK))) {
    for (const auto& block : blocks_) Walk(*block);
  }

  // Goes down through the children of list items, so an anchor or a picture nested in a list is
  // found like one at the top. An image gives its source, and its text is not searched for links.
  void Walk(const Block& block) {
    if (block.Anchor) anchors_.insert(*block.Anchor);
    if (block.Kind() == Kind::Image) images_.push_back(*block.Source);
    if (block.Text && block.Kind() != Kind::Image) Inline(*block.Text);
    for (const auto& item : block.Items) {
      Inline(item.Text);
      for (const auto& child : item.Children) Walk(*child);
    }
    // A copy, so that the header can be added as one more row and its cells are read like the
    // others.
    std::vector<std::vector<std::string>> rows = block.Rows;
    if (block.Header) rows.push_back(*block.Header);
    for (const auto& row : rows) {
      for (const std::string& cell : row) {
        std::vector<std::string> icons;
        Inline(RulebookMarkdown::CellIcons(cell, &icons));
        // Counts cells and not icons: a cell with two icons adds one here and two pictures below.
        iconCells_ += icons.empty() ? 0 : 1;
        images_.insert(images_.end(), icons.begin(), icons.end());
      }
    }
  }

  // The targets of the links, as the text element reports them.
  void Inline(std::string_view markdown) {
    const std::string rich = RulebookMarkdown::Rich(markdown);
    constexpr std::string_view kOpening = "<link=\"";
    for (std::size_t at = rich.find(kOpening); at != std::string::npos;
         at = rich.find(kOpening, at + 1)) {
      // The opening is seven characters long, so for a link to "glossary" at position 0 the target
      // starts at 7, the closing quote is at 15 and the eight characters between are kept.
      const std::size_t start = at + kOpening.size();
      targets_.push_back(rich.substr(start, rich.find('"', start) - start));
    }
  }

  RulebookMarkdown::Blocks blocks_;
  std::set<std::string, std::less<>> anchors_;
  std::vector<std::string> targets_;
  std::vector<std::string> images_;
  int iconCells_ = 0;
};

TEST_F(ServedRulebook, LinksOnlyToItsOwnAnchorsAndToTheWeb) {
  // With no targets the loop below would pass without checking anything.
  ASSERT_FALSE(targets_.empty());
  int web = 0;
  for (const std::string& target : targets_) {
    if (target.starts_with("https://")) {
      ++web;
      continue;
    }
    EXPECT_TRUE(anchors_.contains(target)) << target;
  }
  EXPECT_GE(web, 1);
}

TEST_F(ServedRulebook, ShowsOnlyPicturesThatTheBuildDraws) {
  ASSERT_FALSE(images_.empty());
  for (const std::string& source : images_) EXPECT_TRUE(kDrawn.contains(source)) << source;
  // The reverse check, so a picture dropped from the rulebook must also leave the list above.
  for (const std::string& drawn : kDrawn)
    EXPECT_THAT(images_, testing::Contains(drawn)) << drawn << " is drawn and never shown";
  EXPECT_GE(iconCells_, 4);
}

TEST_F(ServedRulebook, HasContentsChaptersRulesKeyedFiguresAGalleryAndAGlossary) {
  int chapters = 0;
  int sections = 0;
  int titledRules = 0;
  int keyedFigures = 0;
  int galleryRuns = 0;
  bool glossary = false;
  bool contents = false;
  // Looks at top-level blocks only; a figure or a heading inside a list item doesn't count.
  for (std::size_t at = 0; at < blocks_.size(); ++at) {
    const Block& block = *blocks_[at];
    const Block* next = at + 1 < blocks_.size() ? blocks_[at + 1].get() : nullptr;
    if (block.Kind() == Kind::Heading && block.Level == 2) {
      // Contents and Glossary are level 2 headings as well, so they count towards the eight
      // chapters asked for below.
      ++chapters;
      glossary = glossary || block.Text == "Glossary";
      if (block.Text == "Contents" && next && next->Kind() == Kind::List) {
        contents = true;
        for (const auto& item : next->Items)
          EXPECT_TRUE(RulebookMarkdown::WholeLink(item.Text)) << item.Text;
      }
    }
    if (block.Kind() == Kind::Heading && block.Level == 3) ++sections;
    if (block.RuleTitle) ++titledRules;
    if (block.Kind() == Kind::Image && next && next->Kind() == Kind::List && next->Ordered)
      ++keyedFigures;
    if (block.Kind() == Kind::Image) {
      // A gallery is two figures in a row, each with or without its key.
      std::size_t after = at + 1;
      if (after < blocks_.size() && blocks_[after]->Kind() == Kind::List) ++after;
      // Image, list, image counts as one run, and so does image, image. Three images in a row
      // count twice, since the search starts again at each image.
      if (after < blocks_.size() && blocks_[after]->Kind() == Kind::Image) ++galleryRuns;
    }
  }
  EXPECT_TRUE(contents);
  EXPECT_TRUE(glossary);
  EXPECT_GE(chapters, 8);
  EXPECT_GE(sections, 6);
  EXPECT_GE(titledRules, 30);
  EXPECT_GE(keyedFigures, 2);
  EXPECT_GE(galleryRuns, 1);
}

}  // namespace
}  // namespace quennath::menus
