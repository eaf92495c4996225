#pragma once

#include "platform/host/input_event.h"

namespace quennath::ui::detail {

/// Turns one frame's keys and typing into events for the focused element.
class Keyboard {
 public:
  void Handle(const host::KeyInput& input);
  void Handle(const host::TextInput& input);
  void Handle(const host::CompositionInput& input);

 private:
  /// A handler prevented the key that is down, and with it the text that the key types.
  bool keyPrevented_ = false;
};

}  // namespace quennath::ui::detail
