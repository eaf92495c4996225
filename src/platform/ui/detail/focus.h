#pragma once

#include <memory>

#include "platform/ui/element.h"
#include "platform/ui/events.h"

namespace quennath::ui::detail {

bool CanTakeFocus(const Element& element);

/// Which element hears the keyboard. Process state; main thread.
class Focus {
 public:
  Ref<> Holder() const { return holder_.lock(); }

  /// Null takes it away. Where a handler gives it to another meanwhile, that one keeps it.
  void Give(const Ref<>& element);
  /// To the nearest element at or above `pressed` that can take it, or else to none.
  void FollowPress(Element* pressed);
  /// Tab goes round in tree order; an arrow goes to the nearest element on that side.
  void Move(Direction direction);
  /// Takes it away if it is at or beneath `element`.
  void Forget(const Element& element);
  /// Takes it away from an element that could no longer be given it.
  void Review();

 private:
  std::weak_ptr<Element> holder_;
};

}  // namespace quennath::ui::detail
