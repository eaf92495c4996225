#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/settings/settings_lender.h"

namespace quennath::menus {

class SettingsStore;

/// Lends rows straight from the settings catalogue over a settings store, from the row template:
/// the label and hint in the menus' words, the row's control showing the stored value, and every
/// change written, applied and saved at once; a change whose file cannot be written is said in the
/// row's hint, as the settings screen says it. The shell lends through it while it has no settings
/// screen to lend from. Owned by the shell; the store outlives it. Main thread.
class CatalogueLender final : public SettingsLender {
 public:
  explicit CatalogueLender(SettingsStore& store);
  ~CatalogueLender() override;

  SettingRow Lend(std::string_view key, const ui::Ref<>& lists) override;
  void Show(SettingRow& row) override;
  std::vector<std::string> KeysOn(SettingsTab tab) const override;

 private:
  /// A lent row's hint, and what it says while nothing is wrong.
  void Changed();

  SettingsStore& store_;
  Connections connections_;
};

}  // namespace quennath::menus
