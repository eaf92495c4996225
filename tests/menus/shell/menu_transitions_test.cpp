/*
 * Drives the menu transitions through a miniature shell: a panel with a stage of five small
 * screens, a travel layer drawn over them, and a registry of elements that two screens share. A
 * test lands on a screen, switches to another in the order the shell uses, then advances time by
 * hand and reads back the inline styles, parents and layouts. Timings rest on a transition of 0.28
 * seconds, so a frame of 0.07 is a quarter of it, and expected pixels follow from the sheet's
 * sizes. Many tests also check the end state, where the inline values must be gone so that the
 * sheets rule again. A second fixture adds a ground material and follows its clock.
 */
#include "menus/shell/menu_transitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/errors.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::menus {
namespace {

namespace style = ui::style;

// Five small screens on a stage of 1000 by 600: the two doorways with their backdrops and logos
// (the sign-in logo 200 by 80 at (100, 100), the registration's 100 by 40 at (350, 200) by its
// margins), the
// dashboard and two screens under a top bar, with the rank badge's ring nested in the matchmaking
// screen's bar.
constexpr std::string_view kSheet = R"(
.stage { position: absolute; left: 0; top: 0; width: 1000px; height: 600px; }
.layer { position: absolute; left: 0; top: 0; width: 1000px; height: 600px; }
.menus { flex-grow: 1; }
.ground, .art, .scrim { position: absolute; left: 0; top: 0; right: 0; bottom: 0; }
.ground { background-color: #100; }
.form { padding: 100px; }
.login-logo { width: 200px; height: 80px; }
.register-logo { width: 100px; height: 40px; margin-left: 350px; margin-top: 200px; }
.topbar { height: 60px; flex-direction: row; }
.ring { width: 40px; height: 40px; }
.content { height: 100px; }
)";

// Document order matters here, since the lists of fading and held elements are compared in it. The
// logo sits inside the form, so lifting it into the travel layer leaves a gap in a nested parent
// rather than at the screen's top level.
constexpr std::string_view kLogin = R"(<Layout class="menus">
  <Element name="ground" class="ground" picking="ignore"/>
  <Element name="art" class="art"/>
  <Element name="scrim-x" class="scrim"/>
  <Element name="form" class="form"><Element name="logo" class="login-logo"/></Element>
  <Element name="fields" class="content"/>
</Layout>)";

// Has one scrim more than the sign-in screen, so the held elements cannot be found by pairing them
// with the other doorway's.
constexpr std::string_view kRegister = R"(<Layout class="menus">
  <Element name="ground" class="ground" picking="ignore"/>
  <Element name="art" class="art"/>
  <Element name="scrim-x" class="scrim"/>
  <Element name="scrim-y" class="scrim"/>
  <Element name="form"><Element name="logo" class="register-logo"/></Element>
  <Element name="fields" class="content"/>
</Layout>)";

constexpr std::string_view kDashboard = R"(<Layout class="menus">
  <Element name="ground" class="ground" picking="ignore"/>
  <Element name="topbar" class="topbar"><Element name="ring" class="ring"/></Element>
  <Element name="nav" class="content"/>
</Layout>)";

// Instantiated for both Matchmaking and DeckManager, so the two have equal geometry and their
// sliding distances mirror each other exactly.
constexpr std::string_view kUnderABar = R"(<Layout class="menus">
  <Element name="ground" class="ground" picking="ignore"/>
  <Element name="topbar" class="topbar"><Element name="ring" class="ring"/></Element>
  <Element name="content" class="content"/>
</Layout>)";

