#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/settings/setting_row.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// What lends other panels copies of the settings screen's rows: the first-run setup shows a few
/// settings exactly as the screen does, and a change made in a lent row is stored, applied and
/// saved as the screen would. The settings screen is the lender; `CatalogueLender` stands in for
/// it where no screen is built. Main thread.
class SettingsLender {
 public:
  virtual ~SettingsLender() = default;

  /// A fresh row for `key` as this platform shows it, its dropdown's list opening inside `lists`,
  /// showing the stored value. Throws `ArgumentError` for a key with no row on this platform, and
  /// on "lists" for a missing one.
  virtual SettingRow Lend(std::string_view key, const ui::Ref<>& lists) = 0;
  /// Shows the stored value in a lent row again.
  virtual void Show(SettingRow& row) = 0;
  /// The keys of the rows the screen shows on `tab`, in its order.
  virtual std::vector<std::string> KeysOn(SettingsTab tab) const = 0;
};

}  // namespace quennath::menus
