#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/signal.h"
#include "platform/host/text_entry.h"
#include "platform/ui/detail/text_editor.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {

namespace detail {
class EditedLine;
}

/// One line of text that the player edits. It never holds a control character.
///
/// Enter, Tab and Escape pass through it to whoever listens. It gives up the focus when its
/// on-screen keyboard closes. Sheets set "--caret-color" and "--selection-color" on it, and style
/// its parts "text-field__placeholder" (a `Label`) and "text-field__text" (no `TextElement`).
class TextField : public Element {
 public:
  static constexpr std::string_view kType = "TextField";

  TextField();

  std::string_view Type() const override { return kType; }
  /// Adds "value", "placeholder", "masked" and "max-length".
  bool SetAttribute(std::string_view name, std::string_view value) override;

  const std::string& Value() const { return editor_.Text(); }
  void SetValue(std::string_view value);
  void SetValueSilently(std::string_view value);
  /// After every edit that changes the text.
  Signal<const std::string&>& Changed() { return changed_; }

  const std::string& Placeholder() const { return placeholder_->Text(); }
  void SetPlaceholder(std::string text);
  /// A masked text shows as dots, and can be neither copied nor cut.
  bool IsMasked() const { return masked_; }
  void SetMasked(bool masked);
  /// In UTF-16 units, as servers count.
  void SetMaxLength(std::optional<std::size_t> length);
  /// Holds from the next time that it takes the focus.
  const host::TextEntryOptions& Keyboard() const { return keyboard_; }
  void SetKeyboard(host::TextEntryOptions keyboard) { keyboard_ = keyboard; }

  /// As the player sees it: masked, and with what is being composed.
  const std::string& ShownText() const;
  std::string_view Selection() const { return editor_.Selected(); }
  void SelectAll();

 private:
  void BeginEditing();
  void EndEditing();
  void KeepEditing();

  void Press(const PointerDownEvent& press);
  void Drag(const PointerMoveEvent& move);
  void Compose(const CompositionEvent& composition);
  /// Each is false for a key that means nothing to it.
  bool TakeEditingKey(const KeyEvent& key);
  bool TakeClipboardKey(const KeyEvent& key);

  /// Makes `change`, shows the result, and reports it if the text differs.
  void Edit(auto change);
  void Refresh();
  void ReportCaret() const;
  std::string Shown(std::string_view text) const;
  std::size_t OffsetAt(Vec2 panelPoint) const;

  detail::TextEditor editor_;
  std::string composition_;
  std::size_t compositionCaret_ = 0;
  bool masked_ = false;
  host::TextEntryOptions keyboard_;
  Ref<detail::EditedLine> line_;
  Ref<Label> placeholder_;
  Timer editing_;
  Seconds blinkingSince_{0};
  Signal<const std::string&> changed_;
};

}  // namespace quennath::ui
