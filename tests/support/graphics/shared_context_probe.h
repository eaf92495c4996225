#pragma once

#include <array>
#include <cstdint>
#include <thread>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/host/shared_context.h"

namespace quennath::testing {

using Pixel = std::array<std::uint8_t, 4>;

/// Makes a one-pixel texture of `colour` on a worker thread current with a context shared with
/// the open window's, and reads it back through the window's context on the calling thread.
/// Fails the test when the worker cannot bind the shared context.
inline Pixel MadeOnAWorkerReadHere(Pixel colour) {
  const auto shared = host::SharedContext::Make();
  GLuint texture = 0;
  bool bound = false;
  std::thread([&] {
    bound = shared->Bind();
    if (!bound) return;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    glFinish();
    shared->Unbind();
  }).join();
  EXPECT_TRUE(bound) << "the worker could not make the shared context current";
  if (!bound) return {};

  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  Pixel read{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return read;
}

}  // namespace quennath::testing
