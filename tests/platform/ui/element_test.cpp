/*
 * Builds small trees from markup or by hand, changes them, and checks their order, queries, events
 * and revisions. Calls such as Add() or BringToFront() show at once in Children() and Parent(),
 * while layout and resolved styles are read after panel.Update(). Named() and StyleOf() go by
 * name, so the elements asked for must still be in the tree.
 */
#include "platform/ui/element.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/ui/styled_panel.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {
namespace {

using testing::ElementsAre;
using ElementTree = StyledPanel;

// Strings the children's names together, so single letters make the order readable: "bca" is b, c,
// a.
std::string Order(const Element& parent) {
  std::string names;
  for (const Ref<>& child : parent.Children()) names += child->Name();
  return names;
}

TEST_F(ElementTree, ReorderingMovesTheChildrenAndTheirPlaces) {
  Show("Element Element { height: 10px }",
       R"(<Element name="a"/><Element name="b"/><Element name="c"/>)");
  Element& root = panel.Root();
  Named("a").BringToFront();
  EXPECT_EQ(Order(root), "bca");
  Named("b").PlaceInFront(Named("c"));
  EXPECT_EQ(Order(root), "cba");
  Named("a").PlaceBehind(Named("b"));
  EXPECT_EQ(Order(root), "cab");
  // Inserting a child that is already there moves it: b leaves "cab" and goes in at index 1 of
  // "ca", which gives "cba".
  root.Insert(1, root.Find("b"));
  Named("a").SendToBack();
  EXPECT_EQ(Order(root), "acb");

  panel.Update();
  // Three boxes of 10px are stacked in the order a, c, b, so c starts at 10 and b at 20.
  EXPECT_EQ(Named("c").Layout().Y, 10);
  EXPECT_EQ(Named("b").Layout().Y, 20);
}

TEST_F(ElementTree, RefusesCyclesAndNothing) {
  Show("", R"(<Element name="a"><Element name="b"/></Element>)");
  // b is inside a, so taking a in would close a ring. Both refusals must leave b where it was.
  EXPECT_THROW(Named("b").Add(panel.Root().Find("a")), ArgumentError);
  EXPECT_THROW(Named("b").Add(nullptr), ArgumentError);
  EXPECT_EQ(Named("b").Parent(), &Named("a"));
}

TEST_F(ElementTree, QueriesFindTheFirstOfAKindInTreeOrder) {
  Show("", R"(<Element name="x" class="k"><Label name="x" text="deep"/></Element>
              <Label name="x" class="k" text="late"/>)");
  Element& root = panel.Root();
  // The Element named x comes first but is no Label, so the search goes on into its child before
  // it reaches the later sibling.
  EXPECT_EQ(root.Find<Label>("x")->Text(), "deep");
  EXPECT_EQ(root.FindByClass<Label>("k")->Text(), "late");
  // Without a kind the Element counts as well as the Label.
  EXPECT_EQ(root.FindAll("k").size(), 2u);
  EXPECT_TRUE(root.Find<Label>()->IsUnderClass("k"));
  EXPECT_THAT([&] { root.Require<Label>("y", "screens/Login.xml"); },
              testing::ThrowsMessage<InvalidOperationError>(
                  testing::StrEq("screens/Login.xml has no Label named y")));
}

TEST_F(ElementTree, TheEnabledStateIsInheritedAndFollowsAMove) {
  Show("#b:disabled { opacity: 0.5 }", R"(<Element name="a"><Element name="b"/></Element>)");
  Named("a").SetEnabled(false);
  panel.Update();
  EXPECT_FALSE(Named("b").IsEnabled());
  EXPECT_TRUE(Named("b").IsEnabledSelf());
  EXPECT_EQ(StyleOf("b").Opacity, 0.5f);

  // Adding an element that has a parent moves it, and away from the disabled a it is enabled
  // again.
  panel.Root().Add(panel.Root().Find("b"));
  panel.Update();
  EXPECT_EQ(StyleOf("b").Opacity, 1);
}

TEST_F(ElementTree, AttachAndDetachAlternateWhateverTheHandlersDo) {
  std::vector<std::string> heard;
  const Ref<> parent = Make();
  const Ref<> first = Make();
  const Ref<> second = Make();
  parent->Add(first);
  parent->Add(second);
  // Takes second out while the parent is still being attached. Second has not heard its own attach
  // by then, so it must hear no detach either.
  first->On<AttachEvent>([&] {
    heard.push_back("+first");
    second->RemoveFromParent();
  });
  first->On<DetachEvent>([&] {
    heard.push_back("-first");
    panel.Root().Add(second);
  });
  second->On<AttachEvent>([&] { heard.push_back("+second"); });
  second->On<DetachEvent>([&] { heard.push_back("-second"); });

  panel.Root().Add(parent);
  // A move within one panel is neither a detach nor an attach, so nothing is heard here.
  panel.Root().Add(first);
  // The detach handler of first puts second into the root while it is being cleared, and second
  // has to stay there.
  panel.Root().Clear();
  EXPECT_THAT(heard, ElementsAre("+first", "-first", "+second"));
  EXPECT_EQ(second->Panel(), &panel);
  // The handlers hold local variables by reference and the panel outlives this body, so second
  // leaves while those variables still exist.
  second->RemoveFromParent();
}

TEST_F(ElementTree, AttachmentsDieWithTheirElement) {
  const auto token = std::make_shared<int>(7);
  Show("", R"(<Element name="a"/>)");
  Named("a").Attach<std::shared_ptr<int>>(token);
  EXPECT_EQ(**Named("a").Attachment<std::shared_ptr<int>>(), 7);
  EXPECT_EQ(Named("a").Attachment<int>(), nullptr);
  // The tree held the last reference to the element, so it goes, and its copy of the token with
  // it.
  Named("a").RemoveFromParent();
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(ElementTree, RevisionsTellPaintFromComposition) {
  Show("", R"(<Element name="a"/><Element name="b"/>)");
  Element& element = Named("a");
  const unsigned paint = element.PaintRevision();
  const unsigned whole = panel.Root().SubtreeRevision();
  const unsigned sibling = Named("b").SubtreeRevision();

  element.Style().Set(style::Opacity, 0.5f);
  panel.Update();
  // Opacity changes how the element is composed, not what it paints, so only the subtree revision
  // above it rises.
  EXPECT_EQ(element.PaintRevision(), paint);
  EXPECT_GT(panel.Root().SubtreeRevision(), whole);

  element.Style().Set(style::BackgroundColor, Color::White());
  panel.Update();
  EXPECT_GT(element.PaintRevision(), paint);
  EXPECT_EQ(Named("b").SubtreeRevision(), sibling);
}

}  // namespace
}  // namespace quennath::ui
