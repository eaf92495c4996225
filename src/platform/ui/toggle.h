#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {

/// A check box and its caption; `:checked` while it is on. A click, Enter or Space flips it.
///
/// Its parts have the classes "toggle__box", "toggle__mark" and "toggle__caption".
class Toggle : public Element {
 public:
  static constexpr std::string_view kType = "Toggle";

  explicit Toggle(std::string text = {});

  std::string_view Type() const override { return kType; }
  /// Adds "text" and "value".
  bool SetAttribute(std::string_view name, std::string_view value) override;

  const std::string& Text() const { return caption_->Text(); }
  void SetText(std::string text);

  bool Value() const { return Has(PseudoState::Checked); }
  void SetValue(bool value);
  void SetValueSilently(bool value) { SetState(PseudoState::Checked, value); }
  Signal<bool>& Changed() { return changed_; }

 private:
  Ref<Label> caption_;
  Signal<bool> changed_;
};

}  // namespace quennath::ui
