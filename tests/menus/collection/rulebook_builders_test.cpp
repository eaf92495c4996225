/*
 * Drives the whole way from markdown text to a tree of UI elements and checks the tree's shape,
 * classes, texts and events. The fixture parses the text, builds it into a fresh container and
 * stands in for the outside world with two callbacks, one that serves textures from a size table
 * and one that records followed link targets. Tests call Build first and then pick out the
 * container's children by position, so the order of blocks in the markdown decides the indexes
 * used below.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/collection/rulebook/rulebook_figure.h"
#include "menus/collection/rulebook/rulebook_markdown.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/image.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

/// A document built into a container, with pictures from a small table and every follow heard.
class Built : public testing::Test {
 protected:
  // Replaces the container but clears neither the request counts nor the followed targets, so a
  // second call in one test would add to them. Both callbacks capture the fixture and write to its
  // fields.
  void Build(const std::string& markdown) {
    into = ui::Make();
    RulebookMarkdown::Build(
        RulebookMarkdown::Parse(std::string_view(markdown)), *into, anchors,
        [this](const std::string& target) { followed.push_back(target); },
        [this](const std::string& source) -> std::shared_ptr<render::Texture> {
          // Counted before the lookup, so that a source that is not found is counted as well.
          ++asked[source];
          const auto found = sizes.find(source);
          if (found == sizes.end()) return nullptr;
          return render::Texture::Create({.Name = source, .Size = found->second});
        });
  }
  // Adds no range check of its own, so an index must be below Count().
  ui::Element& At(std::size_t index) const { return *into->Children()[index]; }
  std::size_t Count() const { return into->Children().size(); }

  // The sizes differ on purpose for the table test: wide.png is larger than the other two. A
  // source absent from this table is a missing picture.
  std::map<std::string, Int2> sizes{
      {"rulebook/a.png", {40, 20}}, {"rulebook/b.png", {40, 20}}, {"rulebook/wide.png", {56, 28}}};
  std::map<std::string, int> asked;
  std::vector<std::string> followed;
  RulebookMarkdown::Anchors anchors;
  ui::Ref<> into;
};

TEST_F(Built, RunsOfFoundPicturesBecomeGalleriesAndMissesStayText) {
  Build(
      "![First](rulebook/a.png)\n\n![Second](rulebook/b.png)\n\ntext\n\n"
      "![A](rulebook/a.png)\n\n![Gone](rulebook/gone.png)\n\n![B](rulebook/b.png)\n");
  // Six images and paragraphs give five elements: the first two pictures share a gallery, and the
  // missing one stands between A and B, so these stay single figures at 2 and 4.
  ASSERT_EQ(Count(), 5U);
  const auto* gallery = dynamic_cast<RulebookGallery*>(&At(0));
  ASSERT_NE(gallery, nullptr);
  ASSERT_EQ(gallery->Tabs().size(), 2U);
  EXPECT_EQ(gallery->Tabs()[0]->Text(), "First");
  EXPECT_EQ(gallery->Tabs()[1]->Text(), "Second");
  EXPECT_TRUE(At(1).HasClass("rulebook__p"));
  EXPECT_NE(dynamic_cast<RulebookFigure*>(&At(2)), nullptr);
  // The missing picture leaves its alt text behind as a label; a cast to the wrong type would
  // throw and fail the test.
  EXPECT_EQ(dynamic_cast<ui::Label&>(At(3)).Text(), "Gone");
  EXPECT_NE(dynamic_cast<RulebookFigure*>(&At(4)), nullptr);
  // Each source is asked once for the whole build, a miss included.
  EXPECT_EQ(asked["rulebook/a.png"], 1);
  EXPECT_EQ(asked["rulebook/gone.png"], 1);
}

TEST_F(Built, AnOrderedListAfterAPictureIsItsKeySplitInTwo) {
  Build(
      "![Board](rulebook/a.png)\n1. one\n2. two\n3. three\n4. four\n5. five\n\n"
      "![Hand](rulebook/b.png)\n1. only\n\n"
      "para\n\n![Plain](rulebook/a.png)\n- bullet\n");
  auto* gallery = dynamic_cast<RulebookGallery*>(&At(0));
  ASSERT_NE(gallery, nullptr);
  const RulebookFigure& keyed = *gallery->Figures()[0];
  ASSERT_NE(keyed.KeyLeft(), nullptr);
  ASSERT_NE(keyed.KeyRight(), nullptr);
  // Five keys split 3 and 2, the odd one going left. With a single key there is no right column at
  // all, rather than an empty one.
  EXPECT_EQ(keyed.KeyLeft()->Children().size(), 3U);
  EXPECT_EQ(keyed.KeyRight()->Children().size(), 2U);
  const RulebookFigure& single = *gallery->Figures()[1];
  EXPECT_NE(single.KeyLeft(), nullptr);
  EXPECT_EQ(single.KeyRight(), nullptr);

  // A bulleted list after a picture is a list of its own.
  ASSERT_EQ(Count(), 4U);
  const auto* plain = dynamic_cast<RulebookFigure*>(&At(2));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->KeyLeft(), nullptr);
  EXPECT_TRUE(At(3).HasClass("rulebook__list--bullets"));
}

TEST_F(Built, HeadingsCarryTheirLevelsAndTheFirstElementKeepsAnAnchor) {
  Build("# The Book\n\n## Setup\n\n## Setup\n\n## Setup 1\n\n##### Small\n");
  ui::Element& masthead = At(0);
  EXPECT_TRUE(masthead.HasClass("rulebook__masthead"));
  // The element's name is the heading's anchor with "h-" before it.
  EXPECT_EQ(masthead.Name(), "h-the-book");
  EXPECT_EQ(masthead.Find<ui::Label>("masthead-word")->Text(), "RULEBOOK");

  EXPECT_EQ(anchors.at("setup").get(), &At(1));
  // The second Setup is counted up to setup-1, which the heading "Setup 1" also yields by itself.
  // Both elements carry that name, but the map must keep the earlier one, so a link to it lands on
  // child 2 and not on child 3.
  EXPECT_EQ(anchors.at("setup-1").get(), &At(2));
  EXPECT_EQ(At(3).Name(), "h-setup-1");
  // Level 2 has its keyline under the words.
  EXPECT_EQ(At(1).Children().size(), 2U);
  EXPECT_TRUE(At(1).Children()[1]->HasClass("rule--panel"));

  ui::Element& small = At(4);
  // The outer element keeps the written level 5, while the words inside use the h3 style.
  EXPECT_TRUE(small.HasClass("rulebook__heading--5"));
  EXPECT_TRUE(small.Children()[0]->HasClass("rulebook__h3"));
}

TEST_F(Built, TablesWeighColumnsAndSizeIconsToTheWidestPicture) {
  const std::string longest(100, 'x');
  Build("| Name | Cost |\n|---|---|\n| ![w](rulebook/wide.png) " + longest +
        " | 1 |\n| ![a](rulebook/a.png)![n](rulebook/none.png) Both | 2 |\n| short |\n");
  ui::Element& table = At(0);
  // The header and three body rows. Striping starts at the second body row, which is child 2.
  ASSERT_EQ(table.Children().size(), 4U);
  EXPECT_TRUE(table.Children()[0]->HasClass("rulebook__row--head"));
  EXPECT_FALSE(table.Children()[1]->HasClass("rulebook__row--striped"));
  EXPECT_TRUE(table.Children()[2]->HasClass("rulebook__row--striped"));

  ui::Element& iconCell = *table.Children()[1]->Children()[0];
  EXPECT_TRUE(iconCell.HasClass("rulebook__cell--icon"));
  // The 100 letters weigh 10 and not 100, so long text cannot starve its neighbour; the second
  // column, whose longest text is the four letters of Cost, weighs 4. An unset style reads as 0
  // and fails.
  EXPECT_FLOAT_EQ(iconCell.Style().Get(ui::style::FlexGrow).value_or(0), 10);
  EXPECT_FLOAT_EQ(table.Children()[1]->Children()[1]->Style().Get(ui::style::FlexGrow).value_or(0),
                  4);
  // The missing picture is dropped; the found one takes the widest icon's slot.
  ui::Element& both = *table.Children()[2]->Children()[0];
  const std::vector<ui::Ref<ui::Image>> icons = both.FindAll<ui::Image>("rulebook__icon");
  ASSERT_EQ(icons.size(), 1U);
  // a.png itself is 40 by 20; its slot takes the 56 by 28 of wide.png in the row above.
  EXPECT_EQ(icons[0]->Style().Get(ui::style::Width), ui::Length(56));
  EXPECT_EQ(icons[0]->Style().Get(ui::style::Height), ui::Length(28));
  EXPECT_EQ(both.Find<ui::Label>()->Text(), "Both");
  // A short row still shows every column.
  EXPECT_EQ(table.Children()[3]->Children().size(), 2U);
}

TEST_F(Built, LinksFollowTheirTargets) {
  Build("[Setup](#setup)\n\nsee [the turn](#rule-3-2) now\n\nno links\n");
  auto& whole = dynamic_cast<ui::Label&>(At(0));
  auto& among = dynamic_cast<ui::Label&>(At(1));
  EXPECT_TRUE(whole.HasClass("rulebook__linked"));
  // A paragraph that is one link is pressable as a whole. One with a link among its words reacts
  // to the link alone, and one without links lets the pointer through.
  EXPECT_TRUE(whole.HasClass("pressable"));
  EXPECT_TRUE(among.HasClass("rulebook__linked"));
  EXPECT_FALSE(among.HasClass("pressable"));
  EXPECT_EQ(At(2).Picking(), ui::Picking::Ignore);

  ui::Send(whole, ui::ClickEvent{});
  // This click must follow nothing, because the press does not say which words were hit; the link
  // event after it carries the target.
  ui::Send(among, ui::ClickEvent{});
  ui::LinkEvent link;
  link.Link = "rule-3-2";
  ui::Send(among, link);
  // Comparing the full list also proves that the click on the mixed paragraph added no entry, and
  // that targets arrive without their "#".
  EXPECT_EQ(followed, (std::vector<std::string>{"setup", "rule-3-2"}));
}

TEST_F(Built, ListsShowMarkersAsWrittenWithTheirNestedLists) {
  Build("4) four\n5) five\n   - inner\n\n* [Link](#a)\n");
  ui::Element& ordered = At(0);
  EXPECT_TRUE(ordered.HasClass("rulebook__list--ordered"));
  // The first label of an item is its marker, here still 4) and not renumbered from 1.
  EXPECT_EQ(ordered.Children()[0]->Find<ui::Label>()->Text(), "4)");
  // Child 0 of an item holds the marker and child 1 the body, where the nested list follows the
  // item's own words.
  ui::Element& body = *ordered.Children()[1]->Children()[1];
  ASSERT_EQ(body.Children().size(), 2U);
  EXPECT_TRUE(body.Children()[1]->HasClass("rulebook__list--bullets"));
  // An ordered marker is shown as typed, but the "-" of a bullet becomes a dot.
  EXPECT_EQ(body.Children()[1]->Find<ui::Label>()->Text(), "•");
  EXPECT_TRUE(At(1).Children()[0]->HasClass("rulebook__item--link"));
}

}  // namespace
}  // namespace quennath::menus
