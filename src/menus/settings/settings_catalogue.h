#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus/settings/setting_controls.h"
#include "menus/settings/setting_row.h"

namespace quennath::menus {

/// Every row the settings can show, in the order they show: its tab, key, control, English words,
/// choices or range, whether a touch device has it and whether it may change while a duel runs;
/// with the option sets, the tabs' titles and notes, and the questions the settings screen, the
/// first-run setup and the in-duel panel ask of it. Static data, made on first use; main thread,
/// since its words are the menus'.
class SettingsCatalogue {
 public:
  /// One row of the catalogue.
  struct Spec {
    SettingsTab Tab = SettingsTab::Video;
    /// The settings key, or "credits." and a word; also the row element's name.
    std::string Key;
    std::string Label;
    /// Empty for none.
    std::string Hint;
    SettingKind Kind = SettingKind::Toggle;
    /// Empty where the screen supplies the choices as it shows them.
    std::vector<SettingOption> Options;
    double Minimum = 0;
    double Maximum = 0;
    /// 0 leaves the slider free.
    double Step = 0;
    SettingSlider::Format Format;
    /// The control stands for something not offered yet.
    bool Placeholder = false;
    /// A dropdown's words when its value matches nothing, an action's button words, or a credits
    /// line's fixed value.
    std::optional<std::string> Says;
    bool DesktopOnly = false;
    std::optional<std::string> TouchHint;
    /// Replaces `Maximum` on touch devices when above 0.
    double TouchMaximum = 0;
    /// May change while a duel runs.
    bool Live = false;
    /// May change while a duel runs, on touch devices only.
    bool LiveOnTouch = false;

    const std::string& HintOn(bool touch) const;
    double MaximumOn(bool touch) const;
  };

  static constexpr std::string_view CreditsPrefix = "credits.";

  /// The 38 rows, in order.
  static std::span<const Spec> Rows();
  /// The rows a desktop (38) or a touch device (32) shows, in order.
  static std::vector<const Spec*> RowsOn(bool touch);
  /// The choices a row offers: of the two language rows, only the languages the game speaks (and
  /// the card text's "match"); every other row's as they stand.
  static std::vector<SettingOption> Offered(const Spec& spec);
  /// The first row of the key; none for a key outside the catalogue.
  static const Spec* Find(std::string_view key);

  static bool LiveInADuel(std::string_view key, bool touch);
  /// The row's `Says`, or "".
  static std::string Says(std::string_view key);
  /// The tab strip's options, the member names valued and their capitals worded; a touch device
  /// has no Controls tab.
  static std::vector<SettingOption> TabOptions(bool touch);
  /// The tab of a tab strip value; none for another text.
  static std::optional<SettingsTab> TabNamed(std::string_view name);
  static std::string_view NameOf(SettingsTab tab);
  /// English menu phrases.
  static std::string_view TitleOf(SettingsTab tab);
  static std::string_view NoteOf(SettingsTab tab, bool touch);
  /// What a credits line reads: the product, company, build and engine from the build, else the
  /// line's own `says`.
  static std::string CreditsValue(std::string_view key, std::string_view says);
  static bool IsCredits(std::string_view key) { return key.starts_with(CreditsPrefix); }

  /// The slider readout that a row without its own uses.
  static std::string Percent(double value) { return SettingSlider::Percent(value); }

  static std::span<const SettingOption> DisplayModes();
  static std::span<const SettingOption> SoundSchemes();
  static std::span<const SettingOption> FrameLimits();
  static std::span<const SettingOption> ArtQualities();
  static std::span<const SettingOption> CardSpeeds();
  static std::span<const SettingOption> Visions();
  static std::span<const SettingOption> Modifiers();
  /// The 17 interface languages by code, each named in itself.
  static std::span<const SettingOption> Languages();
  /// MATCH INTERFACE, then the 17 languages.
  static std::span<const SettingOption> CardLanguages();

  // The builders of rows, and what they change on one.

  static Spec Toggle(SettingsTab tab, std::string key, std::string label, std::string hint,
                     bool placeholder = false);
  static Spec Choice(SettingsTab tab, std::string key, std::string label, std::string hint,
                     std::span<const SettingOption> options, bool placeholder = false);
  static Spec Dropdown(SettingsTab tab, std::string key, std::string label, std::string hint,
                       std::span<const SettingOption> options, bool placeholder = false,
                       std::optional<std::string> says = std::nullopt);
  static Spec Slider(SettingsTab tab, std::string key, std::string label, std::string hint,
                     double minimum, double maximum, double step = 0,
                     SettingSlider::Format format = {});
  static Spec Field(SettingsTab tab, std::string key, std::string label, std::string hint);
  static Spec Action(SettingsTab tab, std::string key, std::string label, std::string hint,
                     std::string says);
  static Spec Text(std::string key, std::string label, std::string says);
  static Spec DesktopOnly(Spec spec);
  static Spec Live(Spec spec);
  static Spec LiveOnTouch(Spec spec);
  static Spec OnTouch(Spec spec, std::optional<std::string> hint, double maximum = 0);
  static SettingOption Option(std::string value, std::string label) {
    return SettingOption::Worded(std::move(value), std::move(label));
  }
  static SettingOption Named(std::string value, std::string label) {
    return SettingOption(std::move(value), std::move(label));
  }

  /// What the credits say the game is and who makes it.
  static constexpr std::string_view ProductName = "Quennath";
  static constexpr std::string_view CompanyName = "The Quennath developers";
};

}  // namespace quennath::menus
