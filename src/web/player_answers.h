#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <fmt/chrono.h>

#include "core/json.h"
#include "wire/record/declare.h"
#include "wire/record/map.h"

namespace quennath::web {

using CardCounts = wire::Map<std::string, std::int32_t>;

/// A ladder rank: the tier's name and the division within it.
QUENNATH_RECORD(Rank,
    (std::string, Tier),
    (std::int32_t, Division));

/// Ratings: where the current step began, and the one that reaches `Next`.
QUENNATH_RECORD(RankProgress,
    (std::optional<web::Rank>, Next),
    (std::int32_t, From),
    (std::optional<std::int32_t>, To));

/// The signed-in player, or another, as the web API describes them. Not the duel's view of a seat.
QUENNATH_RECORD(PlayerView,
    (std::string, Username),
    (std::string, DisplayName),
    (std::int32_t, Rating),
    (web::Rank, Rank),
    (std::optional<RankProgress>, Progress),
    (std::int32_t, RatedDuels),
    (std::int32_t, Wins),
    (std::int32_t, Losses),
    (std::int32_t, Draws),
    (std::optional<std::string>, Avatar));

/// What the account owns; `Collection` counts the copies of each card id.
QUENNATH_RECORD(InventoryView,
    (std::int32_t, Runestones),
    (wire::List<std::string>, Sleeves),
    (wire::List<std::string>, Playmats),
    (wire::List<std::string>, Arenas),
    (wire::List<std::string>, Avatars),
    (CardCounts, Collection));

/// How a deck is dressed. `Featured` holds card ids by slot; an empty slot is none.
QUENNATH_RECORD(DeckPresentationView,
    (std::optional<std::string>, Sleeve),
    (std::optional<std::string>, Playmat),
    (std::optional<std::string>, Arena),
    (wire::List<std::optional<std::string>>, Featured));

/// A deck as the web API stores it, and as the deck store sends it. The finish lists run parallel
/// to the card lists, one finish word per card; each is none when every card of its part is
/// non-foil.
QUENNATH_RECORD(Deck,
    (std::string, Id),
    (std::string, Name),
    (wire::List<std::string>, MainDeck),
    (wire::List<std::string>, NexusDeck),
    (std::optional<wire::List<std::string>>, MainFinishes),
    (std::optional<wire::List<std::string>>, NexusFinishes),
    (std::optional<DeckPresentationView>, Presentation));

/// A stored deck, and whether the web API finds it legal. Compares and prints its `Deck` first.
struct DeckView : Deck {
  bool Legal = false;

  static const wire::record::RecordType& TypeTable();
};
QUENNATH_TABLES(QUENNATH_RECORD_TABLE(
    DeckView, "DeckView", "", (),
    ((std::string, Id, Inherited), (std::string, Name, Inherited),
     (wire::List<std::string>, MainDeck, Inherited),
     (wire::List<std::string>, NexusDeck, Inherited),
     (std::optional<wire::List<std::string>>, MainFinishes, Inherited),
     (std::optional<wire::List<std::string>>, NexusFinishes, Inherited),
     (std::optional<DeckPresentationView>, Presentation, Inherited), (bool, Legal))))

/// The account's decks, and the id of its Active Deck.
QUENNATH_RECORD(DecksView,
    (std::optional<std::string>, ActiveDeck),
    (wire::List<DeckView>, Decks));

/// The game servers' addresses, as "host:port".
QUENNATH_RECORD(GameServersView,
    (wire::List<std::string>, Servers));

/// Players online and queued, and how long to wait before asking again.
QUENNATH_RECORD(PopulationView,
    (std::int32_t, Online),
    (std::int32_t, InQueue),
    (std::chrono::milliseconds, PollAfter));

PlayerView ReadPlayer(const json::Value& element);
Rank ReadRank(const json::Value& element);
RankProgress ReadProgress(const json::Value& element);
InventoryView ReadInventory(const json::Value& element);
DeckView ReadDeck(const json::Value& element);
DecksView ReadDecks(const json::Value& element);
GameServersView ReadServers(const json::Value& element);
PopulationView ReadPopulation(const json::Value& element);
/// The leaderboard: an array of players at the top level.
wire::List<PlayerView> ReadPlayers(const json::Value& element);

}  // namespace quennath::web
