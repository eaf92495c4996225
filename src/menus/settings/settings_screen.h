#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/kit/top_bar.h"
#include "menus/settings/card_art_downloads.h"
#include "menus/settings/setting_controls.h"
#include "menus/settings/setting_row.h"
#include "menus/settings/settings_catalogue.h"
#include "menus/settings/settings_lender.h"
#include "menus/settings/settings_profile.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::decks {
class DeckStore;
}
namespace quennath::ui {
class LayoutDocument;
}

namespace quennath::menus {

class PlaceholderRegistry;
class SettingsStore;

/// The settings screen: the catalogue's rows in tabs over "screens/Settings.xml", each showing its
/// setting's value from the store's document, every change stored, applied and saved at once. It
/// refuses server addresses that cannot be dialled, follows the card-art download of the chosen
/// tier, gives a new resolution 15 seconds to be kept before putting the old one back, greys what
/// may not change while a duel runs, and lends single rows to the first-run setup.
///
/// The menus build one over their Settings tree, and the duel's settings panel a second over its
/// own copy of the layout with its own store. Owned by that builder; it must not outlive the
/// tree it was built over, nor the store, the deck store and the placeholder registry it was
/// given. Main thread.
class SettingsScreen {
 public:
  using Spec = SettingsCatalogue::Spec;

  static constexpr std::string_view Document = "screens/Settings.xml";
  static constexpr int RevertDelayMilliseconds = 15000;
  static constexpr float TwoColumnWidth = 1300;
  static constexpr float ReferenceWidth = 1344;
  static constexpr double TouchTextSizeMaximum = 1.6;
  static constexpr std::string_view GreyedClass = "settings--greyed";
  static constexpr std::string_view TouchVideoNote = "Changes apply immediately.";
  static constexpr std::string_view GuidesAgainRow = "showGuidesAgain";
  static constexpr std::string_view GuidesAgainWord = "SHOW AGAIN";
  static constexpr std::string_view NoDecksYet = "NO DECKS YET";
  static constexpr std::string_view RevertingSentence =
      "Reverting to {0} × {1} in 15 seconds unless you APPLY.";
  static constexpr std::string_view NativeHint = "NATIVE IS {0} × {1}";
  static constexpr std::string_view NotAUrl = "NOT AN HTTP OR HTTPS URL — NOT SAVED";
  static constexpr std::string_view NotAnAddress = "NOT A HOST:PORT — NOT SAVED";
  static constexpr std::string_view ArtDownloading = "DOWNLOADING — {0}%";
  static constexpr std::string_view ArtReady = "DOWNLOADED AND READY";
  static constexpr std::string_view ArtUpdate = "UPDATE AVAILABLE — CHOOSE IT AGAIN";
  static constexpr std::string_view ArtFailed = "DOWNLOAD FAILED — CHOOSE IT AGAIN";
  static constexpr std::string_view ArtLowFailed = "DOWNLOAD FAILED — TRIED AGAIN AT NEXT LAUNCH";
  /// What a refused address, a failed download and a failed save are said in.
  static constexpr Color RefusalColour{0.91f, 0.47f, 0.42f, 1};
  /// Said where a change was made whose settings file could not be written: it holds until the
  /// game closes.
  static constexpr std::string_view MissingSentence =
      "screens/Settings names tab-title, tab-note, rows and a row-template instance, and one of "
      "them is missing";

  /// Throws `ArgumentError` for a missing root, placeholder registry, store or deck store, in that
  /// order, and `InvalidOperationError` with `MissingSentence` for a layout without its parts.
  SettingsScreen(ui::Element* root, PlaceholderRegistry* placeholders, SettingsStore* store,
                 decks::DeckStore* decks, TopBarScreen::BackFunction back);
  ~SettingsScreen();
  SettingsScreen(const SettingsScreen&) = delete;
  SettingsScreen& operator=(const SettingsScreen&) = delete;

  // The catalogue's questions, under the names the screen's users know them by.

  static bool LiveInADuel(std::string_view key, bool touch) {
    return SettingsCatalogue::LiveInADuel(key, touch);
  }
  static std::string Says(std::string_view key) { return SettingsCatalogue::Says(key); }
  static std::vector<SettingOption> TabOptions(bool touch) {
    return SettingsCatalogue::TabOptions(touch);
  }
  static std::string CreditsValue(std::string_view key, std::string_view says) {
    return SettingsCatalogue::CreditsValue(key, says);
  }

  /// Shows every row's stored value again, and the card-art state.
  void Refresh();
  void ShowTab(SettingsTab tab);
  /// Two columns from `TwoColumnWidth` on, else one.
  void Columns(float width);
  /// Closes the first open list among the rows; false when none was open.
  bool CloseList();
  /// Greys and disables what may not change while a duel runs. Once; it is never undone.
  void InTheDuel();
  /// Follows a card-art download, or none.
  void Watch(CardArtDownloads* downloads);

  /// The resolution dropdown's report: stores and applies `value` on trial.
  void ChooseResolution(std::string_view value);
  /// APPLY: the resolution on trial stays.
  void Keep();
  /// Puts back the resolution that was in force before the trial; nothing without one.
  void RevertResolution();

