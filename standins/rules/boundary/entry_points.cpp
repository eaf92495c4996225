// The fourteen entry points through which the client reaches the rules. Each answers whatever it is
// given, on any thread; the tables of what is open have their own locks.

#include "session/native/entry_points.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <utility>
#include <variant>

#include "core/errors.h"
#include "core/json.h"
#include "rules/bot/bot.h"
#include "rules/boundary/answers.h"
#include "rules/boundary/handle_table.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "rules/duel/duel.h"
#include "rules/replay/replay.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::rules::boundary {
namespace {

using wire::BoundaryAnswer;

// A bot with the duel it plays in. The two locks have separate work: `Thinking` is held for a
// whole move, `Stopping` only for a moment around `Stop`.
struct OpenBot {
  OpenBot(std::int64_t duelHandle, std::shared_ptr<Duel> duel, Bot bot)
      : DuelHandle(duelHandle), Played(std::move(duel)), Player(std::move(bot)) {}

  /// Asks the bot to stop what it is thinking about, or what it thinks about next.
  void Cancel() {
    // Does not take `Thinking`, or a cancel would wait for the very move that it is meant to end.
    const std::lock_guard lock(Stopping);
    Stop.request_stop();
  }

  // Lets `quennath_duel_close` find the bots of the duel it closes.
  const std::int64_t DuelHandle;
  // Shared, so the duel outlives its own handle while a bot still uses it.
  const std::shared_ptr<Duel> Played;
  /// Held while the bot thinks: it takes one call at a time.
  std::mutex Thinking;
  Bot Player;
  // Guards `Stop` itself, which `MoveOf` replaces while other threads may be cancelling.
  std::mutex Stopping;
  std::stop_source Stop;
};

struct OpenReplay {
  explicit OpenReplay(Replay replay) : Played(std::move(replay)) {}

