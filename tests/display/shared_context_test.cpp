#include <gtest/gtest.h>

#include "platform/host/window.h"
#include "support/graphics/shared_context_probe.h"
#include "support/loaded_libraries.h"

namespace quennath::host {
namespace {

using testing::MadeOnAWorkerReadHere;
using testing::Pixel;

// On a display the second context is the window system's own kind, with a hidden window of its
// own to be current with, where a headless one has an off-screen surface.
TEST(SharedContextOnADisplay, WhatAWorkerMakesInItTheWindowsContextReads) {
  Window::Open({.Size = Int2(64, 48)});
  KeepLoadedLibraries();
  EXPECT_EQ(MadeOnAWorkerReadHere({255, 176, 0, 255}), (Pixel{255, 176, 0, 255}));
  Window::Close();
}

}  // namespace
}  // namespace quennath::host
