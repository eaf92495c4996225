#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {

/// Shows a text of its own, children, or both. Enter and Space click it while it has the focus.
class Button : public TextElement {
 public:
  static constexpr std::string_view kType = "Button";

  explicit Button(std::string text = {});

  std::string_view Type() const override { return kType; }

  /// Not for a click that was prevented, or that a control within the button took.
  Signal<>& Clicked() { return clicked_; }

 private:
  Signal<> clicked_;
};

}  // namespace quennath::ui
