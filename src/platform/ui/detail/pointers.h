#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "platform/host/input_event.h"
#include "platform/host/window.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"

namespace quennath::ui::detail {

/// How far a finger may wander and still be tapping, in screen pixels.
float TouchSlop();

/// What the mouse and each finger hover over, press and are captured by. Process state; main
/// thread. It owns no element and keeps no panel, so a handler may destroy either.
class Pointers {
 public:
  void Handle(const host::PointerInput& input);
  void Handle(const host::WheelInput& input);
  void ClickAt(Panel& panel, Vec2 point);
  /// Follows what has moved beneath pointers that stand still; true when any is over another
  /// element now.
  bool Review();

  Ref<> Captor(int id) const;
  void Capture(int id, Element& element);
  void Release(int id);

  /// Whether the pointer went down at or beneath `element` and is still down.
  bool IsPressing(int id, const Element& element) const;
  /// Ends the pointer's press without a click, and tells whoever had it.
  void CancelPress(int id);
  void Forget(const Element& element);

 private:
  /// An element and its ancestors, the innermost first.
  using Chain = std::vector<std::weak_ptr<Element>>;

  struct Pointer {
    host::PointerInput Last;
    /// False for a lifted finger, and for the mouse outside the window.
    bool IsPresent = false;
    int ClickCount = 0;
    Chain Hovered;
    Chain Pressed;
    std::weak_ptr<Element> Captor;
  };

  struct Press {
    host::PointerInput Input;
    Seconds At;
    int Count;
  };

  static PointerEvent EventOf(const Pointer& pointer, const Element& target);
  static Ref<> Beneath(const Pointer& pointer);
  static Ref<> Receiver(const Pointer& pointer, const Ref<>& beneath);

  int CountPress(const host::PointerInput& input);
  void HandleDown(Pointer& pointer, const Ref<>& beneath);
  void HandleUp(Pointer& pointer, const Ref<>& beneath);
  void Click(const Pointer& pointer, Element& target);
  bool Hover(Pointer& pointer, const Ref<>& beneath);
  void Replace(Pointer& pointer, Chain Pointer::* chain, Chain next);
  void ShowCursor(const Pointer& mouse);

  /// Never erased, so that a reference to one outlasts any handler.
  std::map<int, Pointer> pointers_;
  std::optional<Press> lastPress_;
  host::Cursor cursor_ = host::Cursor::Arrow;
};

}  // namespace quennath::ui::detail
