#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "platform/host/input_event.h"
#include "platform/math/geometry.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui {

class Element;

/// Who hears a kind of event.
enum class Route {
  /// Its target alone.
  Target,
  /// It trickles down from the root to its target, and bubbles back up.
  Path,
  /// The same, passing over disabled elements.
  EnabledPath,
};

/// Something that happened to an element.
class Event {
 public:
  static constexpr Route kRoute = Route::Path;

  Element* Target = nullptr;
  /// The element whose handler is running.
  Element* Current = nullptr;

  /// Nobody hears it after the handlers that `Current` has for this phase.
  void Stop() { stopped_ = true; }
  /// Nobody hears it after this handler, not even the rest of `Current`'s handlers.
  void StopImmediately() { stopped_ = stoppedHere_ = true; }
  /// The toolkit does not act on it: no focus moves, no text is typed, no button fires.
  void PreventDefault() { prevented_ = true; }
  /// Both of the above.
  void Consume() { stopped_ = prevented_ = true; }
  bool IsStopped() const { return stopped_; }
  bool IsStoppedImmediately() const { return stoppedHere_; }
  bool IsPrevented() const { return prevented_; }

 private:
  bool stopped_ = false;
  bool stoppedHere_ = false;
  bool prevented_ = false;
};

struct TargetEvent : Event {
  static constexpr Route kRoute = Route::Target;
};

// The tree, layout and style.

struct AttachEvent : TargetEvent {};
struct DetachEvent : TargetEvent {};

/// The element's rectangle within its parent changed.
struct GeometryEvent : TargetEvent {
  Rect Old;
  Rect New;
};

/// The element's custom properties changed.
struct CustomStyleEvent : TargetEvent {};

struct TransitionEndEvent : Event {
  PropertyId Property{};
};

struct TransitionCancelEvent : Event {
  PropertyId Property{};
};

// The pointer. Down, move, up and cancel go to the element that has captured it, else to the one
// beneath it.

struct PointerEvent : Event {
  int Id = host::kMousePointer;
  host::PointerType Type = host::PointerType::Mouse;
  /// The one that went down or up. A finger is the primary button.
  host::PointerButton Button = host::PointerButton::None;
  /// In the panel's coordinates.
  Vec2 Position{0};
  host::Modifiers Held;
  /// Of a press, a release or a click: 2 for the second in quick succession, and so on.
  int ClickCount = 0;

  /// In the coordinates of `Current`.
  Vec2 LocalPosition() const;
  bool IsTouch() const { return Type == host::PointerType::Touch; }
  bool IsPrimary() const { return Button == host::PointerButton::Primary; }
};

/// By default the focus goes to the nearest element that can take it, or else nowhere.
struct PointerDownEvent : PointerEvent {
  static constexpr Route kRoute = Route::EnabledPath;
};
struct PointerUpEvent : PointerEvent {
  static constexpr Route kRoute = Route::EnabledPath;
};
struct PointerMoveEvent : PointerEvent {};
/// The press has ended without a release: the system or a scroll view took it.
struct PointerCancelEvent : PointerEvent {};

/// The pointer has come over the element or something within it, or has left all of that.
struct PointerEnterEvent : PointerEvent {
  static constexpr Route kRoute = Route::Target;
};
struct PointerLeaveEvent : PointerEvent {
  static constexpr Route kRoute = Route::Target;
};
/// Its target is now the element directly beneath the pointer.
struct PointerOverEvent : PointerEvent {};

/// Follows the release of the primary button, on the innermost element that holds both where it
/// went down and where it came up. Never for a disabled element.
struct ClickEvent : PointerEvent {
  static constexpr Route kRoute = Route::EnabledPath;
};

/// Follows a click on a link in a text's markup.
struct LinkEvent : PointerEvent {
  std::string Link;
};

struct WheelEvent : PointerEvent {
  /// In notches; positive towards the end of a page, right and down.
  Vec2 Delta{0};
};

struct CaptureLostEvent : TargetEvent {
  int Id = host::kMousePointer;
};

// The keyboard. These go to the focused element; with none, to each panel's root from the top,
// until one stops them.

struct KeyEvent : Event {
  host::Key Key = host::Key::Unknown;
  host::Modifiers Held;
  bool Repeat = false;

  bool IsEnter() const { return Key == host::Key::Return || Key == host::Key::KeypadEnter; }
};

/// By default the navigation event or the text that the key stands for follows.
struct KeyDownEvent : KeyEvent {};
struct KeyUpEvent : KeyEvent {};

struct TextEvent : Event {
  std::string Text;
};

/// What an input method is still composing; empty when it has ended.
struct CompositionEvent : Event {
  std::string Text;
  /// In characters.
  int Caret = 0;
};

enum class Direction { Next, Previous, Left, Right, Up, Down };

/// Tab or an arrow key. By default the focus moves.
struct NavigationMoveEvent : Event {
  ui::Direction Direction = ui::Direction::Next;
};
/// Enter, or Space while nothing is being typed.
struct NavigationSubmitEvent : Event {};
/// Escape.
struct NavigationCancelEvent : Event {};

// The focus. Each is sent once the change has been made.

struct FocusEvent : TargetEvent {};
struct BlurEvent : TargetEvent {};
/// As those two, but heard along the path.
struct FocusInEvent : Event {};
struct FocusOutEvent : Event {};

enum class Phase { Trickle, Bubble };

/// The handlers of one element.
class EventTarget {
 public:
  /// `On<ClickEvent>([this](ClickEvent&) { … })`; the handler may also take nothing.
  ///
  /// It stays for as long as the element does, so it must not hold a `Ref` to it. Keep the
  /// connection, or add it to `Connections`, to end it sooner.
  template <std::derived_from<Event> E, class Handler>
  sigc::connection On(Handler handler, Phase phase = Phase::Bubble) {
    return Listen(typeid(E), phase, [handler = std::move(handler)](Event& event) mutable {
      if constexpr (std::invocable<Handler&, E&>)
        handler(static_cast<E&>(event));
      else
        handler();
    });
  }

  /// For `Send`.
  static void Dispatch(Element& target, Event& event, std::type_index kind, Route route);

 private:
  struct Handlers {
    std::type_index Kind;
    ui::Phase Phase;
    Signal<Event&> List;
  };

  sigc::connection Listen(std::type_index kind, Phase phase, std::function<void(Event&)> handler);
  void Hear(Event& event, std::type_index kind, Phase phase);

  std::vector<Handlers> handlers_;
};

/// Sends `event` to `target` by its route, and gives it back as the handlers left it.
///
/// The path is pinned, so a handler may destroy its own element. One that is added meanwhile waits
/// for the next event. What one throws is logged, and the rest still run.
template <std::derived_from<Event> E>
E Send(Element& target, E event) {
  EventTarget::Dispatch(target, event, typeid(E), E::kRoute);
  return event;
}

}  // namespace quennath::ui
