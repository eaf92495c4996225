#pragma once

#include <string_view>

#include "platform/render/material.h"

namespace quennath::render::detail {

/// The one material that the renderer keeps for a shader of its own. Values go in the draw's block
/// instead, so that no texture stays held.
Material& OwnMaterial(std::string_view shaderName);

}  // namespace quennath::render::detail
