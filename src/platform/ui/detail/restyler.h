#pragma once

#include <memory>
#include <vector>

#include "core/clock.h"
#include "platform/ui/detail/cascade.h"
#include "platform/ui/detail/dependencies.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/event_queue.h"
#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// Keeps the styles of one panel's tree up to date, visiting only what a change can have reached.
/// No handler runs during a walk: its events are left in a queue.
class Restyler {
 public:
  Restyler(Element& root, EventQueue& events);

  const detail::Dependencies& Dependencies() const { return dependencies_; }
  int Restyles() const { return restyles_; }

  /// Marks the elements that are in transition, and lets go of the styles replaced since the last
  /// tick.
  void Tick();
  void Resolve();
  /// As `Resolve`, and styles `element` too if it is not displayed.
  void ResolveFor(Element& element);

 private:
  /// What an element's restyle asks of its children.
  struct Descent {
    bool Rematch = false;
    bool Reinherit = false;
    /// They have just come into view, so there is no style to transition from.
    bool Fresh = false;
    /// What they inherit is changing because of a transition.
    bool InTransition = false;
  };

  void Visit(Element& element, Descent descent);
  void VisitChildren(Element& element, Descent descent);
  void RestyleHidden(Element& element);
  Descent Restyle(Element& element, StaleSet pending, Descent descent);
  void Rescope(Element& element);
  bool IsSubject(const Element& element) const;
  /// Each answers whether its result changed.
  bool Rematch(Element& element);
  bool Recascade(Element& element);
  void Retarget(Element& element, const Descent& descent);
  bool Show(Element& element);
  void Hide(Element& element);
  void Conceal(Element& element);

  template <class E>
  void PostEach(Element& element, const std::vector<PropertyId>& properties);

  Element& root_;
  EventQueue& events_;
  std::shared_ptr<const SheetScope> foundation_;
  detail::Dependencies dependencies_;
  Cascade cascade_;
  /// The pending subjects of the ancestors of the element being visited.
  std::vector<const Compound*> subjects_;
  std::vector<std::weak_ptr<Element>> inTransition_;
  /// The styles that restyles replaced since the last tick. A caller may hold an element's
  /// `Resolved()` across a call that brings the style up to date (measuring its text does): what
  /// it holds stays readable, if stale, until the panel's next update begins.
  std::vector<SharedStyle> replaced_;
  Seconds now_{0};
  int restyles_ = 0;
};

}  // namespace quennath::ui::detail
