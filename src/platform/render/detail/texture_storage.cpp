/*
 * Makes a texture's device storage when it is first needed, then fills it, builds its mips, binds
 * it for sampling or attaches it to a framebuffer. Sampling may switch off the object's sRGB
 * decoding or raise its base level; both settings stay with the GL object, so they are tracked
 * here and sent only when they change. Editing puts both back through the same Bind. Binding for
 * sampling does not make the storage, so the texture must be resident by then.
 */
#include "platform/render/detail/texture_storage.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "core/errors.h"
#include "platform/render/detail/mip_drawing.h"

namespace quennath::render::detail {
namespace {

// The format of the storage, and the channels and type in which Write takes texels; compressed
// writes use `Internal` alone.
struct Layout {
  GLenum Internal;
  GLenum Channels = GL_RGBA;
  GLenum Type = GL_UNSIGNED_BYTE;
};

// Only Rgba8 and Bc3 heed `Srgb`.
Layout LayoutOf(const TextureOptions& options) {
  switch (options.Format) {
    case TextureFormat::Rgba8: return options.Srgb ? Layout{GL_SRGB8_ALPHA8} : Layout{GL_RGBA8};
    case TextureFormat::R8: return {GL_R8, GL_RED};
    case TextureFormat::Bc3:
      return options.Srgb ? Layout{GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT}
                          : Layout{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};
    case TextureFormat::Rgba16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case TextureFormat::Rgba32F: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case TextureFormat::Depth: break;
  }
  return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
}

GLint WrapOf(Wrap wrap) {
  if (wrap == Wrap::Clamp) return GL_CLAMP_TO_EDGE;
  return wrap == Wrap::Repeat ? GL_REPEAT : GL_MIRRORED_REPEAT;
}

GLint MinifyingFilter(Filter filter, bool hasMips) {
  if (filter == Filter::Nearest) return hasMips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  if (!hasMips) return GL_LINEAR;
  return filter == Filter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

void SetSampling(const Capabilities& can, const TextureOptions& options) {
  // Formats that cannot be filtered fall back to nearest, whatever filter was asked for.
  const bool filterable = options.Format != TextureFormat::Depth &&
                          (options.Format != TextureFormat::Rgba32F || can.FloatFiltering);
  const Filter filter = filterable ? options.Filter : Filter::Nearest;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(filter, options.Mips > 1));
  // Magnification takes no mip filter in GL, and passing false yields just GL_NEAREST or
  // GL_LINEAR.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MinifyingFilter(filter, false));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(options.Wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(options.Wrap));
}

void RequireSupport(const Capabilities& can, const TextureOptions& options) {
  if (std::max(options.Size.x, options.Size.y) > can.LargestTexture)
    throw NotSupportedError(
        fmt::format("the texture \"{}\" is {} by {} texels, and this device stops at {}",
                    options.Name, options.Size.x, options.Size.y, can.LargestTexture));
  if (options.Format == TextureFormat::Bc3 && !can.Bc3)
    throw NotSupportedError(
        fmt::format("the texture \"{}\" is BC3, which this device cannot sample", options.Name));
}

}  // namespace

void TextureStorage::MakeResident(Context& context) {
  if (IsResident()) return;
  // Checked before the object exists, so a refused texture does not count as resident.
  RequireSupport(context.Can(), options_);
  const GLenum format = LayoutOf(options_).Internal;
  const Int2 size = options_.Size;
  object_ = DeviceObject(context, ObjectKind::Texture);
  // A new GL texture starts with decoding on and base level 0. These must say so before Bind
  // compares against them, or values left from a released object would make it skip or send the
  // wrong calls.
  decodesSrgb_ = true;
  firstMip_ = 0;
  BindForEditing(context);
  // Allocates all levels at once, with a size and format that cannot change afterwards. This and
  // SetSampling act on the texture bound just above.
  glTexStorage2D(GL_TEXTURE_2D, options_.Mips, format, size.x, size.y);
  SetSampling(context.Can(), options_);
}

void TextureStorage::Write(Context& context, int mip, Int2 corner, Int2 size,
                           std::span<const std::byte> texels) {
  ReadyToEdit(context);
  const Layout layout = LayoutOf(options_);
  // Compressed data goes with its byte count; the other call derives the amount from size,
  // channels and type, so `texels` must hold that much.
  if (options_.Format == TextureFormat::Bc3)
    glCompressedTexSubImage2D(GL_TEXTURE_2D, mip, corner.x, corner.y, size.x, size.y,
                              layout.Internal, static_cast<GLsizei>(texels.size()), texels.data());
  else
    glTexSubImage2D(GL_TEXTURE_2D, mip, corner.x, corner.y, size.x, size.y, layout.Channels,
                    layout.Type, texels.data());
}

void TextureStorage::GenerateMips(Context& context) {
  // This also puts the base level at 0. glGenerateMipmap starts from the base, and with 2 there it
  // would leave levels 1 and 2 as they were.
  const std::array name{ReadyToEdit(context)};
  if (DrawsMips(context, options_.Format))
    DrawMips(context, name, options_.Size, options_.Mips);
  else
    glGenerateMipmap(GL_TEXTURE_2D);
}

int TextureStorage::FirstSampledMip() const {
  const int limit = options_.MipGroup.empty() ? 0 : MipLimit(options_.MipGroup);
  // At least the smallest level stays: a limit of 5 on 3 mips gives 2.
  return std::min(limit, options_.Mips - 1);
}

void TextureStorage::BindForSampling(Context& context, int unit, bool decodeSrgb) {
  Bind(context, unit, decodeSrgb, FirstSampledMip());
}

void TextureStorage::Attach(Context& context, GLenum binding, GLenum attachment) {
  MakeResident(context);
  // Level 0 is what gets attached, so a higher base left by sampling is reset first.
  if (firstMip_ != 0) BindForEditing(context);
  glFramebufferTexture2D(binding, attachment, GL_TEXTURE_2D, object_.Name(), 0);
}

GLuint TextureStorage::ReadyToDrawInto(Context& context) {
  MakeResident(context);
  if (firstMip_ != 0) BindForEditing(context);
  return object_.Name();
}

GLuint TextureStorage::ReadyToEdit(Context& context, int unit) {
  MakeResident(context);
  BindForEditing(context, unit);
  return object_.Name();
}

void TextureStorage::Bind(Context& context, int unit, bool decodeSrgb, int firstMip) {
  context.BindTexture(unit, object_.Name());
  // Textures without sRGB skip this, so for them `decodesSrgb_` stays true.
  if (options_.Srgb && decodeSrgb != decodesSrgb_) {
    // glTexParameteri acts on the selected unit, so the texture's own unit has to be selected
    // first.
    context.SelectUnit(unit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT,
                    decodeSrgb ? GL_DECODE_EXT : GL_SKIP_DECODE_EXT);
    decodesSrgb_ = decodeSrgb;
  }
  if (firstMip != firstMip_) {
    context.SelectUnit(unit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, firstMip);
    firstMip_ = firstMip;
  }
}

// On units that no shader uses, so that a texture can be made while a draw is being set up.
void TextureStorage::BindForEditing(Context& context, int unit) {
  Bind(context, Context::kEditingUnit + unit, true, 0);
  // Bind selects the unit itself only when a setting changes, while the edits that follow need it
  // selected in any case.
  context.SelectUnit(Context::kEditingUnit + unit);
}

DeviceObject BindAlone(Context& context, GLenum binding, const Texture& texture) {
  DeviceObject framebuffer(context, ObjectKind::Framebuffer);
  // The bind below goes past the context's record of the bound pass, so that record is cleared.
  context.SetBoundPass(nullptr);
  glBindFramebuffer(binding, framebuffer.Name());
  const bool depth = texture.Options().Format == TextureFormat::Depth;
  // Attach works on whatever is bound to `binding`, so the framebuffer is bound first.
  texture.Storage().Attach(context, binding, depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0);
  if (depth) {
    // No colour to read or write, or an older driver takes the framebuffer for incomplete.
    const GLenum none = GL_NONE;
    // A framebuffer keeps its read buffer and draw buffers apart, so only the side bound here is
    // set.
    if (binding == GL_READ_FRAMEBUFFER)
      glReadBuffer(GL_NONE);
    else
      glDrawBuffers(1, &none);
  }
  return framebuffer;
}

}  // namespace quennath::render::detail
