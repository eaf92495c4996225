#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"

namespace quennath::presentation {

/// A playmat's own simulation: a small picture of numbers that its pass "PlaymatState" steps from
/// the last one every frame, and, when the material has the pass "PlaymatSprites", the sprites
/// drawn from it into two pictures at once. Main thread; owned by a playmat's controller, made
/// when its material first needs it and dropped with that material.
class MatState {
 public:
  static constexpr Int2 DefaultSize{64, 32};
  static constexpr Int2 DefaultSpritesSize{2048, 640};
  static constexpr std::string_view StatePass = "PlaymatState";
  static constexpr std::string_view SpritesPass = "PlaymatSprites";
  static constexpr render::PropertyId StateProperty{"_PlaymatState"};
  static constexpr render::PropertyId ReadyProperty{"_PlaymatStateReady"};
  static constexpr render::PropertyId PreviousProperty{"_PlaymatStatePrev"};
  static constexpr render::PropertyId SizeProperty{"_PlaymatStateSize"};
  static constexpr render::PropertyId TimeProperty{"_PlaymatStateTime"};
  static constexpr render::PropertyId AspectProperty{"_MatAspect"};
  static constexpr render::PropertyId SpritesProperty{"_PlaymatSprites"};
  static constexpr render::PropertyId SpriteShadesProperty{"_PlaymatSpriteShades"};
  static constexpr render::PropertyId SpritesReadyProperty{"_PlaymatSpritesReady"};
  static constexpr render::PropertyId SpritesSizeProperty{"_PlaymatSpritesSize"};
  static constexpr render::PropertyId SpritesInstancesProperty{"_PlaymatSpritesInstances"};
  static constexpr render::PropertyId SpritesPixelsProperty{"_PlaymatSpritesPixels"};

  static bool Keeps(const render::Material& material);

  /// One step at `time`; nothing for a material without the state's pass. `detail` scales the
  /// sprites' pictures: a half in reduced detail. The step's values go on `block`, or on the
  /// state's own block without one.
  void Step(const render::Material& material, const Vec4& aspect, float time,
            render::PropertyBlock* block, float detail);
  /// Binds the latest state and the sprites to the material, or to a block.
  void Apply(render::Material& material) const;
  void Apply(render::PropertyBlock& block) const;

  /// The picture that holds the latest state; null before the first step.
  const std::shared_ptr<render::Texture>& Latest() const {
    return pictures_[static_cast<std::size_t>(current_)];
  }
  const std::array<std::shared_ptr<render::Texture>, 2>& Sprites() const { return sprites_; }
  bool DrewSprites() const { return drewSprites_; }

 private:
  void SizeTheState(const render::Material& material);
  void DrawSprites(const render::Material& material, int pass, render::PropertyBlock& block,
                   float detail);

  std::array<std::shared_ptr<render::Texture>, 2> pictures_;
  std::array<std::shared_ptr<render::Texture>, 2> sprites_;
  render::PropertyBlock own_;
  int current_ = 0;
  bool drewSprites_ = false;
};

}  // namespace quennath::presentation
