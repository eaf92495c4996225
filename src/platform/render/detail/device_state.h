#pragma once

#include <memory>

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
  std::shared_ptr<Mesh> CoverTriangle;
  DeviceObject NoVertices;
  /// What fills a texture's mips (mip_drawing.cpp); a program that did not link stays not ready.
  DeviceObject MipProgram;
  bool MipProgramReady = false;
  DeviceObject MipFramebuffer;
};

}  // namespace quennath::render::detail
