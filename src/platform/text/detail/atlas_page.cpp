#include "platform/text/detail/atlas_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

namespace quennath::text::detail {
namespace {

/// Shelves come in steps of height, so that glyphs which differ a little share one.
constexpr int kShelfStep = 4;
constexpr float kLoosestFit = 1.3f;

}  // namespace

std::optional<Int2> AtlasPage::Reserve(Int2 size) {
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& candidate) {
    return candidate.Height >= height && candidate.Height <= height * kLoosestFit &&
           candidate.Filled + size.x <= side_;
  });
  if (shelf == shelves_.end()) {
    const int bottom = shelves_.empty() ? 0 : shelves_.back().Bottom + shelves_.back().Height;
    if (size.x > side_ || bottom + height > side_) return std::nullopt;
    shelf = shelves_.insert(shelf, {.Bottom = bottom, .Height = height});
  }
  return Int2{std::exchange(shelf->Filled, shelf->Filled + size.x), shelf->Bottom};
}

void AtlasPage::Write(Int2 corner, Coverage texels) {
  unsent_.emplace_back(corner, std::move(texels));
}

const std::shared_ptr<render::Texture>& AtlasPage::Texture() {
  if (!texture_) {
    texture_ = render::Texture::Create(
        {.Name = name_, .Size = Int2{side_}, .Format = render::TextureFormat::R8, .Srgb = false});
    // A blank page from memory that the system hands out zeroed, rather than zeroing four
    // megabytes by hand for each font's first page.
    const std::size_t bytes = static_cast<std::size_t>(side_) * side_;
    const std::unique_ptr<std::byte, decltype(&std::free)> blank(
        static_cast<std::byte*>(std::calloc(bytes, 1)), &std::free);
    if (!blank) throw std::bad_alloc();
    texture_->Upload(std::span<const std::byte>(blank.get(), bytes));
  }
  for (const auto& [corner, texels] : unsent_) {
    texture_->UploadRegion(corner, texels.Size, std::as_bytes(std::span(texels.Values)));
  }
  unsent_.clear();
  return texture_;
}

}  // namespace quennath::text::detail
