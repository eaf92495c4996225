/*
 * Drives one computer opponent in the library through its handle: `Open` obtains the handle,
 * `Move` asks for decisions, and `Dispose` gives it back once. `Cancel` may arrive from another
 * thread while `Move` blocks, so `closed_` is atomic, and cancelling and closing share a mutex.
 */
#include "session/native/in_process_bot.h"

#include "core/errors.h"
#include "core/log.h"
#include "session/duel_protocol.h"
#include "session/native/native_methods.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::session {
namespace {

using wire::BoundaryAnswer;

std::string WordFor(BotTier tier) {
  switch (tier) {
    case BotTier::Easy: return "EASY";
    case BotTier::Medium: return "MEDIUM";
    case BotTier::Hard: return "HARD";
  }
  // The switch has no default, so a value cast from outside the enumeration falls through to this
  // throw.
  throw ArgumentOutOfRangeError("tier", wire::Name(tier), "a bot is Easy, Medium or Hard");
}

}  // namespace

std::vector<BotDeck> InProcessBot::Decks() {
  const auto listed = ReadBoundaryAnswer<BoundaryAnswer::BotDecksListed>(NativeMethods::BotDecks());
  std::vector<BotDeck> decks;
  for (const wire::BotDeckDocument& deck : listed.Decks) {
    decks.push_back({.Id = deck.Id,
                     .Name = deck.Name,
                     .Archetype = deck.Archetype,
                     .Main = deck.Main,
                     .Nexus = deck.Nexus});
  }
  return decks;
}

std::unique_ptr<InProcessBot> InProcessBot::Open(const InProcessDuelSession& duel, BotTier tier,
                                                 wire::PlayerId seat, std::int64_t seed) {
  const std::string document = wire::ProtocolJson::Encode(
      wire::BotOpeningDocument{.Tier = WordFor(tier), .Seat = seat, .Seed = seed});
  // `Handle` throws for a closed duel, so the library is not asked to open a bot over one.
  const auto opened = ReadBoundaryAnswer<BoundaryAnswer::BotOpened>(
      NativeMethods::BotOpen(duel.Handle(), document));
  return std::unique_ptr<InProcessBot>(new InProcessBot(opened.Bot));
}

InProcessBot::~InProcessBot() {
  log::Contain("Closing a bot", [this] { Dispose(); });
}

BotMove InProcessBot::Move() {
  if (closed_) throw ObjectDisposedError("InProcessBot");
  // Runs without `closing_`: holding it here would keep `Cancel` waiting until the very move it is
  // meant to shorten had ended.
  const auto moved = ReadBoundaryAnswer<BoundaryAnswer::BotMoved>(NativeMethods::BotMove(handle_));
  if (moved.Deadline) ++deadlineStops_;
  return {.Ordinal = moved.Ordinal, .Answers = moved.Answers, .Fallback = moved.Fallback};
}

void InProcessBot::Cancel() {
  const std::lock_guard lock(closing_);
  // The test and the call stand under one lock, so a close cannot slip in between them.
  if (!closed_) NativeMethods::BotCancel(handle_);
}

void InProcessBot::Dispose() {
  const std::lock_guard lock(closing_);
  // `exchange` answers the old value, so just the first call closes the handle.
  if (!closed_.exchange(true)) NativeMethods::BotClose(handle_);
}

}  // namespace quennath::session
