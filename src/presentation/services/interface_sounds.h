#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/signal.h"
#include "platform/host/input_event.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// Gives a whole interface tree its hover, click and back sounds without each control asking for
/// them: it listens on the root for presses, clicks and pointers coming over, finds the pressable
/// element beneath each, and plays `UiHover`, `UiClick` or `UiClickBack`. A click whose handler
/// asked for a sound of its own makes no other.
///
/// Main thread; an attachment of the root, which it lives and dies with.
class InterfaceSounds {
 public:
  /// What makes an element pressable besides being a button.
  static constexpr std::array<std::string_view, 7> Pressable{
      "avatar-tile",         "card-slot", "deck-cell", "nav-row",
      "rank-ring--pickable", "row-wash",  "store-tile"};

  /// Hangs the sounds on `root`, with hover sounds when `hovering`. Attaching again gives the one
  /// that is there.
  static InterfaceSounds& Attach(ui::Element& root, bool hovering);
  /// Every pointer but a finger hovers.
  static bool Hovers(host::PointerType pointer) { return pointer != host::PointerType::Touch; }

  /// The nearest button, or element with a `Pressable` class, at or above `element`.
  static ui::Element* PressableAt(ui::Element* element);
  /// Named "back", "cancel" or "close", or with a name that ends in "-close" or "-cancel".
  static bool IsAWayBack(const ui::Element& element);

  explicit InterfaceSounds(bool hovering) : hovering_(hovering) {}

  /// The element that a hover lift holds up, which stands for the one beneath the pointer when it
  /// gives one. A `HoverLift` on the same root sets it, whichever of the two was attached first.
  std::function<ui::Element*()> Holding;

 private:
  void Register(ui::Element& root);
  void Pressing();
  void Clicked(ui::Element* target);
  void Over(ui::Element* target);

  bool hovering_;
  std::int64_t askedAtPress_ = -1;
  /// Weak, so that an element that has gone and one made in its place are not taken for each other.
  std::weak_ptr<ui::Element> pointedAt_;
  Connections connections_;
};

}  // namespace quennath::presentation
