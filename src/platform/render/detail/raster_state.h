#pragma once

#include "platform/render/detail/context.h"
#include "platform/render/detail/draw_inputs.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render::detail {

/// The state that `pass` asks for, with what it binds to properties taken from `inputs`.
RasterState RasterStateOf(const ShaderPass& pass, const DrawInputs& inputs);

}  // namespace quennath::render::detail
