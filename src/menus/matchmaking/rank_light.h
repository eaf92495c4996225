#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "menus/matchmaking/cut_layer.h"

namespace quennath::menus {

/// The light of the rank panel: "--cut-fill" at full strength along the panel's left edge,
/// following the cut corner along its top, and fading to nothing at `Reach` of the width.
///
/// Main thread; the matchmaking screen puts one into its "rank-panel".
class RankLight : public CutLayer {
 public:
  static constexpr std::string_view ElementName = "rank-light";
  static constexpr std::string_view ClassName = "mm-rank-light";
  static constexpr std::string_view FillProperty = "--cut-fill";
  static constexpr float Reach = 0.6F;

  RankLight();

  std::vector<ui::CanvasMesh> Draw(float wide, float tall) const override;

  /// The top edge at `x`, under the cut.
  static float Top(float x);
  /// The bottom edge at `x`, which also cuts the bottom-right corner.
  static float Bottom(float x, float wide, float tall);
  /// 1 at the left inset, 0 from `reach` on.
  static float Strength(float x, float reach);

 protected:
  void Resolve() override;

 private:
  std::optional<Color> fill_;
};

}  // namespace quennath::menus
