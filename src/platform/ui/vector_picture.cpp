/*
 * Parses SVG with librsvg, draws it through cairo at a requested pixel size, and keeps recent
 * results as bitmaps. `Load` shares one picture per path across the process. `Shown` looks among
 * the kept sizes first and calls `Rasterize` only when none will do. The kept list is ordered by
 * use, and eviction depends on that order.
 */
#include "platform/ui/vector_picture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/ui/detail/paint/bitmap.h"
#include "platform/ui/detail/paint/cairo_sheet.h"

namespace quennath::ui {
namespace {

/// Up to this many pixels, a picture is quick to rasterise and cheap to keep.
constexpr int kSmallArea = 192 * 192;
constexpr std::size_t kMostSizes = 16;
constexpr std::ptrdiff_t kMostLargeSizes = 3;

// A null entry marks a resource that was found but could not be read.
struct LoadedPictures {
  std::map<std::string, std::shared_ptr<const VectorPicture>, std::less<>> ByPath;
};

// 192 by 192 is still small; 200 by 200, at 40,000 pixels, is large.
bool IsLarge(Int2 size) { return size.x * size.y > kSmallArea; }

Vec2 SizeOf(RsvgHandle* document) {
  gdouble width = 0;
  gdouble height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(document, &width, &height)) return {width, height};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(document, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                       &viewBox);
  // Zero when there is no view box either, which the constructor rejects.
  return hasViewBox ? Vec2{viewBox.width, viewBox.height} : Vec2{0};
}

}  // namespace

struct VectorPicture::State {
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> Document{nullptr, g_object_unref};
  /// The one last shown first.
  std::vector<detail::Bitmap> Sizes;
};

std::shared_ptr<const VectorPicture> VectorPicture::Load(std::string_view path) {
  auto& loaded = ProcessState::Get<LoadedPictures>().ByPath;
  if (const auto known = loaded.find(path); known != loaded.end()) return known->second;
  const std::optional<host::Asset> asset = host::Resources::Find(path, ".svg");
  if (!asset) return nullptr;
  // The entry exists before the reading starts, so a failure leaves null behind and later calls
  // neither read nor log again. A path without a resource gets no entry and is looked up each
  // time.
  std::shared_ptr<const VectorPicture>& picture = loaded[std::string(path)];
  log::Contain(fmt::format("Reading {}", asset->Path),
               [&] { picture = std::make_shared<VectorPicture>(asset->Read()); });
  return picture;
}

VectorPicture::VectorPicture(std::string_view svg) : state_(std::make_unique<State>()) {
  GError* failure = nullptr;
  if (!svg.empty())
    state_->Document.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                     svg.size(), &failure));
  // Takes over the error, so that it is freed when the constructor throws as well.
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(failure, g_error_free);
  if (!state_->Document)
    throw ArgumentError("svg", fmt::format("The picture is not SVG: {}",
                                           failure ? failure->message : "it is empty"));
  size_ = SizeOf(state_->Document.get());
  // Written so that a NaN size fails too.
  if (!(size_.x > 0 && size_.y > 0))
    throw ArgumentError("svg", "The picture has neither a size nor a view box.");
}

// Defined here, where `State` is complete and can be destroyed.
VectorPicture::~VectorPicture() = default;

render::Image VectorPicture::Rasterize(Int2 pixels) const {
  const detail::CairoSheet sheet(pixels);
  // Each axis scales by itself: 100 by 50 drawn at 200 by 200 is scaled by 2 and by 4. The
  // viewport therefore stays in the picture's own units.
  cairo_scale(sheet.Context(), pixels.x / size_.x, pixels.y / size_.y);
  const RsvgRectangle viewport{0, 0, size_.x, size_.y};
  // A failure is only logged, and the sheet is returned as it stands.
  if (!rsvg_handle_render_document(state_->Document.get(), sheet.Context(), &viewport, nullptr))
    log::Error("A vector picture could not be drawn at {} by {} pixels.", pixels.x, pixels.y);
  return sheet.Pixels();
}

detail::Bitmap VectorPicture::Shown(Int2 pixels, bool exact) const {
  std::vector<detail::Bitmap>& sizes = state_->Sizes;
  if (const auto kept = std::ranges::find(sizes, pixels, &detail::Bitmap::Size);
      kept != sizes.end()) {
    // Moves the found size to the front and keeps the order of the rest: A, B, C becomes C, A, B.
    std::rotate(sizes.begin(), kept, kept + 1);
    return sizes.front();
  }
  // The widest kept size stands in, so the bitmap's size can differ from `pixels`. It does not
  // move to the front.
  if (!exact && IsLarge(pixels) && !sizes.empty())
    return std::ranges::max(sizes, {}, [](const detail::Bitmap& each) { return each.Size.x; });

  sizes.insert(sizes.begin(), detail::Bitmap::Packed(Rasterize(pixels)));
  // Drops from the back until both limits hold, so small sizes behind the oldest large one go with
  // it. The new bitmap is at the front and survives, as both limits are above zero.
  while (sizes.size() > kMostSizes ||
         std::ranges::count_if(sizes, IsLarge, &detail::Bitmap::Size) > kMostLargeSizes)
    sizes.pop_back();
  return sizes.front();
}

}  // namespace quennath::ui
