#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
}

namespace quennath::menus {

/// The deck builder's question before unsaved edits are left behind: LEAVE WITHOUT SAVING?, with
/// KEEP EDITING and DISCARD, over the whole screen. It knows nothing of what an answer does; the
/// screen hands it the two actions. Main thread; owned by `DeckBuilderScreen`.
class DeckLeavePrompt {
 public:
  static constexpr std::string_view Question = "LEAVE WITHOUT SAVING?";
  static constexpr std::string_view Said = "THIS DECK HAS CHANGES THAT HAVE NOT BEEN SAVED.";
  static constexpr std::string_view KeepWord = "KEEP EDITING";
  static constexpr std::string_view DiscardWord = "DISCARD";

  /// Adds the hidden prompt to `root`.
  DeckLeavePrompt(ui::Element& root, std::function<void()> keep, std::function<void()> discard);

  void Show();
  void Hide();
  bool Showing() const { return showing_; }

  ui::Element& Overlay() const { return *overlay_; }
  ui::Button& CancelButton() const { return *cancel_; }
  ui::Button& DiscardButton() const { return *discard_; }

 private:
  ui::Ref<> overlay_;
  ui::Ref<ui::Button> cancel_, discard_;
  bool showing_ = false;
};

}  // namespace quennath::menus
