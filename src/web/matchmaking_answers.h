#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/chrono.h>

#include "core/json.h"
#include "web/offset_time.h"
#include "wire/record/declare.h"

namespace quennath::web {

/// Where matchmaking stands for the account. `Seated` is treated as `Ready`.
QUENNATH_ENUM(MatchmakingState, Idle, Queued, Offered, Waiting, Ready, Seated);

/// The two seats of a duel in web answers.
QUENNATH_ENUM(DuelSeat, One, Two);

/// Asks to be told of a ranked offer by a push notification. Any text may be missing.
QUENNATH_RECORD(MatchNotify,
    (std::optional<std::string>, ApnsToken),
    (std::optional<std::string>, Title),
    (std::optional<std::string>, Body));

/// An open private-match code, and when it lapses.
QUENNATH_RECORD(PrivateCode,
    (std::string, Code),
    (OffsetTime, ExpiresAt));

/// One reading of the matchmaking state. Which of the optional fields come depends on `State`;
/// `Code` comes in every state while the account has a private code open.
QUENNATH_RECORD(MatchmakingAnswer,
    (MatchmakingState, State),
    (std::chrono::milliseconds, PollAfter),
    (std::optional<std::string>, Code),
    (std::optional<std::string>, Opponent),
    (std::optional<std::string>, Server),  // "host:port"
    (std::optional<std::int64_t>, MatchId),
    (std::optional<DuelSeat>, Seat),
    (std::optional<std::string>, Ticket),
    (std::optional<OffsetTime>, TicketExpiresAt),
    (std::optional<std::int32_t>, PlayersInQueue),
    (std::optional<std::chrono::milliseconds>, EstimatedWait),
    (std::optional<std::chrono::milliseconds>, AcceptWithin),
    (std::optional<bool>, Accepted),
    (std::optional<std::chrono::milliseconds>, LockedFor),
    (bool, OpponentDeclined));

/// The seat the account holds, with a fresh ticket for taking it on the game server.
QUENNATH_RECORD(SeatAnswer,
    (std::string, Server),  // "host:port"
    (std::optional<std::int64_t>, MatchId),
    (std::optional<DuelSeat>, Seat),
    (std::string, Ticket),
    (OffsetTime, ExpiresAt));

PrivateCode ReadPrivateCode(const json::Value& element);
MatchmakingAnswer ReadMatchmakingAnswer(const json::Value& element);
SeatAnswer ReadSeat(const json::Value& element);

}  // namespace quennath::web
