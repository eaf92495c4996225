#pragma once

#include <string>
#include <string_view>

#include "words/duel/narration.h"

namespace quennath::words {

/// Rules text translated line by line through `table`. A line is looked up with carriage returns,
/// then white space, trimmed from both ends, and with a leading tag ("<ENTRANCE>") set aside; a
/// found line becomes the tag, one space and the translation, and any other line stays exactly as
/// it was. Lines are joined again with line feeds. Any thread.
std::string TranslatedLines(const CardWordTable& table, std::string_view rulesText);

}  // namespace quennath::words
