/*
 * Styles small trees from CSS text and checks which rule wins, what is inherited, what is reported
 * and how much work an update does. Most tests load a sheet and a layout through the fixture,
 * change classes, states or inline values, and update the panel before reading styles. Some count
 * restyled elements, which pins down that a change touches no more than it must. A random test
 * compares a tree changed step by step with a copy built from nothing. The last ones cover reading
 * styles between updates.
 */
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/detail/element_style.h"
#include "platform/ui/styled_panel.h"
#include "platform/ui/text_element.h"
#include "support/log_capture.h"

namespace quennath::ui {
namespace {

using Cascade = StyledPanel;

TEST_F(Cascade, SelectorsMatchWhatCssWouldMatch) {
  // The second string holds the names of the matching elements in tree order. Opacity works as the
  // mark because it is not inherited: a match does not spread to the children.
  const std::pair<std::string, std::string> cases[] = {
      {"Label", "cd"},
      {".box", "ab"},
      {"#b", "b"},
      {".box.outer", "a"},
      {".outer Label", "cd"},
      {".outer > Label", "d"},
      {".outer>*>*", "c"},
      {"#c, #a", "ac"},
      {".box:not(.outer)", "b"},
      {"#a :last-child", "cd"},
      {"#a > :first-child", "b"},
      {":root > .box", "a"},
      {".outer > .box Label", "c"},
      {":disabled", "bc"},
  };
  const auto document = LayoutDocument::Parse(R"(<Layout><Element name="a" class="box outer">
      <Element name="b" class="box" enabled="false"><Label name="c"/></Element><Label name="d"/>
    </Element></Layout>)",
                                              "test.xml");
  for (const auto& [selector, expected] : cases) {
    const Ref<> tree = document->Instantiate();
    // The sheet belongs to this tree alone, so trees of earlier cases, which stay in the panel,
    // are not touched by it.
    tree->AddSheet(StyleSheet::Parse(selector + "{ opacity: 0 }", "test.css"));
    panel.Root().Add(tree);
    panel.Update();
    std::string matched;
    for (const Ref<>& element : tree->FindAll())
      if (element->Resolved().Opacity == 0) matched += element->Name();
    EXPECT_EQ(matched, expected) << selector;
  }
}

TEST_F(Cascade, EachStateSelectsTheElementsInThatState) {
  const std::pair<PseudoState, std::string> cases[] = {
      {PseudoState::Hover, ":hover"},     {PseudoState::Active, ":active"},
      {PseudoState::Focus, ":focus"},     {PseudoState::FocusVisible, ":focus-visible"},
      {PseudoState::Checked, ":checked"},
  };
  std::string css, xml;
  // Index 0 yields ".k0:hover { opacity: 0 } .k0:hover > Element { width: 3px }" and an element a0
  // of that class with a child b0, so each state has a pair of its own.
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const std::string k = ".k" + std::to_string(index) + cases[index].second;
    css += k + " { opacity: 0 } " + k + " > Element { width: 3px } ";
    xml += "<Element name='a" + std::to_string(index) + "' class='k" + std::to_string(index) +
           "'><Element name='b" + std::to_string(index) + "'/></Element>";
  }
  Show(css, xml);
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const auto& [state, selector] = cases[index];
    const std::string a = "a" + std::to_string(index), b = "b" + std::to_string(index);
    EXPECT_EQ(StyleOf(a).Opacity, 1) << selector;
    Named(a).SetState(state, true);
    panel.Update();
    // Looks at every pair, so that a state which leaked to a sibling would show.
    for (std::size_t other = 0; other < std::size(cases); ++other) {
      EXPECT_EQ(StyleOf("a" + std::to_string(other)).Opacity, other == index ? 0 : 1)
          << selector << " set, looking at " << cases[other].second;
    }
    // The child has to be restyled although only its parent's state changed.
    EXPECT_EQ(StyleOf(b).Width, Length(3)) << selector;
    Named(a).SetState(state, false);
    panel.Update();
    EXPECT_EQ(StyleOf(a).Opacity, 1) << selector;
  }
}

