/*
 * Turns one settings document into calls on the display, mixer, post volume, card art, duel
 * preferences and attached interface tree. The constructor loads the document, others change it
 * through `Profile()`, and `Apply` then reads it from top to bottom; nothing here saves or applies
 * by itself when a value changes. Static helpers turn stored text and numbers into sizes,
 * decibels, stops and modes, bounding what a hand-edited file may hold. The `applied...` members
 * remember what was last sent, so an unchanged display mode or language is not sent again. Steps
 * that touch the interface go through a weak reference and do nothing once the tree is gone.
 */
#include "menus/settings/settings_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/log.h"
#include "core/strings.h"
#include "hosting/background_pacing.h"
#include "platform/audio/mixer.h"
#include "platform/render/texture.h"
#include "presentation/cards/card_art.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "presentation/services/typefaces.h"
#include "words/languages.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Profile = SettingsProfile;

// Classes swapped in pairs by `ApplyHighContrast`: `kPanel` with `kOnArt`, and `kPanel12` with
// `kOnArt18`. `kPlate` only finds the candidates and is never removed.
constexpr std::string_view kPlate = "plate";
constexpr std::string_view kPanel = "plate--panel", kOnArt = "plate--on-art";
constexpr std::string_view kPanel12 = "plate--panel-12", kOnArt18 = "plate--on-art-18";

/// A whole number of frames a second, kept within what an `int` holds whatever the file says.
int WholeRate(double limit) {
  constexpr double kHighest = std::numeric_limits<int>::max();
  // The clamp has to come before the cast, since converting a double outside the range of `int` is
  // undefined. Fractions drop toward zero: 59.9 becomes 59.
  return static_cast<int>(std::trunc(std::clamp(limit, -kHighest, kHighest)));
}

/// The mip levels the "Cards" group leaves out for a tier.
int MipLimitFor(std::string_view quality) {
  // Each level left out halves both sides of a texture, so at 2 a 1024-pixel side is drawn from
  // 256 pixels. Any text other than these two tiers keeps full size.
  if (quality == presentation::CardArt::Low) return 2;
  if (quality == presentation::CardArt::Medium) return 1;
  return 0;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path directory, SettingsTargets targets)
    : SettingsStore(std::move(directory), std::move(targets), host::Device::Platform()) {}

SettingsStore::SettingsStore(std::filesystem::path directory, SettingsTargets targets,
                             host::Platform platform)
    : targets_(std::move(targets)), profile_(Profile::Empty(platform)) {
  // Checked before anything touches the disk. The display is the one target that must exist,
  // because `ApplyResolution` and `Resolutions` use it without a test; the mixer and the volume
  // may be absent.
  if (directory.empty()) throw ArgumentError("directory", "a settings store needs a directory");
  if (!targets_.Display) throw ArgumentError("targets", "the settings targets name no display");
  directory_ = std::move(directory);
  // Built from the member, as the parameter has just been moved from.
  path_ = directory_ / FileName;
  files::SweepTemporaries(directory_);
  std::error_code unknown;
  // The overload with an error code answers false where the file system fails, instead of throwing
  // out of the constructor. It is asked before loading, so `Found` tells of the file and not of
  // whether it parsed.
  found_ = std::filesystem::exists(path_, unknown);
  Loaded loaded = Load(path_, platform);
  profile_ = std::move(loaded.Profile);
  leftAlone_ = loaded.LeftAlone;
  ResetCardArtOnce(profile_);
}

std::unique_ptr<SettingsStore> SettingsStore::AtPersistentDataPath(SettingsTargets targets) {
  return std::make_unique<SettingsStore>(host::Folders::Data(), std::move(targets));
}

SettingsStore::Loaded SettingsStore::Load(const std::filesystem::path& path,
                                          host::Platform platform) {
  std::optional<std::string> text;
  try {
    // Three outcomes follow: a read error gives defaults and bars saving, no file gives defaults
    // silently, and text that does not parse gives defaults but still lets the next save replace
    // it.
    text = files::ReadIfPresent(path);
  } catch (const IoError& error) {
    log::Warning(
        "{} cannot be read ({}), so every setting reads as its default and the file is left as "
        "it is",
        path.string(), error.what());
    return {Profile::Empty(platform), true};
  }
  if (!text) return {Profile::Empty(platform)};
  if (auto parsed = Profile::Parse(*text, platform)) return {std::move(*parsed)};
  log::Warning(
      "{} is not a JSON object, so every setting reads as its default; the next change "
      "overwrites it",
      path.string());
  return {Profile::Empty(platform)};
}

