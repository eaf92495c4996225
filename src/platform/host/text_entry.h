#pragma once

#include <optional>

#include "platform/math/geometry.h"

namespace quennath::host {

enum class KeyboardKind {
  Default,
  Ascii,
  NumbersAndPunctuation,
  Url,
  NumberPad,
  PhonePad,
  NameAndPhonePad,
  EmailAddress,
  Social,
  Search,
  DecimalPad,
  OneTimeCode,
};

enum class KeyboardStatus { Visible, Done, Cancelled, LostFocus };

struct TextEntryOptions {
  KeyboardKind Keyboard = KeyboardKind::Default;
  bool Autocorrect = true;
};

/// Typing into the focused field: the input method, and the on-screen keyboard where the device has
/// one. The system sends `TextInput` and `CompositionInput` only while it is active. Main thread.
class TextEntry {
 public:
  static void Start(TextEntryOptions options = {});
  static void Stop();
  static bool IsActive();
  /// What the last `Start` asked for.
  static TextEntryOptions Options();
  /// Tells the input method what its list of candidates must not cover, in screen pixels from the
  /// bottom-left corner.
  static void SetCaretArea(Rect area);

  static bool HasScreenKeyboard();
  /// Of the keyboard that the last `Start` opened; none when it opened none. A field whose keyboard
  /// is no longer visible gives up the focus.
  static std::optional<KeyboardStatus> Status();
  /// What the keyboard covers, in screen pixels; empty while it is not visible.
  static Rect KeyboardArea();
  /// Closes a visible keyboard as the player would. On a simulated phone Return is the Done key and
  /// Escape cancels.
  static void CloseKeyboard(KeyboardStatus how);
};

}  // namespace quennath::host
