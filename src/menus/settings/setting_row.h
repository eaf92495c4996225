#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

/// The tabs of the settings screen, numbered as the screen keeps them.
enum class SettingsTab : std::int32_t {
  Video = 0,
  Audio = 1,
  Gameplay = 2,
  Controls = 3,
  Accessibility = 4,
  Language = 5,
  Credits = 6,
};

/// The control a settings row carries.
enum class SettingKind : std::int32_t {
  Toggle = 0,
  Choice = 1,
  Dropdown = 2,
  Slider = 3,
  Field = 4,
  Text = 5,
  Action = 6,
};

/// One row of the settings screen: the key it edits (or the name of a text or action row), where
/// it stands, and the parts of its element that the screen fills. Owned by the screen that made it;
/// main thread.
struct SettingRow {
  /// The row template beneath assets/UI, which names "label", "hint" and "control".
  static constexpr std::string_view Template = "components/SettingRow.xml";

  /// Looks up the row's "label", "hint" and "control" beneath `element`; each may be missing.
  SettingRow(std::string key, SettingsTab tab, SettingKind kind, ui::Ref<> element,
             bool placeholder);

  std::string Key;
  SettingsTab Tab;
  SettingKind Kind;
  ui::Ref<> Element;
  /// Shown, and held back, as a placeholder.
  bool Placeholder;
  ui::Ref<ui::TextElement> Label;
  ui::Ref<ui::TextElement> Hint;
  /// Where the control goes.
  ui::Ref<> Slot;
  /// The control the screen put into the slot; none until it does.
  ui::Ref<> Control;
};

}  // namespace quennath::menus
