#pragma once

#include <string>
#include <string_view>

#include "platform/ui/element.h"

namespace quennath::menus {

/// The frame the deck screens ask their questions in: a dark layer over the whole screen that
/// centres one glass panel, 420 wide. Both start as plain elements; the caller fills the panel.
struct PromptFrame {
  /// The layer named `name` with the class `className`; its owner shows and hides it.
  static ui::Ref<> Cover(std::string name, std::string_view className);
  /// The panel "prompt-panel".
  static ui::Ref<> Panel();
};

}  // namespace quennath::menus
