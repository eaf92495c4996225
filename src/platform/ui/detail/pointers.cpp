/*
 * Turns pointer and wheel input from the host into events for elements, and keeps track of what
 * each pointer hovers, presses and has been captured by. Input first updates the hovering, then
 * goes to the captor or else to the element beneath, and a release over what was pressed becomes a
 * click. Handlers may change the tree at any time, so chains hold weak references, elements are
 * picked again after events, and state is updated before the events that tell of it.
 */
#include "platform/ui/detail/pointers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/ui/detail/focus.h"
#include "platform/ui/detail/picking.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/text_element.h"

namespace quennath::ui::detail {
namespace {

using Chain = std::vector<std::weak_ptr<Element>>;

constexpr Seconds kDoubleClickTime{0.5};
constexpr float kDoubleClickPixels = 5;
constexpr float kSlopInches = 1.f / 16;
constexpr float kLeastSlopPixels = 10;

// Runs from the innermost element out to the root, and is empty for null. The weak links let
// elements die while a pointer still remembers them.
Chain ChainFrom(Element* innermost) {
  Chain chain;
  for (Element* element = innermost; element; element = element->Parent())
    chain.push_back(element->weak_from_this());
  return chain;
}

/// Whether `ChainFrom` would give `chain` again.
bool RunsFrom(const Chain& chain, const Element* element) {
  for (const auto& link : chain) {
    // The null check comes first, since an expired link also locks to null and would otherwise
    // match the end of the parents.
    if (!element || link.lock().get() != element) return false;
    element = element->Parent();
  }
  return !element;
}

Ref<> Innermost(const Chain& chain) { return chain.empty() ? nullptr : chain.front().lock(); }

bool Holds(const Chain& chain, const Element& element) {
  return std::ranges::any_of(chain,
                             [&](const auto& link) { return link.lock().get() == &element; });
}

/// The living elements of `chain` that `other` lacks.
std::vector<Ref<>> Without(const Chain& chain, const Chain& other) {
  std::vector<Ref<>> rest;
  for (const auto& link : chain)
    if (Ref<> element = link.lock(); element && !Holds(other, *element)) rest.push_back(element);
  return rest;
}

std::optional<std::string> LinkAt(const Element& element, Vec2 panelPoint) {
  const auto* text = dynamic_cast<const TextElement*>(&element);
  if (!text || text->Text().empty()) return std::nullopt;
  return text->LaidText().LinkAt(text->ToLocal(panelPoint) - text->TextOrigin());
}

host::Cursor CursorOver(const Element& element, Vec2 panelPoint) {
  if (!element.IsEnabled()) return host::Cursor::Arrow;
  const Cursor cursor = element.Resolved().Cursor;
  if (cursor == Cursor::Pointer || LinkAt(element, panelPoint)) return host::Cursor::Hand;
  return cursor == Cursor::Text ? host::Cursor::Text : host::Cursor::Arrow;
}

}  // namespace

// A sixteenth of an inch, but at least 10 pixels: 96 dpi would give 6 and so gets 10, while 320
// dpi gives 20.
float TouchSlop() { return std::max(kLeastSlopPixels, host::Device::Dpi() * kSlopInches); }

void Pointers::Handle(const host::PointerInput& input) {
  using enum host::PointerPhase;
  Pointer& pointer = pointers_[input.Id];
  pointer.Last = input;
  pointer.IsPresent = input.Phase != LeftWindow;
  // Before the press or release is sent, so that an element is entered before it hears of a press.
  // A cancelled pointer leaves the hovering as it was.
  if (input.Phase != Cancel) Hover(pointer, Beneath(pointer));

  // Picked afresh, since those who heard of the hovering may have changed the tree.
  const Ref<> beneath = Beneath(pointer);
  if (input.Phase == Down) {
    pointer.ClickCount = CountPress(input);
    HandleDown(pointer, beneath);
  } else if (input.Phase == Up) {
    HandleUp(pointer, beneath);
  } else if (input.Phase == Cancel) {
    CancelPress(input.Id);
  } else if (const Ref<> receiver = Receiver(pointer, beneath); receiver && input.Phase == Move) {
    Send(*receiver, PointerMoveEvent{EventOf(pointer, *receiver)});
  }

  const bool ended = input.Phase == Up || input.Phase == Cancel;
  // A lifted finger is nowhere, so it must stop hovering; a mouse stays where it was.
  if (ended && input.Type == host::PointerType::Touch) {
    pointer.IsPresent = false;
    Hover(pointer, nullptr);
  }
}

void Pointers::Handle(const host::WheelInput& input) {
  // Not one of the tracked pointers, so a capture does not divert the wheel.
  const Pointer mouse{.Last = {.Position = input.Position, .Held = input.Held}};
  if (const Ref<> target = PickOnScreen(input.Position))
    Send(*target, WheelEvent{EventOf(mouse, *target), input.Delta});
}

void Pointers::ClickAt(Panel& panel, Vec2 point) {
  const Ref<> root = panel.Root().shared_from_this();
  Pointer& mouse = pointers_[host::kMousePointer];
  // The made-up press borrows the mouse's state and gives back the real input at the end, since
  // `EventOf` and `HandleUp` read it from there.
  const host::PointerInput real = std::exchange(
      mouse.Last, {.Button = host::PointerButton::Primary, .Position = panel.ToScreen(point)});
  mouse.ClickCount = 1;
  HandleDown(mouse, panel.Input().Pick(point));
  // The press may have taken the root out of its panel, so the panel is asked for again; `root`
  // keeps the element itself alive.
  HandleUp(mouse, root->Panel() ? root->Panel()->Input().Pick(point) : nullptr);
  mouse.Last = real;
}

bool Pointers::Review() {
  bool changed = false;
  for (auto& [id, pointer] : pointers_) {
    // The tree may have moved under a resting pointer. `|=` does not cut the loop short, so every
    // pointer is looked at.
    changed |= Hover(pointer, Beneath(pointer));
    if (id == host::kMousePointer) ShowCursor(pointer);
  }
  return changed;
}

Ref<> Pointers::Captor(int id) const {
  const auto pointer = pointers_.find(id);
  return pointer == pointers_.end() ? nullptr : pointer->second.Captor.lock();
}

void Pointers::Capture(int id, Element& element) {
  if (!IsListening(element)) return;
  // The new captor is in place before the old one hears of its loss. Capturing for the same
  // element again sends nothing.
  const Ref<> old = std::exchange(pointers_[id].Captor, element.weak_from_this()).lock();
  if (old && old.get() != &element) Send(*old, CaptureLostEvent{.Id = id});
}

void Pointers::Release(int id) {
  if (const Ref<> old = std::exchange(pointers_[id].Captor, {}).lock())
    Send(*old, CaptureLostEvent{.Id = id});
}

bool Pointers::IsPressing(int id, const Element& element) const {
  const auto pointer = pointers_.find(id);
  return pointer != pointers_.end() && Holds(pointer->second.Pressed, element);
}

void Pointers::CancelPress(int id) {
  Pointer& pointer = pointers_[id];
  // Found before the press is cleared, as it may come from there. The capture is released last, so
  // a captor hears of the cancelling before it loses the pointer.
  const Ref<> receiver = Receiver(pointer, Innermost(pointer.Pressed));
  Replace(pointer, &Pointer::Pressed, {});
  lastPress_.reset();
  if (receiver) Send(*receiver, PointerCancelEvent{EventOf(pointer, *receiver)});
  Release(id);
}

void Pointers::Forget(const Element& element) {
  for (auto& [id, pointer] : pointers_) {
    // Relies on the element still having its parent: the press then lives on in its ancestors,
    // while the element and all within it drop out.
    if (Holds(pointer.Pressed, element))
      Replace(pointer, &Pointer::Pressed, ChainFrom(element.Parent()));
    if (const Ref<> captor = pointer.Captor.lock(); captor && element.Contains(*captor))
      Release(id);
  }
}

PointerEvent Pointers::EventOf(const Pointer& pointer, const Element& target) {
  const host::PointerInput& input = pointer.Last;
  return {.Id = input.Id,
          .Type = input.Type,
          .Button = input.Button,
          .Position = target.Panel() ? target.Panel()->FromScreen(input.Position) : Vec2{0},
          .Held = input.Held,
          .ClickCount = pointer.ClickCount};
}

Ref<> Pointers::Beneath(const Pointer& pointer) {
  return pointer.IsPresent ? PickOnScreen(pointer.Last.Position) : nullptr;
}

Ref<> Pointers::Receiver(const Pointer& pointer, const Ref<>& beneath) {
  const Ref<> captor = pointer.Captor.lock();
  return captor && IsListening(*captor) ? captor : beneath;
}

int Pointers::CountPress(const host::PointerInput& input) {
  const float reach = input.Type == host::PointerType::Touch ? 2 * TouchSlop() : kDoubleClickPixels;
  // Each press is compared with the one before it, not with the first, so presses at 0, 0.4 and
  // 0.8 seconds in one place count 1, 2 and 3.
  const bool follows = lastPress_ && lastPress_->Input.Button == input.Button &&
                       Clock::Now() - lastPress_->At <= kDoubleClickTime &&
                       glm::distance(lastPress_->Input.Position, input.Position) <= reach;
  lastPress_ = Press{input, Clock::Now(), follows ? lastPress_->Count + 1 : 1};
  return lastPress_->Count;
}

void Pointers::HandleDown(Pointer& pointer, const Ref<>& beneath) {
  const Ref<> receiver = Receiver(pointer, beneath);
  const bool primary = pointer.Last.Button == host::PointerButton::Primary;
  if (primary) Replace(pointer, &Pointer::Pressed, ChainFrom(receiver.get()));

  Focus& focus = ProcessState::Get<Focus>();
  const Ref<> focused = focus.Holder();
  const bool prevented =
      receiver && Send(*receiver, PointerDownEvent{EventOf(pointer, *receiver)}).IsPrevented();
  // A handler that moved the focus itself knew better.
  if (primary && !prevented && focus.Holder() == focused) focus.FollowPress(receiver.get());
}

void Pointers::HandleUp(Pointer& pointer, const Ref<>& beneath) {
  const bool primary = pointer.Last.Button == host::PointerButton::Primary;
  if (const Ref<> receiver = Receiver(pointer, beneath))
    Send(*receiver, PointerUpEvent{EventOf(pointer, *receiver)});
  // Letting go of another button while the primary one is down must not end the primary press or
  // its capture.
  if (!primary && !pointer.Pressed.empty()) return;

  // Climbs to the innermost element that was also pressed: pressed on a button's icon and let go
  // over its label, the button is clicked.
  Element* clicked = beneath.get();
  while (clicked && !Holds(pointer.Pressed, *clicked)) clicked = clicked->Parent();
  const Ref<> target = clicked && beneath->IsEnabled() ? clicked->shared_from_this() : nullptr;
  // Press and capture end before the click, so its handlers find the pointer free. Losing the
  // capture may have detached the target, hence the check after it.
  Replace(pointer, &Pointer::Pressed, {});
  Release(pointer.Last.Id);
  if (target && IsListening(*target)) Click(pointer, *target);
}

void Pointers::Click(const Pointer& pointer, Element& target) {
  const PointerEvent event = EventOf(pointer, target);
  // Read before the click is sent, because a handler may replace the text.
  const std::optional<std::string> link = LinkAt(target, event.Position);
  Send(target, ClickEvent{event});
  if (link) Send(target, LinkEvent{event, *link});
}

bool Pointers::Hover(Pointer& pointer, const Ref<>& beneath) {
  // While one element has the pointer, nothing outside it lights up.
  const Ref<> receiver = Receiver(pointer, beneath);
  const Ref<> over = beneath && receiver->Contains(*beneath) ? beneath : receiver;
  // Spares the common case of a pointer moving within one element from building new lists.
  if (RunsFrom(pointer.Hovered, over.get())) return false;
  const Chain chain = ChainFrom(over.get());
  const std::vector<Ref<>> left = Without(pointer.Hovered, chain);
  const std::vector<Ref<>> entered = Without(chain, pointer.Hovered);
  const bool overAnother = over && over != Innermost(pointer.Hovered);
  if (left.empty() && entered.empty() && !overAnother) return false;

  Replace(pointer, &Pointer::Hovered, chain);
  // Elements are left from the inside out and entered from the outside in. The lists own their
  // elements, so none dies before its event is sent.
  for (const Ref<>& element : left) Send(*element, PointerLeaveEvent{EventOf(pointer, *element)});
  for (auto element = entered.rbegin(); element != entered.rend(); ++element)
    Send(**element, PointerEnterEvent{EventOf(pointer, **element)});
  if (overAnother) Send(*over, PointerOverEvent{EventOf(pointer, *over)});
  return true;
}

void Pointers::Replace(Pointer& pointer, Chain Pointer::* chain, Chain next) {
  const PseudoState state = chain == &Pointer::Hovered ? PseudoState::Hover : PseudoState::Active;
  const Chain old = std::exchange(pointer.*chain, std::move(next));
  // An element stays lit while another pointer's chain holds it: with two fingers on a button,
  // lifting one leaves it active. This pointer's own chain is already the new one.
  for (const Ref<>& element : Without(old, pointer.*chain)) {
    const auto holds = [&](const auto& other) { return Holds(other.second.*chain, *element); };
    element->SetState(state, std::ranges::any_of(pointers_, holds));
  }
  // A disabled element can be hovered but never becomes active.
  for (const Ref<>& element : Without(pointer.*chain, old))
    if (state == PseudoState::Hover || element->IsEnabled()) element->SetState(state, true);
}

void Pointers::ShowCursor(const Pointer& mouse) {
  const Ref<> over = Innermost(mouse.Hovered);
  const host::Cursor cursor =
      over ? CursorOver(*over, EventOf(mouse, *over).Position) : host::Cursor::Arrow;
  // The window is told only when the cursor changes.
  if (std::exchange(cursor_, cursor) != cursor) host::Window::SetCursor(cursor);
}

}  // namespace quennath::ui::detail
