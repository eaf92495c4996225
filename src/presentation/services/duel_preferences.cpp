/*
 * Keeps the duel's settings in one process-wide record and turns hotkey settings into words and
 * key checks. The getters and setters go through `Now()` to the same record, so the next read
 * gives back what was last set. Setters store what they are given without checking or clamping it,
 * so ranges are for the caller to keep. `TravelScale`, `Modifier`, `Value` and `Word` are plain
 * conversions that touch no state, while `Held` asks the host's input at the moment of the call.
 */
#include "presentation/services/duel_preferences.h"

#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/host/input.h"

namespace quennath::presentation {
namespace {

// The member initialisers are the defaults a setting has until its setter runs; the header states
// the same values, so change both together.
struct Preferences {
  float TextScale = 1;
  bool ReduceMotion = false;
  bool AutoChooseTheOnlyOption = true;
  bool ConfirmMultipleChoice = false;
  HotkeyModifier Counts = HotkeyModifier::Alt;
  HotkeyModifier Options = HotkeyModifier::Ctrl;
  bool ShowOpponentRope = true;
  float CardTravelScale = 1;
  float ReplayTravelScale = 1;
  double NoticeSeconds = 5;
};

// Hands out a reference, not a copy, which is what lets the setters write through it.
Preferences& Now() { return ProcessState::Get<Preferences>(); }

/// A phone's keyboard is on the screen and has no modifier keys to hold.
bool HasKeyboard() { return !host::IsPhone(host::Device::Platform()); }

}  // namespace

float DuelPreferences::TextScale() { return Now().TextScale; }
void DuelPreferences::SetTextScale(float scale) { Now().TextScale = scale; }
bool DuelPreferences::ReduceMotion() { return Now().ReduceMotion; }
void DuelPreferences::SetReduceMotion(bool reduce) { Now().ReduceMotion = reduce; }
bool DuelPreferences::AutoChooseTheOnlyOption() { return Now().AutoChooseTheOnlyOption; }
void DuelPreferences::SetAutoChooseTheOnlyOption(bool choose) {
  Now().AutoChooseTheOnlyOption = choose;
}
bool DuelPreferences::ConfirmMultipleChoice() { return Now().ConfirmMultipleChoice; }
void DuelPreferences::SetConfirmMultipleChoice(bool confirm) {
  Now().ConfirmMultipleChoice = confirm;
}
HotkeyModifier DuelPreferences::Counts() { return Now().Counts; }
void DuelPreferences::SetCounts(HotkeyModifier modifier) { Now().Counts = modifier; }
HotkeyModifier DuelPreferences::Options() { return Now().Options; }
void DuelPreferences::SetOptions(HotkeyModifier modifier) { Now().Options = modifier; }
bool DuelPreferences::ShowOpponentRope() { return Now().ShowOpponentRope; }
void DuelPreferences::SetShowOpponentRope(bool show) { Now().ShowOpponentRope = show; }
float DuelPreferences::CardTravelScale() { return Now().CardTravelScale; }
void DuelPreferences::SetCardTravelScale(float scale) { Now().CardTravelScale = scale; }
float DuelPreferences::ReplayTravelScale() { return Now().ReplayTravelScale; }
void DuelPreferences::SetReplayTravelScale(float scale) { Now().ReplayTravelScale = scale; }
double DuelPreferences::NoticeSeconds() { return Now().NoticeSeconds; }
void DuelPreferences::SetNoticeSeconds(double seconds) { Now().NoticeSeconds = seconds; }

// Matching is exact and case-sensitive, so "Slow" gives 1 like an unknown word. As a duration
// factor, 1.5 turns a travel of 0.2 seconds into 0.3.
float DuelPreferences::TravelScale(std::string_view value) {
  if (value == "slow") return 1.5f;
  if (value == "fast") return 0.5f;
  return 1;
}

// The inverse of `Value`: "none" matches no branch and so comes back as `None`. A new modifier
// needs a case here, in `Value`, in `Word` and in `Held`.
HotkeyModifier DuelPreferences::Modifier(std::string_view value) {
  if (value == "alt") return HotkeyModifier::Alt;
  if (value == "ctrl") return HotkeyModifier::Ctrl;
  if (value == "shift") return HotkeyModifier::Shift;
  return HotkeyModifier::None;
}

std::string_view DuelPreferences::Value(HotkeyModifier modifier) {
  switch (modifier) {
    case HotkeyModifier::Alt: return "alt";
    case HotkeyModifier::Ctrl: return "ctrl";
    case HotkeyModifier::Shift: return "shift";
    default: return "none";
  }
}

std::string_view DuelPreferences::Word(HotkeyModifier modifier) {
  switch (modifier) {
    case HotkeyModifier::Alt: return "Alt";
    case HotkeyModifier::Ctrl: return "Ctrl";
    case HotkeyModifier::Shift: return "Shift";
    default: return "nothing";
  }
}

bool DuelPreferences::Held(HotkeyModifier modifier) {
  if (modifier == HotkeyModifier::None || !HasKeyboard()) return false;
  // Both keys of a modifier come in as one key, and the system's modifier state covers either.
  const host::Modifiers held = host::Input::Held();
  // Each modifier is tested alone, so with Ctrl and Alt both down the answer is yes for either
  // one.
  switch (modifier) {
    case HotkeyModifier::Alt: return held.Alt;
    case HotkeyModifier::Ctrl: return held.Control;
    case HotkeyModifier::Shift: return held.Shift;
    default: return false;
  }
}

}  // namespace quennath::presentation
