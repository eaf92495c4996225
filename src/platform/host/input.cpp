#include "platform/host/input.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "platform/host/application.h"
#include "platform/host/deep_links.h"
#include "platform/host/detail/native_window.h"
#include "platform/host/detail/system_events.h"
#include "platform/host/simulation.h"
#include "platform/host/text_entry.h"

namespace quennath::host {
namespace {

constexpr int kFirstFinger = kMousePointer + 1;

/// One frame's events, and what they and all before them add up to.
class InputFrame {
 public:
  void Begin(bool mouseIsTouch) {
    mouseIsTouch_ = mouseIsTouch;
    events_.clear();
    keysPressed_.clear();
    if (pointer_) pointer_->WentDown = pointer_->WentUp = false;
  }

  void Take(PointerInput input) {
    if (mouseIsTouch_ && input.Type == PointerType::Mouse && !BecomeFinger(input)) return;
    Follow(input);
    TrackPress(input);
    events_.push_back(input);
  }

  void Take(const KeyInput& input) {
    if (ClosesScreenKeyboard(input)) return;
    held_ = input.Held;
    if (input.Down) {
      keysDown_.insert(input.Key);
      if (!input.Repeat) keysPressed_.insert(input.Key);
    } else {
      keysDown_.erase(input.Key);
    }
    events_.push_back(input);
  }

  void Take(InputEvent input) { events_.push_back(std::move(input)); }

  /// The releases would go to the window that has the focus now.
  void LetEverythingGo() {
    for (auto [id, press] : std::map(presses_)) {
      press.Phase = PointerPhase::Cancel;
      Take(press);
    }
    for (const Key key : std::set(keysDown_)) Take(KeyInput{.Key = key, .Down = false});
    held_ = {};
  }

  std::span<const InputEvent> Events() const { return events_; }
  const std::optional<PointerState>& Pointer() const { return pointer_; }
  bool IsDown(Key key) const { return keysDown_.contains(key); }
  bool WentDown(Key key) const { return keysPressed_.contains(key); }

  Modifiers Held() const {
    return {.Shift = held_.Shift || IsDown(Key::Shift),
            .Control = held_.Control || IsDown(Key::Control),
            .Alt = held_.Alt || IsDown(Key::Alt),
            .Command = held_.Command || IsDown(Key::Command)};
  }

 private:
  /// False for what a finger cannot do: hover, and press another button.
  bool BecomeFinger(PointerInput& input) const {
    input.Type = PointerType::Touch;
    input.Id = kFirstFinger;
    const bool touching = presses_.contains(kFirstFinger);
    switch (input.Phase) {
      case PointerPhase::Down: return input.Button == PointerButton::Primary;
      case PointerPhase::Up: return input.Button == PointerButton::Primary && touching;
      case PointerPhase::Move:
      case PointerPhase::Cancel: return touching;
      case PointerPhase::LeftWindow: return false;
    }
    return false;
  }

  static bool ClosesScreenKeyboard(const KeyInput& input) {
    if (!input.Down || TextEntry::Status() != KeyboardStatus::Visible) return false;
    if (input.Key == Key::Return || input.Key == Key::KeypadEnter)
      TextEntry::CloseKeyboard(KeyboardStatus::Done);
    if (input.Key == Key::Escape) TextEntry::CloseKeyboard(KeyboardStatus::Cancelled);
    return TextEntry::Status() != KeyboardStatus::Visible;
  }

  /// The polled pointer stays with a press until the frame after it ends, and a finger that was
  /// second does not become it by moving.
  void Follow(const PointerInput& input) {
    if (!pointer_ || input.Id != followed_) {
      const bool busy = pointer_ && (pointer_->IsDown || pointer_->WentUp);
      if (busy || (input.Type == PointerType::Touch && input.Phase != PointerPhase::Down)) return;
      pointer_ = PointerState{.Type = input.Type};
      followed_ = input.Id;
    }
    pointer_->Position = input.Position;
    pointer_->InWindow = input.Phase != PointerPhase::LeftWindow;
    if (BeginsPress(input)) {
      pointer_->IsDown = pointer_->WentDown = true;
      pointer_->PressedAt = input.Position;
    }
    if (EndsPress(input) && std::exchange(pointer_->IsDown, false)) pointer_->WentUp = true;
  }

  void TrackPress(const PointerInput& input) {
    if (BeginsPress(input)) presses_[input.Id] = input;
    if (EndsPress(input)) presses_.erase(input.Id);
    if (const auto press = presses_.find(input.Id); press != presses_.end())
      press->second.Position = input.Position;
  }

  static bool IsPrimary(const PointerInput& input) {
    return input.Button == PointerButton::Primary || input.Type == PointerType::Touch;
  }
  static bool BeginsPress(const PointerInput& input) {
    return input.Phase == PointerPhase::Down && IsPrimary(input);
  }
  static bool EndsPress(const PointerInput& input) {
    return input.Phase == PointerPhase::Cancel ||
           (input.Phase == PointerPhase::Up && IsPrimary(input));
  }

  std::vector<InputEvent> events_;
  bool mouseIsTouch_ = false;
  std::optional<PointerState> pointer_;
  int followed_ = kMousePointer;
  /// By pointer id.
  std::map<int, PointerInput> presses_;
  std::set<Key> keysDown_;
  std::set<Key> keysPressed_;
  Modifiers held_;
};

struct InputState {
  SystemEvents System;
  std::vector<InputEvent> Queued;
  InputFrame Frame;
  bool HadFocus = true;
};

InputState& State() { return ProcessState::Get<InputState>(); }

}  // namespace

void Input::Pump() {
  InputState& state = State();
  if (NativeWindow* window = NativeWindow::Current()) state.System.Poll(*window, state.Queued);

  state.Frame.Begin(SimulatedDevice::MouseIsTouch());
  for (InputEvent& event : std::exchange(state.Queued, {}))
    std::visit([&](auto& input) { state.Frame.Take(std::move(input)); }, event);
  if (std::exchange(state.HadFocus, Application::HasFocus()) && !Application::HasFocus())
    state.Frame.LetEverythingGo();

  DeepLinks::Deliver();
}

std::span<const InputEvent> Input::Events() { return State().Frame.Events(); }
void Input::Inject(InputEvent event) { State().Queued.push_back(std::move(event)); }
std::optional<PointerState> Input::Pointer() { return State().Frame.Pointer(); }
bool Input::IsDown(Key key) { return State().Frame.IsDown(key); }
bool Input::WentDown(Key key) { return State().Frame.WentDown(key); }
Modifiers Input::Held() { return State().Frame.Held(); }

}  // namespace quennath::host
