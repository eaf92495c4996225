#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/image.h"

namespace quennath::render {

enum class TextureFormat { Rgba8, R8, Bc3, Rgba16F, Rgba32F };
enum class Filter { Nearest, Bilinear, Trilinear };
enum class Wrap { Clamp, Repeat, Mirror };

struct TextureOptions {
  /// Asks for every level down to one texel.
  static constexpr int kAllMips = 0;

  std::string Name;
  Int2 Size{1};
  TextureFormat Format = TextureFormat::Rgba8;
  /// The texels are sRGB-encoded colours rather than plain numbers.
  bool Srgb = true;
  /// Colours are already multiplied by alpha, as in whatever the interface drew.
  bool Premultiplied = false;
  int Mips = 1;
  render::Filter Filter = render::Filter::Bilinear;
  render::Wrap Wrap = render::Wrap::Clamp;
  /// The mip limit group that can leave out this texture's largest levels.
  std::string MipGroup;
  /// Passes that draw into it get a depth buffer.
  bool Depth = false;
};

/// A picture on the graphics device, row 0 at the bottom. Any that is not compressed can also be
/// drawn into. Main thread; shared by whatever shows it, and harmless once the device has gone.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(TextureOptions options);
  /// Takes its size from `image`, and makes the mips that `options` asks for.
  static std::shared_ptr<Texture> FromImage(const Image& image, TextureOptions options = {});
  /// The PNG resource at `path`, shared while anything holds it; null when there is none.
  static std::shared_ptr<Texture> Load(std::string_view path);
  static std::shared_ptr<Texture> White();
  static std::shared_ptr<Texture> Black();

  const TextureOptions& Options() const;
  Int2 Size() const;
  /// Rises whenever the contents change, so that a cached drawing of it can tell it is stale.
  unsigned Revision() const;

  /// One whole level, tightly packed.
  void Upload(std::span<const std::byte> texels, int mip = 0);
  void UploadRegion(Int2 corner, Int2 size, std::span<const std::byte> texels);
  void GenerateMips();
  Image ReadBack() const;
};

}  // namespace quennath::render