/// The shell's screens as it places them, its travel layer over them and the shared elements it
/// registers, with a ground material and reduce motion that the test sets.
class Transitions : public testing::Test {
 protected:
  // Does not create the transitions: a derived fixture's constructor runs after this one and may
  // still set the ground material, which Make() then passes on.
  Transitions() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(kSheet, "transitions.css"));
    stage->AddClass("stage");
    layer->AddClass("layer");
    layer->SetPicking(ui::Picking::Ignore);
    panel.Root().Add(stage);
    // Added after the stage so that it paints over the screens; ignoring picking keeps this
    // full-size layer from catching the pointer meant for them.
    panel.Root().Add(layer);
    Place(MenuScreen::Login, kLogin);
    Place(MenuScreen::Register, kRegister);
    Place(MenuScreen::Dashboard, kDashboard);
    Place(MenuScreen::Matchmaking, kUnderABar);
    Place(MenuScreen::DeckManager, kUnderABar);
    // The same key under two screens is what pairs their elements for travel. Here the ring is
    // registered as "badge" although it lies inside the bar registered as "topbar", which sets up
    // the nested case.
    for (const MenuScreen screen :
         {MenuScreen::Dashboard, MenuScreen::Matchmaking, MenuScreen::DeckManager}) {
      shared.Share(screen, "topbar", Find(screen, "topbar"));
      shared.Share(screen, "badge", Find(screen, "ring"));
    }
    shared.Share(MenuScreen::Login, "logo", Find(MenuScreen::Login, "logo"));
    shared.Share(MenuScreen::Register, "logo", Find(MenuScreen::Register, "logo"));
  }

  // Screens start hidden and join the stage in call order, so Login has index 0 and Register index
  // 1. The test of drawing order relies on those indices.
  void Place(MenuScreen screen, std::string_view layout) {
    const ui::Ref<> tree =
        ui::LayoutDocument::Parse(layout, NameOf(screen) + ".xml")->Instantiate();
    tree->SetName(NameOf(screen));
    tree->SetShown(false);
    stage->Add(tree);
    trees[screen] = tree;
  }

  ui::Ref<> Find(MenuScreen screen, std::string_view name) { return trees[screen]->Find(name); }

  // The transitions get pointers to the fixture's trees and registry, and a callback that reads
  // `quiet` at each call, so a test can turn reduce motion on halfway through a run.
  MenuTransitions& Make() {
    transitions.emplace(&trees, &shared, ground, layer, [this] { return quiet; });
    return *transitions;
  }

  /// Lands on `screen` before the menus go online, as the shell's build does.
  MenuTransitions& LandOn(MenuScreen screen) {
    Make();
    Display(screen);
    transitions->Driven = true;
    return *transitions;
  }

  // Settling comes first because it hides the screen that was leaving; done after the loop, it
  // could hide the very screen just shown. The update at the end gives that screen a layout, from
  // which the next Begin can measure shared elements.
  void Display(MenuScreen screen) {
    if (transitions) transitions->Settle();
    for (const auto& [each, tree] : trees) tree->SetShown(each == screen);
    panel.Update();
  }

  /// The shell's screen change: it settles, shows only the new screen and begins; the panel lays
  /// the frame out before the transition's first tick.
  void Switch(MenuScreen from, MenuScreen to, bool back = false) {
    // Needs Make() to have run, as the optional is dereferenced unchecked. The loop hides the
    // leaving screen too, and it is Begin that brings it back for a transition that runs.
    transitions->Settle();
    for (const auto& [each, tree] : trees) tree->SetShown(each == to);
    transitions->Begin(from, to, back);
    panel.Update();
  }

  // Ticks before laying out, so that layouts read after a frame already include what the tick
  // moved, lifted or put back.
  void Frame(float seconds) {
    transitions->Tick(seconds);
    panel.Update();
  }

  // Empty means that no inline value is set, which differs from an inline 1: the first leaves the
  // decision to the sheets, the second overrides them.
  static std::optional<float> Opacity(const ui::Ref<>& element) {
    return element->Style().Get(style::Opacity);
  }
  // Reads an unset translation as 0, so tests that need to know the inline value is gone query the
  // style directly.
  static float ShiftX(const ui::Ref<>& element) {
    return element->Style().Get(style::Translate).value_or(ui::LengthPair{}).X.Value;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> stage = ui::Make();
  ui::Ref<> layer = ui::Make();
  MenuTransitions::Trees trees;
  SharedElementRegistry shared;
  std::shared_ptr<render::Material> ground;
  bool quiet = false;
  // Declared last and therefore destroyed first, while the trees, the registry and the layer it
  // was given still exist.
  std::optional<MenuTransitions> transitions;
};