  // Held while a frame is read, so two threads asking for the next frame take turns.
  std::mutex Reading;
  Replay Played;
};

// Built on first use, which C++ makes thread-safe for a local static; the tables of bots and
// replays work the same way.
HandleTable<Duel>& Duels() {
  static HandleTable<Duel> duels;
  return duels;
}

HandleTable<OpenBot>& Bots() {
  static HandleTable<OpenBot> bots;
  return bots;
}

HandleTable<OpenReplay>& Replays() {
  static HandleTable<OpenReplay> replays;
  return replays;
}

std::string Encoded(const BoundaryAnswer& answer) { return wire::ProtocolJson::Encode(answer); }

// The shared pointer keeps the object alive for the caller even if another thread closes the
// handle meanwhile. An unknown handle throws, which `Answered` turns into a failure answer.
template <class T>
std::shared_ptr<T> Sought(const HandleTable<T>& table, std::int64_t handle, std::string_view what) {
  auto found = table.Find(handle);
  if (!found) {
    throw ArgumentError(what, fmt::format("there is no {} {}: it was never opened, or it has been "
                                          "closed",
                                          what, handle));
  }
  return found;
}

template <class T>
T DecodedAs(std::string_view text, std::string_view what) {
  try {
    return wire::ProtocolJson::Decode<T>(text);
  } catch (const Error& failure) {
    // The cause inside the decoder's error is preferred for the message; without one the error
    // speaks for itself.
    const std::exception_ptr why = failure.Cause() ? failure.Cause() : std::current_exception();
    throw ArgumentError(what, fmt::format("that is not {}: {}", what, MessageOf(why)));
  }
}

// The match is exact, so "one" is refused.
wire::PlayerId SeatNamed(std::string_view name) {
  if (name == "One") return wire::PlayerId::One;
  if (name == "Two") return wire::PlayerId::Two;
  throw ArgumentError("watcher",
                      fmt::format("a replay is watched from seat One or Two, not '{}'", name));
}

std::string CardSetAsked(std::string_view request) {
  // Text that does not parse, a missing member and a value that gives no string all end in the
  // same error below.
  const auto parsed = json::Document::TryParse(request);
  const json::Value* named = parsed ? parsed->Root().Find("cardSet") : nullptr;
  const auto cardSet = named ? named->String() : std::nullopt;
  if (!cardSet) {
    throw ArgumentError("request",
                        "a catalogue request is a JSON object that names its card set in "
                        "\"cardSet\"");
  }
  return std::string(*cardSet);
}

// Only works out a move and answers with it; the duel is not advanced here. A second call for the
// same bot waits for `Thinking`, then looks at the duel afresh.
std::string MoveOf(OpenBot& bot) {
  const std::lock_guard thinking(bot.Thinking);
  std::stop_token stop;
  {
    const std::lock_guard lock(bot.Stopping);
    // A cancel that came before this point is already in the token, so this move is cut short.
    stop = bot.Stop.get_token();
  }
  // Taken once, so the turn check, the error text and the search all speak of the same revision.
  const Duel::Moment now = bot.Played->Now();
  if (now.Position.ToAct() != bot.Player.Seat()) {
    // Thrown before `Stop` is renewed, so a cancel already waiting stays in force for the next
    // move.
    throw InvalidOperationError(
        fmt::format("the bot plays seat {}, which is not to act at revision {}",
                    wire::Name(bot.Player.Seat()), now.Revision));
  }
  const BotChoice choice = bot.Player.Move(now.Position, stop);
  {
    // A cancel ends one move, not every move after it.
    const std::lock_guard lock(bot.Stopping);
    // A stop source cannot be reset once stopped, so a new one replaces it. A cancel that lands
    // between the choice and this lock is used up with this move.
    if (bot.Stop.stop_requested()) bot.Stop = {};
  }
  std::vector<wire::List<int>> answers(choice.Answers.begin(), choice.Answers.end());
  return Encoded(BoundaryAnswer::BotMoved{.Ordinal = choice.Ordinal,
                                          .Answers = std::move(answers),
                                          .Fallback = choice.Fallback,
                                          .Deadline = choice.Deadline});
}

// A record that is out of date gets an answer of its own rather than a failure, so the client can
// tell the two apart.
BoundaryAnswer OpeningOf(std::variant<Replay, Replay::OutOfDate> opened) {
  if (auto* stale = std::get_if<Replay::OutOfDate>(&opened)) {
    return BoundaryAnswer::ReplayOutOfDate{.Staleness = stale->Reason,
                                           .Detail = std::move(stale->Detail)};
  }
  auto replay = std::make_shared<OpenReplay>(std::get<Replay>(std::move(opened)));
  // Read before the answer is built: its fields are filled in order, and `replay` has been moved
  // into the table by the time `.Frames` is reached.
  const int frames = replay->Played.FrameCount();
  return BoundaryAnswer::ReplayOpened{.Replay = Replays().Add(std::move(replay)), .Frames = frames};
}

}  // namespace
}  // namespace quennath::rules::boundary

using namespace quennath::rules::boundary;  // NOLINT: the entry points are C and stand outside

char* quennath_duel_open(const char* openingDocument) {
  return Answered("open a duel", [&] {
    auto duel = quennath::rules::Duel::Open(Required(openingDocument, "opening document"));
    // The handle is made only once the duel has opened, so a refused document leaves nothing in
    // the table.
    return Encoded(BoundaryAnswer::DuelOpened{.Duel = Duels().Add(std::move(duel))});
  });
}

char* quennath_duel_respond(std::int64_t duel, const char* request) {
  // A null request goes on as empty text for the duel to answer, whereas an unknown handle is a
  // failure.
  return Answered("answer the duel",
                  [&] { return Sought(Duels(), duel, "duel")->Respond(request ? request : ""); });
}

std::uint8_t quennath_duel_close(std::int64_t duel) {
  try {
    // Goes first, so that no later `quennath_bot_open` finds the duel while its bots are being
    // cleared. Closing the same handle twice answers 0 the second time.
    const bool closed = Duels().Remove(duel) != nullptr;
    // Its bots go with it: nobody can ask them anything of use any more.
    for (const auto& bot :
         Bots().RemoveAll([duel](const OpenBot& open) { return open.DuelHandle == duel; })) {
      // A bot in the middle of a move is still held by the thread that asked, so that call ends
      // early and returns its answer.
      bot->Cancel();
    }
    return closed;
  } catch (...) {
    // No exception may pass into C, so a failure reads the same as a handle that was not found.
    return 0;
  }
}

