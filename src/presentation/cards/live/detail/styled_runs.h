#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "presentation/cards/live/card_styler.h"

namespace quennath::presentation::detail {

/// One paragraph styled: `english` decides the flag and the reminders, `said` (its words in the
/// card-text language) is what is shown, and `lead` UTF-16 units at its start are printed bold
/// and unbroken when there is no flag. Main thread.
std::vector<StyledRun> StyledRuns(std::string_view english, std::string_view said, std::size_t lead,
                                  words::GameLanguage language);

}  // namespace quennath::presentation::detail
