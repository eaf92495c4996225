#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "words/menus/menu_words.h"

namespace quennath::ui {
class Button;
class Label;
class TextField;
}  // namespace quennath::ui

namespace quennath::menus {

/// Which question the deck manager is asking.
enum class DeckPrompt : std::int32_t { None = 0, NewDeck = 1, Rename = 2, Delete = 3 };

/// The deck manager's question layer: a dimmed cover over the whole screen holding a panel with a
/// title, a name field and CANCEL beside the confirming button. It only shows what it is given and
/// reports the two buttons; what an answer does is the screen's. Main thread; owned by the deck
/// manager, its elements by the screen's root.
class DeckPromptLayer {
 public:
  static constexpr std::string_view Name = "deck-prompt";
  static constexpr std::size_t MostNameLength = 256;

  /// Builds the layer, hidden, as the last child of `root`.
  DeckPromptLayer(ui::Element& root, std::function<void()> answer, std::function<void()> cancel);

  using Producer = words::MenuWords::Producer;

  /// Shows the layer with `title` and `confirm`, said again when the language changes. The field
  /// shows `value` when given and is hidden for none.
  void Ask(DeckPrompt prompt, Producer title, std::optional<std::string> value, Producer confirm);
  void Close();

  DeckPrompt Asking() const { return asking_; }
  /// The field's text trimmed of white space at both ends.
  std::string Typed() const;

  ui::Element& Layer() const { return *layer_; }
  ui::Label& Title() const { return *title_; }
  ui::TextField& Field() const { return *field_; }
  ui::Button& Confirm() const { return *confirm_; }
  ui::Label& ConfirmLabel() const { return *confirmLabel_; }
  ui::Button& CancelButton() const { return *cancel_; }

 private:
  ui::Ref<> layer_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::TextField> field_;
  ui::Ref<ui::Button> cancel_;
  ui::Ref<ui::Button> confirm_;
  ui::Ref<ui::Label> confirmLabel_;
  DeckPrompt asking_ = DeckPrompt::None;
  Connections connections_;
};

}  // namespace quennath::menus
