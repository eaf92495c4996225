/*
 * Forwards strings and integer handles to the C functions of a shared library that the process
 * opens once. Calls that give back text all pass through the local `Exchange` template, which
 * checks for null, copies the text through `unicode::Sanitized` and returns the buffer to the
 * library. The calls that give back a number or nothing use the bound function directly. No state
 * is kept here but the loaded library and the bound addresses.
 */
#include "session/native/native_methods.h"

#include <memory>

#include "core/unicode.h"
#include "session/native/entry_points.h"
#include "session/native/shared_library.h"
#include "wire/protocol_json.h"

// The library's function `name`, looked up the first time that this line runs. Like the loaded
// library itself, a binding never changes, so it is no part of the state that a test resets.
#define QUENNATH_ENTRY_POINT(name)                                  \
  [] {                                                              \
    static auto* const bound = Rules().Bind<decltype(name)>(#name); \
    return bound;                                                   \
  }()

namespace quennath::session {
namespace {

// A local static is built by the first caller while others wait. If the constructor throws, the
// static stays unbuilt and the next call tries to load again.
const SharedLibrary& Rules() {
  static const SharedLibrary library("libquennath.so");
  return library;
}

/// The one road by which a text leaves the library: copied, then given back exactly once.
template <class... Arguments>
std::string Exchange(char* (*call)(Arguments...), Arguments... arguments) {
  // Bound before the call below, so a library without this function throws before it has handed
  // out a buffer that nobody could return.
  auto* const giveBack = QUENNATH_ENTRY_POINT(quennath_string_free);
  // The deleter also runs when the copy below throws, and is skipped for null. `Arguments` is
  // deduced from the function and from the values, so the types must match exactly: a plain `int`
  // where a handle is expected does not compile.
  const std::unique_ptr<char, decltype(giveBack)> answer(call(arguments...), giveBack);
  if (!answer) {
    throw wire::QuennathBoundaryException(
        "the engine returned no string at all, which it does only when it could not allocate the "
        "words to say why — see `agents/CApi`, the one residual its containment does not cover");
  }
  // The result is built before `answer` is destroyed, so the buffer is still alive while it is
  // read.
  return unicode::Sanitized(answer.get());
}

}  // namespace

std::string NativeMethods::DuelOpen(const std::string& openingDocument) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_duel_open), openingDocument.c_str());
}

std::string NativeMethods::DuelRespond(std::int64_t duel, const std::string& request) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_duel_respond), duel, request.c_str());
}

void NativeMethods::DuelClose(std::int64_t duel) {
  QUENNATH_ENTRY_POINT(quennath_duel_close)(duel);
}

std::string NativeMethods::CardCatalogue(const std::string& request) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_card_catalogue), request.c_str());
}

std::string NativeMethods::BotDecks() { return Exchange(QUENNATH_ENTRY_POINT(quennath_bot_decks)); }

std::string NativeMethods::BotOpen(std::int64_t duel, const std::string& openingDocument) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_bot_open), duel, openingDocument.c_str());
}

std::string NativeMethods::BotMove(std::int64_t bot) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_bot_move), bot);
}

void NativeMethods::BotCancel(std::int64_t bot) { QUENNATH_ENTRY_POINT(quennath_bot_cancel)(bot); }

void NativeMethods::BotClose(std::int64_t bot) { QUENNATH_ENTRY_POINT(quennath_bot_close)(bot); }

std::string NativeMethods::ReplayOpen(const std::string& cardSet, const std::string& record,
                                      const std::string& watcher) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_replay_open), cardSet.c_str(), record.c_str(),
                  watcher.c_str());
}

std::string NativeMethods::ReplayNext(std::int64_t replay) {
  return Exchange(QUENNATH_ENTRY_POINT(quennath_replay_next), replay);
}

// The one call that returns a number. It passes no handle, so the caller cannot say which replay
// it means.
std::int64_t NativeMethods::ReplayProgress() {
  return QUENNATH_ENTRY_POINT(quennath_replay_progress)();
}

void NativeMethods::ReplayClose(std::int64_t replay) {
  QUENNATH_ENTRY_POINT(quennath_replay_close)(replay);
}

}  // namespace quennath::session