TEST_F(Cascade, InlineThenSpecificityThenDepthThenOrderDecide) {
  // Each property tests one rule of precedence. The width goes to the id over two classes, and the
  // top to the later of two equal rules.
  Show(R"(#a { width: 1px } .k.k { width: 2px; height: 2px } Element { height: 9px }
          .k { top: 1px; left: 1px } .k { top: 2px } #a { right: 1px })",
       R"(<Element name="a" class="k" style="right: 5px"/><Element name="b" class="k"/>)");
  Named("a").AddSheet(StyleSheet::Parse(".k { left: 3px; height: 3px }", "inner.css"));
  panel.Update();
  EXPECT_EQ(StyleOf("a").Width, Length(1));
  // Two classes in the outer sheet beat one class in the deeper sheet, so specificity counts
  // before depth.
  EXPECT_EQ(StyleOf("a").Height, Length(2));
  EXPECT_EQ(StyleOf("a").Top, Length(2));
  // At equal specificity the sheet nearer to the element wins. It does not reach b, which keeps
  // the outer value of 1.
  EXPECT_EQ(StyleOf("a").Left, Length(3));
  EXPECT_EQ(StyleOf("b").Left, Length(1));
  EXPECT_EQ(StyleOf("a").Right, Length(5));

  InlineStyle& written = Named("a").Style();
  EXPECT_EQ(written.Get(style::Right), Length(5));
  written.Clear(style::Right);
  panel.Update();
  EXPECT_FALSE(written.Get(style::Right));
  // With the inline value gone, the id rule beneath it shows again.
  EXPECT_EQ(StyleOf("a").Right, Length(1));
}

TEST_F(Cascade, VariablesInheritReferToEachOtherAndFallBack) {
  Show(R"(:root { --line: 2px solid var(--ink); --ink: white } .dark { --ink: black }
          #b { border: var(--line); color: var(--ink); width: var(--absent, var(--too, 7px)) })",
       R"x(<Element name="a"><Element name="b" style="background-color: var(--ink)"/></Element>)x");
  EXPECT_EQ(StyleOf("b").BorderTopWidth, 2);
  EXPECT_EQ(StyleOf("b").Width, Length(7));

  int changes = 0;
  // Subscribed after the first update, so only the coming change is counted.
  Named("b").On<CustomStyleEvent>([&] { ++changes; });
  Named("a").AddClass("dark");
  panel.Update();
  EXPECT_EQ(StyleOf("b").Color, Color::Black());
  EXPECT_EQ(StyleOf("b").BackgroundColor, Color::Black());
  // The border stays white: --line was resolved at the root, with the root's --ink, and b inherits
  // the finished value. Uses of --ink in b itself do see the new colour.
  EXPECT_EQ(StyleOf("b").BorderTopColor, Color::White());
  EXPECT_EQ(Named("b").CustomColor("--ink"), Color::Black());
  EXPECT_EQ(changes, 1);
}

TEST_F(Cascade, WhatCannotBeResolvedIsReportedOnceAndLeftOut) {
  const LogCapture logged;
  Show(
      ".k { width: 3px;\n width: var(--wide);\n background: resource('absent') }\n"
      ":root { --a: var(--b); --b: var(--a, 1px) var(--b) }",
      R"(<Element name="a" class="k"><Element class="k"/></Element>)");
  // The declaration that fails is skipped, and the earlier width in the same rule stands.
  EXPECT_EQ(StyleOf("a").Width, Length(3));
  // Two elements have the class k, yet each of its faults is logged once. In the cycle both uses
  // of var(--b) are reported, while var(--a, 1px) has a fallback and stays silent.
  EXPECT_THAT(logged.Lines(log::Level::Error),
              testing::UnorderedElementsAre(
                  "test.css:2: --wide is not defined",
                  "test.css:3: \"absent\" is not a picture among the resources",
                  "test.css:4: --b is not defined", "test.css:4: --b is not defined"));
}

