#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/declare.h"
#include "wire/views.h"

namespace quennath::wire {

/// What the rules library is sent to open a bot.
QUENNATH_RECORD(BotOpeningDocument,
    (std::string, Tier),  // "EASY", "MEDIUM" or "HARD"
    (PlayerId, Seat),
    (std::int64_t, Seed));

/// A deck that the bot can play, as card definition ids.
QUENNATH_RECORD(BotDeckDocument,
    (std::string, Id),
    (std::string, Name),
    (std::string, Archetype),
    (std::string, Plan),
    (List<std::string>, Main),
    (List<std::string>, Nexus));

// The discriminators by which a `BoundaryAnswer` is told from a duel's answer before it is read.
inline constexpr std::string_view DuelOpenedToken = "DuelOpened";
inline constexpr std::string_view FailedToken = "BoundaryFailure";
inline constexpr std::string_view CataloguedToken = "CardCatalogue";

/// An answer of the rules library's embedding layer, around the duel rather than inside it.
QUENNATH_UNION(BoundaryAnswer,
    (DuelOpened, (std::int64_t, Duel)),  // a handle, or a game server's match number
    ((Failed, "BoundaryFailure"), (std::string, Detail)),
    ((Catalogued, "CardCatalogue"),
        (CardCatalogue, Catalogue),
        (std::optional<std::string>, Fingerprint)),
    (ReplayOpened, (std::int64_t, Replay), (int, Frames)),
    (ReplayOutOfDate, (ReplayStaleness, Staleness), (std::string, Detail)),
    ((Frame, "ReplayFrame"), (OmniscientView, View), (List<EventView>, Events)),
    (ReplayEnded),
    ((BotDecksListed, "BotDecks"), (List<BotDeckDocument>, Decks)),
    (BotOpened, (std::int64_t, Bot)),
    ((BotMoved, "BotMove"),
        (int, Ordinal),
        (List<List<int>>, Answers),
        (bool, Fallback),
        // The bot stopped thinking at its deadline.
        (bool, Deadline)));

}  // namespace quennath::wire