void SettingsStore::ResetCardArtOnce(SettingsProfile& profile) {
  // Only the marker's presence counts, not its value. It is set in memory, so until some save
  // writes it the same reset happens at every load.
  if (profile.Has(CardArtResetToLow)) return;
  // A document without a stored tier is left without one, so it goes on reading the default.
  if (profile.Has(Profile::CardArtQuality))
    profile.Set(Profile::CardArtQuality, presentation::CardArt::Low);
  profile.Set(CardArtResetToLow, true);
}

void SettingsStore::Save() {
  try {
    // Thrown inside the `try` so that this refusal takes the same path as a failed write: logged
    // once, then passed on to the caller.
    if (leftAlone_)
      throw IoError(fmt::format(
          "{} could not be read when the game started, so it is not overwritten", path_.string()));
    files::Replace(path_, profile_.Write(), files::Access::OwnerOnly);
    // Forgetting the last failure after a success means that the same failure is logged again if
    // it returns later.
    lastFailure_.clear();
  } catch (const IoError& error) {
    // A dragged slider saves at every move: the same failure is told once.
    if (lastFailure_ != error.what()) {
      lastFailure_ = error.what();
      log::Warning("the settings are kept for this run only: {}", lastFailure_);
    }
    throw;
  }
}

bool SettingsStore::TrySave() {
  try {
    Save();
    return true;
  } catch (const IoError&) {
    // `Save` has already logged the failure. Exceptions of other types still pass through.
    return false;
  }
}

// The order matters within the store too: `ApplyDuel` passes on `textScale_` and `reduceMotion_`,
// so both are set before it, and `ApplyMenuWords` follows it because the languages are applied
// there.
void SettingsStore::Apply() {
  ApplyPacing();
  ApplyCardArt(profile_.Text(Profile::CardArtQuality));
  presentation::CardArt::SetPlaceholderArt(profile_.Flag(Profile::PlaceholderArt));
  ApplyBrightness(profile_.Number(Profile::Brightness));
  audio::Mixer::SetListenerVolume(
      static_cast<float>(std::clamp(profile_.Number(Profile::MasterVolume), 0.0, 1.0)));
  ApplyMixer(MusicParameter, profile_.Number(Profile::Music));
  ApplyMixer(SoundEffectsParameter, profile_.Number(Profile::SoundEffects));
  presentation::Sounds::SetScheme(SchemeOf(profile_.Text(Profile::InterfaceSounds)));
  ApplyFocus();
  textScale_ = static_cast<float>(std::clamp(profile_.Number(Profile::TextSize), 0.5, 2.0));
  // Before the owner's first call to `ApplyTypeScale` only the number is kept; that call then lays
  // it over the tree.
  if (laidOut_) ApplyTypeScale();
  ApplyHighContrast(profile_.Flag(Profile::HighContrastUi));
  ApplyReduceMotion();
  vision_ = presentation::ResourcePalette::Vision(profile_.Text(Profile::ColourblindMode));
  ApplyDuel();
  ApplyMenuWords();
  ApplyResolution();
}

void SettingsStore::ApplyPacing() {
  hosting::BackgroundPacing::Foreground(
      WholeRate(profile_.FrameLimit()), profile_.Flag(Profile::VSync) ? 1 : 0,
      profile_.Flag(Profile::LimitInBackground), profile_.Platform());
}

void SettingsStore::ApplyCardArt(std::string_view quality) {
  presentation::CardArt::SetTier(quality);
  // The limit follows the tier that `CardArt` reports after being set, not the text passed in, so
  // art and mip levels agree.
  render::SetMipLimit(CardsMipmapGroup, MipLimitFor(presentation::CardArt::Tier()));
}

void SettingsStore::ApplyBrightness(double brightness) {
  scene::PostVolume* volume = targets_.Volume.Get();
  if (!volume) return;
  if (!volume->Profile.ColorAdjustments) {
    log::Warning(
        "the menus' volume has no colour-adjustments override, so brightness is stored and not "
        "applied");
    return;
  }
  volume->Profile.ColorAdjustments->Exposure = Exposure(brightness);
}

void SettingsStore::ApplyMixer(std::string_view parameter, double volume) {
  if (!targets_.Mixer) return;
  if (!targets_.Mixer->Set(parameter, Decibels(volume)))
    log::Warning("the menus' mixer exposes no parameter named {}", parameter);
}