TEST_F(Cascade, OnlyWhatAChangeReachesIsRestyled) {
  Show(".lit { opacity: 0.5 } .dark { color: black } .box:hover .leaf { opacity: 0 }",
       R"(<Element name="a" class="box"><Element name="b"/><Element name="c"/>
          <Element name="d" class="leaf"/></Element><Element class="leaf"/>)");
  // Siblings that come out the same share one computed style, so the addresses are equal.
  EXPECT_EQ(&StyleOf("b"), &StyleOf("c"));
  EXPECT_EQ(RestylesOfUpdate(), 0);

  Named("a").AddClass("unknown");
  panel.Root().SetState(PseudoState::Hover, true);
  // No rule mentions the new class, and no rule can match through hover on the root, so neither
  // change costs anything.
  EXPECT_EQ(RestylesOfUpdate(), 0);
  Named("a").AddClass("lit");
  EXPECT_EQ(RestylesOfUpdate(), 1);
  Named("a").SetState(PseudoState::Hover, true);
  // Hovering restyles only the leaf inside the box. The box itself and the leaf outside are left
  // alone.
  EXPECT_EQ(RestylesOfUpdate(), 1);
  EXPECT_EQ(StyleOf("d").Opacity, 0);
  Named("a").AddClass("dark");
  // Colour is inherited, so the element and its three children are restyled, unlike opacity
  // before.
  EXPECT_EQ(RestylesOfUpdate(), 4);

  Named("b").Style().Set(style::Width, 5);
  EXPECT_EQ(RestylesOfUpdate(), 1);
  Named("b").Style().Set(style::Width, 5);
  Named("b").Style().Clear(style::Height);
  // Writing the value already there, or clearing one that was never set, is no change.
  EXPECT_EQ(RestylesOfUpdate(), 0);
}

TEST_F(Cascade, NothingIsResolvedBeneathAHiddenElementUntilItShows) {
  Show(".gone { display: none } .lit { opacity: 0.5 }",
       R"(<Element name="a" class="gone"><Element name="b"/></Element>)");
  Named("b").AddClass("lit");
  Named("b").Style().Set(style::Width, 10);
  const int relayouts = panel.Relayouts();
  // The changes to b are kept but cost no restyle and no layout while its parent is hidden.
  EXPECT_EQ(RestylesOfUpdate(), 0);
  EXPECT_EQ(panel.Relayouts(), relayouts);
  EXPECT_FALSE(Named("b").IsDisplayed());

  Named("a").RemoveClass("gone");
  // No explicit update stands between the class change and these checks.
  EXPECT_TRUE(Named("b").IsDisplayed());
  EXPECT_EQ(StyleOf("b").Opacity, 0.5f);
}

// The rules hang on ancestors, position, state, negation and inherited variables, so a change to
// one element can alter the match of another far from it.
constexpr std::string_view kTangledSheet = R"(
  Element { padding: 1px; min-height: 2px; flex-shrink: 0 }
  .a { color: black; --wide: 30px } .b > .a { margin: 3px } .c .b { width: var(--wide, 50px) }
  .a:hover .c { height: 9px } .b:not(.c) > :first-child { padding: 4px }
  :last-child > .c { flex-direction: row } .a.b.c { display: none } :disabled .a { opacity: 0 })";

// Rebuilds what the random steps can change: classes, hover, the enabled flag and the order of
// children. A new kind of step needs its counterpart here, or the copy would differ for that
// reason alone.
Ref<> CopyOf(const Element& element) {
  const Ref<> copy = Make();
  for (const std::string& className : element.Classes()) copy->AddClass(className);
  copy->SetState(PseudoState::Hover, element.Has(PseudoState::Hover));
  // Takes the element's own flag, as being disabled through a parent arises anew in the copy.
  copy->SetEnabled(element.IsEnabledSelf());
  for (const Ref<>& child : element.Children()) copy->Add(CopyOf(*child));
  return copy;
}

// Compares two trees in step. It stops at a hidden element, since nothing beneath one needs to be
// resolved. A failed assertion leaves only the current call, so the caller's loop goes on to the
// next child.
void ExpectAlike(const Element& changed, const Element& fresh) {
  ASSERT_EQ(changed.IsDisplayed(), fresh.IsDisplayed());
  if (!fresh.IsDisplayed()) return;
  ASSERT_EQ(changed.Layout(), fresh.Layout());
  ASSERT_EQ(changed.Resolved().Color, fresh.Resolved().Color);
  ASSERT_EQ(changed.Resolved().Opacity, fresh.Resolved().Opacity);
  for (std::size_t index = 0; index < fresh.Children().size(); ++index)
    ExpectAlike(*changed.Children()[index], *fresh.Children()[index]);
}

