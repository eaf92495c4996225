// The duel overlay's documents against what its controller reads: every element it binds, under
// the name and of the kind it binds, and the styling that its painters and the board rely on.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "presentation/screen/screen_elements.h"
#include "support/log_capture.h"

namespace quennath::presentation {
namespace {

// Loads the duel overlay's layout and component templates into a panel and checks them with no
// controller running. Binding tests look names up through ScreenElements and count a throw as a
// failure; style tests compare resolved values and world rectangles. Resolved styles, rectangles
// and picks are read after Panel::Update, so a test that changes classes, text or children updates
// again before it measures. The DuelLayout fixture does the load and first update for tests of the
// plain layout, while the DuelLayoutStyle tests build a fresh panel for each set of root classes.
enum class Kind { Label, Button, ScrollView, Element };

// One row of the table below. Name views a string literal, so it stays valid for the whole run.
struct Bound {
  std::string_view Name;
  Kind Is;
};

/// Everything the screen binds when it is built, in the order it binds them.
constexpr Bound kBound[] = {
    {"far-hp", Kind::Label},
    {"far-face", Kind::Element},
    {"far-name", Kind::Label},
    {"near-name", Kind::Label},
    {"near-face", Kind::Element},
    {"near-hp", Kind::Label},
    {"near-corner", Kind::Element},
    {"far-corner", Kind::Element},
    {"far-block", Kind::Element},
    {"near-block", Kind::Element},
    {"far-avatar", Kind::Element},
    {"near-avatar", Kind::Element},
    {"far-pips", Kind::Element},
    {"near-pips", Kind::Element},
    {"far-rope", Kind::Element},
    {"near-rope", Kind::Element},
    {"far-statuses", Kind::Element},
    {"far-target", Kind::Element},
    {"near-target", Kind::Element},
    {"near-statuses", Kind::Element},
    {"dialogs", Kind::Element},
    {"tip", Kind::Element},
    {"tip-title", Kind::Label},
    {"tip-lines", Kind::Element},
    {"surface", Kind::Element},
    {"surface-dock", Kind::Element},
    {"surface-panel", Kind::Element},
    {"surface-line", Kind::Label},
    {"surface-verdict", Kind::Label},
    {"surface-items", Kind::Element},
    {"surface-scroll", Kind::ScrollView},
    {"surface-chevron", Kind::Button},
    {"surface-actions", Kind::Element},
    {"surface-ok", Kind::Button},
    {"surface-pass", Kind::Button},
    {"surface-cancel", Kind::Button},
    {"surface-concede", Kind::Button},
    {"surface-leave", Kind::Button},
    {"surface-pace", Kind::Element},
    {"pace-thumb", Kind::Element},
    {"pace-one", Kind::Button},
    {"pace-two", Kind::Button},
    {"pace-four", Kind::Button},
    {"transport", Kind::Element},
    {"transport-play", Kind::Button},
    {"transport-bar", Kind::Element},
    {"transport-lane", Kind::Element},
    {"transport-unread", Kind::Element},
    {"transport-marks", Kind::Element},
    {"transport-head", Kind::Element},
    {"outcome", Kind::Element},
    {"outcome-near", Kind::Element},
    {"outcome-far", Kind::Element},
    {"outcome-title", Kind::Label},
    {"outcome-reason", Kind::Label},
    {"outcome-return", Kind::Button},
    {"outcome-menu", Kind::Button},
    {"outcome-board", Kind::Button},
    {"outcome-exit", Kind::Button},
    {"outcome-reopen", Kind::Button},
    {"outcome-sparks", Kind::Element},
    {"outcome-buttons", Kind::Element},
    {"outcome-scrim", Kind::Element},
    {"leave", Kind::Element},
    {"leave-title", Kind::Label},
    {"leave-stay", Kind::Button},
    {"leave-go", Kind::Button},
    {"leave-scrim", Kind::Element},
    {"connection", Kind::Element},
    {"connection-mark", Kind::Element},
    {"connection-line", Kind::Label},
    {"slow", Kind::Element},
    {"slow-line", Kind::Label},
    {"slow-mark", Kind::Element},
    {"link", Kind::Element},
    {"link-title", Kind::Label},
    {"link-body", Kind::Label},
    {"link-leave", Kind::Button},
    {"link-retry", Kind::Button},
    {"link-mark", Kind::Element},
    {"link-scrim", Kind::Element},
    {"pile", Kind::Element},
    {"pile-panel", Kind::Element},
    {"pile-title", Kind::Label},
    {"pile-cards", Kind::ScrollView},
    {"pile-rows", Kind::Element},
    {"pile-close", Kind::Button},
    {"pile-confirm", Kind::Button},
    {"pile-confirm-label", Kind::Label},
    {"chronicle", Kind::Element},
    {"notices", Kind::Element},
    {"log", Kind::Element},
    {"log-panel", Kind::Element},
    {"log-title", Kind::Label},
    {"log-close", Kind::Button},
    {"log-entries", Kind::ScrollView},
    {"log-rows", Kind::Element},
    {"log-button", Kind::Button},
    {"settings-button", Kind::Button},
    {"inspect-card", Kind::Element},
    {"inspect-stage", Kind::Element},
    {"inspect-detail", Kind::Element},
    {"inspect-name", Kind::Label},
    {"inspect-printed-name", Kind::Label},
    {"inspect-cost", Kind::Element},
    {"inspect-cost-icon", Kind::Element},
    {"inspect-cost-value", Kind::Label},
    {"inspect-types", Kind::Element},
    {"inspect-stats", Kind::Element},
    {"inspect-atk", Kind::Element},
    {"inspect-atk-value", Kind::Label},
    {"inspect-atk-icon", Kind::Element},
    {"inspect-hp", Kind::Element},
    {"inspect-hp-value", Kind::Label},
    {"inspect-hp-max", Kind::Label},
    {"inspect-hp-icon", Kind::Element},
    {"inspect-sections", Kind::ScrollView},
    {"inspect-close", Kind::Button},
    {"inspect-footer", Kind::Label},
    {"far-scrim", Kind::Element},
    {"near-scrim", Kind::Element},
};

// These are kept apart from kBound because each is looked up inside the sections view and must
// hold parts of its own. A section added to the layout goes untested until its name is listed
// here.
constexpr std::string_view kSections[] = {
    "inspect-section-requirements", "inspect-section-entrance", "inspect-section-passive",
    "inspect-section-battle",       "inspect-section-active",   "inspect-section-curse",
    "inspect-section-haunt",        "inspect-section-reveal",   "inspect-section-hand",
    "inspect-section-wish",         "inspect-section-trap",     "inspect-section-on-this-card",
};

// Found takes the element type as a template argument, fixed at compile time, so this switch turns
// the table's run-time Kind into the matching call. For example, {"far-hp", Kind::Label} becomes
// Found<ui::Label>(root, "far-hp"). Kind::Element asks for the name alone, with no particular
// type.
ui::Ref<> FoundAs(ui::Element& root, const Bound& bound) {
  switch (bound.Is) {
    case Kind::Label: return ScreenElements::Found<ui::Label>(root, bound.Name);
    case Kind::Button: return ScreenElements::Found<ui::Button>(root, bound.Name);
    case Kind::ScrollView: return ScreenElements::Found<ui::ScrollView>(root, bound.Name);
    case Kind::Element: return ScreenElements::Found(root, bound.Name);
  }
  // Each enumerator returns above. A new Kind needs its own case: falling through to here throws
  // nothing, so the binding test would count the element as found.
  return {};
}

// GoogleTest builds a new fixture for each test, so elements hidden, classes added and children
// inserted by one test do not reach the next.
class DuelLayout : public testing::Test {
 protected:
  // The members are already built when this body runs, so the panel's root is ready to receive the
  // document. The update at the end lets a test read resolved styles and rectangles straight away.
  DuelLayout() {
    ui::LayoutDocument::Load("screens/Duel.xml")->InstantiateInto(panel.Root());
    panel.Update();
  }

