#pragma once

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "support/log_capture.h"

namespace quennath {

/// A test with a window that needs no display, and an open device. A logged error fails it.
class GraphicsTest : public testing::Test {
 protected:
  explicit GraphicsTest(Int2 windowSize = {256, 256});
  ~GraphicsTest() override;

  const LogCapture& Log() const { return log_; }
  void AllowLoggedErrors() { errorsAllowed_ = true; }

 private:
  LogCapture log_;
  bool errorsAllowed_ = false;
};

/// Matches a pixel whose channels are each within `tolerance` of these.
testing::Matcher<Rgba8> IsPixel(int red, int green, int blue, int alpha = 255, int tolerance = 1);

void PrintTo(const Rgba8& pixel, std::ostream* out);

}  // namespace quennath
