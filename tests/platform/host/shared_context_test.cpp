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

/// Reads the texture's one pixel through a framebuffer of the calling thread's context.
Pixel ReadTexture(GLuint texture) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  Pixel pixel{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return pixel;
}

TEST(SharedContext, NeedsAnOpenWindow) { EXPECT_THROW(SharedContext::Make(), WindowError); }

TEST(SharedContext, WhatAWorkerMakesInItTheWindowsContextReads) {
  Window::Open({.Size = Int2(8), .Headless = true});
  KeepLoadedLibraries();
  {
    const auto shared = SharedContext::Make();
    GLuint texture = 0;
    bool bound = false;
    std::thread([&] {
      bound = shared->Bind();
      if (!bound) return;
      const Pixel teal{0, 128, 128, 255};
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, teal.data());
      glFinish();
      shared->Unbind();
    }).join();
    ASSERT_TRUE(bound);
    // Making the second context left the window's current on this thread.
    EXPECT_EQ(ReadTexture(texture), (Pixel{0, 128, 128, 255}));
    glDeleteTextures(1, &texture);
  }
  Window::Close();
}

}  // namespace
}  // namespace quennath::host
