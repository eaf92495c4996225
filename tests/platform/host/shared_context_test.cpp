#include "platform/host/shared_context.h"

#include <gtest/gtest.h>

#include "platform/host/window.h"
#include "support/graphics/shared_context_probe.h"
#include "support/loaded_libraries.h"

namespace quennath::host {
namespace {

using testing::MadeOnAWorkerReadHere;
using testing::Pixel;

TEST(SharedContext, NeedsAnOpenWindow) { EXPECT_THROW(SharedContext::Make(), WindowError); }

TEST(SharedContext, WhatAWorkerMakesInItTheWindowsContextReads) {
  Window::Open({.Size = Int2(8), .Headless = true});
  KeepLoadedLibraries();
  // Making the second context left the window's current on this thread.
  EXPECT_EQ(MadeOnAWorkerReadHere({0, 128, 128, 255}), (Pixel{0, 128, 128, 255}));
  Window::Close();
}

}  // namespace
}  // namespace quennath::host
