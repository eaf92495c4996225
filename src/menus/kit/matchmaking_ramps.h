#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/render/texture.h"

namespace quennath::ui {
class Element;
}

namespace quennath::menus {

/// One point of a ramp: its position along the ramp (0 to 1) and the alpha there.
struct RampStop {
  float At = 0;
  float Alpha = 0;
};

/// White ramps of varying alpha, baked once into thin textures and worn as stretched backgrounds:
/// `Light` under the tabs and format segments, `Wash` under the history and live-duel rows, and
/// `Fade`, `Glow`, `Sheen` and `Sweep` in the deck cells. A ramp that runs down has 0 at the top of
/// what wears it; one that runs across has 0 at its left.
///
/// Static; main thread. Each ramp is made on first use and kept for the life of the process, and
/// made again if its texture has lost its pixels.
class MatchmakingRamps {
 public:
  static constexpr std::string_view TextureName = "Match Making ramp";
  /// Texels along the ramp: the binder art's ramp length.
  static constexpr int Length = 256;

  static std::shared_ptr<render::Texture> Fade();
  static std::shared_ptr<render::Texture> Glow();
  static std::shared_ptr<render::Texture> Sheen();
  static std::shared_ptr<render::Texture> Sweep();
  static std::shared_ptr<render::Texture> Wash();
  static std::shared_ptr<render::Texture> Light();

  /// Makes `ramp` the element's background image, stretched over the whole of it.
  static void Wear(ui::Element& element, std::shared_ptr<render::Texture> ramp);

  /// What `slot` holds while its texture lives, else a new ramp baked into it by the binder art:
  /// white, with an alpha key at each stop, 1 by `Length` when `down`, `Length` by 1 otherwise,
  /// texel i taking the ramp at (i + 0.5) / `Length` from the top or the left.
  static std::shared_ptr<render::Texture> Baked(std::shared_ptr<render::Texture>& slot, bool down,
                                                std::span<const RampStop> stops);
};

}  // namespace quennath::menus
