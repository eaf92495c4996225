#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/record/declare.h"
#include "wire/record/embedded_json.h"

namespace quennath::wire {

/// Why a game server refused a request.
QUENNATH_ENUM(ServerRule,
    VersionMismatch,
    NotYourSeat,
    NotForSpectators,
    NotSeated,
    AlreadySeated,
    AlreadyWatching,
    AccountAlreadySeated,  // the seat is still held for the account's previous connection
    CardSetMismatch,
    DecklistRefused,
    NoLegalDeck,
    NoSuchMatch,
    MatchFull,
    SeatHeldForAnother,
    SeatAbandoned,  // its player did not come back in time
    MatchNotStarted,  // the other seat is still empty
    MatchWedged,
    MatchMoveLimitReached,
    SeatingIsTicketed,
    SeatingIsNotTicketed,
    TicketRefused,
    TicketAuthorityUnreachable,  // nothing was decided
    NotTheCaller);

/// One card definition id for each copy. A list of finishes runs parallel to its deck, and is null
/// when every copy is non-foil.
QUENNATH_RECORD(DecklistDocument,
    (List<std::string>, MainDeck),
    (List<std::string>, NexusDeck),
    (std::optional<List<Finish>>, MainFinishes, OmittedWhenNull),
    (std::optional<List<Finish>>, NexusFinishes, OmittedWhenNull));

QUENNATH_RECORD(SeatRequest,
    (std::string, Account),
    (DecklistDocument, Decklist),
    (std::optional<std::string>, CardSetFingerprint),
    (std::optional<std::string>, Sleeve),
    (std::optional<std::string>, Playmat),
    (std::optional<std::string>, Arena));

QUENNATH_RECORD(SeatRank,
    (std::string, Tier),
    (int, Division));

QUENNATH_UNION(ServerRequest,
    (Catalogue),
    (CreateMatch, (SeatRequest, Seat)),
    (JoinMatch, (std::int64_t, Match), (SeatRequest, Seat)),
    (RedeemSeat,
        (std::string, Ticket, Secret),
        (DecklistDocument, Decklist),
        (std::optional<std::string>, CardSetFingerprint),
        (std::optional<std::string>, Sleeve)),
    (WatchMatch, (std::int64_t, Match)),
    (MatchSeats),
    (LeaveMatch),
    (Play, (EmbeddedJson, Request)),  // a whole `SessionRequest`
    (CoinToss),
    (CallCoin, (CoinFace, Face)));

/// The whole of every request line. An answer line is a bare `ServerResponse`.
QUENNATH_RECORD(ServerEnvelope,
    (int, Version),
    (ServerRequest, Request));

QUENNATH_UNION(ServerResponse,
    (Catalogued, (CardCatalogue, Catalogue)),
    (Seated, (std::int64_t, Match), (PlayerId, Seat)),
    (Watching, (std::int64_t, Match)),
    (Seating,
        (std::int64_t, Match),
        (std::optional<std::string>, One),  // account names
        (std::optional<std::string>, Two),
        (std::optional<std::string>, OneSleeve),
        (std::optional<std::string>, TwoSleeve),
        (std::optional<std::string>, OnePlaymat, Optional),
        (std::optional<std::string>, TwoPlaymat, Optional),
        (std::optional<std::string>, OneArena, Optional),
        (std::optional<std::string>, TwoArena, Optional),
        (std::optional<SeatRank>, OneRank, Optional),
        (std::optional<SeatRank>, TwoRank, Optional),
        (std::optional<std::string>, OneAvatar, Optional),
        (std::optional<std::string>, TwoAvatar, Optional),
        (std::optional<std::int64_t>, OneReconnectMillis, Optional),  // null while connected
        (std::optional<std::int64_t>, TwoReconnectMillis, Optional)),
    (Left),
    (Played, (EmbeddedJson, Response)),  // a `SessionResponse`
    (Tossed,
        (std::int64_t, Match),
        (PlayerId, Caller),
        (PlayerId, Chooser),
        (std::optional<CoinFace>, Call),  // the toss is decided once there is one
        (std::optional<std::int64_t>, MillisToCall),
        (std::optional<std::int64_t>, MillisSinceCall)),
    (Refused, (ServerRule, Rule), (std::string, Detail)),
    (Unreadable, (std::string, Detail)));

}  // namespace quennath::wire
