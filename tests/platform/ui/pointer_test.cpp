/*
 * Follows pointer events from the host to the elements: picking, hover, presses, captures, clicks
 * and links. Tests lay out a few elements, play mouse or finger events at known points and compare
 * the order of the words noted. Several handlers throw, remove their element or destroy their
 * panel in the middle of a dispatch, which must still end in good order.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/host/window.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_input.h"
#include "played_panel.h"
#include "support/log_capture.h"

namespace quennath::ui {
namespace {

class PointerTest : public PlayedPanel {
 protected:
  /// Two buttons side by side, from 0 to 100 and from 100 to 200, in a wider row.
  void ShowRow() {
    // The buttons fill 200 of the row's 300 pixels, and the rest belongs to the row itself.
    Show("#row { flex-direction: row; width: 300px; height: 50px; } Button { width: 100px; }",
         R"(<Element name="row"><Button name="a"/><Button name="b"/></Element>)");
  }
};

TEST_F(PointerTest, AnEventTricklesDownAndBubblesUpUntilItIsStopped) {
  ShowRow();
  Note<ClickEvent>("row", "row up");
  Note<ClickEvent>("a", "a up");
  Note<ClickEvent>("a", "a down", Phase::Trickle);
  Note<ClickEvent>("row", "row down", Phase::Trickle);
  // Stopping on the way up keeps the event from the row but not from the other handlers on "a".
  sigc::connection stopper = Named("a").On<ClickEvent>([](ClickEvent& click) { click.Stop(); });
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), (Notes{"row down", "a down", "a up"}));

  stopper.disconnect();
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), (Notes{"row down", "a down", "a up", "row up"}));

  // Stopped at once, not even the rest of the row's own handlers hear it.
  sigc::connection halt = Named("row").On<ClickEvent>(
      [](ClickEvent& click) { click.StopImmediately(); }, Phase::Trickle);
  Note<ClickEvent>("row", "row down again", Phase::Trickle);
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), (Notes{"row down"}));
  halt.disconnect();
}

TEST_F(PointerTest, AHandlerMayThrowListenOrDestroyItsElement) {
  ShowRow();
  const LogCapture log;
  const std::weak_ptr<Element> a = Named("a").weak_from_this();
  // This handler does its worst: it adds listeners to the list being walked, takes its element out
  // of the tree and throws. The handler after it and the row still hear the click, while the
  // listener added on the way does not.
  Named("a").On<ClickEvent>([this] {
    Note<ClickEvent>("a", "too late");
    Note<WheelEvent>("a", "another kind");
    Named("row").Clear();
    throw std::runtime_error("broken handler");
  });
  Note<ClickEvent>("a", "a");
  Note<ClickEvent>("row", "row");
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), (Notes{"a", "row"}));
  EXPECT_TRUE(log.Contains("broken handler"));
  // Nothing may keep the removed button alive once the dispatch is over.
  EXPECT_TRUE(a.expired());
}

TEST_F(PointerTest, AHandlerMayDestroyItsPanel) {
  ShowRow();
  Note<ClickEvent>("a", "a");
  // The higher sort order puts this panel over the first one, so its button is picked where both
  // have one.
  auto upper = std::make_unique<Panel>(PanelSettings{.SortOrder = 1});
  const auto veil = Make<Button>();
  veil->Style().SetRect({0, 0, 50, 50});
  veil->On<PointerDownEvent>([&](PointerDownEvent& press) {
    // The capture is made just before the panel goes. `veil` keeps the element alive, yet the
    // capture must not hold on to the clicks that follow.
    press.Current->CapturePointer(press.Id);
    upper.reset();
  });
  upper->Root().Add(veil);
  Frame();
  EXPECT_EQ(PickOnScreen(panel.ToScreen({10, 10})), veil);
  // A point with no button beneath it finds nothing; the roots are not picked.
  EXPECT_EQ(PickOnScreen(panel.ToScreen({500, 500})), nullptr);

  Click({10, 10});
  // The press went to the vanished button and the release to what lay beneath, so neither panel
  // saw a whole click. The next one reaches "a".
  EXPECT_EQ(TakeNotes(), Notes{});
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), Notes{"a"});
}

TEST_F(PointerTest, PickingFollowsTransformsClippingVisibilityAndPickingMode) {
  Show(
      R"(#clip, #turned, #ghost, #hidden, #flat { position: absolute; width: 100px; height: 100px; }
          #clip { overflow: hidden; border-radius: 40px; }
          #inner { width: 150px; height: 100px; }
          #turned { left: 200px; height: 20px; rotate: 90deg; }
          #ghost { left: 400px; } #solid { height: 20px; }
          #hidden { left: 600px; visibility: hidden; } #flat { left: 800px; scale: 0; })",
      R"(<Element name="clip"><Element name="inner"/></Element><Element name="turned"/>
          <Element name="ghost" picking="ignore"><Element name="solid"/></Element>
          <Element name="hidden"/><Element name="flat"/>)");
  // "inner" is 150 wide, but its clip ends at 100, so 120 misses. At {3, 3} the rounded corner
  // cuts "inner" away and the clip itself is found. "turned" rotates about its centre {250, 10}
  // and covers 240 to 260 across, so {250, 50} hits and {205, 10} misses. "ghost" is passed over
  // while its child is not, and the hidden and the flat element are never found.
  const std::pair<Vec2, std::string> cases[] = {
      {{50, 50}, "inner"},   {{120, 50}, ""}, {{3, 3}, "clip"},
      {{250, 50}, "turned"}, {{205, 10}, ""}, {{450, 10}, "solid"},
      {{450, 50}, ""},       {{650, 50}, ""}, {{850, 50}, ""}};
  for (const auto& [point, name] : cases) {
    const Ref<> picked = panel.Input().Pick(point);
    EXPECT_EQ(picked ? picked->Name() : "", name) << point.x << ", " << point.y;
  }

  // Picked together, in one walk, each point finds what it finds alone.
  std::vector<Vec2> points;
  for (const auto& [point, name] : cases) points.push_back(point);
  std::vector<Ref<>> together(points.size());
  panel.Input().PickEach(points, together);
  for (std::size_t k = 0; k < points.size(); ++k)
    EXPECT_EQ(together[k] ? together[k]->Name() : "", cases[k].second) << "together, #" << k;
}

TEST_F(PointerTest, AClickGoesToWhatHoldsBothThePrimaryPressAndItsRelease) {
  ShowRow();
  for (const char* name : {"a", "b", "row"}) Note<ClickEvent>(name, name);
  Mouse(Down, {10, 10});
  EXPECT_TRUE(Named("a").Has(PseudoState::Active));
  Mouse(Up, {110, 10});
  EXPECT_FALSE(Named("a").Has(PseudoState::Active));
  // The press was on "a" and the release on "b"; the row is the nearest element that holds both.
  EXPECT_EQ(TakeNotes(), Notes{"row"});

  Mouse(Down, {10, 10}, host::PointerButton::Secondary);
  Mouse(Up, {10, 10}, host::PointerButton::Secondary);
  Finger(Down, {10, 10});
  Finger(Cancel, {10, 10});
  // The cancel has ended the press, so this release completes nothing.
  Finger(Up, {10, 10});
  EXPECT_EQ(TakeNotes(), Notes{});
}

TEST_F(PointerTest, QuickClicksInOnePlaceAreCounted) {
  ShowRow();
  std::vector<int> counts;
  Named("b").On<ClickEvent>([&](ClickEvent& click) {
    counts.push_back(click.ClickCount);
    // "b" starts 100 from the left, so its local x is 100 less than the panel's.
    EXPECT_EQ(click.LocalPosition(), click.Position - Vec2(100, 0));
  });
  Click({110, 10});
  Click({111, 10});
  Click({150, 10});
  Frame(1);
  Click({150, 10});
  // A click one pixel away counts as the second, one 39 pixels further starts again at 1, and so
  // does one in the same place after a second's pause.
  EXPECT_EQ(counts, (std::vector{1, 2, 1, 1}));
}

TEST_F(PointerTest, ADisabledElementHoversAndNeverClicks) {
  ShowRow();
  Note<PointerDownEvent>("a", "down");
  Note<ClickEvent>("row", "click");
  Mouse(Down, {10, 10});
  // Disabled between press and release, "a" loses the click, and the row does not get it in its
  // place. The full click after that is not even noted as a press.
  Named("a").SetEnabled(false);
  Mouse(Up, {10, 10});
  Click({10, 10});
  EXPECT_EQ(TakeNotes(), Notes{"down"});
  EXPECT_TRUE(Named("a").Has(PseudoState::Hover));
  EXPECT_FALSE(Named("a").HasFocus());
  EXPECT_EQ(host::Window::CurrentCursor(), host::Cursor::Arrow);
}

TEST_F(PointerTest, HoverFollowsTheLayoutBeneathAStillPointer) {
  ShowRow();
  Note<PointerEnterEvent>("row", "enter row");
  Note<PointerEnterEvent>("b", "enter b");
  Note<PointerLeaveEvent>("a", "leave a");
  Note<PointerLeaveEvent>("row", "leave row");
  Note<PointerOverEvent>("row", "over");
  Mouse(Move, {10, 10});
  Mouse(Move, {20, 10});
  // The second move stays within "a", so it enters nothing and is over nothing new.
  EXPECT_EQ(TakeNotes(), (Notes{"enter row", "over"}));
  EXPECT_EQ(host::Window::CurrentCursor(), host::Cursor::Hand);

  // With "a" gone, "b" slides under the resting pointer. No event is played, so the frame itself
  // has to pick again after the layout. The row was hovered before and is not entered twice.
  Named("a").SetShown(false);
  Frame();
  EXPECT_EQ(TakeNotes(), (Notes{"leave a", "enter b", "over"}));
  EXPECT_FALSE(Named("a").Has(PseudoState::Hover));
  Mouse(LeftWindow, {20, 10});
  EXPECT_EQ(TakeNotes(), Notes{"leave row"});
}

TEST_F(PointerTest, FingersPressApartAndLeaveNoHoverBehind) {
  ShowRow();
  for (const char* name : {"a", "b"}) Note<ClickEvent>(name, name);
  Finger(Down, {10, 10}, 1);
  Finger(Down, {110, 10}, 2);
  Finger(Up, {10, 10}, 1);
  // The first finger is up, but the second still presses "b", so their common parent stays active.
  EXPECT_TRUE(Named("row").Has(PseudoState::Active));
  Finger(Up, {110, 10}, 2);
  EXPECT_EQ(TakeNotes(), (Notes{"a", "b"}));
  for (const char* name : {"a", "b", "row"}) EXPECT_FALSE(Named(name).Has(PseudoState::Hover));
}

TEST_F(PointerTest, ACaptureLastsUntilTheReleaseOrUntilItsElementGoes) {
  ShowRow();
  Named("a").On<PointerDownEvent>(
      [&](PointerDownEvent& press) { Named("a").CapturePointer(press.Id); });
  Note<PointerMoveEvent>("a", "move");
  Note<PointerUpEvent>("a", "up");
  Note<CaptureLostEvent>("a", "lost");
  Mouse(Down, {10, 10});
  Mouse(Move, {110, 10});
  EXPECT_FALSE(Named("b").Has(PseudoState::Hover));
  // The release is far from every button and still goes to the captor, which loses the capture
  // after it.
  Mouse(Up, {600, 600});
  EXPECT_EQ(TakeNotes(), (Notes{"move", "up", "lost"}));

  Mouse(Down, {10, 10});
  Named("a").RemoveFromParent();
  // No frame runs in between: removal ends the capture at once.
  EXPECT_EQ(TakeNotes(), Notes{"lost"});
}

TEST_F(PointerTest, ATapCanBeForwardedAsAClickElsewhere) {
  ShowRow();
  int clicks = 0;
  Named<Button>("b").Clicked().connect([&] { ++clicks; });
  // The click is sent from inside the handler of another event, and it leaves no hover on "b",
  // where no finger has been.
  Named("a").On<PointerUpEvent>([&] { panel.Input().ClickAt({110, 10}); });
  Finger(Down, {10, 10});
  Finger(Up, {10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Named("b").Has(PseudoState::Hover));
}

TEST_F(PointerTest, AClickOnALinkTellsItsValue) {
  Show(
      "Label { font-size: 40px; }",
      R"(<Label name="text" markup="true" text="&lt;link=&quot;#one&quot;>Rule&lt;/link> and more"/>)");
  Notes links;
  Named("text").On<LinkEvent>([&](LinkEvent& link) { links.push_back(link.Link); });
  // The first click lands on the plain text after the link and tells nothing. The second is on the
  // link, where the pointer then rests, hence the hand.
  Click({180, 25});
  Click({20, 25});
  EXPECT_EQ(links, Notes{"#one"});
  EXPECT_EQ(host::Window::CurrentCursor(), host::Cursor::Hand);
}

}  // namespace
}  // namespace quennath::ui
