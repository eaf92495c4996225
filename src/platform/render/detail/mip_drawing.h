#pragma once

#include <epoxy/gl.h>

#include "platform/math/geometry.h"
#include "platform/render/detail/context.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// Whether `DrawMips` can fill a texture of that format on this device.
bool DrawsMips(const Context& context, TextureFormat format);

/// Fills mips 1 and on of a texture that can be drawn into: each texel is the mean of the two by
/// two texels at twice its place in the next larger mip, in linear light for an sRGB texture (a
/// box filter, so the last row or column of an odd mip is left out). The texture must be bound on
/// the editing unit with its first mip as its base. The driver's own mip generation runs through
/// shaders of its own that a software rasteriser compiles anew in every process; this small program
/// is compiled like any other, so a later launch finds it in the driver's shader cache.
///
/// Leaves the texture's base and largest sampled mip at 0 and its default, and no pass bound.
void DrawMips(Context& context, GLuint texture, Int2 size, int mips);

}  // namespace quennath::render::detail
