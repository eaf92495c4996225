#pragma once

#include <map>
#include <string>

#include "platform/math/geometry.h"

namespace quennath::presentation {

/// Where each template asset of a live card lies: the seven frames are textures of their own, and
/// every icon, plate, ribbon and panel lies on the one icon sheet.
class LiveCardTemplates {
 public:
  static constexpr std::string_view IconSheet = "LiveCardIcons";

  struct Piece {
    /// The template texture's resource name under the template folder.
    std::string Texture;
    /// The part of the layer's box the piece covers, as fractions of the box, from its top.
    Rect Crop;
    /// The part of the texture sampled, as fractions of it, from its bottom.
    Rect Uv;
  };

  /// By layer asset; cost icons under "cost:" and trigger icons under "trigger:" and the asset.
  static const std::map<std::string, Piece, std::less<>>& Pieces();
};

}  // namespace quennath::presentation
