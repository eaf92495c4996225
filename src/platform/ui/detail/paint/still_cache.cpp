/*
 * Splits a panel's items into runs of still ones and replaces the costly runs by layers. `Advance`
 * has to count the frame before `Shorten`, which dates everything by that count. `Shorten` breaks
 * the list at each item that is not yet still, and `Resume` carries over a run from the last call
 * if its items are equal. Runs that nobody resumes are dropped, along with their layers.
 */
#include "platform/ui/detail/paint/still_cache.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quennath::ui::detail {
namespace {

/// Long enough that what changes thirty times a second never counts as still.
constexpr std::uint64_t kStillFrames = 6;
/// While one item after another comes to rest, the run changes in every frame.
constexpr std::uint64_t kSteadyFrames = 2;

// Costs are counted in blended pixels.
constexpr float kTriangleCost = 150;
constexpr float kMaterialPixelCost = 3;
constexpr float kLeastSaving = 150'000;

bool IsWorthFlattening(std::span<const Item> items) {
  float saving = 0;
  for (const Item& item : items) {
    const Piece& piece = *item.Piece;
    saving += piece.Area * (piece.Ink.Material ? kMaterialPixelCost : 1) +
              piece.Indices.size() / 3.f * kTriangleCost;
  }
  // The footprint can only lower the saving, so a cheap run is turned down before it is worked
  // out. An area of 100,000 and 600 triangles save 190,000; a footprint of 30,000 leaves 160,000,
  // which is enough.
  if (saving < kLeastSaving) return false;
  for (const Rect& box : Layer::Footprint(items)) saving -= box.Width * box.Height;
  return saving >= kLeastSaving;
}

}  // namespace

bool StillCache::Advance(bool itemsChanged) {
  ++frame_;
  if (itemsChanged) changedAt_ = frame_;
  // Six frames to become still and two more to be judged: after a change in frame 10, frame 18 is
  // the last to return true.
  return frame_ <= changedAt_ + kStillFrames + kSteadyFrames;
}

bool StillCache::NoteStill(const Item& item) const {
  auto& seen = item.Piece->Seen;
  // The note lives in the shared piece, so it outlasts the list of items. A new opacity or
  // revision starts the wait again.
  if (seen.Opacity != item.Opacity || seen.Revision != item.Revision)
    seen = {item.Opacity, item.Revision, frame_};
  return frame_ >= seen.Since + kStillFrames;
}

StillCache::Run StillCache::Resume(std::span<const Item> items) {
  // All items must match in order, so a run that gains or loses one starts again as a new run.
  const auto known = std::ranges::find_if(
      runs_, [&](const Run& run) { return std::ranges::equal(run.Items, items); });
  if (known == runs_.end()) return {.Items = {items.begin(), items.end()}, .Since = frame_};
  Run run = std::move(*known);
  // Judged once; the verdict, and any layer, then stay with the run for as long as it is resumed.
  if (!run.Judged && frame_ >= run.Since + kSteadyFrames) {
    run.Judged = true;
    if (IsWorthFlattening(items)) run.Flat = std::make_unique<Layer>();
  }
  return run;
}

std::vector<Item> StillCache::Shorten(std::span<const Item> items) {
  std::vector<Item> shortened;
  std::vector<Run> runs;
  // `++end` steps over the item that ended the run. With A, B, C, D and only C changing, the runs
  // are A, B and then D.
  for (std::size_t start = 0, end = 0; start < items.size(); start = ++end) {
    while (end < items.size() && NoteStill(items[end])) ++end;
    if (const std::span<const Item> still = items.subspan(start, end - start); !still.empty()) {
      const Run& run = runs.emplace_back(Resume(still));
      if (run.Flat)
        shortened.push_back({run.Flat->Flatten(still)});
      else
        shortened.insert(shortened.end(), still.begin(), still.end());
    }
    // The changing item keeps its place between the runs, which preserves the drawing order.
    if (end < items.size()) shortened.push_back(items[end]);
  }
  runs_ = std::move(runs);
  return shortened;
}

}  // namespace quennath::ui::detail
