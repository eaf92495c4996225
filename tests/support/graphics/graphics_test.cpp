/*
 * Opens a headless window and then a device for a test, closes them in reverse, and matches pixels
 * channel by channel.
 */
#include "support/graphics/graphics_test.h"

#include <cstdlib>

#include <fmt/core.h>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/render/device.h"

namespace quennath {
namespace {

MATCHER_P2(IsNear, wanted, tolerance,
           fmt::format("is within {} of {}", tolerance, testing::PrintToString(wanted))) {
  // At a tolerance of 1, the values 127 to 129 all match 128.
  const auto near = [&](int one, int other) { return std::abs(one - other) <= tolerance; };
  return near(arg.R, wanted.R) && near(arg.G, wanted.G) && near(arg.B, wanted.B) &&
         near(arg.A, wanted.A);
}

}  // namespace

GraphicsTest::GraphicsTest(Int2 windowSize) {
  host::Window::Open({.Size = windowSize, .Headless = true});
  render::Device::Open();
}

GraphicsTest::~GraphicsTest() {
  // Reset while the device and the window are still open, for state that may refer to them.
  ProcessState::Reset();
  render::Device::Close();
  host::Window::Close();
  // Comes last, so errors logged while closing fail the test too.
  if (!errorsAllowed_) EXPECT_THAT(log_.Lines(log::Level::Error), testing::IsEmpty());
}

testing::Matcher<Rgba8> IsPixel(int red, int green, int blue, int alpha, int tolerance) {
  return IsNear(Color::FromBytes(red, green, blue, alpha).Bytes(), tolerance);
}

void PrintTo(const Rgba8& pixel, std::ostream* out) {
  *out << fmt::format("({}, {}, {}, {})", pixel.R, pixel.G, pixel.B, pixel.A);
}

}  // namespace quennath
