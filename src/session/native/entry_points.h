#pragma once

#include <cstdint>

/// What the rules library `quennath` exports. The client never links these: it takes their types
/// from here and finds them by name. A library includes this to have its definitions checked.
///
/// Texts are NUL-terminated UTF-8. One passed in is valid for that call only; one returned belongs
/// to the library and goes back through `quennath_string_free`, and is null only when the library
/// could not allocate it. Handles are opaque. A byte result is true when it is not zero. Calls come
/// from any thread.
#pragma GCC visibility push(default)
extern "C" {

char* quennath_duel_open(const char* openingDocument);
char* quennath_duel_respond(std::int64_t duel, const char* request);
std::uint8_t quennath_duel_close(std::int64_t duel);
char* quennath_card_catalogue(const char* request);

char* quennath_bot_decks();
char* quennath_bot_open(std::int64_t duel, const char* openingDocument);
/// Returns once the bot has decided or has been cancelled.
char* quennath_bot_move(std::int64_t bot);
/// Runs beside `quennath_bot_move`, and makes it return soon.
std::uint8_t quennath_bot_cancel(std::int64_t bot);
std::uint8_t quennath_bot_close(std::int64_t bot);

/// `watcher` is "One" or "Two".
char* quennath_replay_open(const char* cardSet, const char* record, const char* watcher);
char* quennath_replay_next(std::int64_t replay);
/// Runs beside `quennath_replay_open`: moves played in the high 32 bits, their total in the low.
std::int64_t quennath_replay_progress();
std::uint8_t quennath_replay_close(std::int64_t replay);

void quennath_string_free(char* text);
}
#pragma GCC visibility pop
