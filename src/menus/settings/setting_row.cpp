/*
 * Builds a row by storing its element first and then looking up the label, hint and slot beneath
 * the stored member, since the parameter is moved from; a null element leaves all three null.
 */
#include "menus/settings/setting_row.h"

#include <utility>

namespace quennath::menus {

SettingRow::SettingRow(std::string key, SettingsTab tab, SettingKind kind, ui::Ref<> element,
                       bool placeholder)
    : Key(std::move(key)),
      Tab(tab),
      Kind(kind),
      Element(std::move(element)),
      Placeholder(placeholder),
      Label(Element ? Element->Find<ui::TextElement>("label") : nullptr),
      Hint(Element ? Element->Find<ui::TextElement>("hint") : nullptr),
      Slot(Element ? Element->Find("control") : nullptr) {}

}  // namespace quennath::menus
