/*
 * Keeps pictures of glyphs in one square texture and draws a glyph when it is first asked for. A
 * request is shrunk to a bounded size and rounded, and the result is the key into the current
 * sheet. When the sheet has no room, an empty one takes its place and the generation rises, so
 * callers must compare generations before they reuse stored coordinates.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/process_state.h"
#include "platform/text/detail/atlas_page.h"
#include "platform/text/detail/glyph_coverage.h"

namespace quennath::text {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
/// Anything larger is drawn this large and magnified, so that every glyph fits an empty sheet.
constexpr float kLargestSize = 256;
constexpr float kLargestEffect = 48;

// Rounds to the nearest multiple of 1 / `steps`: 13.3 in steps of 8 is 106.4, then 106, then
// 13.25. Negative values and NaN fail the comparison and give 0.
float Stepped(float value, float steps) {
  return value > 0 ? std::round(value * steps) / steps : 0;
}

/// `request` made smaller by `magnification`, and rounded so that near ones share a picture.
GlyphRequest Reduced(const GlyphRequest& request, float magnification) {
  return {.Font = request.Font,
          .Index = request.Index,
          .PixelSize = Stepped(request.PixelSize / magnification, 8),
          .Fraction = Stepped(request.Fraction / magnification, 4),
          .Blur = Stepped(request.Blur / magnification, 4),
          .Outline = Stepped(request.Outline / magnification, 4)};
}

struct RequestHash {
  std::size_t operator()(const GlyphRequest& request) const {
    std::size_t hash = std::hash<const Font*>{}(request.Font) + request.Index;
    for (const float part : {request.PixelSize, request.Fraction, request.Blur, request.Outline}) {
      // Reduced parts are multiples of an eighth or a quarter and not negative, so `part * 8` is a
      // whole number and the cast loses nothing.
      hash = hash * 8191 + static_cast<std::size_t>(part * 8);
    }
    return hash;
  }
};

}  // namespace

/// One generation of the atlas.
class GlyphAtlas::Sheet {
 public:
  explicit Sheet(int side) : page_("Glyphs", side) {}

  detail::AtlasPage& Page() { return page_; }

  /// None when the sheet is full.
  std::optional<GlyphPicture> Picture(const GlyphRequest& request) {
    if (const auto found = pictures_.find(request); found != pictures_.end()) return found->second;
    const std::optional<GlyphPicture> picture = Add(detail::CoverageOf(request));
    // A failed attempt is not stored, but the empty picture of a glyph without ink is, so a space
    // is not rasterised again.
    if (picture) pictures_.emplace(request, *picture);
    return picture;
  }

 private:
  std::optional<GlyphPicture> Add(detail::Coverage coverage) {
    if (coverage.IsEmpty()) return GlyphPicture{};
    // The spare texel keeps a neighbour out of the filter when the picture is scaled or turned.
    const std::optional<Int2> corner = page_.Reserve(coverage.Size + 1);
    if (!corner) return std::nullopt;

    const Vec2 size(coverage.Size);
    const float side = page_.Side();
    // Coverage has y up and the box y down: a corner at y -3 with height 10 gives a top of 3 - 10
    // = -7 and a bottom of 3. For the same reason the top-left texture coordinate is the one that
    // adds the height.
    const GlyphPicture picture{
        .Box = {static_cast<float>(coverage.Corner.x), -coverage.Corner.y - size.y, size.x, size.y},
        .UvTopLeft = (Vec2(*corner) + Vec2{0, size.y}) / side,
        .UvBottomRight = (Vec2(*corner) + Vec2{size.x, 0}) / side};
    page_.Write(*corner, std::move(coverage));
    return picture;
  }

  detail::AtlasPage page_;
  std::unordered_map<GlyphRequest, GlyphPicture, RequestHash> pictures_;
};

GlyphAtlas& GlyphAtlas::Shared() { return ProcessState::Get<GlyphAtlas>(); }

GlyphAtlas::GlyphAtlas() : sheet_(std::make_unique<Sheet>(kFirstSide)) {}

GlyphAtlas::~GlyphAtlas() = default;

GlyphPicture GlyphAtlas::Picture(const GlyphRequest& request) {
  // At least 1, so small glyphs keep their size. A glyph of 512 pixels gives 2: it is drawn at 256
  // and its box is doubled below.
  const float magnification =
      std::max({1.f, request.PixelSize / kLargestSize, request.Blur / kLargestEffect,
                request.Outline / kLargestEffect});
  const GlyphRequest reduced = Reduced(request, magnification);
  // Sizes under a sixteenth of a pixel have been rounded to 0 by now.
  if (!reduced.Font || reduced.PixelSize == 0) return {};

  std::optional<GlyphPicture> picture = sheet_->Picture(reduced);
  if (!picture) {
    // Sides go 1024, 2048, 4096 and then stay at 4096, where a full sheet is simply started over.
    // Old pictures are not copied; they are drawn again on demand.
    sheet_ = std::make_unique<Sheet>(std::min(2 * sheet_->Page().Side(), kLargestSide));
    ++generation_;
    picture = sheet_->Picture(reduced).value_or(GlyphPicture{});
  }
  // Only the box is scaled back; the texture coordinates still name the same texels.
  picture->Box =
      Rect::Between(picture->Box.Min() * magnification, picture->Box.Max() * magnification);
  return *picture;
}

std::shared_ptr<render::Texture> GlyphAtlas::Texture() { return sheet_->Page().Texture(); }

unsigned GlyphAtlas::Generation() const { return generation_; }

}  // namespace quennath::text
