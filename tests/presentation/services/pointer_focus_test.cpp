/*
 * Drives a mouse drag in a real panel, then reports the application as unfocused and focused to
 * see what reaches the elements. Losing focus has to end a captured drag with a cancel, and
 * regaining it has to queue a mouse move to a known cursor. Focus and the cursor source are
 * static, so the fixture puts both back after a test.
 */
#include "presentation/services/pointer_focus.h"

#include <optional>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/host/application.h"
#include "platform/host/input.h"
#include "platform/ui/events.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {
namespace {

/// A knob that is dragged with the mouse, in one panel, and a second panel that captures nothing.
class Focus : public testing::Test {
 protected:
  Focus() {
    host::Application::ReportFocus(true);
    knob->Style().SetRect({0, 0, 40, 40});
    knob->On<ui::PointerDownEvent>(
        [](ui::PointerDownEvent& press) { press.Current->CapturePointer(press.Id); });
    knob->On<ui::PointerCancelEvent>(
        [this](ui::PointerCancelEvent& cancel) { cancels.push_back(cancel.Position); });
    panel.Root().Add(knob);
    // Listening on the root in the trickle phase counts a cancel sent to any element of this
    // panel, on its way down.
    other.Root().On<ui::PointerCancelEvent>([this] { elsewhere++; }, ui::Phase::Trickle);
    Frame();
  }

  ~Focus() override {
    // The cursor source goes first: a test may have left one that refers to a local of its
    // finished body, and regaining focus could call it.
    PointerFocus::Cursor() = nullptr;
    host::Application::ReportFocus(true);
    Frame();
  }

  // Time moves on first, then the host's input is gathered, handed to the panels, and the panels
  // are updated.
  void Frame() {
    clock.Advance(Seconds{0.01});
    host::Input::Pump();
    ui::DispatchInput(host::Input::Events());
    ui::UpdatePanels();
  }

  // Injected input is in screen coordinates, hence the conversion. The frame delivers the press,
  // so the knob holds its capture on return.
  void Press(Vec2 point) {
    host::Input::Inject(host::PointerInput{.Phase = host::PointerPhase::Down,
                                           .Button = host::PointerButton::Primary,
                                           .Position = panel.ToScreen(point)});
    Frame();
  }

  /// Where the next frame's mouse moves go.
  std::vector<Vec2> QueuedMoves() {
    // Pumps without dispatching, so the moves are read before any panel hears them. The next pump
    // drops them again.
    host::Input::Pump();
    std::vector<Vec2> moves;
    for (const host::InputEvent& event : host::Input::Events())
      if (const auto* pointer = std::get_if<host::PointerInput>(&event))
        if (pointer->Phase == host::PointerPhase::Move) moves.push_back(pointer->Position);
    return moves;
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Panel other{{.SortOrder = -1, .Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> knob = ui::Make();
  std::vector<Vec2> cancels;
  int elsewhere = 0;
};

TEST_F(Focus, LosingFocusEndsADragWithACancelOffThePanel) {
  PointerFocus::Install();
  PointerFocus::Install();
  Press({20, 20});
  ASSERT_TRUE(knob->HasCapture(host::kMousePointer));

  host::Application::ReportFocus(false);
  EXPECT_EQ(cancels, std::vector<Vec2>{PointerFocus::OffThePanel}) << "heard once, once installed";
  EXPECT_FALSE(knob->HasCapture(host::kMousePointer));
  EXPECT_EQ(elsewhere, 0) << "a panel that captured nothing hears nothing";

  // With nothing captured any more, losing focus again sends nothing.
  host::Application::ReportFocus(true);
  host::Application::ReportFocus(false);
  EXPECT_EQ(cancels.size(), 1u);
}

TEST_F(Focus, WithoutAPanelOrACaptureLettingGoDoesNothing) {
  PointerFocus::LetGo(nullptr);
  PointerFocus::LetGo(&panel);
  EXPECT_TRUE(cancels.empty());
}

TEST_F(Focus, RegainingFocusMovesTheMouseToTheCursorWhenOneIsKnown) {
  PointerFocus::Install();
  host::Application::ReportFocus(false);
  host::Application::ReportFocus(true);
  EXPECT_TRUE(QueuedMoves().empty()) << "without a cursor the mouse stays where it was";

  std::optional<Vec2> cursor = Vec2{7, 9};
  // The lambda refers to the local, so the reset below changes its answer without installing
  // another source.
  PointerFocus::Cursor() = [&cursor] { return cursor; };
  host::Application::ReportFocus(false);
  host::Application::ReportFocus(true);
  EXPECT_EQ(QueuedMoves(), std::vector<Vec2>{Vec2(7, 9)});

  cursor.reset();
  host::Application::ReportFocus(false);
  host::Application::ReportFocus(true);
  EXPECT_TRUE(QueuedMoves().empty()) << "a cursor that cannot say where it is moves nothing";
  EXPECT_FALSE(PointerFocus::Place(std::nullopt));
}

}  // namespace
}  // namespace quennath::presentation
