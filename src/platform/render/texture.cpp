/*
 * Creates textures, fills them, derives their mips, reads them back and counts what they take on
 * the device. Each Texture checks its arguments itself and leaves the device work to its
 * TextureStorage, which is touched only while a Context is current; without one, uploads are still
 * checked and still raise the revision. Pictures loaded by path and the plain colours are shared
 * through process-wide state. A separate locked set knows each living texture, and the constructor
 * and destructor keep it up to date.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/detail/context.h"
#include "platform/render/detail/mip_drawing.h"
#include "platform/render/detail/texture_storage.h"
#include "platform/render/pass.h"
#include "platform/render/picture_prefetch.h"

namespace quennath::render {
namespace {

using detail::Context;

// Atomic, so that two threads cannot draw the same number. Counting starts at 1, so 0 belongs to
// no texture.
std::atomic<std::uint64_t> textureSerials{0};

// The plain colours are kept alive here, whereas Loaded holds weak pointers: a loaded picture dies
// with its last user, and only its key stays behind.
struct SharedTextures {
  std::shared_ptr<Texture> White;
  std::shared_ptr<Texture> Black;
  std::shared_ptr<Texture> Transparent;
  std::shared_ptr<Texture> Grey;
  std::map<std::string, std::weak_ptr<Texture>, std::less<>> Loaded;
};

struct MipLimits {
  std::map<std::string, int, std::less<>> Levels;
};

// The parameter kept refers to the shared slot itself, so a texture made again after a loss
// replaces the old one for later callers.
std::shared_ptr<Texture> Plain(std::shared_ptr<Texture>& kept, const char* name, Rgba8 color) {
  if (!kept || kept->Lost())
    kept = Texture::FromImage(Image::Filled(Int2(1), color), {.Name = name});
  return kept;
}

// Turns the request into what the texture will really have. At 256 by 64 the full chain is 9
// levels, so both a Mips of 0 and one of 12 become 9. Srgb survives only for the two formats that
// can hold encoded colours here.
TextureOptions Settled(TextureOptions options) {
  if (options.Size.x < 1 || options.Size.y < 1)
    throw ArgumentError("options", fmt::format("the texture \"{}\" cannot be {} by {} texels",
                                               options.Name, options.Size.x, options.Size.y));
  const int mostMips = MipCount(options.Size);
  if (options.Mips <= TextureOptions::kAllMips || options.Mips > mostMips) options.Mips = mostMips;
  if (options.Format != TextureFormat::Rgba8 && options.Format != TextureFormat::Bc3)
    options.Srgb = false;
  return options;
}

// The size must match exactly: 4 by 4 texels of Rgba8 need 64 bytes, and both fewer and more are
// refused.
void RequireTexels(const TextureOptions& options, Int2 size, std::span<const std::byte> texels) {
  if (options.Format == TextureFormat::Depth)
    throw InvalidOperationError(
        fmt::format("the texture \"{}\" can only be drawn into", options.Name));
  const std::size_t needed = ByteCount(options.Format, size);
  if (texels.size() != needed)
    throw ArgumentError("texels", fmt::format("{} by {} texels of \"{}\" are {} bytes, not {}",
                                              size.x, size.y, options.Name, needed, texels.size()));
}

/// The same picture in the one form that every driver can read back.
std::shared_ptr<Texture> AsPlainBytes(const Texture& texture) {
  // shared_from_this needs a texture that a shared_ptr already owns; one on the stack would throw
  // here.
  auto bytes = TemporaryTarget({.Size = texture.Size(), .Srgb = false});
  Blit(std::const_pointer_cast<Texture>(texture.shared_from_this()), bytes, ColorSpace::Display);
  return bytes;
}

/// Every texture that lives, so that what the device holds can be counted without asking it.
/// Locked, so that a texture let go off the main thread cannot spoil the count; never destroyed, so
/// that a texture kept until the process ends can still leave it.
struct Textures {
  std::mutex Lock;
  std::unordered_set<const Texture*> All;
};

/// Whether the mips of `textures` can be drawn together: more than one, each only once, of one size
/// and count of mips, of formats that the mip program draws, and no more than the device can
/// draw into at once.
bool DrawnTogether(Context& context, std::span<const std::shared_ptr<Texture>> textures) {
  if (textures.size() < 2) return false;
  const TextureOptions& first = textures.front()->Options();
  // The search covers only the elements before this one, so a repeated texture is caught at its
  // second appearance. The pointers must not be null.
  for (auto texture = textures.begin(); texture != textures.end(); ++texture) {
    const TextureOptions& options = (*texture)->Options();
    if (options.Size != first.Size || options.Mips != first.Mips ||
        !detail::DrawsMips(context, options.Format) ||
        std::find(textures.begin(), texture, *texture) != texture)
      return false;
  }
  return first.Mips > 1 && detail::DrawsMipsTogether(context, static_cast<int>(textures.size()));
}

Textures& Every() {
  static auto* const textures = new Textures;
  return *textures;
}

}  // namespace

// The bit width of the longer side is the number of halvings down to 1, plus one: 256 and 300 both
// give 9.
int MipCount(Int2 size) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max({size.x, size.y, 1}))));
}

// Halves with rounding down and keeps each side at 1 or more: mip 7 of 256 by 64 is 2 by 1.
Int2 MipSize(Int2 size, int mip) { return glm::max(size >> mip, 1); }

std::size_t ByteCount(TextureFormat format, Int2 size) {
  // The cast widens the first factor, so the product is not worked out in int, where a large
  // picture could overflow.
  const auto area = [](Int2 extent) { return static_cast<std::size_t>(extent.x) * extent.y; };
  switch (format) {
    case TextureFormat::R8: return area(size);
    // Counts blocks of 4 by 4 texels at 16 bytes, rounding partial ones up: 5 by 5 texels take 4
    // blocks, or 64 bytes, and a single texel still takes 16.
    case TextureFormat::Bc3: return area((size + 3) / 4) * 16;
    case TextureFormat::Rgba16F: return area(size) * 8;
    case TextureFormat::Rgba32F: return area(size) * 16;
    case TextureFormat::Rgba8:
    case TextureFormat::Depth: break;
  }
  return area(size) * 4;
}

// The lock is held for the whole walk, since a destructor on another thread waits for it before
// its texture's members go. Depth buffers are textures in their own right, so they are counted
// too, under their owner's name followed by " depth".
ResidentTextures Resident(std::string_view prefix) {
  ResidentTextures resident;
  Textures& textures = Every();
  const std::scoped_lock hold(textures.Lock);
  for (const Texture* texture : textures.All) {
    if (!texture->Storage().IsResident() || !texture->Options().Name.starts_with(prefix)) continue;
    ++resident.Count;
    resident.Bytes += texture->Bytes();
  }
  return resident;
}

void SetMipLimit(std::string_view group, int levels) {
  ProcessState::Get<MipLimits>().Levels[std::string(group)] = std::max(levels, 0);
}

int MipLimit(std::string_view group) {
  const auto& levels = ProcessState::Get<MipLimits>().Levels;
  const auto found = levels.find(group);
  return found == levels.end() ? 0 : found->second;
}

std::shared_ptr<Texture> Texture::Create(TextureOptions options) {
  return std::make_shared<Texture>(std::move(options));
}

// Size and Format in options are overwritten. The largest level must be uploaded before the mips,
// which are made from it.
std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureOptions options) {
  options.Size = image.Size;
  options.Format = TextureFormat::Rgba8;
  auto texture = Create(std::move(options));
  texture->Upload(std::as_bytes(std::span(image.Pixels)));
  texture->GenerateMips();
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  auto& loaded = ProcessState::Get<SharedTextures>().Loaded;
  // A picture that has expired or is lost is loaded anew and takes over the entry; whoever still
  // holds the lost one keeps it. The key is the path as written.
  if (const auto found = loaded.find(path); found != loaded.end())
    if (auto shared = found->second.lock(); shared && !shared->Lost()) return shared;
  auto texture = Load(path, {.Mips = TextureOptions::kAllMips, .Filter = Filter::Trilinear});
  if (texture) loaded[std::string(path)] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path, TextureOptions options) {
  const auto asset = host::Resources::Find(path, ".png");
  if (!asset) return nullptr;
  // A picture decoded ahead of time is used first, and the file is read and decoded only when
  // there is none.
  std::optional<Image> image = PicturePrefetch::Take(path);
  if (!image) image = DecodePng(asset->Read());
  if (!image) {
    log::Error("{} is not a PNG picture that can be read", asset->Path);
    return nullptr;
  }
  PicturePrefetch::NoteDecoded(path);
  if (options.Name.empty()) options.Name = path;
  return FromImage(*image, std::move(options));
}

std::shared_ptr<Texture> Texture::Transparent() {
  return Plain(ProcessState::Get<SharedTextures>().Transparent, "Transparent", {0, 0, 0, 0});
}

std::shared_ptr<Texture> Texture::White() {
  return Plain(ProcessState::Get<SharedTextures>().White, "White", {255, 255, 255, 255});
}

std::shared_ptr<Texture> Texture::Black() {
  return Plain(ProcessState::Get<SharedTextures>().Black, "Black", {0, 0, 0, 255});
}

std::shared_ptr<Texture> Texture::Grey() {
  return Plain(ProcessState::Get<SharedTextures>().Grey, "Grey", {128, 128, 128, 128});
}

Texture::Texture(TextureOptions options)
    : options_(Settled(std::move(options))),
      storage_(std::make_unique<detail::TextureStorage>(options_)),
      serial_(++textureSerials) {
  if (Context* context = Context::Current()) storage_->MakeResident(*context);
  // The companion is created with Depth left false, so it makes no companion of its own. Its
  // constructor takes the same lock, which is why this must come before the lock below.
  if (options_.Depth)
    depth_ = Create(
        {.Name = options_.Name + " depth", .Size = options_.Size, .Format = TextureFormat::Depth});
  // Registered last: if anything above throws, no destructor runs to take the pointer out of the
  // set again.
  const std::scoped_lock hold(Every().Lock);
  Every().All.insert(this);
}

// The texture leaves the set before its storage is destroyed. The members go after this body, when
// the lock is free again, so the depth buffer's own destructor can take it without a deadlock.
Texture::~Texture() {
  const std::scoped_lock hold(Every().Lock);
  Every().All.erase(this);
}

// Worked out from the options, without asking the device: 4 by 4 texels of Rgba8 with 3 mips are
// 64 + 16 + 4 = 84 bytes. The depth buffer is not included.
std::size_t Texture::Bytes() const {
  std::size_t bytes = 0;
  for (int mip = 0; mip < options_.Mips; ++mip)
    bytes += ByteCount(options_.Format, MipSize(options_.Size, mip));
  return bytes;
}

void Texture::Upload(std::span<const std::byte> texels, int mip) {
  if (mip < 0 || mip >= options_.Mips)
    throw ArgumentError("mip", fmt::format("\"{}\" has no mip {}", options_.Name, mip));
  const Int2 size = MipSize(Size(), mip);
  RequireTexels(options_, size, texels);
  if (Context* context = Context::Current()) storage_->Write(*context, mip, Int2(0), size, texels);
  MarkChanged();
}

void Texture::UploadRegion(Int2 corner, Int2 size, std::span<const std::byte> texels) {
  // The signs are tested first, and then the corner is subtracted instead of added to the size, so
  // huge values cannot overflow. In a width of 64, a corner at 60 leaves 4, so a region 8 wide is
  // refused.
  const bool inside = std::min({corner.x, corner.y, size.x, size.y}) >= 0 &&
                      size.x <= Size().x - corner.x && size.y <= Size().y - corner.y;
  if (!inside)
    throw ArgumentError("corner", fmt::format("the region is not inside \"{}\"", options_.Name));
  RequireTexels(options_, size, texels);
  if (Context* context = Context::Current()) {
    // A texture with no contents yet, or whose memory was given back, gets a level of zeros first,
    // so the texels around the region are defined.
    if (revision_ == 0 || Lost())
      Upload(std::vector<std::byte>(ByteCount(options_.Format, Size())));
    storage_->Write(*context, 0, corner, size, texels);
  }
  MarkChanged();
}

void Texture::GenerateMips() {
  // Comes before the format check, so a compressed texture with a single level passes without an
  // error.
  if (options_.Mips == 1) return;
  if (options_.Format == TextureFormat::Bc3)
    throw InvalidOperationError(
        fmt::format("the mips of \"{}\" are compressed and must be uploaded", options_.Name));
  if (Context* context = Context::Current()) storage_->GenerateMips(*context);
  MarkChanged();
}

void GenerateMips(std::span<const std::shared_ptr<Texture>> textures) {
  Context* context = Context::Current();
  if (!context || !DrawnTogether(*context, textures)) {
    // The fallback also runs without a device, where each texture still has its revision raised.
    for (const auto& texture : textures) texture->GenerateMips();
    return;
  }
  // Made resident first, since a texture made binds itself on the first editing unit.
  for (const auto& texture : textures) texture->Storage().MakeResident(*context);
  std::array<GLuint, Context::kEditingUnits> names{};
  for (std::size_t unit = 0; unit < textures.size(); ++unit)
    names[unit] = textures[unit]->Storage().ReadyToEdit(*context, static_cast<int>(unit));
  const TextureOptions& options = textures.front()->Options();
  detail::DrawMips(*context, std::span(names).first(textures.size()), options.Size, options.Mips);
  for (const auto& texture : textures) texture->MarkChanged();
}

Image Texture::ReadBack() const {
  Context* context = Context::Current();
  if (!context || Lost()) return Image::Filled(Size(), {});
  // Any other format is first drawn into a plain copy, and that copy is read instead.
  if (options_.Format != TextureFormat::Rgba8) return AsPlainBytes(*this)->ReadBack();

  Image image = Image::Filled(Size(), {});
  const auto framebuffer = detail::BindAlone(*context, GL_READ_FRAMEBUFFER, *this);
  // The software rasteriser does not wait for a drawing that a later one is about to sample.
  glFinish();
  glReadPixels(0, 0, Size().x, Size().y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  return image;
}

// The depth buffer goes as well. Raising the revision tells cached drawings that the contents are
// gone.
void Texture::Release() {
  storage_->Release();
  if (depth_) depth_->Release();
  MarkChanged();
}

// Without a device this is false, so the shared textures are not made again at each request.
bool Texture::Lost() const { return Context::Current() && !storage_->IsResident(); }

}  // namespace quennath::render
