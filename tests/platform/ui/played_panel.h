/*
 * Drives a panel through the host's input as a user would, and collects what handlers hear. The
 * pointer, key and text helpers inject an event and run a frame, which dispatches it before the
 * panels update. Events thus meet the layout of the frame before, and a test that changes the tree
 * needs a Frame before it points at the result. Note and TakeNotes turn the events heard into a
 * list of words to compare.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host/input.h"
#include "platform/ui/frame.h"
#include "styled_panel.h"

namespace quennath::ui {

/// A panel that is played through the host's input, a frame for each event. Points are the panel's.
class PlayedPanel : public StyledPanel {
 protected:
  using Key = host::Key;
  using enum host::PointerPhase;
  using Notes = std::vector<std::string>;

  void Frame(double seconds = 0.01) {
    // The clock moves first, so that handlers and updates see the new time.
    clock.Advance(Seconds{seconds});
    host::Input::Pump();
    DispatchInput(host::Input::Events());
    UpdatePanels();
  }

  void Play(host::InputEvent event) {
    host::Input::Inject(std::move(event));
    Frame();
  }

  void Mouse(host::PointerPhase phase, Vec2 point,
             host::PointerButton button = host::PointerButton::Primary) {
    // A move carries no button, whatever the caller passed.
    Play(host::PointerInput{.Phase = phase,
                            .Button = phase == Move ? host::PointerButton::None : button,
                            .Position = panel.ToScreen(point)});
  }

  void Finger(host::PointerPhase phase, Vec2 point, int id = 1) {
    Play(host::PointerInput{.Phase = phase,
                            .Id = id,
                            .Type = host::PointerType::Touch,
                            .Button = host::PointerButton::Primary,
                            .Position = panel.ToScreen(point)});
  }

  void Click(Vec2 point) {
    Mouse(Down, point);
    Mouse(Up, point);
  }

  void Press(Key key, host::Modifiers held = {}) {
    Play(host::KeyInput{.Key = key, .Held = held});
    Play(host::KeyInput{.Key = key, .Down = false});
  }

  void Type(std::string text) { Play(host::TextInput{std::move(text)}); }

  /// Notes `word` whenever the named element hears an `E`.
  template <class E>
  void Note(std::string_view name, std::string word, Phase phase = Phase::Bubble) {
    Named(name).On<E>([this, word] { notes_.push_back(word); }, phase);
  }

  // Taking the notes empties the list, so every expectation covers what happened since the last
  // one.
  Notes TakeNotes() { return std::exchange(notes_, {}); }

 private:
  Notes notes_;
};

}  // namespace quennath::ui
