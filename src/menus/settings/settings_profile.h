#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/device.h"

namespace quennath::menus {

/// The value a settings key falls back to: a text, a flag or a number.
using SettingValue = std::variant<std::string, bool, double>;

/// One row of a default table.
struct SettingDefault {
  std::string Key;
  SettingValue Value;
};

/// The settings file "settings.json" in memory: one JSON object whose members are read through
/// typed accessors that fall back to the desktop or the touch default of their key, and written
/// back in the order they came. Members it does not know, and values of a kind it does not expect,
/// are carried along unchanged.
///
/// Reads never fail. Writing a key changes the document only; the settings store saves it.
/// Owned by a settings store, or by a test; main thread.
class SettingsProfile {
 public:
  /// The value of "resolution" that stands for the display's own resolution.
  static constexpr std::string_view NativeResolution = "";
  /// What a touch device's frame limit reads as while the stored one is not above 0.
  static constexpr double TouchFrameLimit = 60;
  /// The keys of the default table, the way the rest of the program spells them.
  static constexpr std::string_view Resolution = "resolution", DisplayMode = "displayMode",
                                    FrameLimitKey = "frameLimit", VSync = "vsync",
                                    LimitInBackground = "limitInBackground",
                                    CardArtQuality = "cardArtQuality",
                                    PlaceholderArt = "placeholderArt", Brightness = "brightness",
                                    MasterVolume = "masterVolume", Music = "music",
                                    SoundEffects = "soundEffects",
                                    InterfaceSounds = "interfaceSounds",
                                    MuteWhenUnfocused = "muteWhenUnfocused",
                                    CardAnimationSpeed = "cardAnimationSpeed",
                                    ShowOpponentTimers = "showOpponentTimers",
                                    AutoChooseOnlyOption = "autoChooseOnlyOption",
                                    ConfirmMultipleChoice = "confirmMultipleChoice",
                                    NotificationSeconds = "notificationSeconds",
                                    ActiveDeck = "activeDeck",
                                    ShowCountsHotkey = "showCountsHotkey",
                                    ShowOptionsHotkey = "showOptionsHotkey",
                                    ColourblindMode = "colourblindMode",
                                    ReduceMotion = "reduceMotion", TextSize = "textSize",
                                    HighContrastUi = "highContrastUi",
                                    InterfaceLanguage = "interfaceLanguage",
                                    CardTextLanguage = "cardTextLanguage", WebServer = "webServer",
                                    GameServer = "gameServer";

  /// The web API's address that "webServer" falls back to: `QUENNATH_WEB` from the environment
  /// when it is set, else the build's setting.
  static std::string DefaultWebServer();

  /// Over an empty document, for the running platform or the one named.
  static SettingsProfile Empty();
  static SettingsProfile Empty(host::Platform platform);
  /// Over a JSON text, which may start with a byte-order mark. None for text that is not JSON, or
  /// whose root is not an object.
  static std::optional<SettingsProfile> Parse(std::string_view json);
  static std::optional<SettingsProfile> Parse(std::string_view json, host::Platform platform);
  /// The document as the file holds it: UTF-8, two spaces for each level, a member on each line,
  /// in the document's order, with everything outside printable ASCII and the characters that
  /// matter to HTML escaped.
  std::string Write() const;

  host::Platform Platform() const { return platform_; }
  /// Android and iOS read the touch defaults.
  bool Touch() const { return host::IsPhone(platform_); }

  /// Whether the document holds the key, whatever its value.
  bool Has(std::string_view key) const;
  /// The stored value when it is of the reader's kind; else the platform's default when that is of
  /// the kind; else "", false or 0. Nothing is converted, and nothing is dropped by reading.
  std::string Text(std::string_view key) const;
  bool Flag(std::string_view key) const;
  double Number(std::string_view key) const;
  /// "frameLimit", except that a touch profile reads one not above 0 as `TouchFrameLimit`.
  double FrameLimit() const;

  /// A key set for the first time goes last; one that is present keeps its place.
  void Set(std::string_view key, std::string_view text);
  void Set(std::string_view key, const char* text) { Set(key, std::string_view(text)); }
  void Set(std::string_view key, bool flag);
  /// Throws `ArgumentError` for a number that is not finite, which JSON cannot hold.
  void Set(std::string_view key, double number);
  void Set(std::string_view key, int number) { Set(key, static_cast<double>(number)); }
  void Remove(std::string_view key);
  /// Drops every key of the running platform's default table, so that each reads its default
  /// again; every other key stays.
  void Restore();
  /// The stored keys, in the document's order.
  std::vector<std::string> Keys() const;

  /// The 29 default rows of a desktop or of a touch device, in the table's order.
  static std::vector<SettingDefault> Rows(bool touch);
  static std::span<const SettingDefault> DesktopDefaults();
  static std::span<const SettingDefault> TouchDefaults();
  /// The rows of the running platform, or of `platform`.
  static std::span<const SettingDefault> Defaults();
  static std::span<const SettingDefault> DefaultsOn(host::Platform platform);
  /// None for a key outside the table.
  static std::optional<SettingValue> DefaultFor(std::string_view key);
  static std::optional<SettingValue> DefaultFor(std::string_view key, host::Platform platform);
  static double DefaultTextSize(host::Platform platform);
  /// Invariant digits with at most three decimals and no trailing zeros: "60", "-1", "0.5".
  static std::string Plain(double number);

  /// A comma-separated list as the settings keep one: trimmed items, without empty ones or
  /// repeats, in the order first seen.
  static std::vector<std::string> Items(std::string_view list);
  /// The items joined by single commas.
  static std::string Joined(std::span<const std::string> items);

  SettingsProfile(const SettingsProfile&);
  SettingsProfile(SettingsProfile&&) noexcept;
  SettingsProfile& operator=(const SettingsProfile&);
  SettingsProfile& operator=(SettingsProfile&&) noexcept;
  ~SettingsProfile();

 private:
  struct Member;

  explicit SettingsProfile(host::Platform platform);
  const Member* Find(std::string_view key) const;
  Member& Slot(std::string_view key);
  const SettingValue* Default(std::string_view key) const;

  host::Platform platform_;
  std::vector<Member> members_;
};

}  // namespace quennath::menus