void SettingsStore::ApplyFocus() {
  // Both conditions are read afresh, so turning the setting off while the window is unfocused
  // resumes the sound just as regaining focus does.
  audio::Mixer::SetPaused(profile_.Flag(Profile::MuteWhenUnfocused) && !focused_);
}

void SettingsStore::ApplyTypeScale() {
  if (const auto root = Root()) {
    // The callback reads `textScale_` when it is called, so text added later gets the size in
    // force then. It is registered only on the first layout, before `laidOut_` is set.
    if (!laidOut_) typeScale_.Watch(root.get(), [this] { return textScale_; });
    typeScale_.Apply(*root, textScale_);
  }
  laidOut_ = true;
}

void SettingsStore::ApplyHighContrast(bool on) {
  const auto root = Root();
  if (!root) return;
  if (on) {
    for (const auto& plate : root->FindAll(kPlate))
      if (Swap(*plate, kPanel, kOnArt) || Swap(*plate, kPanel12, kOnArt18))
        swappedPlates_.insert(plate);
    return;
  }
  for (const auto& held : swappedPlates_) {
    if (const auto plate = held.lock()) {
      // Both swaps can be tried because `Swap` does nothing where the class is absent.
      Swap(*plate, kOnArt, kPanel);
      Swap(*plate, kOnArt18, kPanel12);
    }
  }
  swappedPlates_.clear();
}

void SettingsStore::ApplyReduceMotion() {
  reduceMotion_ = profile_.Flag(Profile::ReduceMotion);
  if (const auto root = Root()) root->SetClass(ReduceMotionClass, reduceMotion_);
}

void SettingsStore::ApplyDuel() {
  using presentation::DuelPreferences;
  DuelPreferences::SetCardTravelScale(
      DuelPreferences::TravelScale(profile_.Text(Profile::CardAnimationSpeed)));
  DuelPreferences::SetShowOpponentRope(profile_.Flag(Profile::ShowOpponentTimers));
  DuelPreferences::SetAutoChooseTheOnlyOption(profile_.Flag(Profile::AutoChooseOnlyOption));
  DuelPreferences::SetConfirmMultipleChoice(profile_.Flag(Profile::ConfirmMultipleChoice));
  DuelPreferences::SetTextScale(textScale_);
  DuelPreferences::SetReduceMotion(reduceMotion_);
  DuelPreferences::SetNoticeSeconds(
      std::clamp(profile_.Number(Profile::NotificationSeconds), 0.0, 5.0));
  DuelPreferences::SetCounts(DuelPreferences::Modifier(profile_.Text(Profile::ShowCountsHotkey)));
  DuelPreferences::SetOptions(DuelPreferences::Modifier(profile_.Text(Profile::ShowOptionsHotkey)));
  // A language without all its words is never applied, so it reads as English, or as card text
  // that follows the interface.
  const words::GameLanguage language = LanguageOf(profile_.Text(Profile::InterfaceLanguage));
  words::Languages::Apply(words::Languages::IsSpoken(language) ? language
                                                               : words::GameLanguage::English);
  const auto cards = CardLanguageOf(profile_.Text(Profile::CardTextLanguage));
  words::Languages::ApplyCardText(cards && words::Languages::IsSpoken(*cards) ? cards
                                                                              : std::nullopt);
}

void SettingsStore::ApplyMenuWords() {
  const words::GameLanguage language = words::Narration::Language();
  const words::GameLanguage cards = words::Narration::CardLanguage();
  // Both members start empty, so the first call always installs the typefaces and says the words
  // again.
  if (appliedLanguage_ == language && appliedCardLanguage_ == cards) return;
  appliedLanguage_ = language;
  appliedCardLanguage_ = cards;
  presentation::Typefaces::Install();
  words::MenuWords::Resay();
}

void SettingsStore::ApplyResolution() {
  const host::Resolution size = ResolutionOf(profile_.Text(Profile::Resolution));
  const host::WindowMode mode = ModeOf(profile_.Text(Profile::DisplayMode));
  // `appliedMode_` starts empty, so the first call reaches the display unless `Displayed` has
  // recorded the same size and mode.
  if (appliedMode_ == mode && appliedWidth_ == size.Width && appliedHeight_ == size.Height) return;
  appliedWidth_ = size.Width;
  appliedHeight_ = size.Height;
  appliedMode_ = mode;
  targets_.Display->Set(size.Width, size.Height, mode);
}

void SettingsStore::Attach(ui::Element& root) { root_ = root.weak_from_this(); }

