/*
 * Emits the button's signal whenever the shared activation helper accepts a click or a submit.
 */
#include "platform/ui/button.h"

#include <utility>

#include "platform/ui/detail/activation.h"

namespace quennath::ui {

Button::Button(std::string text) : TextElement(std::move(text)) {
  detail::OnActivation(*this, [this] { clicked_.emit(); });
}

}  // namespace quennath::ui
