#include "platform/host/shared_context.h"

#include <array>
#include <cstdint>
#include <thread>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/host/window.h"
#include "support/loaded_libraries.h"

namespace quennath::host {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// On a display the second context is the window system's own kind, with a hidden window of its
// own to be current with, where a headless one has an off-screen surface.
TEST(SharedContextOnADisplay, WhatAWorkerMakesInItTheWindowsContextReads) {
  Window::Open({.Size = Int2(64, 48)});
  KeepLoadedLibraries();
  {
    const auto shared = SharedContext::Make();
    GLuint texture = 0;
    bool bound = false;
    std::thread([&] {
      bound = shared->Bind();
      if (!bound) return;
      const Pixel amber{255, 176, 0, 255};
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, amber.data());
      glFinish();
      shared->Unbind();
    }).join();
    ASSERT_TRUE(bound);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Pixel read{};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(read, (Pixel{255, 176, 0, 255}));
  }
  Window::Close();
}

}  // namespace
}  // namespace quennath::host