  // What the controls report. Each stores, applies and saves; a settings file that cannot be
  // written throws `IoError` once the change holds for this run, and the control's report says so
  // in the row's hint (the buttons' in the tab's note).

  void SetFlag(std::string_view key, bool on);
  void SetNumber(std::string_view key, double value);
  void SetChoice(std::string_view key, std::string_view value);
  /// Stores a server address that can be dialled, and says why another is not stored.
  bool SetConnection(std::string_view key, std::string_view text);
  void RestoreDefaults();
  void ShowGuidesAgain();

  /// The refusal of a server address, or none for one that is stored. Throws `ArgumentError`
  /// for a key that is not a server row.
  static std::optional<std::string> Refusal(std::string_view key, std::string_view text);

  /// Shows a row's stored value and hint, silently.
  void Show(SettingRow& row);
  /// A row of the key as this screen builds it, its lists opening over `lists`, for another
  /// owner's tree; its changes go through this screen. Throws `ArgumentError` for a missing
  /// `lists` or a key without a row on this platform.
  SettingRow& Lend(std::string_view key, ui::Element* lists);
  /// This screen as the first-run setup's lender: `Lend`, `Show` and the keys of `RowsOn`.
  SettingsLender& Lender() { return lender_; }
  std::vector<SettingRow*> RowsOn(SettingsTab tab);
  /// Throws `ArgumentError` for a key without a row.
  SettingRow& Row(std::string_view key);
  const std::vector<std::unique_ptr<SettingRow>>& Rows() const { return rows_; }
  std::optional<std::string> Problem(std::string_view key) const;
  /// The hint a row shows while nothing is refused or downloading.
  std::string HintOf(std::string_view key) const;

  TopBarScreen& Chrome() const { return *chrome_; }
  bool Touch() const { return touch_; }
  bool InADuel() const { return inADuel_; }
  ui::Button& Reset() const { return *reset_; }
  ui::Button& Apply() const { return *apply_; }
  ui::TextElement& Title() const { return *title_; }
  ui::TextElement& Note() const { return *note_; }
  SettingChoice& Tabs() const { return *tabs_; }
  SettingsTab Showing() const { return showing_; }
  bool TwoColumns() const { return twoColumns_; }
  const std::optional<std::string>& PendingResolution() const { return pendingResolution_; }
  CardArtDownloads* Art() const { return art_; }

 private:
  std::unique_ptr<SettingRow> Build(const Spec& spec, const ui::Ref<>& overlay,
                                    const ui::Ref<>& bounds);
  ui::Ref<> MakeControl(const Spec& spec, const ui::Ref<>& overlay, const ui::Ref<>& bounds);
  /// Runs a control's report; a save that fails there leaves the change for this run alone.
  void Reported(const std::function<void()>& change);
  void ShowDropdown(SettingRow& row, SettingDropdown& dropdown);
  std::vector<SettingOption> TouchFrameLimits() const;
  std::function<std::string()> HintWords(std::string_view key) const;
  void ShowArt();
  void Commit();
  void StopRevert();
  void RefuseIn(SettingRow& row, std::string_view refusal);
  SettingRow* Find(std::string_view key);

  SettingsStore& store_;
  decks::DeckStore& decks_;
  PlaceholderRegistry& placeholders_;
  ui::Ref<> root_;
  ui::Ref<> overlay_;
  ui::Ref<> content_;
  ui::Ref<> rowsContainer_;
  std::shared_ptr<const ui::LayoutDocument> rowSource_;
  ui::Ref<SettingChoice> tabs_;
  std::vector<std::unique_ptr<SettingRow>> rows_;
  std::map<std::string, SettingRow*, std::less<>> byKey_;
  std::vector<std::unique_ptr<SettingRow>> lent_;

  class Lending final : public SettingsLender {
   public:
    explicit Lending(SettingsScreen& screen) : screen_(screen) {}
    SettingRow Lend(std::string_view key, const ui::Ref<>& lists) override;
    void Show(SettingRow& row) override { screen_.Show(row); }
    std::vector<std::string> KeysOn(SettingsTab tab) const override;

   private:
    SettingsScreen& screen_;
  };
  Lending lender_{*this};
  std::map<std::string, std::string, std::less<>> problems_;
  ui::Ref<ui::Label> connectionHeading_;
  std::optional<ui::Timer> revert_;
  CardArtDownloads* art_ = nullptr;
  std::unique_ptr<TopBarScreen> chrome_;
  bool touch_ = false;
  bool inADuel_ = false;
  ui::Ref<ui::Button> reset_;
  ui::Ref<ui::Button> apply_;
  ui::Ref<ui::TextElement> title_;
  ui::Ref<ui::TextElement> note_;
  SettingsTab showing_ = SettingsTab::Video;
  bool twoColumns_ = true;
  std::optional<std::string> pendingResolution_;
  sigc::connection artChanged_;
  sigc::connection geometry_;
  Connections connections_;
};

}  // namespace quennath::menus
