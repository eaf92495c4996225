/*
 * Scrolls by shifting the content inside the viewport with a translate style. The wheel, the page
 * keys, the scrollers, focus and `ScrollTo` all end in `SetOffset`, which stops any glide and
 * drops a pending reveal before it hands over to `MoveContent`. That method holds the offset to
 * `Range`, updates both scrollers, places the content and emits `scrolled_`. A change of geometry
 * calls `MoveContent` directly, so a pending reveal outlives a relayout.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>
#include <utility>

#include "core/errors.h"
#include "platform/ui/detail/parts.h"
#include "platform/ui/detail/swipe.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
namespace {

constexpr float kUnitsPerNotch = 72;
/// A page keeps a little of the last one in view.
constexpr float kPageShare = 0.9f;
/// Content that overhangs by less than this only seems to, through rounding.
constexpr float kLeastRange = 0.5f;

ScrollMode ModeAttribute(std::string_view value) {
  if (value == "vertical") return ScrollMode::Vertical;
  if (value == "horizontal") return ScrollMode::Horizontal;
  if (value == "both") return ScrollMode::Both;
  throw ArgumentError("value", "a mode is one of vertical, horizontal, both");
}

ScrollerVisibility VisibilityAttribute(std::string_view value) {
  if (value == "when-needed") return ScrollerVisibility::WhenNeeded;
  if (value == "always") return ScrollerVisibility::Always;
  if (value == "never") return ScrollerVisibility::Never;
  throw ArgumentError("value", "a scroller shows when-needed, always or never");
}

}  // namespace

// The order matters: `SetMode` styles the viewport and, through `SetOffset`, uses `swipe_` and
// both scrollers, so all of these have to exist before it runs.
ScrollView::ScrollView(ScrollMode mode)
    : vertical_(Make<Scroller>(Axis::Vertical)), horizontal_(Make<Scroller>(Axis::Horizontal)) {
  const Ref<> row = detail::MakePart(*this, "scroll-view__row");
  viewport_ = detail::MakePart(*row, "scroll-view__viewport", Picking::Position);
  content_ = detail::MakePart(*viewport_, "scroll-view__content");
  row->AddPart(vertical_);
  AddPart(horizontal_);
  swipe_ = std::make_unique<detail::Swipe>(*this);
  SetMode(mode);

  for (const Ref<>& part : {viewport_, content_})
    parts_ += part->On<GeometryEvent>([this] { MoveContent(offset_); });
  parts_.Add(vertical_->Dragged(), [this](float y) { SetOffset({offset_.x, y}); });
  parts_.Add(horizontal_->Dragged(), [this](float x) { SetOffset({x, offset_.y}); });
  On<WheelEvent>([this](WheelEvent& wheel) { Turn(wheel); });
  On<KeyDownEvent>([this](KeyDownEvent& key) { Page(key); });
  On<FocusInEvent>([this](FocusInEvent& focus) {
    // What the pointer is pressing must not slide away from beneath it.
    if (content_->Contains(*focus.Target) && !focus.Target->Has(PseudoState::Active))
      ScrollTo(*focus.Target);
  });
}

// Defined here because the header only declares `detail::Swipe`, and its `unique_ptr` needs the
// whole type to delete it.
ScrollView::~ScrollView() = default;

bool ScrollView::SetAttribute(std::string_view name, std::string_view value) {
  if (name == "mode") {
    SetMode(ModeAttribute(value));
  } else if (name == "vertical-scroller") {
    vertical_->SetVisibility(VisibilityAttribute(value));
  } else if (name == "horizontal-scroller") {
    horizontal_->SetVisibility(VisibilityAttribute(value));
  } else {
    return Element::SetAttribute(name, value);
  }
  return true;
}

void ScrollView::SetMode(ScrollMode mode) {
  mode_ = mode;
  viewport_->SetClass("scroll-view__viewport--horizontal", mode == ScrollMode::Horizontal);
  viewport_->SetClass("scroll-view__viewport--both", mode == ScrollMode::Both);
  // Applies the new axes to the old offset: going from both to vertical at {40, 90} makes the
  // range's x 0, which leaves {0, 90}.
  SetOffset(offset_);
}

Vec2 ScrollView::Range() const {
  if (!viewport_->Layout().HasArea()) return Vec2{0};
  const Edges margin = content_->ResolvedMargin();
  // The right and bottom margins count as content. With its end at 800, a bottom margin of 20 and
  // a viewport whose content box ends at 500, the range is 320.
  const Vec2 end = content_->Layout().Max() + Vec2{margin.Right, margin.Bottom};
  const Vec2 range = (end - viewport_->ContentRect().Max()) * Axes();
  return {range.x > kLeastRange ? range.x : 0, range.y > kLeastRange ? range.y : 0};
}

void ScrollView::SetOffset(Vec2 offset) {
  swipe_->StopGliding();
  revealing_.Clear();
  // A NaN would pass through the clamp and, being unequal to itself, would look like a new offset
  // each time.
  if (!std::isnan(offset.x) && !std::isnan(offset.y)) MoveContent(offset);
}

void ScrollView::ScrollTo(Element& descendant) {
  if (!content_->Contains(descendant))
    throw ArgumentError("descendant", "The element is not in this scroll view.");
  if (descendant.Layout().HasArea()) return Reveal(descendant);
  revealing_.Clear();
  // `Reveal` ends in `SetOffset`, which clears this connection, so only the first layout scrolls.
  // Any other scrolling before then cancels the wait too.
  revealing_ += descendant.On<GeometryEvent>([this, &descendant] { Reveal(descendant); });
}

// 1 for each axis the mode can scroll, otherwise 0: vertical gives {0, 1}.
Vec2 ScrollView::Axes() const {
  return Vec2(mode_ != ScrollMode::Vertical, mode_ != ScrollMode::Horizontal);
}

void ScrollView::MoveContent(Vec2 offset) {
  const Vec2 range = Range();
  // A view that is hidden keeps its place for when it is shown again.
  if (viewport_->Layout().HasArea()) {
    offset = glm::clamp(offset, Vec2{0}, range);
    horizontal_->Show(offset.x, range.x, viewport_->Layout().Width);
    vertical_->Show(offset.y, range.y, viewport_->Layout().Height);
  } else {
    offset = glm::max(offset * Axes(), Vec2{0});
  }

  // On whole pixels, where text stays sharp.
  const float pixelsPerUnit = Panel() ? Panel()->PixelsPerUnit() : 1;
  // Only the shift is rounded; `offset_` keeps its fraction, so small steps add up. At 1.5 pixels
  // per unit, an offset of 10.5 is 15.75 pixels, drawn at 16.
  const Vec2 shift = -glm::round(offset * pixelsPerUnit) / pixelsPerUnit;
  content_->Style().Set(style::Translate, {shift.x, shift.y});
  // The offset is stored before the signal goes out, so a listener that reads `Offset` gets the
  // new one.
  if (std::exchange(offset_, offset) != offset) scrolled_.emit(offset);
}

void ScrollView::Reveal(const Element& descendant) {
  // A delayed call may find that the element has been moved elsewhere, and then the walk below
  // would not meet the viewport.
  if (!content_->Contains(descendant)) return;
  Vec2 start{0};
  for (const Element* element = &descendant; element != viewport_.get();
       element = element->Parent())
    start += element->Layout().Min();
  const Vec2 end = start + descendant.Layout().Size();
  // In a viewport 300 high at offset 0, an element from 500 to 540 gives 240, just enough to show
  // its end. One from 500 to 900 would need 600, but the outer `min` holds that to its start, 500.
  SetOffset(glm::min(glm::max(offset_, end - viewport_->Layout().Size()), start));
}

void ScrollView::Turn(WheelEvent& wheel) {
  if (wheel.IsPrevented()) return;
  const bool sideways = mode_ == ScrollMode::Horizontal || wheel.Held.Shift;
  // A wheel that turns sideways uses both deltas, so an ordinary one works too. In vertical mode,
  // Shift therefore moves nothing and the event travels on.
  const Vec2 notches = sideways ? Vec2{wheel.Delta.x + wheel.Delta.y, 0} : wheel.Delta;
  const Vec2 before = offset_;
  SetOffset(offset_ + notches * kUnitsPerNotch);
  // At its end it leaves the wheel to the view around it.
  if (offset_ != before) wheel.Stop();
}

void ScrollView::Page(KeyDownEvent& key) {
  const bool pages = key.Key == host::Key::PageUp || key.Key == host::Key::PageDown;
  // Without vertical overflow the key is left to others. With it, the key is consumed even at the
  // end, unlike the wheel.
  if (!pages || key.IsPrevented() || Range().y <= 0) return;
  key.Consume();
  const float page = viewport_->Layout().Height * kPageShare;
  SetOffset(offset_ + Vec2{0, key.Key == host::Key::PageUp ? -page : page});
}

}  // namespace quennath::ui
