#pragma once

#include <functional>
#include <string>

#include "platform/host/input_event.h"
#include "platform/math/geometry.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui {

class Element;

/// Something that happened to an element. It trickles down from the root to its target, and the
/// kinds with `kBubbles` come back up.
struct Event {
  Element* Target = nullptr;
  /// The element whose handler is running.
  Element* Current = nullptr;

  /// No further element hears it.
  void Stop();
  /// The toolkit does not act on it: no focus moves, no text is typed.
  void PreventDefault();
};

struct AttachEvent : Event {};
struct DetachEvent : Event {};

/// The element's rectangle within its parent changed.
struct GeometryEvent : Event {
  Rect Old;
  Rect New;
};

/// The element's custom properties changed.
struct CustomStyleEvent : Event {};

struct TransitionEndEvent : Event {
  PropertyId Property{};
};

struct TransitionCancelEvent : Event {
  PropertyId Property{};
};

enum class Phase { Trickle, Bubble };

/// The handlers of one element.
class EventTarget {
 public:
  /// `On<ClickEvent>([this](ClickEvent&) { … })`; the handler may also take nothing.
  template <class E, class Handler>
  void On(Handler handler, Phase phase = Phase::Bubble);
};

/// Sends `event` along the path to `target`. The path is pinned and each handler list copied, so a
/// handler may destroy its own element; what one throws is logged, and the rest still run.
template <class E>
void Send(Element& target, E event);

}  // namespace quennath::ui
