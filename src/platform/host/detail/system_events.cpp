/*
 * Drains SDL's queue at each Poll and turns an event into at most one InputEvent, into a call on
 * Application, or into nothing. Translate picks the handler by the event's type, and types it has
 * no case for go to Notify. The handlers share state that outlives a Poll: the last mouse
 * position, the modifiers of the last key event and the fingers now down. Events must therefore be
 * translated in queue order, since a wheel or pointer event takes its modifiers, and sometimes its
 * position, from those before it.
 */
#include "platform/host/detail/system_events.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/host/application.h"
#include "platform/host/device.h"

namespace quennath::host {
namespace {

// clang-format off
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_TAB, Key::Tab},             {SDLK_SPACE, Key::Space},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},     {SDLK_INSERT, Key::Insert},
    {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},               {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},       {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LSHIFT, Key::Shift},        {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},       {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},            {SDLK_RALT, Key::Alt},
    {SDLK_LGUI, Key::Command},        {SDLK_RGUI, Key::Command},
};
// clang-format on

Key After(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

// The keycode decides first, so the player's layout counts, and the key's place on the keyboard
// matters only when nothing else has matched. After adds the distance from the first key of a run:
// SDLK_c is 2 past SDLK_a, which gives Key::A plus 2. Key must therefore keep its letters, digits
// and function keys in unbroken runs.
Key KeyOf(const SDL_Keysym& pressed) {
  const SDL_Keycode code = pressed.sym;
  if (code >= SDLK_a && code <= SDLK_z) return After(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return After(Key::Digit0, code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return After(Key::F1, code - SDLK_F1);
  for (const auto& [named, key] : kNamedKeys)
    if (named == code) return key;
  // A layout without Latin letters copies and pastes with the keys in the usual places.
  constexpr SDL_Keycode kFirstBeyondLatin = 0x370;
  // The Cyrillic letter on the C key has code 0x441, and its scancode is 2 past SDL_SCANCODE_A, so
  // it gives the same Key as a Latin C. Keys that SDL codes by scancode lie above the limit too,
  // and the scancode range keeps them out.
  if (code >= kFirstBeyondLatin && pressed.scancode >= SDL_SCANCODE_A &&
      pressed.scancode <= SDL_SCANCODE_Z)
    return After(Key::A, pressed.scancode - SDL_SCANCODE_A);
  return Key::Unknown;
}

Modifiers ModifiersOf(int flags) {
  return {.Shift = (flags & KMOD_SHIFT) != 0,
          .Control = (flags & KMOD_CTRL) != 0,
          .Alt = (flags & KMOD_ALT) != 0,
          .Command = (flags & KMOD_GUI) != 0};
}

PointerButton ButtonOf(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::Primary;
    case SDL_BUTTON_RIGHT: return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    default: return PointerButton::None;
  }
}

/// The middle of the point, so that the outermost rows and columns are all inside the screen.
Vec2 MousePosition(const NativeWindow& window, int x, int y) {
  return window.ToScreen(Vec2(x, y) + 0.5f);
}

InputEvent TakeComposition(const SDL_TextEditingExtEvent& event) {
  // The extended event's text belongs to whoever takes the event off the queue, so it is freed on
  // return, after the result has been made.
  const std::unique_ptr<char, decltype(&SDL_free)> text(event.text, &SDL_free);
  return CompositionInput{text.get(), event.start};
}

void Notify(Uint32 eventType) {
  switch (eventType) {
    case SDL_QUIT: return Application::Quit();
    case SDL_APP_LOWMEMORY: return Application::ReportLowMemory();
    case SDL_APP_WILLENTERBACKGROUND: return Application::ReportPause(true);
    case SDL_APP_DIDENTERFOREGROUND: return Application::ReportPause(false);
    default: return;
  }
}

}  // namespace

void SystemEvents::Poll(NativeWindow& window, std::vector<InputEvent>& events) {
  SDL_PumpEvents();
  // After pumping, so that a new window size is known, and before translating, so that positions
  // are converted with it.
  window.Measure();
  // SDL_PeepEvents takes only what is queued already, while SDL_PollEvent could pump again and
  // bring in a resize that Measure has not seen.
  for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;)
    if (auto translated = Translate(event, window)) events.push_back(std::move(*translated));
}

