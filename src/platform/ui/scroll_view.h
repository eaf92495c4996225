#pragma once

#include <memory>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "platform/ui/scroller.h"

namespace quennath::ui {

namespace detail {
class Swipe;
}

enum class ScrollMode { Vertical, Horizontal, Both };

/// A window on content that may be larger than it, moved by the wheel, the scrollers, a finger or
/// the keyboard's focus. Scrolling lays nothing out.
///
/// What is added to it goes into `Content`. Its parts have the classes "scroll-view__viewport" and
/// "scroll-view__content".
class ScrollView : public Element {
 public:
  static constexpr std::string_view kType = "ScrollView";

  explicit ScrollView(ScrollMode mode = ScrollMode::Vertical);
  ~ScrollView() override;

  std::string_view Type() const override { return kType; }
  /// Adds "mode" (vertical, horizontal, both), and "vertical-scroller" and "horizontal-scroller"
  /// (when-needed, always, never).
  bool SetAttribute(std::string_view name, std::string_view value) override;

  Element& Content() override { return *content_; }
  Element& Viewport() const { return *viewport_; }
  Scroller& VerticalScroller() const { return *vertical_; }
  Scroller& HorizontalScroller() const { return *horizontal_; }
  ScrollMode Mode() const { return mode_; }
  void SetMode(ScrollMode mode);

  /// How far the content has moved left and up.
  Vec2 Offset() const { return offset_; }
  /// The largest offset, as last laid out.
  Vec2 Range() const;
  /// Held to `Range`; while the view is not laid out, that waits until it is.
  void SetOffset(Vec2 offset);
  /// Scrolls as little as brings `descendant` into view, or its start if it is too large. One that
  /// is not laid out yet is scrolled to once it is. Throws `ArgumentError` for any other element.
  void ScrollTo(Element& descendant);
  /// With the new offset, whatever moved it.
  Signal<Vec2>& Scrolled() { return scrolled_; }

 private:
  friend class detail::Swipe;

  Vec2 Axes() const;
  void MoveContent(Vec2 offset);
  void Reveal(const Element& descendant);
  void Turn(WheelEvent& wheel);
  void Page(KeyDownEvent& key);

  ScrollMode mode_ = ScrollMode::Vertical;
  Vec2 offset_{0};
  Ref<> viewport_;
  Ref<> content_;
  Ref<Scroller> vertical_;
  Ref<Scroller> horizontal_;
  std::unique_ptr<detail::Swipe> swipe_;
  Signal<Vec2> scrolled_;
  /// The wait for the first layout of what `ScrollTo` was given.
  Connections revealing_;
  Connections parts_;
};

}  // namespace quennath::ui
