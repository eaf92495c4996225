#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/signal.h"
#include "platform/host/input_event.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// Lifts the one element under a hovering pointer (a mouse or a pen, never a finger) that a test
/// accepts, by giving it `LiftedClass`, and lets it down when the pointer leaves. The style sheets
/// say what a lift looks like. The element stays up while the pointer is over the place that it had
/// before the lift moved it, so that it does not flicker at its edge.
///
/// Main thread; an attachment of the tree's root, which it lives and dies with.
class HoverLift {
 public:
  static constexpr std::string_view LiftedClass = "hover-lift--on";

  /// Hangs a lift on `root` for the elements that `lifts` accepts. When the root sounds its
  /// interface (`InterfaceSounds`), the hover sound follows the lifted element. Throws
  /// `ArgumentError` for a missing root or test; attaching again replaces the test.
  static HoverLift& Attach(ui::Element* root, std::function<bool(const ui::Element&)> lifts);

  /// Whether `position` lies on the element, or on the place it had before its translation.
  static bool Holds(const ui::Element& tile, Vec2 position);

  HoverLift(ui::Element& root, std::function<bool(const ui::Element&)> lifts);
  HoverLift(const HoverLift&) = delete;
  HoverLift& operator=(const HoverLift&) = delete;

  /// The pointer of `pointerType` is at `position`, in the panel's units.
  void At(Vec2 position, host::PointerType pointerType);
  /// Lets the lifted element down.
  void Drop();
  /// Looks again where the pointer was last seen, once content has moved under it.
  void Again();
  /// The first element at or above `picked`, below the root, that may be lifted and is enabled.
  ui::Element* LiftingAt(ui::Element* picked) const;

  /// The element now lifted, or null.
  ui::Element* Lifted() const { return lifted_.lock().get(); }

 private:
  void Register();

  ui::Element& root_;
  std::function<bool(const ui::Element&)> lifts_;
  Vec2 lastPosition_{0};
  std::optional<host::PointerType> lastPointer_;
  /// Weak, so that an element that has gone is never taken for one made in its place.
  std::weak_ptr<ui::Element> lifted_;
  Connections connections_;
};

}  // namespace quennath::presentation
