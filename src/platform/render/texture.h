#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/image.h"

namespace quennath::render {

namespace detail {
class TextureStorage;
}

/// Texels of `Rgba16F` are uploaded as half floats; those of `Depth` are only ever drawn.
enum class TextureFormat { Rgba8, R8, Bc3, Rgba16F, Rgba32F, Depth };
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

  bool operator==(const TextureOptions&) const = default;
};

/// The levels of a whole mip chain, the one of a single texel included.
int MipCount(Int2 size);
Int2 MipSize(Int2 size, int mip);
/// The bytes of one tightly packed level.
std::size_t ByteCount(TextureFormat format, Int2 size);

/// What the device holds for textures: how many have their memory there, and its bytes, every mip
/// level counted. The figure that tests read to find textures piling up.
struct ResidentTextures {
  int Count = 0;
  std::size_t Bytes = 0;
};
/// The textures whose name starts with `prefix`, all of them for an empty one. Main thread.
ResidentTextures Resident(std::string_view prefix = {});

/// Textures of `group` are sampled without their `levels` largest mips from now on. Main thread.
void SetMipLimit(std::string_view group, int levels);
int MipLimit(std::string_view group);

/// A picture on the graphics device, row 0 at the bottom. Any that is not compressed can also be
/// drawn into. Main thread; shared by whatever shows it, and harmless once the device has gone.
/// Without a device it has a size and nothing else: uploads are dropped and it reads back blank.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static std::shared_ptr<Texture> Create(TextureOptions options);
  /// Takes its size from `image`, and makes the mips that `options` asks for.
  static std::shared_ptr<Texture> FromImage(const Image& image, TextureOptions options = {});
  /// The PNG resource at `path`, shared while anything holds it; null when there is none.
  static std::shared_ptr<Texture> Load(std::string_view path);
  /// A texture of its own from that resource, for one that holds numbers or that repeats.
  static std::shared_ptr<Texture> Load(std::string_view path, TextureOptions options);
  static std::shared_ptr<Texture> Transparent();
  static std::shared_ptr<Texture> White();
  static std::shared_ptr<Texture> Black();
  /// Half of everything, alpha too: what stands in for a picture that is not there.
  static std::shared_ptr<Texture> Grey();

  explicit Texture(TextureOptions options);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// `Mips` is the real count here.
  const TextureOptions& Options() const { return options_; }
  /// The name it is known by in messages and captures, for a texture a maker bakes for another.
  void Rename(std::string name) { options_.Name = std::move(name); }
  Int2 Size() const { return options_.Size; }
  /// What its levels take on the device while it is there.
  std::size_t Bytes() const;
  /// Null unless the options ask for one.
  const std::shared_ptr<Texture>& DepthBuffer() const { return depth_; }
  /// Rises whenever the contents change, so that a cached drawing of it can tell it is stale.
  unsigned Revision() const { return revision_; }
  /// Which texture this is: no other made in the process has it, even at the same address.
  std::uint64_t Serial() const { return serial_; }

  /// One whole level, tightly packed.
  void Upload(std::span<const std::byte> texels, int mip = 0);
  /// Into the largest level. What has never been filled is zero.
  void UploadRegion(Int2 corner, Int2 size, std::span<const std::byte> texels);
  void GenerateMips();
  /// As a shader of `ColorSpace::Display` would see it; floats are clamped to 0..1.
  Image ReadBack() const;

  /// Gives the device's memory back. The texture is `Lost`, and shaders see their default in its
  /// place, until it is next filled or drawn into.
  void Release();
  bool Lost() const;

  /// For the renderer itself.
  detail::TextureStorage& Storage() const { return *storage_; }
  void MarkChanged() { ++revision_; }

 private:
  TextureOptions options_;
  std::unique_ptr<detail::TextureStorage> storage_;
  std::shared_ptr<Texture> depth_;
  unsigned revision_ = 0;
  std::uint64_t serial_;
};

/// Fills the mips of each of `textures` as its own `GenerateMips` would, texel for texel. Where
/// they share a size and a count of mips and the device can draw into them together, each mip of
/// them all is one draw, which spares a software rasteriser a wait for every texture but the first;
/// any others are filled one by one. Main thread.
void GenerateMips(std::span<const std::shared_ptr<Texture>> textures);

}  // namespace quennath::render
