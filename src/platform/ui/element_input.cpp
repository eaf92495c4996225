/*
 * Passes an element's requests for focus and pointer capture to the process-wide Focus and
 * Pointers, so nothing about either is stored here.
 */
#include "core/process_state.h"
#include "platform/ui/detail/focus.h"
#include "platform/ui/detail/pointers.h"
#include "platform/ui/element.h"

namespace quennath::ui {

void Element::Focus() {
  if (detail::CanTakeFocus(*this)) ProcessState::Get<detail::Focus>().Give(shared_from_this());
}

void Element::Blur() { ProcessState::Get<detail::Focus>().Forget(*this); }

void Element::CapturePointer(int id) { ProcessState::Get<detail::Pointers>().Capture(id, *this); }

void Element::ReleasePointer(int id) {
  // Without this check an element could end a capture that has since gone to another.
  if (HasCapture(id)) ProcessState::Get<detail::Pointers>().Release(id);
}

bool Element::HasCapture(int id) const {
  return ProcessState::Get<detail::Pointers>().Captor(id).get() == this;
}

}  // namespace quennath::ui
