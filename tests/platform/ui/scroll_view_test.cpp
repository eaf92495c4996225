/*
 * Checks how a scroll view moves its content by wheel, finger, scroller and code, and how it keeps
 * the offset within the range. Ten rows of 100 in a view 200 high give a vertical range of 800,
 * from which most expected offsets follow. The rows are buttons that count their clicks, so a test
 * can tell a tap from a drag.
 */
#include "platform/ui/scroll_view.h"

#include "platform/ui/button.h"
#include "played_panel.h"

namespace quennath::ui {
namespace {

class ScrollViewTest : public PlayedPanel {
 protected:
  /// Ten rows of 100, "0" to "9", in a view of 300 by 200.
  ScrollViewTest() {
    Show(R"(ScrollView { width: 300px; max-height: 200px; } Button { height: 100px; }
            .wide Button { width: 500px; })",
         R"(<ScrollView name="view"/>)");
    for (int row = 0; row < 10; ++row) AddRow(std::to_string(row));
    Frame();
  }

  ScrollView& View() { return Named<ScrollView>("view"); }

  Element& AddRow(std::string name) {
    const auto row = Make<Button>();
    row->SetName(std::move(name));
    row->Clicked().connect([this] { ++clicks; });
    View().Add(row);
    return *row;
  }

  void Wheel(Vec2 notches) {
    Play(host::WheelInput{.Position = panel.ToScreen({50, 50}), .Delta = notches});
  }

  int clicks = 0;
};

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheRangeAndLaysNothingOut) {
  std::vector<float> offsets;
  View().Scrolled().connect([&](Vec2 offset) { offsets.push_back(offset.y); });
  const int relayouts = panel.Relayouts();
  for (const float notches : {-1, 1, 100, 1}) Wheel({1, notches});
  // A notch is 72. The first turn would go below 0 and the last beyond 800, so neither moves
  // anything or signals; the hundred notches stop at 800.
  EXPECT_EQ(offsets, (std::vector<float>{72, 800}));
  // Row 9 starts at 900, less the offset of 800. The scroller takes 10 of the 300 in width.
  EXPECT_EQ(Named("9").WorldRect(), (Rect{0, 100, 290, 100}));
  EXPECT_EQ(panel.Relayouts(), relayouts);
}

TEST_F(ScrollViewTest, ItScrollsSidewaysAndBothWays) {
  View().AddClass("wide");
  View().SetMode(ScrollMode::Both);
  Frame();
  Wheel({100, 100});
  // Two scrollers leave 290 by 190 for content of 500 by 1000, so the ranges are 210 and 810.
  EXPECT_EQ(View().Offset(), Vec2(210, 810));

  View().SetMode(ScrollMode::Horizontal);
  Frame();
  Wheel({0, 100});
  // The rows now stand side by side, 5000 wide in a view of 300, and the vertical wheel moves them
  // sideways.
  EXPECT_EQ(View().Offset(), Vec2(4700, 0));
}

TEST_F(ScrollViewTest, TheOffsetOutlastsHidingButNotTheContent) {
  View().SetOffset({0, 500});
  View().SetShown(false);
  Frame();
  View().SetShown(true);
  Frame();
  EXPECT_EQ(View().Offset().y, 500);

  View().Clear();
  AddRow("only");
  Frame();
  // One row of 100 fits the view, so the range is 0 and the old offset is cut to it.
  EXPECT_EQ(View().Offset().y, 0);
  EXPECT_EQ(View().Layout().Height, 100);
  EXPECT_FALSE(View().VerticalScroller().IsDisplayed());
  View().VerticalScroller().SetVisibility(ScrollerVisibility::Always);
  EXPECT_TRUE(View().VerticalScroller().IsDisplayed());
}

TEST_F(ScrollViewTest, InAColumnItTakesWhatIsLeftAndWrapsItsText) {
  panel.Root().Clear();
  Show(
      "#column { height: 300px; } #head { height: 50px; flex-shrink: 0; } #view { max-height: "
      "100%; }",
      R"(<Element name="column">
            <Element name="head"/><ScrollView name="view"><Label name="text"/></ScrollView>
          </Element>)");
  std::string text;
  for (int word = 0; word < 400; ++word) text += "clause ";
  Named<Label>("text").SetText(text);
  Frame();
  // The head takes 50 of the column's 300 and leaves 250. The text wraps at the width of the
  // viewport, so it overflows downwards only.
  EXPECT_EQ(View().Viewport().WorldRect(), (Rect{0, 50, 290, 250}));
  EXPECT_GT(View().Range().y, 500);
  EXPECT_EQ(View().Range().y, Named("text").Layout().Height - 250);
}

