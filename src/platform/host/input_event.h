#pragma once

#include <string>
#include <variant>

#include "platform/math/geometry.h"

namespace quennath::host {

enum class PointerType { Mouse, Touch };
enum class PointerButton { None, Primary, Secondary, Middle };
enum class PointerPhase { Down, Move, Up, Cancel, LeftWindow };

/// The mouse's id. Fingers count from 1, each taking the lowest number that is free.
inline constexpr int kMousePointer = 0;

// clang-format off
/// Keys by meaning, not by position.
enum class Key {
  Unknown, Escape, Return, KeypadEnter, Tab, Space, Backspace, Delete, Insert,
  Left, Right, Up, Down, Home, End, PageUp, PageDown, Shift, Control, Alt, Command,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

struct Modifiers {
  bool Shift = false;
  bool Control = false;
  bool Alt = false;
  bool Command = false;

  bool operator==(const Modifiers&) const = default;
};

/// Positions are screen pixels from the bottom-left corner.
struct PointerInput {
  PointerPhase Phase = PointerPhase::Move;
  int Id = kMousePointer;
  PointerType Type = PointerType::Mouse;
  PointerButton Button = PointerButton::None;
  Vec2 Position{0};
  Modifiers Held;
};

struct WheelInput {
  Vec2 Position{0};
  /// In notches; positive towards the end of a page, right and down.
  Vec2 Delta{0};
  Modifiers Held;
};

struct KeyInput {
  host::Key Key = host::Key::Unknown;
  bool Down = true;
  bool Repeat = false;
  Modifiers Held;
};

/// Text that was typed, or that an input method has finished composing.
struct TextInput {
  std::string Text;
};

/// What an input method is still composing; empty when it has ended.
struct CompositionInput {
  std::string Text;
  int Caret = 0;
};

using InputEvent = std::variant<PointerInput, WheelInput, KeyInput, TextInput, CompositionInput>;

}  // namespace quennath::host