TEST_F(Cascade, ATreeChangedAtRandomLooksLikeOneBuiltAfresh) {
  Show(kTangledSheet, R"(<Element name="top"/>)");
  Panel reference(panel.Settings());
  reference.Root().AddSheet(panel.Root().Sheets().front());
  // The seed is fixed, so a failing step comes back on the next run.
  std::mt19937 random(1);
  std::vector<Ref<>> elements{panel.Root().Find("top")};
  while (elements.size() < 25) {
    // Held by value, because emplace_back may move the vector's elements.
    const Ref<> parent = elements[random() % elements.size()];
    parent->Add(elements.emplace_back(Make()));
  }

  for (int step = 0; step < 3000 && !HasFailure(); ++step) {
    // Index 0 is the top element, which never moves; it can only serve as the parent or be copied.
    const Ref<> one = elements[1 + random() % (elements.size() - 1)];
    const Ref<> other = elements[random() % elements.size()];
    switch (random() % 8) {
      case 0: one->SetState(PseudoState::Hover, random() % 2); break;
      case 1: one->SetEnabled(random() % 3); break;
      case 2: one->BringToFront(); break;
      case 3:
        // Moving an element into its own descendant would close a loop in the tree.
        if (!one->Contains(*other)) other->Insert(random() % 3, one);
        break;
      // Half of the draws end up here and switch one of the classes a, b and c on or off.
      default: one->SetClass(std::string(1, "abc"[random() % 3]), random() % 2);
    }
    // Only about a third of the steps are checked, so several changes pile up before one update
    // has to sort them out.
    if (random() % 3 != 0) continue;
    reference.Root().Clear();
    reference.Root().Add(CopyOf(*elements.front()));
    reference.Update();
    panel.Update();
    SCOPED_TRACE(step);
    ExpectAlike(panel.Root(), reference.Root());
  }
}

TEST_F(Cascade, AHiddenElementIsResolvedWhenAskedAndStillShowsAfresh) {
  Show(R"(#page { display: none; font-size: 20px; } .large #page { font-size: 30px; }
          Label { align-self: flex-start; transition: all 1s; })",
       R"(<Element name="page"><Element><Label name="label" text="Hello"/></Element></Element>)");
  Label& label = Named<Label>("label");
  EXPECT_EQ(label.ResolvedNow().FontSize, 20);

  panel.Root().AddClass("large");
  // Measuring while hidden must already use the new size of 30, although no update has run since
  // the class was added.
  const float width = label.MeasureText("Hello").x;
  EXPECT_EQ(label.ResolvedNow().FontSize, 30);
  EXPECT_FALSE(label.IsDisplayed());

  Named("page").SetShown(true);
  panel.Update();
  // The label takes its full width at once. Despite the transition on all properties it must not
  // grow from the old size, as it was not on show before. Its flex-start alignment keeps it as
  // wide as its text.
  EXPECT_NEAR(label.Layout().Width, width, 1);
}

TEST_F(Cascade, AStyleThatMeasuringReplacesStaysReadableUntilThePanelsNextUpdate) {
  Show("Label { font-size: 20px; } .large Label { font-size: 30px; }",
       R"(<Label name="label" text="Hello"/>)");
  Label& label = Named<Label>("label");
  // A weak pointer watches the style without keeping it alive; a shared one would spoil the test.
  const std::weak_ptr<const ComputedStyle> before = label.Styling().Shown;
  const ComputedStyle& held = label.Resolved();

  // Measuring resolves the label afresh; what a caller held from before is not freed under it.
  panel.Root().AddClass("large");
  label.MeasureText("Hello");
  EXPECT_EQ(label.Resolved().FontSize, 30);
  // Stops the test before the reference is read if the style is already gone.
  ASSERT_FALSE(before.expired());
  EXPECT_EQ(held.FontSize, 20);

  panel.Update();
  // The update releases the old style, so a reference from Resolved may not be kept beyond it.
  EXPECT_TRUE(before.expired());
}

TEST_F(Cascade, AnInlineValueReadsBackAsUnsetKeywordOrValue) {
  Show("#box { top: 5px; }", R"(<Element name="box" style="left: auto; width: 50%"/>)");
  InlineStyle& written = Named("box").Style();
  // The sheet sets top, but only values written on the element itself are reported. The keyword
  // auto is a written value and differs from unset.
  EXPECT_EQ(written.Get(style::Top), std::nullopt);
  EXPECT_EQ(written.Get(style::Left), Length::Auto());
  EXPECT_EQ(written.Get(style::Width), Length::Percent(50));

  written.Set(style::Top, 9);
  EXPECT_EQ(written.Get(style::Top), Length(9));
  written.Clear(style::Top, style::Left);
  EXPECT_EQ(written.Get(style::Left), std::nullopt);
  // Clearing uncovers the sheet's value of 5, where the inline 9 had stood.
  EXPECT_EQ(Named("box").ResolvedNow().Top, Length(5));
}

}  // namespace
}  // namespace quennath::ui