std::optional<InputEvent> SystemEvents::Translate(const SDL_Event& event,
                                                  const NativeWindow& window) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_ = MousePosition(window, event.motion.x, event.motion.y);
      return Mouse(PointerPhase::Move);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return OnButton(event.button, window);
    case SDL_MOUSEWHEEL: return OnWheel(event.wheel);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return OnFinger(event.tfinger, window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return OnKey(event.key);
    case SDL_TEXTINPUT: return TextInput{event.text.text};
    case SDL_TEXTEDITING: return CompositionInput{event.edit.text, event.edit.start};
    case SDL_TEXTEDITING_EXT: return TakeComposition(event.editExt);
    case SDL_WINDOWEVENT:
      if (window.IsHeadless()) return std::nullopt;
      // SDL asks to quit only when the last of its windows closes, and the renderer keeps a
      // hidden one of its own, so the player's closing the game's window is the request.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE &&
          event.window.windowID == SDL_GetWindowID(window.Handle()))
        Application::Quit();
      return OnWindow(event.window);
    default: Notify(event.type); return std::nullopt;
  }
}

std::optional<InputEvent> SystemEvents::OnWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE: return Mouse(PointerPhase::LeftWindow);
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::ReportFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::ReportFocus(false); break;
    // Minimising pauses only on a phone; elsewhere this reports that there is no pause.
    case SDL_WINDOWEVENT_MINIMIZED: Application::ReportPause(IsPhone(Device::Platform())); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: Application::ReportPause(false); break;
    default: break;
  }
  return std::nullopt;
}

std::optional<InputEvent> SystemEvents::OnButton(const SDL_MouseButtonEvent& event,
                                                 const NativeWindow& window) {
  const PointerButton button = ButtonOf(event.button);
  // Side buttons end here, before the stored mouse position changes.
  if (button == PointerButton::None) return std::nullopt;
  mouse_ = MousePosition(window, event.x, event.y);
  return Mouse(event.state == SDL_PRESSED ? PointerPhase::Down : PointerPhase::Up, button);
}

std::optional<InputEvent> SystemEvents::OnFinger(const SDL_TouchFingerEvent& event,
                                                 const NativeWindow& window) {
  auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const auto& known) { return known.second == event.fingerId; });
  if (finger == fingers_.end()) {
    // A finger whose press was not seen has no id, so its motion or lift is dropped.
    if (event.type != SDL_FINGERDOWN) return std::nullopt;
    // Takes the lowest free id above the mouse's. With the ids 1 and 2 above it in use, lifting
    // the first finger frees its id for the next one to land.
    int id = kMousePointer + 1;
    while (fingers_.contains(id)) ++id;
    finger = fingers_.emplace(id, event.fingerId).first;
  }
  // SDL gives a touch as fractions of the window, so 0.5 across 800 points is point 400 before
  // ToScreen converts it.
  PointerInput touch{.Id = finger->first,
                     .Type = PointerType::Touch,
                     .Position = window.ToScreen(Vec2(event.x, event.y) * window.SizeInPoints()),
                     .Held = held_};
  if (event.type == SDL_FINGERMOTION) return touch;
  touch.Button = PointerButton::Primary;
  touch.Phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down : PointerPhase::Up;
  // The id was copied into the result above, so the entry can go, and a later finger may reuse its
  // id.
  if (event.type == SDL_FINGERUP) fingers_.erase(finger);
  return touch;
}

InputEvent SystemEvents::OnKey(const SDL_KeyboardEvent& event) {
  held_ = ModifiersOf(event.keysym.mod);
  return KeyInput{.Key = KeyOf(event.keysym),
                  .Down = event.state == SDL_PRESSED,
                  .Repeat = event.repeat != 0,
                  .Held = held_};
}

InputEvent SystemEvents::OnWheel(const SDL_MouseWheelEvent& event) const {
  // The vertical sign is turned round, so SDL's 1 becomes -1, and the precise values keep
  // fractions of a notch.
  return WheelInput{.Position = mouse_, .Delta = {event.preciseX, -event.preciseY}, .Held = held_};
}

PointerInput SystemEvents::Mouse(PointerPhase phase, PointerButton button) const {
  return {.Phase = phase, .Button = button, .Position = mouse_, .Held = held_};
}

}  // namespace quennath::host
