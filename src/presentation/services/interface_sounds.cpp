/*
 * Decides on the root which sound a press, click or hover makes. A press notes the value of
 * `Sounds::Asked`, and the click that follows compares it, to learn whether a handler has asked
 * for a sound in between. Hovering remembers the last element pointed at and sounds only when that
 * changes, with a lifted element taking the place of the one under the pointer.
 */
#include "presentation/services/interface_sounds.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "presentation/services/hover_lift.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

bool IsPressable(const ui::Element& element) {
  if (dynamic_cast<const ui::Button*>(&element)) return true;
  return std::any_of(InterfaceSounds::Pressable.begin(), InterfaceSounds::Pressable.end(),
                     [&](std::string_view name) { return element.HasClass(name); });
}

// Compares ownership, not addresses: a dead element and a new one at the same address differ,
// while two empty pointers count as the same.
bool SameElement(const std::weak_ptr<ui::Element>& one, const std::weak_ptr<ui::Element>& other) {
  return !one.owner_before(other) && !other.owner_before(one);
}

}  // namespace

InterfaceSounds& InterfaceSounds::Attach(ui::Element& root, bool hovering) {
  if (auto* attached = root.Attachment<InterfaceSounds>()) return *attached;
  InterfaceSounds& sounds = root.Attach<InterfaceSounds>(hovering);
  sounds.Register(root);
  // Covers a lift that was attached first; `HoverLift::Register` covers the other order.
  if (const HoverLift* lift = root.Attachment<HoverLift>())
    sounds.Holding = [lift] { return lift->Lifted(); };
  return sounds;
}

ui::Element* InterfaceSounds::PressableAt(ui::Element* element) {
  for (; element; element = element->Parent())
    if (IsPressable(*element)) return element;
  return nullptr;
}

bool InterfaceSounds::IsAWayBack(const ui::Element& element) {
  const std::string_view name = element.Name();
  return name == "back" || name == "cancel" || name == "close" || name.ends_with("-close") ||
         name.ends_with("-cancel");
}

void InterfaceSounds::Register(ui::Element& root) {
  connections_ += root.On<ui::PointerDownEvent>([this] { Pressing(); }, ui::Phase::Trickle);
  connections_ += root.On<ui::ClickEvent>([this](ui::ClickEvent& click) { Clicked(click.Target); });
  if (hovering_) {
    connections_ += root.On<ui::PointerOverEvent>([this](ui::PointerOverEvent& over) {
      if (Hovers(over.Type)) Over(over.Target);
    });
  }
}

void InterfaceSounds::Pressing() { askedAtPress_ = Sounds::Asked(); }

void InterfaceSounds::Clicked(ui::Element* target) {
  // With 7 noted at the press and 8 now, a sound was asked for in between and this click adds
  // none. -1 means that no press was noted, and the click sounds.
  const bool soundedAlready = askedAtPress_ >= 0 && askedAtPress_ != Sounds::Asked();
  askedAtPress_ = -1;
  if (soundedAlready) return;
  const ui::Element* pressable = PressableAt(target);
  if (!pressable || !pressable->IsEnabled()) return;
  Sounds::Play(IsAWayBack(*pressable) ? SoundCue::UiClickBack : SoundCue::UiClick);
}

void InterfaceSounds::Over(ui::Element* target) {
  ui::Element* held = Holding ? Holding() : nullptr;
  ui::Element* element = held ? held : PressableAt(target);
  const std::weak_ptr<ui::Element> now =
      element ? element->weak_from_this() : std::weak_ptr<ui::Element>();
  // Moving between the children of one pressable element stays silent. Moving onto nothing
  // pressable stores an empty pointer, so coming back sounds again.
  if (SameElement(now, pointedAt_)) return;
  pointedAt_ = now;
  if (element && element->IsEnabled()) Sounds::Play(SoundCue::UiHover);
}

}  // namespace quennath::presentation
