/*
 * Moves the focus over a grid of four buttons by keys, clicks and direct calls, and checks who
 * holds it and which events go out. The constructor shows the grid and each test starts with
 * nothing focused. Visit() sends keys one by one and gathers the names that Focused() gives after
 * each.
 */
#include <functional>

#include "platform/ui/panel_input.h"
#include "played_panel.h"

namespace quennath::ui {
namespace {

class FocusTest : public PlayedPanel {
 protected:
  /// Two rows of two buttons, a b over c d.
  FocusTest() {
    // Two buttons of 100px fill the 200px and the third wraps, so b starts at x 100 and c at y 50.
    // The clicks in the tests count on this.
    Show(R"(#grid { flex-direction: row; flex-wrap: wrap; width: 200px; }
            Button { width: 100px; height: 50px; })",
         R"(<Element name="grid">
              <Button name="a"/><Button name="b"/><Button name="c"/><Button name="d"/>
            </Element>)");
  }

  // Without a focus this is an empty string, which leaves no trace in what Visit() gathers.
  std::string Focused() {
    const Ref<> focused = panel.Input().Focused();
    return focused ? focused->Name() : "";
  }

  std::string Visit(std::initializer_list<Key> keys, host::Modifiers held = {}) {
    std::string visited;
    for (const Key key : keys) {
      Press(key, held);
      visited += Focused();
    }
    return visited;
  }
};

TEST_F(FocusTest, TabGoesRoundWhatCanTakeTheFocus) {
  Named("b").SetEnabled(false);
  // The disabled b is passed over, and the fourth Tab wraps from d to a.
  EXPECT_EQ(Visit({Key::Tab, Key::Tab, Key::Tab, Key::Tab}), "acda");
  Named("c").SetShown(false);
  // Going back from a wraps to d, and the next step passes the hidden c and the disabled b to
  // reach a.
  EXPECT_EQ(Visit({Key::Tab, Key::Tab}, {.Shift = true}), "da");
}

TEST_F(FocusTest, ArrowsGoToTheNeighbourAndStopAtTheEdge) {
  EXPECT_EQ(Visit({Key::Down}), "");
  Click({10, 10});
  // There is no row below c, so the second Down stays there and its letter comes twice.
  EXPECT_EQ(Visit({Key::Down, Key::Down, Key::Right, Key::Up, Key::Left}), "ccdba");
  Click({600, 600});
  EXPECT_EQ(Focused(), "");
}

TEST_F(FocusTest, ItShowsUnlessAPressGaveIt) {
  Click({10, 10});
  EXPECT_TRUE(Named("a").HasFocus());
  EXPECT_FALSE(Named("a").Has(PseudoState::FocusVisible));
  Press(Key::Tab);
  EXPECT_TRUE(Named("b").Has(PseudoState::FocusVisible));
  Named("c").Focus();
  EXPECT_FALSE(Named("b").Has(PseudoState::FocusVisible));
  EXPECT_TRUE(Named("c").Has(PseudoState::FocusVisible));
}

TEST_F(FocusTest, APreventedEventMovesNothing) {
  Named("a").Focus();
  // The grid is above a, so in the trickle phase it gets the key before a does.
  Named("grid").On<KeyDownEvent>([](KeyDownEvent& key) { key.Consume(); }, Phase::Trickle);
  Named("b").On<PointerDownEvent>([](PointerDownEvent& press) { press.PreventDefault(); });
  Press(Key::Tab);
  Click({110, 10});
  EXPECT_EQ(Focused(), "a");
}

TEST_F(FocusTest, ItCanBeGivenInTheCallThatShowsAnElement) {
  Named("grid").SetShown(false);
  Frame();
  Named("b").Focus();
  EXPECT_EQ(Focused(), "");
  Named("grid").SetShown(true);
  // No frame has run since the grid was shown, so Focus() cannot go by what the last frame worked
  // out.
  Named("b").Focus();
  Frame();
  EXPECT_EQ(Focused(), "b");
}

TEST_F(FocusTest, ItLeavesWhatIsHiddenDisabledOrRemoved) {
  Note<FocusOutEvent>("grid", "out");
  // Each case has a button of its own, since the changes of the earlier ones stay in force.
  const std::pair<const char*, std::function<void(Element&)>> cases[] = {
      {"a", [](Element& element) { element.SetShown(false); }},
      {"b", [](Element& element) { element.SetEnabled(false); }},
      {"c", [](Element& element) { element.RemoveFromParent(); }}};
  for (const auto& [name, change] : cases) {
    Named(name).Focus();
    change(Named(name));
    Frame();
    // The grid hears the loss exactly once, also when the button has been taken out of it.
    EXPECT_EQ(TakeNotes(), Notes{"out"}) << name;
    EXPECT_EQ(Focused(), "") << name;
  }
}

TEST_F(FocusTest, AHandlerThatMovesItHasTheLastWord) {
  Named("a").Focus();
  // This runs within the call that focuses b, and when that call goes on it must not take the
  // focus back from d.
  Named("a").On<BlurEvent>([this] { Named("d").Focus(); });
  Named("b").Focus();
  EXPECT_EQ(Focused(), "d");
  EXPECT_FALSE(Named("b").HasFocus());
}

TEST_F(FocusTest, WithoutItTheRootHearsTheKeys) {
  int cancels = 0;
  panel.Root().On<NavigationCancelEvent>([&] { ++cancels; });
  Press(Key::Escape);
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace quennath::ui
