#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/chrono.h>

#include "core/json.h"
#include "web/matchmaking_answers.h"
#include "web/offset_time.h"
#include "web/player_answers.h"
#include "wire/record/declare.h"

namespace quennath::web {

/// How a duel ended.
QUENNATH_ENUM(DuelEnding, Decided, AbandonedByOne, AbandonedByBoth, Stalled, NeverStarted,
              MoveLimitReached, Wedged);

/// The web API's result of a duel; `Undecided` is no result. Not the headless runner's outcome.
QUENNATH_ENUM(DuelOutcome, WonByOne, WonByTwo, Draw, Undecided);

/// Whether a duel's replay was kept: `TooLarge` was not, for its size; `None` never existed.
QUENNATH_ENUM(ReplayRecord, Kept, TooLarge, None);

/// One seat of a running match. Callers show `Account` when `DisplayName` is missing.
QUENNATH_RECORD(LiveSeatView,
    (DuelSeat, Seat),
    (std::string, Account),
    (std::optional<std::int32_t>, Rating),
    (std::int32_t, Hp),
    (std::optional<std::string>, DisplayName),
    (std::optional<web::Rank>, Rank),
    (std::optional<std::string>, Avatar));

/// A running match that can be watched. The seats are not counted here; callers refuse fewer
/// than two.
QUENNATH_RECORD(LiveMatchView,
    (std::string, Server),  // "host:port"
    (std::int64_t, MatchId),
    (OffsetTime, StartedAt),
    (wire::List<LiveSeatView>, Seats));

/// The matches being played now, as of `AsOf`, and how long to wait before asking again.
QUENNATH_RECORD(LiveMatchesView,
    (std::chrono::milliseconds, PollAfter),
    (OffsetTime, AsOf),
    (wire::List<LiveMatchView>, Matches));

/// One seat of an ended duel.
QUENNATH_RECORD(DuelSeatView,
    (DuelSeat, Seat),
    (std::string, Account),
    (bool, Connected),
    (std::optional<std::string>, DisplayName),
    (std::optional<std::string>, Avatar),
    (std::optional<std::int32_t>, RatingBefore),
    (std::optional<std::int32_t>, RatingAfter),
    (std::optional<web::Rank>, Rank));

/// One ended duel. `Replay` is the replay document's JSON text exactly as the answer wrote it,
/// unread; a replay is offered only when `Replayable`.
QUENNATH_RECORD(DuelView,
    (std::string, Duel),
    (std::string, ServerId),
    (std::optional<std::int64_t>, MatchId),
    (wire::List<DuelSeatView>, Seats),
    (DuelEnding, Ending),
    (DuelOutcome, Outcome),
    (bool, Rated),
    (std::optional<OffsetTime>, StartedAt),
    (OffsetTime, EndedAt),
    (bool, Yours),
    (ReplayRecord, Record),
    (bool, Replayable),
    (std::optional<std::string>, Replay));

LiveMatchesView ReadLiveMatches(const json::Value& element);
DuelView ReadDuel(const json::Value& element);
/// The account's duels: an array at the top level.
wire::List<DuelView> ReadDuels(const json::Value& element);

}  // namespace quennath::web