TEST_F(Transitions, RefuseToBeMadeWithoutTreesRegistryOrReduceMotion) {
  // Turns a constructor call into the name of the parameter it rejected, or "nothing" when it
  // succeeds. Other exception types pass through and fail the test.
  const auto parameterOf = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("nothing");
  };
  const auto never = [] { return false; };
  EXPECT_EQ(parameterOf([&] { MenuTransitions(nullptr, &shared, nullptr, layer, never); }),
            "trees");
  EXPECT_EQ(parameterOf([&] { MenuTransitions(&trees, nullptr, nullptr, layer, never); }),
            "sharedElements");
  EXPECT_EQ(parameterOf([&] { MenuTransitions(&trees, &shared, nullptr, layer, nullptr); }),
            "reduceMotion");
  // Both the ground and the layer are null here, so neither is required.
  EXPECT_EQ(parameterOf([&] { MenuTransitions(&trees, &shared, nullptr, nullptr, never); }),
            "nothing");
}

TEST_F(Transitions, PickTheirKindByTheTwoScreens) {
  // The two doorways exchange content in either direction. Otherwise a change to or from the
  // dashboard cross-fades, with both flags false, and the remaining pairs slide, including the one
  // from Login to Matchmaking.
  const struct {
    MenuScreen From, To;
    bool Exchanges, Slides;
  } cases[] = {
      {MenuScreen::Login, MenuScreen::Register, true, false},
      {MenuScreen::Register, MenuScreen::Login, true, false},
      {MenuScreen::Matchmaking, MenuScreen::DeckManager, false, true},
      {MenuScreen::Login, MenuScreen::Matchmaking, false, true},
      {MenuScreen::Dashboard, MenuScreen::Matchmaking, false, false},
      {MenuScreen::DeckManager, MenuScreen::Dashboard, false, false},
      {MenuScreen::Login, MenuScreen::Dashboard, false, false},
  };
  LandOn(MenuScreen::Login);
  for (const auto& [from, to, exchanges, slides] : cases) {
    // Settles the previous case's transition and lays out the new starting screen, so the cases do
    // not depend on their order.
    Display(from);
    Switch(from, to);
    EXPECT_TRUE(transitions->Active()) << NameOf(from) << " to " << NameOf(to);
    EXPECT_EQ(transitions->Exchanges(), exchanges) << NameOf(from) << " to " << NameOf(to);
    EXPECT_EQ(transitions->Slides(), slides) << NameOf(from) << " to " << NameOf(to);
  }
}

TEST_F(Transitions, CrossFadeTheArrivingScreenOverTheLeavingOne) {
  LandOn(MenuScreen::Dashboard);
  Switch(MenuScreen::Dashboard, MenuScreen::Matchmaking);
  const ui::Ref<> leaving = trees[MenuScreen::Dashboard];
  const ui::Ref<> arriving = trees[MenuScreen::Matchmaking];
  EXPECT_TRUE(leaving->IsDisplayed()) << "the leaving screen stays for the transition";
  // Absolute placement takes the leaving screen out of the flow. Both screens grow to fill their
  // parent, so two of them in the flow would share the stage's height and the arriving one would
  // be laid out too small.
  EXPECT_EQ(leaving->Style().Get(style::Position), ui::Position::Absolute);
  // Already transparent before the first tick; otherwise the frame laid out between Begin and Tick
  // would flash the new screen at full strength.
  EXPECT_EQ(Opacity(arriving), 0);

  Frame(0.07f);  // a quarter: eased to 0.15625
  // The eased values match 3t² − 2t³: at t = 0.07 / 0.28 = 0.25 that is 0.1875 − 0.03125 =
  // 0.15625.
  EXPECT_NEAR(*Opacity(arriving), 0.15625f, 1e-5f);
  // The leaving screen stays opaque beneath the arriving one. If both were at half opacity they
  // would cover just 75 percent between them, and what lies behind would show through midway.
  EXPECT_EQ(Opacity(leaving), 1);
  Frame(0.14f);  // three quarters: eased to 0.84375
  EXPECT_NEAR(*Opacity(arriving), 0.84375f, 1e-5f);

  Frame(0.07f);
  EXPECT_FALSE(transitions->Active());
  EXPECT_FALSE(leaving->IsDisplayed());
  EXPECT_TRUE(arriving->IsDisplayed());
  // Finishing removes the inline values instead of leaving final ones such as 1, since a leftover
  // would outrank the sheets from then on.
  EXPECT_EQ(Opacity(arriving), std::nullopt);
  EXPECT_EQ(Opacity(leaving), std::nullopt);
  EXPECT_EQ(leaving->Style().Get(style::Position), std::nullopt);
  EXPECT_EQ(leaving->Style().Get(style::Left), std::nullopt);
}

