#pragma once

#include <cstdint>
#include <string_view>

namespace quennath::presentation {

/// A modifier key that the player holds to show something in a duel. The numbers are fixed.
enum class HotkeyModifier : std::int32_t { None = 0, Alt = 1, Ctrl = 2, Shift = 3 };

/// The duel's view of the player's settings. The settings store writes them whenever settings are
/// applied, and the replay behaviour writes the replay's travel scale; the duel scene, the crossing
/// and the duel screen read them afresh at each use, so a change holds at once. It never touches
/// the settings file. Static, over process state, starting at the defaults; main thread.
class DuelPreferences {
 public:
  /// The overlay's type factor while the touch layout is on; 1 unless set.
  static float TextScale();
  static void SetTextScale(float scale);
  /// Off unless set.
  static bool ReduceMotion();
  static void SetReduceMotion(bool reduce);
  /// On unless set.
  static bool AutoChooseTheOnlyOption();
  static void SetAutoChooseTheOnlyOption(bool choose);
  /// Off unless set.
  static bool ConfirmMultipleChoice();
  static void SetConfirmMultipleChoice(bool confirm);
  /// Held, the zones show their counts; `Alt` unless set.
  static HotkeyModifier Counts();
  static void SetCounts(HotkeyModifier modifier);
  /// Held, the options show; `Ctrl` unless set.
  static HotkeyModifier Options();
  static void SetOptions(HotkeyModifier modifier);
  /// On unless set.
  static bool ShowOpponentRope();
  static void SetShowOpponentRope(bool show);
  /// Card travel's durations are multiplied by it; 1 unless set.
  static float CardTravelScale();
  static void SetCardTravelScale(float scale);
  /// And by this one too, while a replay runs; 1 unless set.
  static float ReplayTravelScale();
  static void SetReplayTravelScale(float scale);
  /// How long a duel notice stays; none shows at 0 or less. 5 unless set.
  static double NoticeSeconds();
  static void SetNoticeSeconds(double seconds);

  /// The settings file's card speed: "slow" 1.5, "fast" 0.5, anything else 1.
  static float TravelScale(std::string_view value);
  /// The settings file's word for a hotkey: "alt", "ctrl" or "shift"; anything else is `None`.
  static HotkeyModifier Modifier(std::string_view value);
  /// The settings file's word for `modifier`: "alt", "ctrl", "shift", and "none" for the rest.
  static std::string_view Value(HotkeyModifier modifier);
  /// The key's name as the player reads it: "Alt", "Ctrl", "Shift", and "nothing" for the rest.
  static std::string_view Word(HotkeyModifier modifier);
  /// Whether either key of that modifier is down. Never for `None`, nor where there is no keyboard.
  static bool Held(HotkeyModifier modifier);
};

}  // namespace quennath::presentation
