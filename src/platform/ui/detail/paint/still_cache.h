#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/detail/paint/layer.h"
#include "platform/ui/detail/paint/piece.h"

namespace quennath::ui::detail {

/// Finds the runs of a panel's items that have stood still for some frames, and flattens those that
/// cost more to draw than their picture does: the art beneath drifting embers, the plates above.
class StillCache {
 public:
  /// Counts a frame. False once there is nothing to gain from `Shorten` until the items change.
  bool Advance(bool itemsChanged);
  /// `items`, with a layer in place of each such run.
  std::vector<Item> Shorten(std::span<const Item> items);

 private:
  struct Run {
    std::vector<Item> Items;
    std::uint64_t Since = 0;
    bool Judged = false;
    std::unique_ptr<Layer> Flat;
  };

  bool NoteStill(const Item& item) const;
  Run Resume(std::span<const Item> items);

  std::uint64_t frame_ = 0;
  std::uint64_t changedAt_ = 0;
  std::vector<Run> runs_;
};

}  // namespace quennath::ui::detail