TEST_F(Transitions, SlideTheContentInFromTheLeftGoingBack) {
  LandOn(MenuScreen::Matchmaking);
  Switch(MenuScreen::Matchmaking, MenuScreen::DeckManager, /*back=*/true);
  Frame(0.07f);  // eased to 0.15625
  // The sliding distance is the stage's width. Going back, the arriving content is at −1000 × (1 −
  // 0.15625) = −843.75 and the leaving content at 1000 × 0.15625 = 156.25, so the two stay exactly
  // one width apart.
  EXPECT_EQ(transitions->Across(), 1000);
  const ui::Ref<> arriving = trees[MenuScreen::DeckManager];
  EXPECT_EQ(Opacity(arriving), std::nullopt) << "its children move instead";
  // The absolutely placed ground fades; the bar and the content slide.
  EXPECT_THAT(transitions->Fading(), testing::ElementsAre(Find(MenuScreen::DeckManager, "ground"),
                                                          Find(MenuScreen::Matchmaking, "ground")));
  // Two children in the flow, bar and content, on each of the two screens.
  EXPECT_EQ(transitions->Sliding().size(), 4u);
  EXPECT_NEAR(ShiftX(Find(MenuScreen::DeckManager, "content")), -843.75f, 1e-2f);
  EXPECT_NEAR(ShiftX(Find(MenuScreen::Matchmaking, "content")), 156.25f, 1e-2f);
  EXPECT_NEAR(*Opacity(Find(MenuScreen::DeckManager, "ground")), 0.15625f, 1e-5f);
  EXPECT_EQ(Opacity(Find(MenuScreen::Matchmaking, "ground")), 1);

  Frame(0.21f);
  EXPECT_FALSE(transitions->Active());
  EXPECT_EQ(Find(MenuScreen::DeckManager, "content")->Style().Get(style::Translate), std::nullopt);
  EXPECT_EQ(Find(MenuScreen::Matchmaking, "content")->Style().Get(style::Translate), std::nullopt);
  EXPECT_EQ(Opacity(Find(MenuScreen::DeckManager, "ground")), std::nullopt);
  EXPECT_TRUE(transitions->Sliding().empty());
}

TEST_F(Transitions, SlideForwardFromTheRight) {
  LandOn(MenuScreen::DeckManager);
  Switch(MenuScreen::DeckManager, MenuScreen::Matchmaking);
  Frame(0.07f);
  // The same distances as going back with the signs swapped: the new content comes from +1000 and
  // the old one leaves towards −1000.
  EXPECT_NEAR(ShiftX(Find(MenuScreen::Matchmaking, "content")), 843.75f, 1e-2f);
  EXPECT_NEAR(ShiftX(Find(MenuScreen::DeckManager, "content")), -156.25f, 1e-2f);
}

