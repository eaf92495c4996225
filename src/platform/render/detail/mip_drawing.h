#pragma once

#include <span>

#include <epoxy/gl.h>

#include "platform/math/geometry.h"
#include "platform/render/detail/context.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// Whether `DrawMips` can fill a texture of that format on this device.
bool DrawsMips(const Context& context, TextureFormat format);
/// Whether `DrawMips` can fill `count` textures in one draw a mip on this device: one colour output
/// each, no more than the editing units. Makes the program for that count if it is not yet made.
bool DrawsMipsTogether(Context& context, int count);

/// Fills mips 1 and on of textures that can be drawn into, all of `size` with `mips` levels: each
/// texel is the mean of the two by two texels at twice its place in the next larger mip of its own
/// texture, in linear light for an sRGB texture (a box filter, so the last row or column of an odd
/// mip is left out). Texture `i` must be bound on editing unit `i` with its first mip as its base.
/// The driver's own mip generation runs through shaders of its own that a software rasteriser
/// compiles anew in every process; these small programs are compiled like any other, so a later
/// launch finds them in the driver's shader cache.
///
/// Each mip is one draw for all the textures at once, each its own colour output. A software
/// rasteriser finishes its queued work at every change of attachment and waits for it whenever a
/// texture it is drawing is sampled, so the waits are one a mip rather than one a mip and texture.
///
/// Leaves the textures' base and largest sampled mip at 0 and their default, and no pass bound.
void DrawMips(Context& context, std::span<const GLuint> textures, Int2 size, int mips);

}  // namespace quennath::render::detail