void SettingsStore::Displayed() {
  const host::Resolution size = ResolutionOf(profile_.Text(Profile::Resolution));
  appliedWidth_ = size.Width;
  appliedHeight_ = size.Height;
  appliedMode_ = ModeOf(profile_.Text(Profile::DisplayMode));
}

void SettingsStore::Focus(bool hasFocus) {
  focused_ = hasFocus;
  ApplyFocus();
}

float SettingsStore::UnscaledSize(const ui::TextElement& element) const {
  return typeScale_.Unscaled(element);
}

std::vector<host::Resolution> SettingsStore::Resolutions() const {
  return Distinct(targets_.Display->Resolutions(), targets_.Display->Current());
}

// `Distinct` never returns an empty list, so `back` is valid. Width decides first: 2560x1080 ranks
// above 1920x1200.
host::Resolution SettingsStore::Native() const { return Resolutions().back(); }

host::Resolution SettingsStore::ResolutionOf(std::string_view value) const {
  const host::Resolution native = Native();
  const auto size = SizeOf(value);
  if (!size) return native;
  // A hand-edited file may name a size no display shows; the window is held within the display.
  const auto held = [](int side, int smallest, int largest) {
    // Lowering the minimum to the display's own side keeps the clamp's bounds in order. On a
    // 1920x1080 display "4000x200" becomes 1920x360; on one 600 wide, every width becomes 600.
    return std::clamp(side, std::min(smallest, largest), largest);
  };
  return {held(size->x, SmallestWidth, native.Width), held(size->y, SmallestHeight, native.Height),
          0};
}

std::string SettingsStore::ResolutionValue(const host::Resolution& resolution) {
  return fmt::format("{}x{}", resolution.Width, resolution.Height);
}

std::vector<host::Resolution> SettingsStore::Distinct(std::span<const host::Resolution> offered,
                                                      const host::Resolution& current) {
  std::vector<host::Resolution> kept;
  for (const host::Resolution& resolution : offered) {
    const bool seen = std::ranges::any_of(kept, [&](const host::Resolution& other) {
      return other.Width == resolution.Width && other.Height == resolution.Height;
    });
    if (!seen) kept.push_back(resolution);
  }
  std::ranges::stable_sort(kept, [](const host::Resolution& a, const host::Resolution& b) {
    return std::pair(a.Width, a.Height) < std::pair(b.Width, b.Height);
  });
  if (kept.empty()) kept.push_back(current);
  return kept;
}

std::optional<Int2> SettingsStore::SizeOf(std::string_view value) {
  const auto parts = Split(value, 'x');
  // "1920x1080x60" splits into three parts and so names no size.
  if (parts.size() != 2) return std::nullopt;
  const auto width = ParseInt32(parts[0]), height = ParseInt32(parts[1]);
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return Int2(*width, *height);
}

float SettingsStore::Decibels(double volume) {
  // Written as a negation so that a value that is not a number is silent too, and the logarithm
  // never sees zero. A volume of 0.5 gives about -6 dB, while 2 would give +6 and is held at 0.
  if (!(volume > 0)) return SilenceDecibels;
  return std::clamp(static_cast<float>(20 * std::log10(volume)), SilenceDecibels, 0.f);
}

float SettingsStore::Exposure(double brightness) {
  // The middle of the slider changes nothing: 0.5 gives 0 stops, 0.75 gives +1.
  return static_cast<float>((std::clamp(brightness, 0.0, 1.0) - 0.5) * 4);
}

host::WindowMode SettingsStore::ModeOf(std::string_view text) {
  if (text == "fullscreen") return host::WindowMode::Fullscreen;
  if (text == "windowed") return host::WindowMode::Windowed;
  return host::WindowMode::Borderless;
}

presentation::SoundScheme SettingsStore::SchemeOf(std::string_view text) {
  return text == LightSounds ? presentation::SoundScheme::Light : presentation::SoundScheme::Dark;
}

bool SettingsStore::Swap(ui::Element& element, std::string_view from, std::string_view to) {
  if (!element.HasClass(from)) return false;
  element.RemoveClass(from);
  element.AddClass(to);
  return true;
}

words::GameLanguage SettingsStore::LanguageOf(std::string_view code) {
  return words::Narration::Named(code).value_or(words::GameLanguage::English);
}

std::optional<words::GameLanguage> SettingsStore::CardLanguageOf(std::string_view code) {
  return words::Narration::Named(code);
}

ui::Ref<> SettingsStore::Root() const { return root_.lock(); }

}  // namespace quennath::menus
