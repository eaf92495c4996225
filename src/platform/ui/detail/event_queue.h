#pragma once

#include <functional>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/events.h"

namespace quennath::ui::detail {

/// What restyling and layout have to tell, held back until the tree may be changed again. An
/// element that has left its panel by then is not told.
class EventQueue {
 public:
  template <class E>
  void Post(Element& target, E event) {
    Enqueue(target, [event](Element& element) { Send(element, event); });
  }
  void PostGeometry(Element& target, const Rect& old, const Rect& now);
  /// Tells the panel's input that the element can no longer be seen.
  void PostHidden(Element& target);

  bool IsEmpty() const { return waiting_.empty(); }
  bool IsDelivering() const { return delivering_; }
  /// What is posted meanwhile waits for the next call.
  void Deliver();

 private:
  struct Waiting {
    Ref<> Target;
    std::function<void(Element&)> Tell;
  };

  void Enqueue(Element& target, std::function<void(Element&)> tell);

  std::vector<Waiting> waiting_;
  bool delivering_ = false;
};

}  // namespace quennath::ui::detail