TEST_F(Transitions, ExchangeTheDoorwaysContentUnderTheSignInBackdrop) {
  LandOn(MenuScreen::Login);
  Switch(MenuScreen::Login, MenuScreen::Register);
  // Each half lasts 0.14 seconds and is eased by itself, so 0.07 is t = 0.5 of the first half. The
  // content sinks 14 pixels in all, which gives a top margin of 14 × 0.5 = 7.
  Frame(0.07f);  // the first half's middle: the sign-in content sinks, eased to 0.5
  const ui::Ref<> leavingFields = Find(MenuScreen::Login, "fields");
  const ui::Ref<> arrivingFields = Find(MenuScreen::Register, "fields");
  EXPECT_NEAR(*Opacity(leavingFields), 0.5f, 1e-5f);
  EXPECT_NEAR(leavingFields->Style().Get(style::MarginTop)->Value, 7, 1e-4f);
  // The arriving content waits, transparent and 14 pixels low, until the second half starts, so
  // the two sets of fields are not visible together.
  EXPECT_EQ(Opacity(arrivingFields), 0);
  EXPECT_NEAR(arrivingFields->Style().Get(style::MarginTop)->Value, 14, 1e-4f);

  // Only the arriving screen's backdrop and ground are held back; the sign-in screen's show
  // throughout, so the two grounds never blend either.
  EXPECT_THAT(transitions->Held(), testing::ElementsAre(Find(MenuScreen::Register, "ground"),
                                                        Find(MenuScreen::Register, "art"),
                                                        Find(MenuScreen::Register, "scrim-x"),
                                                        Find(MenuScreen::Register, "scrim-y")));
  for (const char* name : {"ground", "art", "scrim-x", "scrim-y"})
    EXPECT_EQ(Find(MenuScreen::Register, name)->Style().Get(style::Visibility),
              ui::Visibility::Hidden)
        << name;
  EXPECT_EQ(Find(MenuScreen::Login, "art")->Style().Get(style::Visibility), std::nullopt);

  // The total is now 0.21 seconds, or 0.07 into the second half. The leaving fields have reached 0
  // while the arriving margin has shrunk from 14 to 7.
  Frame(0.14f);  // the second half's middle: the registration content rises, eased to 0.5
  EXPECT_EQ(Opacity(leavingFields), 0);
  EXPECT_NEAR(*Opacity(arrivingFields), 0.5f, 1e-5f);
  EXPECT_NEAR(arrivingFields->Style().Get(style::MarginTop)->Value, 7, 1e-4f);

  Frame(0.1f);
  EXPECT_FALSE(transitions->Active());
  for (const char* name : {"art", "scrim-x", "scrim-y"})
    EXPECT_EQ(Find(MenuScreen::Register, name)->Style().Get(style::Visibility), std::nullopt);
  EXPECT_EQ(Opacity(arrivingFields), std::nullopt);
  EXPECT_EQ(arrivingFields->Style().Get(style::MarginTop), std::nullopt);
  EXPECT_EQ(leavingFields->Style().Get(style::MarginTop), std::nullopt);
}

TEST_F(Transitions, FlyTheLogoFromWhereItWasAndPutItBack) {
  LandOn(MenuScreen::Login);
  const ui::Ref<> logo = Find(MenuScreen::Register, "logo");
  const ui::Ref<> went = Find(MenuScreen::Login, "logo");
  ui::Element* home = logo->Parent();
  Switch(MenuScreen::Login, MenuScreen::Register);
  // Begin has already measured the starting rectangle, before any tick, from the layout that
  // Display made while the sign-in screen was showing.
  ASSERT_EQ(transitions->Travelling().size(), 1u);
  EXPECT_EQ(transitions->Travelling()[0].From.X, 100);
  EXPECT_EQ(transitions->Travelling()[0].From.Width, 200);

  // A tick of no time lifts the logo without advancing it. Lifting waits for the tick because the
  // logo's own place is known only once the arriving screen has been laid out.
  Frame(0.0f);
  const Travel& travel = transitions->Travelling()[0];
  EXPECT_EQ(logo->Parent(), layer.get()) << "it flies over every screen";
  EXPECT_EQ(travel.Home.get(), home);
  EXPECT_EQ(travel.Depth, 0);
  EXPECT_EQ(travel.Spacer->Name(), "logo (away)");
  // The spacer takes the logo's size and its index in the form; without it the form would close up
  // while the logo is away and the fields would jump.
  EXPECT_EQ(travel.Spacer->Layout().Size(), Vec2(100, 40)) << "the form keeps its layout";
  EXPECT_EQ(logo->Layout(), (Rect{350, 200, 100, 40})) << "it stands where it was, in the layer";
  // The sign-in logo is hidden so that the flight does not show two logos.
  EXPECT_EQ(went->Style().Get(style::Visibility), ui::Visibility::Hidden);
  // It starts from the centre (200, 140) of the sign-in logo, not its own (400, 220), twice as
  // large.
  EXPECT_EQ(travel.Offset, Vec2(-200, -80));
  EXPECT_FLOAT_EQ(travel.Scale.x, 2);
  EXPECT_FLOAT_EQ(travel.Scale.y, 2);
  EXPECT_NEAR(ShiftX(logo), -200, 1e-3f);
  EXPECT_EQ(logo->Style().Get(style::Scale), Vec2(2));

  // Offset and scale run towards 0 and 1: halfway, −200 becomes −100 and the scale goes from 2 to
  // 1.5.
  Frame(0.14f);  // eased to a half
  EXPECT_NEAR(ShiftX(logo), -100, 1e-3f);
  EXPECT_NEAR(logo->Style().Get(style::Scale)->x, 1.5f, 1e-5f);

  Frame(0.14f);
  EXPECT_FALSE(transitions->Active());
  EXPECT_EQ(logo->Parent(), home);
  // Back at its recorded depth, not appended at the end, so that siblings would keep their order.
  EXPECT_EQ(*home->IndexOf(*logo), 0u);
  EXPECT_EQ(home->Children().size(), 1u) << "the spacer is gone";
  EXPECT_EQ(logo->Style().Entries().size(), 0u) << "the sheets decide its place again";
  EXPECT_EQ(went->Style().Get(style::Visibility), std::nullopt);
  EXPECT_EQ(logo->Layout(), (Rect{350, 200, 100, 40}));
}

