/*
 * Passes text between the deck screens and the host's clipboard, keeping no copy itself.
 */
#include "menus/decks/text_clipboard.h"

#include "platform/host/clipboard.h"

namespace quennath::menus {

std::string SystemTextClipboard::Read() { return host::Clipboard::Text(); }

void SystemTextClipboard::Write(std::string_view text) { host::Clipboard::SetText(text); }

}  // namespace quennath::menus
