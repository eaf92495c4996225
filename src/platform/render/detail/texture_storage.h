#pragma once

#include <cstddef>
#include <span>

#include <epoxy/gl.h>

#include "platform/math/geometry.h"
#include "platform/render/detail/context.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {

/// A texture's memory on the device, made on demand. Its texture owns it and the options.
class TextureStorage {
 public:
  explicit TextureStorage(const TextureOptions& options) : options_(options) {}

  bool IsResident() const { return static_cast<bool>(object_); }
  void MakeResident(Context& context);
  void Release() { object_ = {}; }

  void Write(Context& context, int mip, Int2 corner, Int2 size, std::span<const std::byte> texels);
  void GenerateMips(Context& context);
  void BindForSampling(Context& context, int unit, bool decodeSrgb);
  /// The largest level that sampling reads, after the limit of its mip group.
  int FirstSampledMip() const;
  /// To the framebuffer that is bound to `binding`.
  void Attach(Context& context, GLenum binding, GLenum attachment);
  /// Resident, with its largest picture as the one to draw into; its name.
  GLuint ReadyToDrawInto(Context& context);
  /// Resident and bound on editing unit `unit`, which is selected, with its first mip as its base
  /// and its colours decoded; its name.
  GLuint ReadyToEdit(Context& context, int unit = 0);

 private:
  void Bind(Context& context, int unit, bool decodeSrgb, int firstMip);
  void BindForEditing(Context& context, int unit = 0);

  const TextureOptions& options_;
  DeviceObject object_;
  bool decodesSrgb_ = true;
  int firstMip_ = 0;
};

/// A framebuffer with `texture` as its only attachment, left bound to `binding`.
DeviceObject BindAlone(Context& context, GLenum binding, const Texture& texture);

}  // namespace quennath::render::detail
