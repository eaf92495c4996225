/*
 * Keeps one element's marks between frames, and the triangles made from them, redoing only what
 * changed. `Record` refills the box and content marks when the paint revision, size or pixels per
 * unit differ, and raises `marksChanged_`. `Place` then turns those marks into `Pieces` and lowers
 * the flag. It relies on the size and pixels per unit that `Record` stored, so `Record` has to run
 * first.
 */
#include "platform/ui/detail/paint/paint_cache.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/log.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/paint/tessellator.h"
#include "platform/ui/element.h"

namespace quennath::ui {
namespace {

/// Turned glyphs and pictures stay sharper when they are filtered down from a finer raster.
constexpr float kTurnedFineness = 1.5f;

// The bounds are grown by a pixel because antialiased rims reach a little past the marks.
void Tessellate(const detail::Drawing& drawing, const detail::Site& site) {
  if (!site.Place.ToPixels.Bounds(drawing.Bounds).Grown(1).Overlaps(site.Within.Bounds)) return;
  for (const detail::Mark& mark : drawing.Marks)
    std::visit([&](const auto& each) { detail::Tessellate(each, site); }, mark);
}

}  // namespace

void PaintCache::Record(Element& element, float pixelsPerUnit) {
  const Vec2 size = element.Layout().Size();
  if (revision_ == element.PaintRevision() && size_ == size && pixelsPerUnit_ == pixelsPerUnit)
    return;
  // Stored before painting, so a revision that moves on while the element paints still differs
  // next time and leads to another recording.
  revision_ = element.PaintRevision();
  size_ = size;
  pixelsPerUnit_ = pixelsPerUnit;
  marksChanged_ = true;

  // Pinned, since a painter that measures a text brings the styles up to date.
  const detail::SharedStyle pinned = element.Styling().Shown;
  const ComputedStyle& style = *pinned;
  box_ = detail::BoxDrawing(style, size, pixelsPerUnit);
  clipShape_ = style.Overflow != Overflow::Visible ? std::optional(box_.Inside) : std::nullopt;
  content_.Marks.clear();
  content_.Bounds = {};
  // The clip shape is already set here, so a hidden element still clips its children while its own
  // content stays empty.
  if (style.Visibility == Visibility::Hidden) return;
  Canvas canvas(content_, style);
  log::Contain("Painting an element", [&] { element.Paint(canvas); });
}

Rect PaintCache::Bounds() const {
  // Content cannot show outside the clip shape, so where there is one, its box stands in for the
  // content's bounds.
  return detail::Joined(box_.Marks.Bounds, clipShape_ ? clipShape_->Box : content_.Bounds);
}

detail::Placement PaintCache::PlacementAt(const Affine& toPixels) const {
  const Vec2 scale{glm::length(toPixels.XAxis), glm::length(toPixels.YAxis)};
  // Compares with the previous placement; the first one has nothing to compare with and counts as
  // resting.
  const bool zooms = setting_ && glm::distance(scale, setting_->Place.Scale) > 1e-5f;
  detail::Placement place{.ToPixels = toPixels,
                          .Scale = scale,
                          .RasterScale = glm::round(scale * 1e5f) / 1e5f,
                          .Resting = !zooms && (!setting_ || placedSize_ == size_)};
  if (zooms) {
    const float zoom = std::max(scale.x, scale.y) / pixelsPerUnit_;
    // Picks a power of two, from half to four times the resting scale, so that a zoom rarely needs
    // a new raster. With 2 pixels per unit and a scale of 3, the zoom is 1.5, its logarithm 0.585
    // less 0.25 rounds up to 1, and the raster scale is 4.
    const float octave = std::clamp(std::ceil(std::log2(zoom) - 0.25f), -1.f, 2.f);
    place.RasterScale = glm::round(Vec2{pixelsPerUnit_ * std::exp2(octave)} * 1e5f) / 1e5f;
  } else if (!toPixels.IsUpright()) {
    // Goes up to the next eighth: a scale of 1 gives 1.5, and 1.01 gives 1.625.
    place.RasterScale = glm::ceil(scale * kTurnedFineness * 8.f - 0.01f) / 8.f;
  }
  return place;
}

void PaintCache::Place(const Affine& toPixels, const std::shared_ptr<const detail::Clip>& within) {
  const unsigned generation = text::GlyphAtlas::Shared().Generation();
  // The clip is compared by pointer, so a new object counts as a move even if it cuts alike.
  const bool stays = setting_ && setting_->Place.ToPixels == toPixels && setting_->Within == within;
  // A placement that was not resting is redone even when nothing moved, which is what brings in
  // the sharp raster after a zoom ends.
  if (stays && !marksChanged_ && IsResting() && setting_->GlyphGeneration == generation) return;

  // `PlacementAt` reads the old `setting_` and `placedSize_`, so it has to run before either is
  // overwritten.
  setting_ = Setting{PlacementAt(toPixels), within, generation};
  placedSize_ = size_;
  marksChanged_ = false;
  const detail::Placement& place = setting_->Place;
  // Its descendants keep their triangles for as long as the clip stays the same object.
  if (!stays || placedClipShape_ != clipShape_) {
    placedClipShape_ = clipShape_;
    ChildClip = clipShape_
                    ? std::make_shared<detail::Clip>(detail::Mask(*clipShape_, place), within)
                    : within;
  }
  Pieces.clear();
  // The box is cut by the parent's clip alone and comes first, beneath the content, which is also
  // cut by the element's own clip.
  Tessellate(box_.Marks, {place, *within, Pieces});
  Tessellate(content_, {place, *ChildClip, Pieces});
}

}  // namespace quennath::ui