TEST_F(Transitions, LeaveInPlaceWhatCannotBeMeasuredOrLifted) {
  LandOn(MenuScreen::Login);
  // With no width, the sign-in logo offers no usable size to scale from. The travel is still
  // listed, but has no home because nothing was lifted, and it stays at shift 0 and scale 1 until
  // its inline styles are cleared.
  Find(MenuScreen::Login, "logo")->Style().Set(style::Width, 0.f);
  panel.Update();
  Switch(MenuScreen::Login, MenuScreen::Register);
  Frame(0.1f);
  const ui::Ref<> logo = Find(MenuScreen::Register, "logo");
  ASSERT_EQ(transitions->Travelling().size(), 1u);
  EXPECT_EQ(transitions->Travelling()[0].Home, nullptr);
  EXPECT_NE(logo->Parent(), layer.get());
  EXPECT_EQ(ShiftX(logo), 0);
  EXPECT_EQ(logo->Style().Get(style::Scale), Vec2(1));
  Frame(0.3f);
  EXPECT_EQ(logo->Style().Get(style::Scale), std::nullopt);
}

TEST_F(Transitions, CarryANestedSharedElementWithItsTravellingBar) {
  LandOn(MenuScreen::Matchmaking);
  Switch(MenuScreen::Matchmaking, MenuScreen::DeckManager);
  // Both "topbar" and "badge" are shared by these two screens, yet one travel results. The ring
  // moves along inside the bar; a travel of its own would pull it out of the bar and move it
  // separately.
  ASSERT_EQ(transitions->Travelling().size(), 1u);
  EXPECT_EQ(transitions->Travelling()[0].Key, "topbar");
  const ui::Ref<> bar = Find(MenuScreen::DeckManager, "topbar");
  const ui::Ref<> ring = Find(MenuScreen::DeckManager, "ring");
  Frame(0.1f);
  EXPECT_EQ(bar->Parent(), layer.get());
  EXPECT_EQ(ring->Parent(), bar.get());
  EXPECT_EQ(ring->Style().Get(style::Translate), std::nullopt);
}

