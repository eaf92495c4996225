#pragma once

#include <string_view>

#include "platform/scene/handle.h"

namespace quennath::presentation {

/// The switch of the table's reduced detail: a lower render scale, the global shader keyword that
/// the table's shaders select on, and the flag that the playmat and the storm read. Static state,
/// main thread; reset with the process state.
class TableDetail {
 public:
  static constexpr std::string_view Keyword = "QUENNATH_TABLE_REDUCED";
  static constexpr float RenderScale = 0.75f;
  /// The mip limit group of the table's textures.
  static constexpr std::string_view TextureGroup = "Table";

  static bool Reduced();
  /// The render scale that reduced detail asked for last.
  static float Scale();
  static bool TextureHalved();

  /// The table is reduced exactly while some holder remains; destroyed holders are dropped here.
  static void Hold(scene::Tracked& holder, bool held);
  /// Switches reduced detail on or off, remembering the render scale it replaces.
  static void Reduce(bool reduced, float scale);
  /// Leaves out the largest mip level of the table's textures, or brings it back.
  static void HalveTexture(bool halved);
};

}  // namespace quennath::presentation
