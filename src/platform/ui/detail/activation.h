#pragma once

#include <functional>

#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// Makes `control` focusable and has it `act` on a click. The keyboard's submit becomes a click
/// too, so that whoever listens for clicks hears both.
void OnActivation(Element& control, std::function<void()> act);

}  // namespace quennath::ui::detail
