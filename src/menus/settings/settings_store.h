#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus/settings/settings_profile.h"
#include "menus/settings/settings_targets.h"
#include "platform/host/window.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/sound_cue.h"
#include "presentation/services/type_scale.h"
#include "words/duel/narration.h"

namespace quennath::menus {

/// The player's settings file and what it governs. It loads "settings.json" from its folder when
/// it is made, hands its document to whoever records something in it, saves the whole document on
/// request, and carries every setting to its target in a fixed order: frame pacing, card art,
/// brightness, the listener and the mixer, interface sounds, focus muting, text size, high
/// contrast, reduced motion, colour vision, the duel's preferences and languages, the menus' words,
/// and last the display.
///
/// The menus make one each time their scene loads, and the duel's settings panel another over the
/// same file; each keeps its own copy of the document. Owned by that maker; main thread.
///
/// A file that exists and cannot be read is left alone, since it may still hold the player's
/// settings: the store warns, every setting reads its default, and every save is refused as a
/// failure, so that the player is told the changes hold for this run only. A file that is not a
/// JSON object is replaced at the next save.
class SettingsStore {
 public:
  static constexpr std::string_view FileName = "settings.json";
  static constexpr std::string_view MusicParameter = "MusicVol";
  static constexpr std::string_view SoundEffectsParameter = "SfxVol";
  static constexpr std::string_view CardsMipmapGroup = "Cards";
  static constexpr std::string_view LightSounds = "light";
  static constexpr std::string_view DarkSounds = "dark";
  static constexpr std::string_view MatchInterface = "match";
  static constexpr float SilenceDecibels = -80;
  static constexpr std::string_view ReduceMotionClass = "reduce-motion";
  static constexpr std::string_view CardArtResetToLow = "cardArtResetToLow";

  /// What `Load` found.
  struct Loaded {
    SettingsProfile Profile;
    /// The file exists but could not be read, so nothing may overwrite it.
    bool LeftAlone = false;
  };

  /// Throws `ArgumentError` for an empty directory or targets without a display.
  SettingsStore(std::filesystem::path directory, SettingsTargets targets);
  SettingsStore(std::filesystem::path directory, SettingsTargets targets, host::Platform platform);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The store of the player's data folder, for the running platform: what the menus make in
  /// their first build step, and the duel's settings panel when its scene starts.
  static std::unique_ptr<SettingsStore> AtPersistentDataPath(SettingsTargets targets);

  /// The document of a settings file: the file's when it parses as an object; otherwise an empty
  /// one, with a warning unless there is no file at all.
  static Loaded Load(const std::filesystem::path& path, host::Platform platform);
  /// Marks a document that has never had the card-art tier reset: a stored tier becomes "low",
  /// once. Nothing is saved.
  static void ResetCardArtOnce(SettingsProfile& profile);

  SettingsProfile& Profile() { return profile_; }
  const SettingsProfile& Profile() const { return profile_; }
  /// Whether the file existed when the store was made.
  bool Found() const { return found_; }
  const std::filesystem::path& Directory() const { return directory_; }
  const std::filesystem::path& Path() const { return path_; }
  const SettingsTargets& Targets() const { return targets_; }

  /// Replaces the whole file at once, readable by its owner alone, making the folder first. A file
  /// system that refuses, and a file that was left alone at loading, throw `IoError`; the document
  /// keeps the change for this run, and the failure is logged once for as long as it repeats.
  void Save();
  /// `Save` for what records something in the background (the remembered session, the guides,
  /// the news, the tutorials): a failure is logged and answers false, and play goes on.
  bool TrySave();
  /// Carries every setting to its target.
  void Apply();

  /// The interface tree that text size, high contrast and reduced motion act on; replaces any
  /// earlier one. It is not kept alive.
  void Attach(ui::Element& root);
  /// The stored resolution and window mode are what the display shows already.
  void Displayed();
  /// The window gained or lost focus.
  void Focus(bool hasFocus);
  /// Lays the text size over the attached tree; the owner calls it whenever the tree's geometry
  /// changes. The first call also starts following the tree's new text.
  void ApplyTypeScale();
  /// The size a text element was authored at, or not a number when none is recorded.
  float UnscaledSize(const ui::TextElement& element) const;

  /// What `Apply` set last.
  float TextScale() const { return textScale_; }
  bool ReduceMotion() const { return reduceMotion_; }
  presentation::ColourVision Vision() const { return vision_; }

  /// The display's sizes, each once, narrowest first and then shortest; the current one when it
  /// offers none.
  std::vector<host::Resolution> Resolutions() const;
  /// The largest of `Resolutions`.
  host::Resolution Native() const;
  /// The smallest window a stored resolution asks for, where the display is as large.
  static constexpr int SmallestWidth = 640;
  static constexpr int SmallestHeight = 360;

  /// The size a stored text names, held between the smallest window and `Native`; `Native` for
  /// any text that names none.
  host::Resolution ResolutionOf(std::string_view value) const;
  /// "1920x1080".
  static std::string ResolutionValue(const host::Resolution& resolution);
  /// `Resolutions` over what a display offers.
  static std::vector<host::Resolution> Distinct(std::span<const host::Resolution> offered,
                                                const host::Resolution& current);
  /// Two positive whole numbers joined by a lower-case "x"; none for any other text.
  static std::optional<Int2> SizeOf(std::string_view value);

  /// -80 for a volume of 0 or less, else its decibels within -80 and 0.
  static float Decibels(double volume);
  /// Brightness 0 to 1 as -2 to +2 stops.
  static float Exposure(double brightness);
  /// "fullscreen" and "windowed", exactly; anything else is borderless.
  static host::WindowMode ModeOf(std::string_view text);
  /// "light", exactly; anything else is dark.
  static presentation::SoundScheme SchemeOf(std::string_view text);
  /// The language of a code, whatever its case; English for any other text.
  static words::GameLanguage LanguageOf(std::string_view code);
  /// The same for card text; none, which follows the interface, for "match" and any other text.
  static std::optional<words::GameLanguage> CardLanguageOf(std::string_view code);
  /// Replaces the class `from` by `to` where the element carries it, and says whether it did.
  static bool Swap(ui::Element& element, std::string_view from, std::string_view to);

  // The steps of `Apply` that act on something outside the store.
  void ApplyCardArt(std::string_view quality);
  void ApplyBrightness(double brightness);
  void ApplyMixer(std::string_view parameter, double volume);
  void ApplyFocus();
  void ApplyHighContrast(bool on);
  void ApplyDuel();
  void ApplyMenuWords();
  void ApplyResolution();

 private:
  void ApplyPacing();
  void ApplyReduceMotion();
  ui::Ref<> Root() const;

  SettingsTargets targets_;
  presentation::TypeScale typeScale_;
  std::set<std::weak_ptr<ui::Element>, std::owner_less<>> swappedPlates_;
  std::weak_ptr<ui::Element> root_;
  bool laidOut_ = false;
  bool focused_ = true;
  int appliedWidth_ = 0;
  int appliedHeight_ = 0;
  std::optional<host::WindowMode> appliedMode_;
  std::optional<words::GameLanguage> appliedLanguage_;
  std::optional<words::GameLanguage> appliedCardLanguage_;
  std::filesystem::path directory_;
  std::filesystem::path path_;
  bool found_ = false;
  bool leftAlone_ = false;
  /// The last save failure logged, so that a slider's drag does not repeat it at every step.
  std::string lastFailure_;
  SettingsProfile profile_;
  float textScale_ = 1;
  bool reduceMotion_ = false;
  presentation::ColourVision vision_ = presentation::ColourVision::Off;
};

}  // namespace quennath::menus
