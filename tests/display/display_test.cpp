/*
 * Tests the window, input, remembered settings and drawing on a real X display, with xdotool
 * playing the user from a separate process. Its effects arrive some time later, so the fixture
 * runs frames until a condition holds and gathers the input events on the way. Settle() sends a
 * marker key to learn that earlier input has come in. X counts rows from the top and the game from
 * the bottom, so expected positions are flipped.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/host/application.h"
#include "platform/host/child_process.h"
#include "platform/host/clipboard.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/input.h"
#include "platform/host/preferences.h"
#include "platform/host/simulation.h"
#include "platform/host/text_entry.h"
#include "platform/host/window.h"
#include "platform/render/device.h"
#include "platform/render/pass.h"
#include "support/loaded_libraries.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

using testing::Contains;
using testing::ElementsAre;

// An upper bound and not a delay: RunUntil returns in the first frame whose condition holds.
constexpr Seconds kPatience{30};

void Xdotool(std::vector<std::string> arguments) {
  const ProcessResult result = ChildProcess::Run({"xdotool", std::move(arguments)});
  EXPECT_EQ(result.ExitCode, 0) << result.Errors;
}

/// Runs `command` on our window, which it names as %1.
void OnOurWindow(std::vector<std::string> command) {
  // The anchors match the whole title, and --sync waits for a visible window, so a command does
  // not run before there is one.
  command.insert(command.begin(), {"search", "--sync", "--onlyvisible", "--name", "^Quennath$"});
  Xdotool(std::move(command));
}

/// Where the X server has our window, whatever SDL believes.
Rect WindowOnTheServer() {
  const ProcessResult result =
      ChildProcess::Run({"xdotool",
                         {"search", "--sync", "--onlyvisible", "--name", "^Quennath$",
                          "getwindowgeometry", "--shell", "%1"}});
  EXPECT_EQ(result.ExitCode, 0) << result.Errors;
  // Takes lines such as "WIDTH=800" apart at the equals sign. A value missing from the output
  // reads as 0, because operator[] creates it.
  std::map<std::string, float> values;
  std::istringstream lines(result.Output);
  for (std::string line; std::getline(lines, line);)
    if (const auto equals = line.find('='); equals != std::string::npos)
      values[line.substr(0, equals)] = std::stof(line.substr(equals + 1));
  return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

/// The server's screen is 800 by 600 and has no window manager. What the window remembers goes
/// to a folder of the test's own.
class OnADisplay : public testing::Test {
 protected:
  // Runs even after a failed assertion. The device goes before the window whose context it draws
  // with, and both go before the members holding the simulated machine and its folder.
  ~OnADisplay() override {
    render::Device::Close();
    Window::Close();
  }

  void Open(Int2 size) { Open(WindowOptions{.Size = size}); }
  void OpenAsLastSet() { Open(WindowOptions{}); }

  void Open(const WindowOptions& options) {
    Window::Open(options);
    KeepLoadedLibraries();
    // At 0, 0 the screen coordinates given to xdotool are also the window's own. With no window
    // manager to hand out focus, it must be set here for keys to arrive.
    OnOurWindow({"windowmove", "%1", "0", "0", "windowfocus", "--sync", "%1"});
    Settle();
    // Drops the marker key and whatever opening caused, so Seen() starts with the test's own
    // input.
    events_.clear();
  }

  // Each pass is one frame. The condition is checked after the pump and before Present, so state
  // that lasts a single frame is not missed, and the frame that meets it is not presented.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done) {
    for (const Seconds end = Clock::Now() + kPatience; Clock::Now() < end;) {
      FramePacer::BeginFrame();
      Input::Pump();
      events_.insert(events_.end(), Input::Events().begin(), Input::Events().end());
      if (done()) return true;
      Window::Present();
      FramePacer::WaitForNextFrame();
    }
    return false;
  }

  /// Events arrive in order, so once this key has, so has everything sent before it.
  void Settle() {
    // This key press stays in events_, so checks on keys after a Settle have to allow for it.
    Xdotool({"key", "F9"});
    ASSERT_TRUE(RunUntil([] { return Input::WentDown(Key::F9); }));
  }

  // Copies out one kind of event, in order of arrival, from all frames since Open.
  template <class Event>
  std::vector<Event> Seen() const {
    std::vector<Event> seen;
    for (const InputEvent& event : events_)
      if (const auto* wanted = std::get_if<Event>(&event)) seen.push_back(*wanted);
    return seen;
  }

  // Declared before machine_, which is given its path.
  TemporaryFolder storage_;

 private:
  SimulatedDevice machine_{{.Storage = storage_.Path()}};
  std::vector<InputEvent> events_;
};

TEST_F(OnADisplay, ClicksAndTheWheelArriveFromTheBottomLeft) {
  Open({640, 400});
  // To X, button 3 is the secondary button, 5 is a wheel step down and 1 is the primary, which
  // stays held.
  Xdotool({"mousemove", "100", "50", "click", "3", "click", "5", "mousedown", "1"});
  Settle();
  EXPECT_TRUE(Input::Pointer()->IsDown);
  // The centre of the pixel, counted from the bottom: 100 + 0.5 across, and 400 - 50 - 0.5 = 349.5
  // up.
  EXPECT_EQ(Input::Pointer()->Position, Vec2(100.5, 349.5));
  Xdotool({"mouseup", "1", "mousemove", "700", "500"});
  // The clicks above have already left pointer events, so back() has one to return.
  ASSERT_TRUE(
      RunUntil([&] { return Seen<PointerInput>().back().Phase == PointerPhase::LeftWindow; }));

  std::vector<PointerButton> pressed;
  for (const PointerInput& input : Seen<PointerInput>())
    if (input.Phase == PointerPhase::Down) pressed.push_back(input.Button);
  EXPECT_THAT(pressed, ElementsAre(PointerButton::Secondary, PointerButton::Primary));
  // The wheel comes as its own event and does not appear among the pressed buttons above.
  ASSERT_EQ(Seen<WheelInput>().size(), 1u);
  EXPECT_EQ(Seen<WheelInput>()[0].Delta, Vec2(0, 1));
}

TEST_F(OnADisplay, KeysCarryTheirModifiersAndTypeOnlyIntoAField) {
  Open({640, 400});
  Xdotool({"key", "x", "ctrl+v"});
  Settle();
  std::vector<std::pair<Key, bool>> withControl;
  for (const KeyInput& input : Seen<KeyInput>())
    if (input.Down) withControl.emplace_back(input.Key, input.Held.Control);
  EXPECT_THAT(withControl, Contains(std::pair(Key::X, false)));
  EXPECT_THAT(withControl, Contains(std::pair(Key::V, true)));

  TextEntry::Start();
  Xdotool({"type", "Hi 5!"});
  Settle();
  std::string typed;
  // Covers everything since Open, so the match also shows that the "x" pressed before Start()
  // typed nothing.
  for (const TextInput& input : Seen<TextInput>()) typed += input.Text;
  EXPECT_EQ(typed, "Hi 5!");
}

TEST_F(OnADisplay, FollowsItsSizeAndItsFocus) {
  Open({640, 400});
  OnOurWindow({"windowsize", "%1", "700", "500"});
  EXPECT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(700, 500); }));
  // The display is 800 by 600, so the scale is the smaller of 800/1600 and 600/900, which is 0.5:
  // 800 by 450.
  Window::SetResolution({1600, 900}, WindowMode::Windowed);
  EXPECT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(800, 450); })) << "cut to fit";

  EXPECT_TRUE(Application::HasFocus());
  OnOurWindow({"windowunmap", "%1"});
  EXPECT_TRUE(RunUntil([] { return !Application::HasFocus() && Window::IsHidden(); }));
}

TEST_F(OnADisplay, OpensAsItWasLastSetFittedToTheDisplay) {
  OpenAsLastSet();
  EXPECT_EQ(Window::Mode(), WindowMode::Windowed);
  EXPECT_EQ(Window::PixelSize(), Int2(800, 500)) << "the simulated screen's 1344 by 840, fitted";
  Window::SetResolution({1600, 900}, WindowMode::Windowed);
  EXPECT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(800, 450); }));
  Window::Close();

  OpenAsLastSet();
  EXPECT_EQ(Window::Mode(), WindowMode::Windowed);
  EXPECT_EQ(Window::PixelSize(), Int2(800, 450)) << "too large for the display, so fitted";
  Window::SetResolution({400, 200}, WindowMode::Borderless);
  // No frame runs between the set and the close, so the choice must be stored without waiting for
  // one.
  Window::Close();

  OpenAsLastSet();
  EXPECT_EQ(Window::Mode(), WindowMode::Borderless);
  EXPECT_EQ(Window::PixelSize(), Int2(400, 200));
  EXPECT_EQ(WindowOnTheServer(), (Rect{0, 0, 800, 600}));
  Window::Close();

  // Shares the folder that now holds a borderless 400 by 200, yet the phone opens at its own
  // screen size.
  const SimulatedDevice phone(
      {.Platform = Platform::Android, .ScreenSize{300, 500}, .Storage = storage_.Path()});
  OpenAsLastSet();
  EXPECT_EQ(Window::Mode(), WindowMode::Windowed);
  EXPECT_EQ(Window::PixelSize(), Int2(300, 500)) << "a phone's screen is its profile's";
}

TEST_F(OnADisplay, ASetThatAsksForWhatTheWindowIsChangesNothing) {
  Open({640, 400});
  OnOurWindow({"windowsize", "%1", "700", "500"});
  ASSERT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(700, 500); }));
  Window::SetResolution({640, 400}, WindowMode::Windowed);
  // There is no change to wait for, so Settle gives a wrongly sent resize time to show. The
  // request is compared with what was last asked for, not with the size the window was dragged to.
  Settle();
  EXPECT_EQ(Window::PixelSize(), Int2(700, 500)) << "it was opened so";
  // Neither opening at a given size nor a resize from outside is remembered; only a set that
  // changes something is.
  EXPECT_EQ(Preferences::Window(), std::nullopt);

  Window::SetResolution({720, 400}, WindowMode::Windowed);
  EXPECT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(720, 400); }));
  EXPECT_EQ(Preferences::Window(), (WindowShape{WindowMode::Windowed, {720, 400}}));
  OnOurWindow({"windowsize", "%1", "700", "500"});
  ASSERT_TRUE(RunUntil([] { return Window::PixelSize() == Int2(700, 500); }));
  Window::SetResolution({720, 400}, WindowMode::Windowed);
  Settle();
  EXPECT_EQ(Window::PixelSize(), Int2(700, 500)) << "it was last set so";
}

TEST_F(OnADisplay, ABorderlessWindowShowsASmallerResolutionBetweenBars) {
  Open({640, 400});
  EXPECT_EQ(Window::Resolutions().at(0).Width, 800);
  Window::SetResolution({400, 200}, WindowMode::Borderless);
  Xdotool({"mousemove", "200", "399"});
  Settle();
  EXPECT_EQ(WindowOnTheServer(), (Rect{0, 0, 800, 600})) << "it covers the display itself";
  EXPECT_EQ(Window::PixelSize(), Int2(400, 200));
  // The driver takes up the window's new size at a swap.
  Window::Present();
  // The 400 by 200 picture is doubled to 800 by 400, leaving bars of 100 rows. Across, 200.5 / 2 =
  // 100.25; up, (600 - 399 - 0.5 - 100) / 2 = 50.25.
  EXPECT_EQ(Input::Pointer()->Position, Vec2(100.25, 50.25));

  // Paints the whole window white first, so a bar that was not drawn over would read as 255 green.
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  render::Device::Open();
  render::Pass({.Clear = Color{0, 1, 0, 1}});
  render::Device::EndFrame();
  // Rows on either side of both edges: the picture fills 100 to 499. Column 799 shows that it
  // reaches the full width.
  for (const auto& [y, green] : {std::pair(99, 0), {100, 255}, {499, 255}, {500, 0}}) {
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(799, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel[1], green) << y;
  }
}

// Whether the driver copies the picture or the screen's pass draws it, an X window shows the
// window's bytes, opaque, with nothing decoded on the way.
TEST_F(OnADisplay, TheScreenShowsTheWindowsPictureByteForByte) {
  Open({640, 400});
  render::Device::Open();
  {
    // The scope ends the pass before EndFrame puts the picture on the screen.
    render::Pass pass({.Clear = Color::FromBytes(200, 128, 40, 0)});
    pass.Scissor(Rect{0, 0, 8, 8});
    pass.Clear(Color::FromBytes(10, 20, 250, 90));
  }
  render::Device::EndFrame();
  // One pixel inside the 8 by 8 scissor and one in the far corner outside it. Alphas 90 and 0 must
  // both come out as 255, and an sRGB decode would turn 128 into about 55.
  for (const auto& [x, y, expected] :
       {std::tuple(3, 3, std::array<std::uint8_t, 4>{10, 20, 250, 255}),
        std::tuple(639, 399, std::array<std::uint8_t, 4>{200, 128, 40, 255})}) {
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, expected) << x << ", " << y;
  }
}

TEST_F(OnADisplay, TheClipboardKeepsText) {
  Open({640, 400});
  // The ë is outside ASCII, so the round trip covers more than single-byte text.
  Clipboard::SetText("quennath://Dëck");
  EXPECT_EQ(Clipboard::Text(), "quennath://Dëck");
}

}  // namespace
}  // namespace quennath::host
