#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/json_writer.h"
#include "sandbox/web/ladder.h"
#include "sandbox/web/matchmaker.h"
#include "sandbox/web/store.h"

/// The JSON of the web API's answers, written from the sandbox's own records. Plain functions.
namespace quennath::sandbox::answers {

/// ISO 8601 in UTC with milliseconds: 2026-03-01T12:00:00.000Z.
std::string Instant(UtcTime time);

/// {"error": code}.
std::string Refusal(std::string_view code);

/// A signed-in session: {"token", "expiresAt"}.
std::string Session(std::string_view token, UtcTime expiresAt);

void Rank(json::Writer& writer, const ladder::Rank& rank);
/// A player object. The bots have one too, with their fixed rating.
void Player(json::Writer& writer, const Account& account);
void BotPlayer(json::Writer& writer, std::string_view bot);
std::string_view BotDisplayName(std::string_view bot);
bool IsBot(std::string_view username);

/// A stored deck's members, then "legal".
void Deck(json::Writer& writer, const StoredDeck& deck);

/// The members that say where a seat waits: "server" (the game server's "host:port"), "matchId",
/// "seat" and "ticket".
void SeatMembers(json::Writer& writer, const SeatPlace& place, std::string_view server);

/// The matchmaking state. `server` is the game server's "host:port".
std::string Search(const SearchAnswer& answer, std::string_view server);

/// A duel of the history; the replay is written only when `withReplay`. The store gives each
/// account's display name and avatar as they are now.
void Duel(json::Writer& writer, const DuelRecord& duel, std::string_view viewer, bool withReplay,
          const Store& store);

}  // namespace quennath::sandbox::answers
