#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/detail/paint/layer.h"
#include "platform/ui/detail/paint/mask.h"
#include "platform/ui/detail/paint/piece.h"
#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// Walks a panel's tree into the list of what it shows, back to front.
class Composer {
 public:
  /// Whether the list changed. The tree is visited only when something may look different.
  bool Update(Element& root, Int2 pixelSize, float pixelsPerUnit);
  const std::vector<Item>& Items() const { return items_; }

 private:
  bool IsCurrent(const Element& root) const;
  void Walk(Element& root);
  /// Answers all that `element` and its descendants paint, in its parent's units.
  Rect Visit(Element& element, const Affine& parentToPixels,
             const std::shared_ptr<const Clip>& within);
  Rect VisitChildren(Element& element, const Affine& toPixels, const PaintCache& cache);
  /// Fades the items from `first` on as one.
  void Fade(const Element& element, std::size_t first, float opacity);

  Int2 pixelSize_{0};
  float pixelsPerUnit_ = 0;
  std::shared_ptr<const Clip> screen_;
  unsigned treeRevision_ = 0;
  unsigned glyphGeneration_ = 0;
  bool resting_ = false;

  std::vector<Item> items_;
  /// Those that show a texture or a material, whether or not they went into a layer.
  std::vector<Item> live_;
  /// The address only finds a likely layer, which checks its contents itself.
  std::map<const Element*, Layer> layers_;
  std::map<const Element*, Layer> formerLayers_;
};

}  // namespace quennath::ui::detail
