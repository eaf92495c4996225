#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/render/detail/context.h"
#include "platform/render/detail/target_pool.h"
#include "platform/render/mesh.h"
#include "platform/render/post_profile.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// What the device owns, in `ProcessState`. The context comes first so that it goes last.
struct DeviceState {
  std::shared_ptr<Context> Graphics;
  TargetPool Pool;
  std::shared_ptr<Texture> Window;
  /// Only their colour adjustments and white balance, which the copy to the screen can apply.
  PostProfile ScreenEffects;
  /// Whether the screen's buffer takes the window's picture by a plain framebuffer copy, byte for
  /// byte; tried once for each device, as the first picture that could go so is shown.
  std::optional<bool> ScreenCopies;
  std::shared_ptr<Mesh> CoverTriangle;
  DeviceObject NoVertices;
  /// What fills textures' mips (mip_drawing.cpp), one program for each count of textures filled at
  /// once, the first for one; a program that did not link stays not ready.
  struct MipProgram {
    DeviceObject Object;
    bool Ready = false;
  };
  std::array<MipProgram, Context::kEditingUnits> MipPrograms;
  DeviceObject MipFramebuffer;
  /// The colour outputs that the mip framebuffer writes, which is one until it is told otherwise.
  int MipOutputs = 1;
};

}  // namespace quennath::render::detail