char* quennath_card_catalogue(const char* request) {
  return Answered("list the cards", [&] {
    const std::string cardSet = CardSetAsked(Required(request, "catalogue request"));
    if (cardSet != quennath::rules::kCardSetName) {
      throw quennath::ArgumentError("request",
                                    fmt::format("there is no card set named '{}'", cardSet));
    }
    return Encoded(BoundaryAnswer::Catalogued{.Catalogue = quennath::rules::Catalogue(),
                                              .Fingerprint = quennath::rules::Fingerprint()});
  });
}

char* quennath_bot_decks() {
  return Answered("list the computer's decks", [] {
    return Encoded(BoundaryAnswer::BotDecksListed{.Decks = quennath::rules::BotDecks()});
  });
}

char* quennath_bot_open(std::int64_t duel, const char* openingDocument) {
  return Answered("open a bot", [&] {
    // Looked up first, so an unknown duel is reported before any trouble with the document.
    auto played = Sought(Duels(), duel, "duel");
    const auto document = DecodedAs<quennath::wire::BotOpeningDocument>(
        Required(openingDocument, "bot opening document"), "a bot opening document");
    const auto tier = quennath::rules::TierNamed(document.Tier);
    if (!tier) {
      throw quennath::ArgumentError(
          "tier", fmt::format("a bot is EASY, MEDIUM or HARD, not '{}'", document.Tier));
    }
    quennath::wire::SeatIndex(document.Seat);
    // No `Effort` is given, so the bot thinks for at most about the default 3000 ms.
    auto bot = std::make_shared<OpenBot>(duel, std::move(played),
                                         quennath::rules::Bot(*tier, document.Seat, document.Seed));
    return Encoded(BoundaryAnswer::BotOpened{.Bot = Bots().Add(std::move(bot))});
  });
}

char* quennath_bot_move(std::int64_t bot) {
  // The pointer from `Sought` lives until `MoveOf` returns, so closing the bot meanwhile does not
  // destroy it.
  return Answered("move for the computer", [&] { return MoveOf(*Sought(Bots(), bot, "bot")); });
}

std::uint8_t quennath_bot_cancel(std::int64_t bot) {
  try {
    const auto found = Bots().Find(bot);
    // With no move under way the request waits for the next one, which then skips its search and
    // falls back to the first action.
    if (found) found->Cancel();
    return found != nullptr;
  } catch (...) {
    return 0;
  }
}

std::uint8_t quennath_bot_close(std::int64_t bot) {
  try {
    const auto closed = Bots().Remove(bot);
    // Removing the handle alone would leave a move under way thinking on to its deadline.
    if (closed) closed->Cancel();
    return closed != nullptr;
  } catch (...) {
    return 0;
  }
}

char* quennath_replay_open(const char* cardSet, const char* record, const char* watcher) {
  return Answered("open the replay", [&] {
    // The seat is settled first, so a wrong name is refused before the record is opened.
    const quennath::wire::PlayerId seat = SeatNamed(Required(watcher, "watching seat"));
    return Encoded(OpeningOf(quennath::rules::Replay::Open(
        Required(cardSet, "card set"), Required(record, "replay record"), seat)));
  });
}

char* quennath_replay_next(std::int64_t replay) {
  return Answered("read the replay", [&] {
    // Declared before the lock so that it is destroyed after it: if the replay was closed
    // meanwhile, this may be the last owner of the mutex.
    const auto open = Sought(Replays(), replay, "replay");
    const std::lock_guard lock(open->Reading);
    auto frame = open->Played.Next();
    // Reaching the end does not close the handle; `quennath_replay_close` still has to.
    if (!frame) return Encoded(BoundaryAnswer::ReplayEnded{});
    return Encoded(
        BoundaryAnswer::Frame{.View = std::move(frame->View), .Events = std::move(frame->Events)});
  });
}

// Takes no handle, so it can be asked while `quennath_replay_open` has yet to return one.
std::int64_t quennath_replay_progress() { return quennath::rules::Replay::Progress(); }

std::uint8_t quennath_replay_close(std::int64_t replay) {
  try {
    return Replays().Remove(replay) != nullptr;
  } catch (...) {
    return 0;
  }
}

// Pairs with the malloc in `Given`; null is allowed and does nothing.
void quennath_string_free(char* text) { std::free(text); }