TEST_F(Transitions, SwitchAtOnceWhileTheyCannotRun) {
  LandOn(MenuScreen::Dashboard);
  // Checks that a change completes inside Begin: nothing is active, the old screen is hidden
  // unless it is also the new one, and no opacity is left behind. The direction is recorded even
  // so.
  const auto instant = [&](MenuScreen from, MenuScreen to, const char* why) {
    Switch(from, to, /*back=*/true);
    EXPECT_FALSE(transitions->Active()) << why;
    EXPECT_TRUE(transitions->Backwards()) << why;
    EXPECT_EQ(trees.at(from)->IsDisplayed(), from == to) << why;
    // The lookup avoids operator[], which would insert an empty entry for the missing screen and
    // so alter the very case being tested.
    if (trees.contains(to)) EXPECT_EQ(Opacity(trees.at(to)), std::nullopt) << why;
    // Returns to the starting screen and passes false, so that the next case's check for going
    // backwards is not met by a value left from this one.
    Switch(to, from, /*back=*/false);
  };
  instant(MenuScreen::Dashboard, MenuScreen::Dashboard, "the same screen");
  instant(MenuScreen::Dashboard, MenuScreen::Store, "a screen without a tree");
  transitions->Driven = false;
  instant(MenuScreen::Dashboard, MenuScreen::Matchmaking, "not yet online");
  transitions->Driven = true;
  quiet = true;
  EXPECT_EQ(transitions->Duration(), 0);
  instant(MenuScreen::Dashboard, MenuScreen::Matchmaking, "reduce motion");
}

TEST_F(Transitions, SettleWhenReduceMotionComesOnMidway) {
  LandOn(MenuScreen::Dashboard);
  Switch(MenuScreen::Dashboard, MenuScreen::Matchmaking);
  Frame(0.1f);
  quiet = true;
  // The run has reached 0.11 of its 0.28 seconds, so it is reduce motion that ends it here and not
  // the elapsed time.
  Frame(0.01f);
  EXPECT_FALSE(transitions->Active());
  EXPECT_FALSE(trees[MenuScreen::Dashboard]->IsDisplayed());
}

TEST_F(Transitions, SettleAFreshTransitionOnALongFirstFrame) {
  LandOn(MenuScreen::Login);
  Switch(MenuScreen::Login, MenuScreen::Register);
  // One tick longer than the whole transition: the first and the last tick coincide, and the logo
  // must still end up in its form and the held backdrop be released.
  Frame(0.3f);
  EXPECT_FALSE(transitions->Active());
  EXPECT_EQ(Find(MenuScreen::Register, "logo")->Parent()->Name(), "form");
  EXPECT_EQ(Find(MenuScreen::Register, "art")->Style().Get(style::Visibility), std::nullopt);
  EXPECT_EQ(Opacity(Find(MenuScreen::Register, "fields")), std::nullopt);
}

TEST_F(Transitions, SettleTheRunningOneBeforeTheNext) {
  LandOn(MenuScreen::Dashboard);
  Switch(MenuScreen::Dashboard, MenuScreen::Matchmaking);
  Frame(0.1f);
  // Matchmaking is still fading in when it becomes the leaving screen. Settling first clears its
  // partial opacity and the dashboard's absolute placement, so the new transition does not start
  // from leftovers.
  Switch(MenuScreen::Matchmaking, MenuScreen::DeckManager);
  const ui::Ref<> earlier = trees[MenuScreen::Matchmaking];
  EXPECT_EQ(transitions->Leaving(), MenuScreen::Matchmaking);
  EXPECT_EQ(Opacity(earlier), std::nullopt) << "the earlier arrival ended fully shown";
  EXPECT_TRUE(earlier->IsDisplayed()) << "and now leaves";
  EXPECT_FALSE(trees[MenuScreen::Dashboard]->IsDisplayed());
  EXPECT_EQ(trees[MenuScreen::Dashboard]->Style().Get(style::Position), std::nullopt);
}

TEST_F(Transitions, DrawAnArrivingScreenThatComesFirstOverTheLeavingOne) {
  LandOn(MenuScreen::Register);
  Switch(MenuScreen::Register, MenuScreen::Login);
  const ui::Ref<> login = trees[MenuScreen::Login];
  const ui::Ref<> registration = trees[MenuScreen::Register];
  // Later siblings paint over earlier ones, and Login normally comes first. It is therefore moved
  // behind Register in the child order for the fade, then returned to index 0 when the transition
  // ends.
  EXPECT_EQ(*stage->IndexOf(*login), *stage->IndexOf(*registration) + 1);
  Frame(0.3f);
  EXPECT_EQ(*stage->IndexOf(*login), 0u);
  EXPECT_EQ(*stage->IndexOf(*registration), 1u);
}

