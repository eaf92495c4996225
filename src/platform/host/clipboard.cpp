/*
 * Reads and writes the clipboard through SDL while the window is on a display, and otherwise keeps
 * the text in the process state, where it can be read back.
 */
#include "platform/host/clipboard.h"

#include <memory>

#include <SDL.h>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

struct OwnClipboard {
  std::string Text;
};

}  // namespace

std::string Clipboard::Text() {
  if (!Window::IsOnDisplay()) return ProcessState::Get<OwnClipboard>().Text;
  // SDL allocates the returned text, and `SDL_free` has to release it.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(std::string_view text) {
  if (!Window::IsOnDisplay()) {
    ProcessState::Get<OwnClipboard>().Text = text;
  } else if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    log::Warning("The clipboard did not take the text: {}", SDL_GetError());
  }
}

}  // namespace quennath::host
