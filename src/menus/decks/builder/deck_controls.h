#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

/// The deck builder's own buttons, captions and chips, built in code with their words bound
/// through the menu words. Its parts (the filter group, the sort row, the leave prompt) make theirs
/// here too. Main thread.
class DeckControls {
 public:
  /// A button of `kind` holding a plate of `plating` and a label bound to `text`, which it hands
  /// back through `label`.
  static ui::Ref<ui::Button> Three(std::string name, std::string_view text,
                                   std::function<void()> clicked, std::string_view kind,
                                   std::string_view plating, ui::Ref<ui::Label>* label = nullptr);
  static ui::Ref<ui::Button> Primary(std::string name, std::string_view text,
                                     std::function<void()> clicked,
                                     ui::Ref<ui::Label>* label = nullptr);
  static ui::Ref<ui::Button> Glass(std::string name, std::string_view text,
                                   std::function<void()> clicked,
                                   ui::Ref<ui::Label>* label = nullptr);
  static ui::Ref<ui::Label> Caption(std::string name);
  /// A cut glass chip with a "plate" and a "label" bound to `words`.
  static ui::Ref<> Chip(std::string name, std::string_view words,
                        ui::Ref<ui::Label>* label = nullptr);
};

}  // namespace quennath::menus
