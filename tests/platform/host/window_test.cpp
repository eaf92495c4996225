/*
 * Opens real windows without a display and checks their size, mode and graphics context by drawing
 * into them and reading pixels back. Window is static, so one window is open at a time, and the
 * fixture closes it after each test.
 */
#include "platform/host/window.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/application.h"
#include "platform/host/detail/environment.h"
#include "platform/host/input.h"
#include "platform/host/preferences.h"
#include "platform/host/simulation.h"
#include "support/loaded_libraries.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

using testing::ElementsAre;

// Needs a current context. Reading the far corner shows that the surface really reaches the size
// asked for.
std::array<std::uint8_t, 4> ClearToRedAndRead(Int2 at) {
  std::array<std::uint8_t, 4> pixel{};
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glReadPixels(at.x, at.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

/// Opens a window whose graphics driver stays loaded under the sanitizers once it is closed.
void Open(const WindowOptions& options) {
  Window::Open(options);
  KeepLoadedLibraries();
}

class HeadlessWindow : public testing::Test {
 protected:
  // Runs after a failed test too, so no window leaks into the next one. Where a test has closed
  // its window already, or opened none, Close finds nothing open.
  ~HeadlessWindow() override { Window::Close(); }
};

TEST_F(HeadlessWindow, DrawsWithEitherApi) {
  for (const auto api : {GraphicsApi::OpenGlEs3, GraphicsApi::OpenGl33}) {
    Open({.Size = Int2(32, 16), .Headless = true, .Api = api});
    EXPECT_EQ(Window::Api(), api);
    EXPECT_EQ(epoxy_is_desktop_gl(), api == GraphicsApi::OpenGl33);
    EXPECT_THAT(ClearToRedAndRead({31, 15}), ElementsAre(255, 0, 0, 255));
    Window::Close();
  }
}

TEST_F(HeadlessWindow, GrowsWithoutLosingItsGraphicsObjects) {
  Open({.Size = Int2(32, 16), .Headless = true});
  // The program belongs to the context, so it would be gone if resizing had made a new context
  // along with the new surface.
  const GLuint program = glCreateProgram();
  Window::Resize({200, 100});
  Input::Pump();
  EXPECT_EQ(Window::PixelSize(), Int2(200, 100));
  EXPECT_THAT(ClearToRedAndRead({199, 99}), ElementsAre(255, 0, 0, 255));
  EXPECT_TRUE(glIsProgram(program));
  EXPECT_FALSE(Application::ExitCode()) << "closing the old surface is not a request to quit";
}

TEST_F(HeadlessWindow, ChosenFromOutsideKeepsTheSimulatedSizeWhateverShapeADisplayLeft) {
  const TemporaryFolder storage;
  const SimulatedDevice machine({.ScreenSize{320, 200}, .Storage = storage.Path()});
  // The stored mode and size must both lose against the simulated 320 by 200 once the driver has
  // no display.
  Preferences::SetWindow({WindowMode::Borderless, {1920, 1080}});
  // Copied before the variable is overwritten, so that it can be put back, or unset, for the tests
  // that follow.
  const std::optional<std::string> before = Environment("SDL_VIDEODRIVER");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Open({});
  if (before)
    setenv("SDL_VIDEODRIVER", before->c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(Window::IsOnDisplay());
  EXPECT_EQ(Window::Mode(), WindowMode::Windowed);
  EXPECT_EQ(Window::PixelSize(), Int2(320, 200));
}

TEST_F(HeadlessWindow, KnowsNoCursorWithoutADisplay) {
  EXPECT_EQ(Window::CursorPosition(), std::nullopt) << "no window";
  Open({.Size = Int2(32, 16), .Headless = true});
  EXPECT_EQ(Window::CursorPosition(), std::nullopt) << "a window off every display";
}

}  // namespace
}  // namespace quennath::host
