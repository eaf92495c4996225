/*
 * Builds the deck server's failure, handing message and cause to the base and keeping reason and
 * code.
 */
#include "decks/deck_server.h"

#include <utility>

namespace quennath::decks {

DeckServerError::DeckServerError(Why why, const std::string& message, std::string code,
                                 std::exception_ptr cause)
    : Error(message, std::move(cause)), why_(why), code_(std::move(code)) {}

}  // namespace quennath::decks