/// A ground material of the test's own, whose time the transitions drive.
class Grounds : public Transitions {
 protected:
  // Replaces the base fixture's null ground before a test calls Make(). The shader declares
  // `_TimeSec`, the property through which the drift is observed.
  Grounds() {
    ground = render::Material::Create(render::Shader::Parse(R"(@shader Test Ground
@float _TimeSec 0
@include interface/element.glsl
@fragment
void main() { outColor = Composited(vec4(fract(_TimeSec), 0.0, 0.0, 1.0)); }
)",
                                                            "ground.shader"),
                                      "Ground");
  }

  // Reads from the transitions' own copy, so it needs Make() to have run and Dispose() not to
  // have, as Ground() is null afterwards.
  float Time() const { return transitions->Ground()->GetFloat(render::PropertyId("_TimeSec")); }
};

TEST_F(Grounds, WearACopyOfTheMaterialUntilDisposed) {
  Make();
  ASSERT_NE(transitions->Ground(), nullptr);
  // A copy keeps the running time out of the material that was handed in, which others may share.
  EXPECT_NE(transitions->Ground(), ground);
  EXPECT_EQ(transitions->Ground()->Name(), "Ground (drifting)");
  const ui::Ref<> login = Find(MenuScreen::Login, "ground");
  EXPECT_EQ(login->Style().Get(style::BackgroundColor), Color::Transparent())
      << "the sheet's background would only be painted over";
  const unsigned painted = login->PaintRevision();

  transitions->Dispose();
  EXPECT_EQ(transitions->Ground(), nullptr);
  EXPECT_EQ(login->Style().Get(style::BackgroundColor), std::nullopt);
  // A higher paint revision shows that disposing also asks for a repaint, so the element does not
  // keep showing the material it no longer wears.
  EXPECT_GT(login->PaintRevision(), painted);
  // A second call must do no harm, with the material already given up.
  transitions->Dispose();
}

TEST_F(Grounds, DriftOnceOnlineTwelveTimesFasterDuringAChangeAndBackwardsGoingBack) {
  Make();
  Display(MenuScreen::Dashboard);
  Frame(1);
  EXPECT_EQ(transitions->Drifted(), 0) << "not before the menus are online";
  transitions->Driven = true;
  Frame(1);
  EXPECT_FLOAT_EQ(Time(), 1);

  // During a change time counts twelvefold: 1 + 0.1 × 12 = 2.2, then 2.2 + 0.2 × 12 = 4.6. The
  // second tick counts in full although the transition ends within it.
  Switch(MenuScreen::Dashboard, MenuScreen::Matchmaking);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(transitions->Drifted(), 2.2f);
  Frame(0.2f);  // the tick that settles still drifts quickly
  EXPECT_FLOAT_EQ(transitions->Drifted(), 4.6f);

  // Going back subtracts at the same rate: 4.6 − 1.2 = 3.4, then 3.4 − 2.4 = 1.0. With the change
  // over, the next half second drifts forwards at normal speed to 1.5.
  Switch(MenuScreen::Matchmaking, MenuScreen::Dashboard, /*back=*/true);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(transitions->Drifted(), 3.4f);
  Frame(0.2f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(transitions->Drifted(), 1.5f);
  EXPECT_FLOAT_EQ(Time(), 1.5f);
  // A negative step is ignored and does not turn the clock back.
  Frame(-1);
  EXPECT_FLOAT_EQ(transitions->Drifted(), 1.5f);

  quiet = true;
  Frame(1);
  EXPECT_FLOAT_EQ(transitions->Drifted(), 1.5f) << "reduce motion holds the ground still";
  // Reduce motion by itself freezes the ground where it is; Still() also resets both the count and
  // the material's property to 0.
  transitions->Still();
  EXPECT_EQ(Time(), 0);
  EXPECT_EQ(transitions->Drifted(), 0);
}

}  // namespace
}  // namespace quennath::menus
