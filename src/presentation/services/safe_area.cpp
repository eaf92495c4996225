/*
 * Turns the device's safe area and cut-outs into inline styles. `Keep` scales the pixel insets to
 * panel units, writes them as the root's borders, shows or hides the two side strips and then has
 * the touch layout size the root. `ClearInsets` and `Bleed` read those borders back and tell a
 * cut-out side from a plain one by the alpha of its colour, so the colours are data as well as
 * paint. `Follow` polls, and keeps the root again when a compared value has changed.
 */
#include "presentation/services/safe_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/style_properties.h"
#include "presentation/services/touch_layout.h"

namespace quennath::presentation {
namespace {

namespace style = ui::style;

constexpr std::string_view kLeftStrip = "cutout-strip-left";
constexpr std::string_view kRightStrip = "cutout-strip-right";

// Compares the squared length of the four insets, so anything shorter than about 0.00001 units
// counts as zero.
bool NearlyZero(const SafeArea::Insets& insets) {
  const double squared = double(insets.Left) * insets.Left + double(insets.Top) * insets.Top +
                         double(insets.Right) * insets.Right +
                         double(insets.Bottom) * insets.Bottom;
  return squared < 1e-10;
}

// The alpha is what `ClearWidth` later tests: a transparent border may be bled over, an opaque one
// may not.
Color Border(bool cutout) { return Color::Black().WithAlpha(cutout ? 1.f : 0.f); }

void SetBorders(ui::Element& root, const SafeArea::Insets& edges, const SafeArea::Sides& cut) {
  ui::InlineStyle& own = root.Style();
  // A root that was never kept stays as its sheets made it until there is something to keep
  // clear of; once kept, zero insets are written as zero borders.
  if (!own.Get(style::BorderLeftWidth) && NearlyZero(edges)) return;
  own.Set(style::BorderLeftWidth, edges.Left);
  own.Set(style::BorderTopWidth, edges.Top);
  own.Set(style::BorderRightWidth, edges.Right);
  own.Set(style::BorderBottomWidth, edges.Bottom);
  own.Set(style::BorderLeftColor, Border(cut.Left));
  own.Set(style::BorderTopColor, Border(cut.Top));
  own.Set(style::BorderRightColor, Border(cut.Right));
  own.Set(style::BorderBottomColor, Border(cut.Bottom));
}

/// Strips are the root's own children, so that no search of the whole tree is made every frame.
ui::Element* FindStrip(ui::Element& root, std::string_view name) {
  for (const ui::Ref<>& child : root.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

ui::Element& MakeStrip(ui::Element& root, std::string_view name) {
  const ui::Ref<> strip = ui::Make();
  strip->SetName(std::string(name));
  // The strip is only paint, so picking passes it by.
  strip->SetPicking(ui::Picking::Ignore);
  strip->Style().Set(style::Position, ui::Position::Absolute);
  strip->Style().Set(style::BackgroundColor, Color::Black());
  root.AddPart(strip);
  return *strip;
}

/// The black strip that makes a side with a cut-out look like a bezel, reaching over the corners.
void KeepStrip(ui::Element& root, bool left, bool cut, const SafeArea::Insets& edges) {
  const std::string_view name = left ? kLeftStrip : kRightStrip;
  const float inset = left ? edges.Left : edges.Right;
  ui::Element* strip = FindStrip(root, name);
  // Written as a negated test so that a NaN inset hides the strip too. A hidden strip stays in the
  // tree and is found by name and shown again when it is next needed.
  if (!cut || !(inset > 0)) {
    if (strip) strip->SetShown(false);
    return;
  }

  if (!strip) strip = &MakeStrip(root, name);
  strip->SetShown(true);
  ui::InlineStyle& own = strip->Style();
  // Offsets count from inside the root's borders, so negative ones reach out over them. With
  // insets of 40 left, 20 top and 10 bottom, the left strip is 40 wide, starts at -40 and runs
  // from 20 above the content to 10 below it, which covers both corners.
  own.Set(style::Top, ui::Length(-edges.Top));
  own.Set(style::Bottom, ui::Length(-edges.Bottom));
  own.Set(style::Width, ui::Length(inset));
  if (left)
    own.Set(style::Left, ui::Length(-edges.Left));
  else
    own.Set(style::Right, ui::Length(-edges.Right));
  if (root.Children().empty() || root.Children().back().get() != strip) strip->BringToFront();
}

float ClearWidth(const ui::Element& root, ui::Property<float> width, ui::Property<Color> colour) {
  const std::optional<float> set = root.Style().Get(width);
  const std::optional<Color> ink = root.Style().Get(colour);
  return set && ink && ink->A <= 0 ? *set : 0;
}

void Offset(ui::Element& backdrop, ui::Property<ui::Length> offset, float inset, bool bleeds) {
  if (bleeds)
    backdrop.Style().Set(offset, ui::Length(-inset));
  else
    backdrop.Style().Clear(offset);
}

/// What a followed root was last kept for.
struct Followed {
  // Stops the polling when the attachment is detached or replaced, or goes with its root.
  ~Followed() { Watch.Pause(); }

  ui::Timer Watch;
  std::function<void(ui::Element&)> Kept;
  // Forces the first keep, even if the device's values happen to equal the defaults below.
  bool Once = false;
  Rect Safe;
  Int2 Screen{0};
  Vec2 Panel{0};
};

void KeepIfMoved(ui::Element& root) {
  Followed* followed = root.Attachment<Followed>();
  if (!followed || !root.Panel()) return;
  const Rect laid = root.Panel()->Root().Layout();
  // NaN sizes mean that the panel has not been laid out. Nothing is recorded yet, so the next poll
  // tries again.
  if (std::isnan(laid.Width) || std::isnan(laid.Height)) return;
  const Rect safe = host::Device::SafeArea();
  const Int2 screen = host::Window::PixelSize();
  const Vec2 panel = laid.Size();
  if (followed->Once && followed->Safe == safe && followed->Screen == screen &&
      followed->Panel == panel)
    return;

  followed->Once = true;
  followed->Safe = safe;
  followed->Screen = screen;
  followed->Panel = panel;
  // Cut-outs are asked for only after one of the compared values has changed, not at every poll.
  const std::vector<Rect> cutouts = host::Device::Cutouts();
  SafeArea::Keep(&root, safe, Vec2(screen), cutouts);
  if (followed->Kept) followed->Kept(root);
}

}  // namespace

void SafeArea::Keep(ui::Element* root) {
  const std::vector<Rect> cutouts = host::Device::Cutouts();
  Keep(root, host::Device::SafeArea(), Vec2(host::Window::PixelSize()), cutouts);
}

void SafeArea::Keep(ui::Element* root, const Rect& safe, Vec2 screen,
                    std::span<const Rect> cutouts) {
  if (!root || !root->Panel()) return;
  const Rect laid = root->Panel()->Root().Layout();
  if (std::isnan(laid.Width) || std::isnan(laid.Height)) return;

  const Insets edges = Edges(safe, screen, laid.Size());
  const Sides cut = CutoutEdges(cutouts, screen);
  SetBorders(*root, edges, cut);
  KeepStrip(*root, true, cut.Left, edges);
  KeepStrip(*root, false, cut.Right, edges);
  TouchLayout::Size(root);
}

// `safe` counts up from the bottom, so the top inset is what remains above its Y plus its height.
// On a 2000 by 1000 screen with a 1000 by 500 panel, a safe area at (100, 20) of 1800 by 950 gives
// 50 left, 15 top, 50 right and 10 bottom. A safe area that reaches past the screen gives 0 on
// that side, not a negative border.
SafeArea::Insets SafeArea::Edges(const Rect& safe, Vec2 screen, Vec2 panel) {
  if (!(screen.x > 0) || !(screen.y > 0)) return {};
  const float sx = panel.x / screen.x;
  const float sy = panel.y / screen.y;
  return {.Left = std::max(safe.X, 0.f) * sx,
          .Top = std::max(screen.y - (safe.Y + safe.Height), 0.f) * sy,
          .Right = std::max(screen.x - (safe.X + safe.Width), 0.f) * sx,
          .Bottom = std::max(safe.Y, 0.f) * sy};
}

SafeArea::Sides SafeArea::CutoutEdges(std::span<const Rect> cutouts, Vec2 screen) {
  Sides sides;
  for (const Rect& cutout : cutouts) {
    // Both arrays must keep the order left, top, right, bottom, since the index found in one is
    // used in the other and the order settles ties. On a 2000 by 1000 screen, a cut-out at (0,
    // 450) of 80 by 100 has distances 0, 450, 1920 and 450, and marks the left.
    const float distances[] = {cutout.X, screen.y - (cutout.Y + cutout.Height),
                               screen.x - (cutout.X + cutout.Width), cutout.Y};
    bool* flags[] = {&sides.Left, &sides.Top, &sides.Right, &sides.Bottom};
    int nearest = 0;
    for (int side = 1; side < 4; ++side)
      if (distances[side] < distances[nearest]) nearest = side;
    *flags[nearest] = true;
  }
  return sides;
}

SafeArea::Insets SafeArea::ClearInsets(const ui::Element* root) {
  if (!root) return {};
  return {.Left = ClearWidth(*root, style::BorderLeftWidth, style::BorderLeftColor),
          .Top = ClearWidth(*root, style::BorderTopWidth, style::BorderTopColor),
          .Right = ClearWidth(*root, style::BorderRightWidth, style::BorderRightColor),
          .Bottom = ClearWidth(*root, style::BorderBottomWidth, style::BorderBottomColor)};
}

void SafeArea::Bleed(const ui::Element* root, ui::Element* backdrop, bool down) {
  if (!backdrop) return;
  const Insets clear = ClearInsets(root);
  const bool none = NearlyZero(clear);
  // An inline left offset is the mark of a backdrop that was bled before. Without it there is
  // nothing to undo; with it, the calls below clear all four offsets and give the backdrop back to
  // its sheets.
  if (none && !backdrop->Style().Get(style::Left)) return;
  Offset(*backdrop, style::Left, clear.Left, !none);
  Offset(*backdrop, style::Right, clear.Right, !none);
  Offset(*backdrop, style::Top, clear.Top, !none && down);
  Offset(*backdrop, style::Bottom, clear.Bottom, !none && down);
}

void SafeArea::Follow(ui::Element& root, std::function<void(ui::Element&)> kept) {
  // The old attachment goes first, so that its timer stops and the new one starts with nothing
  // recorded, which makes its first poll on a laid-out panel keep the root.
  root.Detach<Followed>();
  Followed& followed = root.Attach<Followed>();
  followed.Kept = std::move(kept);
  followed.Watch = ui::Every(root, Seconds{0}, [&root] { KeepIfMoved(root); });
}

}  // namespace quennath::presentation
