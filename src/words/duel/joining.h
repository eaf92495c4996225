#pragma once

#include <string>
#include <string_view>

#include "words/duel/narration.h"

namespace quennath::words {

/// Puts a filled slot's value after the text that the template wrote before it. Where `language`
/// fuses a preposition just before the slot with an article that opens the value ("de" and
/// "le Dragon" give "du Dragon"), or elides it before a vowel ("d'Ignis"), the word before the
/// slot is rewritten in its own letter case; otherwise, English among them, the value is appended
/// as it stands. Lengths are counted in characters. Any thread.
void Joined(GameLanguage language, std::string& said, std::string_view value);

}  // namespace quennath::words