TEST_F(ScrollViewTest, TheInnermostViewThatCanScrollDoes) {
  const auto inner = Make<ScrollView>();
  // Three rows moved into the inner view, itself 200 high, give it a range of 100.
  for (const char* row : {"0", "1", "2"}) inner->Add(Named(row).shared_from_this());
  View().Insert(0, inner);
  Frame();
  Finger(Down, {50, 180});
  Finger(Move, {50, 140});
  Finger(Cancel, {50, 140});
  EXPECT_EQ(inner->Offset().y, 40);
  Wheel({0, 1});
  // The inner view goes from 40 to its end at 100, and the rest of the notch is not handed on. The
  // outer one moves at the next notch, when the inner has no way left.
  EXPECT_EQ(View().Offset().y, 0);
  Wheel({0, 1});
  EXPECT_EQ(inner->Offset().y, 100);
  EXPECT_EQ(View().Offset().y, 72);
}

TEST_F(ScrollViewTest, TheThumbIsDraggedAndComesToAPressOnTheTrack) {
  Mouse(Down, {295, 10});
  Mouse(Move, {600, 50});
  Mouse(Up, {600, 50});
  // The thumb is 40 long on a track of 200, so 160 pixels of travel cover the range of 800, five
  // for each pixel. Dragging by 40 gives 200, however far the pointer strays sideways.
  EXPECT_EQ(View().Offset().y, 200);
  EXPECT_EQ(View().FindByClass("scroller__thumb")->WorldRect(), (Rect{292, 40, 6, 40}));
  Click({295, 140});
  // The thumb centres on the press at 140, so its top is at 120, and 120 times 5 is 600.
  EXPECT_EQ(View().Offset().y, 600);
}

TEST_F(ScrollViewTest, ItScrollsToAChildAsLittleAsItCan) {
  View().ScrollTo(Named("4"));
  // Row 4 ends at 500, which the view of 200 shows from 300. Row 3 is then in sight already and
  // moves nothing.
  EXPECT_EQ(View().Offset().y, 300);
  View().ScrollTo(Named("3"));
  EXPECT_EQ(View().Offset().y, 300);
  Named("1").Focus();
  EXPECT_EQ(View().Offset().y, 100);
  View().ScrollTo(AddRow("new"));
  Frame();
  // The new row has no layout when the call is made, so the scrolling waits for the frame. It ends
  // at 1100, which gives 900.
  EXPECT_EQ(View().Offset().y, 900);
}

TEST_F(ScrollViewTest, AFingerTapsWithinTheSlopAndScrollsBeyondIt) {
  Note<PointerCancelEvent>("1", "cancel");
  Finger(Down, {50, 180});
  Finger(Move, {50, 176});
  Finger(Up, {50, 176});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(View().Offset().y, 0);

  Finger(Down, {50, 180});
  Finger(Move, {50, 120});
  EXPECT_EQ(TakeNotes(), Notes{"cancel"});
  EXPECT_FALSE(Named("1").Has(PseudoState::Active));
  // Resting for a second before the release takes the speed out of the drag, so the offset stays
  // at the 60 dragged.
  Frame(1);
  Finger(Up, {50, 120});
  Frame(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(View().Offset().y, 60);
}

TEST_F(ScrollViewTest, ASwipeAcrossItsAxisOrByTheMouseIsLeftToTheChild) {
  Finger(Down, {50, 180});
  // The first move goes 50 sideways and 5 up, which settles that the swipe is not the view's. The
  // 65 upwards after it change nothing, and the release on the same row clicks.
  Finger(Move, {100, 175});
  Finger(Move, {100, 110});
  Finger(Up, {100, 110});
  Mouse(Down, {50, 180});
  Mouse(Move, {50, 110});
  Mouse(Up, {50, 110});
  EXPECT_EQ(View().Offset().y, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, AFlickGlidesOnUntilATouchStopsItWithoutClicking) {
  Finger(Down, {50, 180});
  for (const float y : {160, 140, 120}) Finger(Move, {50, y});
  Finger(Up, {50, 120});
  Frame(0.1);
  const float glided = View().Offset().y;
  // The drag itself covers 60, so the glide must have added more than 90 in a tenth of a second.
  EXPECT_GT(glided, 150);

  Finger(Down, {50, 100});
  Finger(Up, {50, 100});
  Frame(1);
  EXPECT_EQ(View().Offset().y, glided);
  // The touch that catches the glide is spent on stopping it and does not reach the row as a
  // click.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace quennath::ui