  // Searches from the panel's root, which suits names that occur once. Part names such as "face",
  // "mark" or "name" repeat under several holders, so tests look those up from the holder instead.
  // The result is a plain reference and does not itself keep the element alive.
  ui::Element& Named(std::string_view name) { return *ScreenElements::Found(panel.Root(), name); }

  // Sets the display on the element's own style. The caller must run panel.Update() before picking
  // or measuring, as the layout still reflects the old display until then.
  void Hide(std::string_view name) {
    Named(name).Style().Set(ui::style::Display, ui::Display::None);
  }

  // Declared before the panel, so it is built first and destroyed last. The tests that make their
  // own panels keep the same order.
  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
};

TEST_F(DuelLayout, EveryElementTheScreenBindsIsThereUnderItsNameAndKind) {
  // EXPECT rather than ASSERT lets the loop run on after a failure, so one run reports every
  // missing or mistyped name, each with its trace.
  for (const Bound& bound : kBound) {
    SCOPED_TRACE(bound.Name);
    EXPECT_NO_THROW(FoundAs(panel.Root(), bound));
  }
  // The transport's parts lie inside the strip, and the bar's inside the bar.
  ui::Element& bar = Named("transport-bar");
  // Looking up from the bar proves the nesting; a lookup from the root would find these parts
  // wherever they stood in the document.
  for (std::string_view part :
       {"transport-lane", "transport-unread", "transport-marks", "transport-head"})
    EXPECT_NO_THROW(ScreenElements::Found(bar, part)) << part;
  for (std::string_view part : {"pace-thumb", "pace-one", "pace-two", "pace-four"})
    EXPECT_NO_THROW(ScreenElements::Found(Named("surface-pace"), part)) << part;
  // The concede and leave buttons stand beside the surface's panel, inside "surface", so that they
  // can show while the panel is out.
  for (std::string_view part : {"surface-dock", "surface-concede", "surface-leave"})
    EXPECT_NO_THROW(ScreenElements::Found(Named("surface"), part)) << part;
  // Find gives an empty reference when nothing matches, which suits a check for absence. With the
  // lookups above, this places the concede button inside "surface" but outside its dock.
  EXPECT_FALSE(Named("surface-dock").Find("surface-concede"));
}

TEST_F(DuelLayout, ControlsHoldTheLabelsAndMarksTheScreenWritesInto) {
  for (std::string_view worded :
       {"surface-cancel", "surface-pass", "surface-ok", "outcome-return", "outcome-menu",
        "outcome-board", "outcome-exit", "leave-stay", "leave-go", "link-leave", "link-retry"}) {
    SCOPED_TRACE(worded);
    // Only the lookup of the label matters here: the words are not read back.
    EXPECT_NO_THROW(ScreenElements::Labelled(Named(worded), "WORDS"));
  }
  // The five buttons each have a part called "mark", so each search starts at the button itself
  // and cannot be satisfied by another button's mark.
  for (std::string_view marked :
       {"surface-concede", "surface-leave", "log-button", "settings-button", "transport-play"})
    EXPECT_NO_THROW(ScreenElements::Found(Named(marked), "mark")) << marked;
  for (std::string_view rope : {"far-rope", "near-rope"})
    EXPECT_NO_THROW(ScreenElements::Found<ui::Label>(Named(rope), "seconds")) << rope;
  // Each seat plate of the outcome holds the five parts it is drawn into.
  for (std::string_view side : {"outcome-near", "outcome-far"}) {
    SCOPED_TRACE(side);
    EXPECT_NO_THROW(ScreenElements::Found(Named(side), "face"));
    for (std::string_view label : {"name", "elo", "shift", "verdict"})
      EXPECT_NO_THROW(ScreenElements::Found<ui::Label>(Named(side), label)) << label;
  }
}

TEST_F(DuelLayout, EveryInspectSectionHasItsTitleAndLinesInTheSectionsView) {
  // Searching from this view, not the root, makes a section that has moved elsewhere in the
  // document fail.
  ui::Element& sections = Named("inspect-sections");
  for (std::string_view name : kSections) {
    SCOPED_TRACE(name);
    const ui::Ref<> section = sections.Find(name);
    // ASSERT leaves the test at once, because the lines below dereference the section. Sections
    // later in the list are then not checked in that run.
    ASSERT_TRUE(section);
    EXPECT_NO_THROW(ScreenElements::Found<ui::Label>(*section, "title"));
    // The title must be a label, while the lines may be an element of any kind, so a plain Find is
    // enough.
    EXPECT_TRUE(section->Find("lines"));
  }
  // Comparing addresses shows that the detail inside the card is the very element the root lookup
  // gives, not a second one of the same name.
  EXPECT_EQ(Named("inspect-card").Find("inspect-detail").get(), &Named("inspect-detail"));
}

TEST_F(DuelLayout, TheTemplatesHoldThePartsOfATileAndAnEntry) {
  // The instance is never added to the panel: names, kinds and classes can be checked without a
  // layout pass. The button is looked up inside the instance, and the parts inside the button.
  const ui::Ref<> tile = ui::Instantiate("components/DuelMenuItem.xml");
  const ui::Ref<ui::Button> item = ScreenElements::Found<ui::Button>(*tile, "duel-menu-item");
  for (std::string_view part : {"trigger", "face", "place", "badge"})
    EXPECT_NO_THROW(ScreenElements::Found(*item, part)) << part;
  EXPECT_NO_THROW(ScreenElements::Found<ui::Label>(*item, "worth"));
  // The pile viewer's hover lift takes a tile by this class.
  EXPECT_TRUE(item->HasClass("duel-tile"));
  EXPECT_TRUE(Named("pile-rows").HasClass("duel-pile"));

  const ui::Ref<> entry = ui::Instantiate("components/DuelTrayEntry.xml");
  const ui::Ref<ui::Button> button = ScreenElements::Found<ui::Button>(*entry, "duel-tray-entry");
  for (std::string_view part : {"label", "detail"})
    EXPECT_NO_THROW(ScreenElements::Found<ui::Label>(*button, part)) << part;
}

TEST_F(DuelLayout, APilesTileLeavesOffTheTriggerAndZoneMarksThatASurfaceTileShows) {
  // Makes a tile, adds the whole instance to the named holder and returns the button inside it,
  // which the checks read. The caller updates the panel once, after both tiles are in place.
  const auto tileIn = [&](std::string_view holder, bool piled) {
    const ui::Ref<> made = ui::Instantiate("components/DuelMenuItem.xml");
    const ui::Ref<ui::Button> tile = ScreenElements::Found<ui::Button>(*made, "duel-menu-item");
    tile->SetClass("duel-pile__card", piled);
    Named(holder).Add(made);
    return tile;
  };
  const ui::Ref<ui::Button> offered = tileIn("surface-items", false);
  const ui::Ref<ui::Button> piled = tileIn("pile-rows", true);
  panel.Update();
  for (std::string_view mark : {"trigger", "place"}) {
    SCOPED_TRACE(mark);
    // The surface tile is the control case. Without it, a theme that hid these marks on every tile
    // would satisfy the pile's half of the test.
    EXPECT_NE(ScreenElements::Found(*offered, mark)->Resolved().Display, ui::Display::None);
    EXPECT_EQ(ScreenElements::Found(*piled, mark)->Resolved().Display, ui::Display::None);
  }
}

TEST(DuelLayoutStyle, TheOverlayStylesWithoutAFaultOnADesktopATouchScreenAndAPhone) {
  // A property the theme lacks, or one the toolkit does not know, is logged and left out.
  const LogCapture logged;
  DrivenClock clock;
  for (const std::string_view classes :
       {"", "touch touch--density", "touch touch--density duel--phone"}) {
    SCOPED_TRACE(classes);
    ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
    ui::LayoutDocument::Load("screens/Duel.xml")->InstantiateInto(panel.Root());
    // Turns the list into classes by substring search. For "touch touch--density", "touch" is
    // found at 0 and "touch--density" at 6, while "duel--phone" is not found and is switched off.
    // "touch" also matches inside "touch--density", which does no harm as long as the two are
    // listed together.
    for (const std::string_view name : {"touch", "touch--density", "duel--phone"})
      panel.Root().SetClass(name, classes.find(name) != std::string_view::npos);
    // The templates join the tree before the update so that their styles are resolved along with
    // the overlay's.
    panel.Root().Add(ui::Instantiate("components/DuelMenuItem.xml"));
    panel.Root().Add(ui::Instantiate("components/DuelTrayEntry.xml"));
    panel.Update();
  }
  // The streamed message is evaluated only when the expectation fails, so taking element 0 never
  // touches an empty list.
  EXPECT_TRUE(logged.Lines(log::Level::Error).empty()) << logged.Lines(log::Level::Error)[0];
}

TEST(DuelLayoutStyle, AWideOfferWrapsInsideTheSurfaceInRowsOfOneHeight) {
  // Three cards and three worded choices, long ones among them, are more than one row holds: every
  // choice stays whole inside the surface, and each row's choices stand as tall as its tallest.
  DrivenClock clock;
  for (const std::string_view classes : {"", "touch touch--density duel--phone"}) {
    SCOPED_TRACE(classes);
    ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
    ui::LayoutDocument::Load("screens/Duel.xml")->InstantiateInto(panel.Root());
    for (const std::string_view name : {"touch", "touch--density", "duel--phone"})
      panel.Root().SetClass(name, classes.find(name) != std::string_view::npos);
    ui::Element& items = *ScreenElements::Found(panel.Root(), "surface-items");
    for (int tile = 0; tile < 3; ++tile) items.Add(ui::Instantiate("components/DuelMenuItem.xml"));
    // At least one entry has to spell out std::pair, since bare braces give the loop no type to
    // deduce.
    for (const auto& [label, detail] :
         {std::pair{"SPIELE KEINE DAVON", ""},
          {"MULLIGAN", "shuffle your hand into your deck and draw that many cards again"},
          {"KEEP THIS HAND", ""}}) {
      const ui::Ref<> entry = ui::Instantiate("components/DuelTrayEntry.xml");
      ScreenElements::Found<ui::Label>(*entry, "label")->SetText(label);
      ScreenElements::Found<ui::Label>(*entry, "detail")->SetText(detail);
      items.Add(entry);
    }
    panel.Update();

    const Rect room = ScreenElements::Found(panel.Root(), "surface-scroll")->WorldRect();
    // Guards the bounds below: a view with no width would mean there was no layout to measure.
    ASSERT_GT(room.Width, 0);
    // Holds the rectangle of the first choice in each row, which stands for the row when later
    // choices are compared with it.
    std::vector<Rect> rows;
    for (const ui::Ref<>& choice : items.Children()) {
      // Each child of the items is a template instance wrapped round its button, so the rectangle
      // measured is that of the first child, the visible choice.
      const Rect at = choice->Children()[0]->WorldRect();
      // The half unit here and below allows for rounding in the layout.
      EXPECT_GE(at.X, room.X - 0.5F) << choice->Name();
      EXPECT_LE(at.X + at.Width, room.X + room.Width + 0.5F);
      EXPECT_LE(at.Y + at.Height, room.Y + room.Height + 0.5F);
      // A choice opens a new row when its top lies below the bottom of the current row's first
      // choice. If that one has Y 100 and height 80, a choice at Y 188 starts a row, while one at
      // Y 100 belongs to it and must be 80 high, give or take 0.5. This relies on the children
      // being laid out row by row in their order.
      if (rows.empty() || at.Y > rows.back().Y + rows.back().Height) {
        rows.push_back(at);
      } else {
        EXPECT_NEAR(at.Height, rows.back().Height, 0.5F) << "in row " << rows.size();
      }
    }
    // One row would mean that the six choices had not wrapped, and three that they take more
    // height than intended.
    EXPECT_EQ(rows.size(), 2U);
  }
}

TEST(DuelLayoutStyle, APilesCloseButtonStandsClearOfAQuestionsSurfaceAbove) {
  // A question whose cards are taken in the pile viewer leaves the surface its line and Cancel.
  DrivenClock clock;
  for (const std::string_view classes : {"", "touch touch--density duel--phone"}) {
    SCOPED_TRACE(classes);
    ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
    ui::LayoutDocument::Load("screens/Duel.xml")->InstantiateInto(panel.Root());
    for (const std::string_view name : {"touch", "touch--density", "duel--phone"})
      panel.Root().SetClass(name, classes.find(name) != std::string_view::npos);
    const auto found = [&](std::string_view name) {
      return ScreenElements::Found(panel.Root(), name);
    };
    // The text goes in before the update so that the surface's measured height includes a real
    // line.
    ScreenElements::Found<ui::Label>(panel.Root(), "surface-line")
        ->SetText("CHOOSE A REVEALED CARD");
    // No controller runs here, so the test sets by hand which parts are out and which are showing.
    for (std::string_view hidden :
         {"surface-verdict", "surface-scroll", "surface-ok", "surface-pass"})
      found(hidden)->SetShown(false);
    for (std::string_view shown :
         {"surface", "surface-actions", "surface-cancel", "pile", "pile-close"})
      found(shown)->SetShown(true);
    panel.Update();

    const Rect surface = found("surface-panel")->WorldRect();
    const Rect close = found("pile-close")->WorldRect();
    // Both heights must be real: a rectangle left empty could pass the comparison below without
    // anything having been laid out.
    ASSERT_GT(surface.Height, 0);
    ASSERT_GT(close.Height, 0);
    // Y grows downwards, so the button has to begin at or under the panel's bottom edge. With a
    // panel at Y 40 and 120 high, the button may start at 160 or lower.
    EXPECT_GE(close.Y, surface.Y + surface.Height);
  }
}

TEST_F(DuelLayout, TheOutcomesPlatesLineUpWhenOnlyOneSeatHasRankPips) {
  ui::Element& near = Named("outcome-near");
  ui::Element& far = Named("outcome-far");
  // Both plates get the same words, so the missing pips are the only difference the test itself
  // makes between them.
  for (ui::Element* side : {&near, &far}) {
    ScreenElements::Found<ui::Label>(*side, "name")->SetText("ASHWALKER");
    ScreenElements::Found<ui::Label>(*side, "elo")->SetText("1,512");
    ScreenElements::Found<ui::Label>(*side, "verdict")->SetText("WINNER");
  }
  // Display::None takes the pips out of the layout altogether, so this plate shows whether the
  // parts around them shift when their space is gone.
  ScreenElements::Found(far, "pips")->Style().Set(ui::style::Display, ui::Display::None);
  panel.Update();
  for (std::string_view part : {"ring", "name", "elo", "verdict"}) {
    // Only the tops are compared, as the two plates stand at different places across the screen.
    EXPECT_NEAR(ScreenElements::Found(near, part)->WorldRect().Y,
                ScreenElements::Found(far, part)->WorldRect().Y, 0.5F)
        << part;
  }
}

TEST_F(DuelLayout, TheStyleGivesThePaintersWhatTheyDrawWith) {
  // A rope ring is stroked as thick as its top border, in its text colour.
  for (std::string_view rope : {"far-rope", "near-rope"}) {
    // A width of zero or a fully transparent colour would leave the ring invisible without raising
    // any error.
    EXPECT_GT(Named(rope).Resolved().BorderTopWidth, 0) << rope;
    EXPECT_GT(Named(rope).Resolved().Color.A, 0) << rope;
  }
  // The sparks take their colour from the class of the outcome.
  ui::Element& sparks = Named("outcome-sparks");
  sparks.AddClass("duel-outcome__sparks--victory");
  panel.Update();
  // Copied by value before the classes change, so it still holds the victory colour after the next
  // update.
  const Color victory = sparks.Resolved().Color;
  // The first class comes off before the second goes on; with both present, the colour would
  // depend on which rule wins.
  sparks.RemoveClass("duel-outcome__sparks--victory");
  sparks.AddClass("duel-outcome__sparks--defeat");
  panel.Update();
  EXPECT_NE(sparks.Resolved().Color, victory);
  EXPECT_GT(sparks.Resolved().Color.A, 0);
}

TEST_F(DuelLayout, ASpacedPartOfASpeltSentenceKeepsTheGapThatTrimmingTook) {
  // The heading is built in code but added to the real log rows, so it is styled in the place
  // where such headings stand.
  ui::Element& rows = Named("log-rows");
  auto heading = ui::Make();
  heading->AddClass("duel-log__turn");
  heading->AddClass("duel-spelt");
  auto first = ui::Make<ui::Label>();
  first->AddClass("duel-log__part");
  auto spaced = ui::Make<ui::Label>();
  spaced->AddClass("duel-log__part");
  spaced->AddClass("duel-log__part--spaced");
  heading->Add(first);
  heading->Add(spaced);
  rows.Add(heading);
  panel.Update();
  // The unspaced part is the baseline: it shows that the gap comes from the spaced class and not
  // from the part class both labels carry.
  EXPECT_EQ(first->Resolved().MarginLeft, ui::Length(0));
  EXPECT_GT(spaced->Resolved().MarginLeft.Value, 0);
  // The value alone could be a percentage, so the unit is checked too: the gap must be a fixed
  // length.
  EXPECT_TRUE(spaced->Resolved().MarginLeft.IsPoints());
}

TEST_F(DuelLayout, TheBoardTakesThePointerWhereNoControlOrPanelStands) {
  // As the screen starts: the dialogs, the viewer, the inspect panel, the log and the outcome's
  // button are away, and the log's button stands aside for the settings.
  for (std::string_view away :
       {"outcome", "outcome-reopen", "leave", "link", "inspect-card", "pile", "log"})
    Hide(away);
  Named("chronicle").AddClass("duel-chronicle--settings");
  panel.Update();
  const Rect whole = panel.Root().WorldRect();
  // With an empty root, the three points worked out from fractions would collapse into one corner
  // and prove nothing.
  ASSERT_GT(whole.Width, 0);
  ASSERT_GT(whole.Height, 0);
  // The middle of the table, its left and right edges, and the seat plates, whose blocks the
  // board tests by their rectangles rather than by picking.
  const Vec2 board[] = {
      {whole.X + whole.Width * 0.5F, whole.Y + whole.Height * 0.62F},
      {whole.X + whole.Width * 0.1F, whole.Y + whole.Height * 0.5F},
      {whole.X + whole.Width * 0.9F, whole.Y + whole.Height * 0.75F},
      Named("far-avatar").WorldRect().Center(),
      Named("near-block").WorldRect().Center(),
  };
  for (const Vec2 point : board) {
    // An empty pick means that no element takes the pointer at that point. On a failure, the
    // message names the one that did.
    const ui::Ref<> picked = panel.Input().Pick(point);
    EXPECT_FALSE(picked) << point.x << ", " << point.y << " is taken by "
                         << (picked ? picked->Name() : "");
  }
  // The controls and the panel take it.
  EXPECT_EQ(panel.Input().Pick(Named("settings-button").WorldRect().Center()).get(),
            &Named("settings-button"));
  // Here a part within the panel may be the one picked, so the test asks for containment rather
  // than identity. The ASSERT comes first because the pick is dereferenced next.
  const ui::Ref<> onSurface = panel.Input().Pick(Named("surface-panel").WorldRect().Center());
  ASSERT_TRUE(onSurface);
  EXPECT_TRUE(Named("surface-panel").Contains(*onSurface));
}

}  // namespace
}  // namespace quennath::presentation
