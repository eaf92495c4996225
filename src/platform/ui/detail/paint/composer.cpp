/*
 * Turns an element tree into a flat list of items, and does so again only if a revision, the glyph
 * atlas or something unrested calls for it. Each visit adds an element's own pieces, then those of
 * its children, and fades the whole group last. Transforms and clips are handed down, while
 * painted extents come back up and are cached, so that an unchanged subtree out of sight can be
 * skipped.
 */
#include "platform/ui/detail/paint/composer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/text/glyph_atlas.h"
#include "platform/ui/detail/paint/paint_cache.h"

namespace quennath::ui::detail {
namespace {

// Half a step of an 8-bit channel.
constexpr float kLeastOpacity = 0.5f / 255;
constexpr std::size_t kMostItemsCompared = 24;
/// A walk that makes the glyph atlas start over voids its own earlier glyphs.
constexpr int kMostWalks = 4;

// Compares every pair, at most 276 of them for 24 items; a longer list counts as overlapping
// without a look. An empty one lies apart, so a layer is not asked to flatten nothing.
bool LieApart(std::span<const Item> items) {
  if (items.size() > kMostItemsCompared) return false;
  for (std::size_t index = 0; index < items.size(); ++index)
    for (const Item& earlier : items.first(index))
      if (earlier.Piece->Bounds.Overlaps(items[index].Piece->Bounds)) return false;
  return true;
}

/// What is only moved stays on whole pixels, so that its edges and its text stay sharp.
Affine Snapped(Affine toPixels, float pixelsPerUnit) {
  if (toPixels.XAxis == Vec2{pixelsPerUnit, 0} && toPixels.YAxis == Vec2{0, pixelsPerUnit})
    toPixels.Origin = glm::floor(toPixels.Origin + 0.5f);
  return toPixels;
}

/// False also for one that is not a number.
bool LeavesArea(const Affine& map) {
  return std::abs(map.XAxis.x * map.YAxis.y - map.XAxis.y * map.YAxis.x) > 1e-8f &&
         std::isfinite(map.Origin.x + map.Origin.y);
}

}  // namespace

bool Composer::Update(Element& root, Int2 pixelSize, float pixelsPerUnit) {
  if (!screen_ || pixelSize != pixelSize_ || pixelsPerUnit != pixelsPerUnit_) {
    pixelSize_ = pixelSize;
    pixelsPerUnit_ = pixelsPerUnit;
    screen_ = std::make_shared<Clip>(Mask({Rect::Between(Vec2{0}, Vec2(pixelSize))}, {}), nullptr);
  } else if (IsCurrent(root)) {
    return false;
  }
  const std::vector<Item> former = std::move(items_);
  for (int walk = 0; walk < kMostWalks; ++walk) {
    items_.clear();
    items_.reserve(former.size());
    Walk(root);
    // The walk noted the generation as it began. If the last walk fails here too, the note stays
    // out of date and the next update walks again.
    if (glyphGeneration_ == text::GlyphAtlas::Shared().Generation()) break;
  }
  return items_ != former;
}

// Live items are compared one by one because their ink can change without a new revision of the
// tree.
bool Composer::IsCurrent(const Element& root) const {
  return resting_ && treeRevision_ == root.SubtreeRevision() &&
         glyphGeneration_ == text::GlyphAtlas::Shared().Generation() &&
         std::ranges::all_of(
             live_, [](const Item& item) { return item.Revision == item.Piece->Ink.Revision(); });
}

void Composer::Walk(Element& root) {
  // Noted before the visit, so that a revision that moves on during it leads to another walk.
  treeRevision_ = root.SubtreeRevision();
  glyphGeneration_ = text::GlyphAtlas::Shared().Generation();
  resting_ = true;
  live_.clear();
  // Layers that this walk fades again are taken back from the former ones; the rest are freed at
  // its end.
  formerLayers_ = std::exchange(layers_, {});
  Visit(root, {{pixelsPerUnit_, 0}, {0, pixelsPerUnit_}}, screen_);
  formerLayers_.clear();
}

Rect Composer::Visit(Element& element, const Affine& parentToPixels,
                     const std::shared_ptr<const Clip>& within) {
  // A painter may have taken an ancestor out of the panel.
  if (!element.Panel()) return {};
  const float opacity = element.Resolved().Opacity;
  // Written as a negation so that an opacity that is not a number is skipped too.
  if (element.Resolved().Display == Display::None || !(opacity >= kLeastOpacity)) return {};
  const Affine toParent = element.LocalTransform();
  if (!LeavesArea(toParent)) return {};
  const Affine toPixels = Snapped(parentToPixels * toParent, pixelsPerUnit_);

  if (!element.Painted()) element.Painted() = std::make_shared<PaintCache>();
  // Keeps the cache alive while it is in use, even if painting makes the element let go of it.
  const std::shared_ptr<PaintCache> pinned = element.Painted();
  PaintCache& cache = *pinned;
  const unsigned revision = element.SubtreeRevision();
  // The extent covers the descendants as well, so it may be trusted only at the revision it was
  // measured at. The margin is two pixels.
  const bool outOfSight = cache.ExtentRevision == revision &&
                          !toPixels.Bounds(cache.Extent).Grown(2).Overlaps(within->Bounds);
  if (outOfSight) return toParent.Bounds(cache.Extent);

  cache.Record(element, pixelsPerUnit_);
  cache.Place(toPixels, within);
  resting_ = resting_ && cache.IsResting();
  // All that is added from here on, by this element or its descendants, is what its opacity fades.
  const std::size_t first = items_.size();
  for (const std::shared_ptr<Piece>& piece : cache.Pieces) {
    items_.push_back({piece, 1, piece->Ink.Revision()});
    if (piece->Ink.Live) live_.push_back(items_.back());
  }
  cache.Extent = Joined(cache.Bounds(), VisitChildren(element, toPixels, cache));
  cache.ExtentRevision = revision;
  if (opacity < 1) Fade(element, first, opacity);
  return toParent.Bounds(cache.Extent);
}

Rect Composer::VisitChildren(Element& element, const Affine& toPixels, const PaintCache& cache) {
  if (cache.ClipsChildren() && !cache.ChildClip->Bounds.HasArea()) return {};
  Rect extent;
  // By index and pinned, since a painter may change the tree.
  for (std::size_t index = 0; index < element.Children().size(); ++index) {
    const Ref<> child = element.Children()[index];
    extent = Joined(extent, Visit(*child, toPixels, cache.ChildClip));
  }
  // Overflow that is hidden adds nothing to the extent.
  return cache.ClipsChildren() ? Rect{} : extent;
}

void Composer::Fade(const Element& element, std::size_t first, float opacity) {
  const std::span<Item> group = std::span(items_).subspan(first);
  // Where nothing overlaps, fading each item looks the same as fading the group. Two opaque items
  // that overlap would, at 0.5 each, cover 0.75 of what lies behind them instead of 0.5.
  if (LieApart(group)) {
    for (Item& item : group) item.Opacity *= opacity;
    return;
  }
  layers_.insert(formerLayers_.extract(&element));
  // The group is a view of the list, so it must be flattened before the list is cut short.
  Item flat{layers_[&element].Flatten(group), opacity};
  items_.resize(first);
  items_.push_back(std::move(flat));
}

}  // namespace quennath::ui::detail
