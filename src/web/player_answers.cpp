/*
 * Reads the answers about players, inventories, decks, game servers and population into their
 * records. Larger readers are built from smaller ones: ReadPlayer uses ReadRank and ReadProgress,
 * and ReadDecks uses ReadDeck, which uses ReadPresentation. ReadRank also serves the seats of live
 * matches and duels, so a change to it reaches those answers too. No state is kept between calls.
 */
#include "web/player_answers.h"

#include "web/web_json.h"

namespace quennath::web {
namespace {

DeckPresentationView ReadPresentation(const json::Value& element) {
  DeckPresentationView presentation{.Sleeve = WebJson::OptionalText(element, "sleeve"),
                                    .Playmat = WebJson::OptionalText(element, "playmat"),
                                    .Arena = WebJson::OptionalText(element, "arena")};
  // Unlike the other lists of texts, a null here is an empty slot.
  presentation.Featured = WebJson::List(WebJson::Field(element, "featured"),
                                        [](const json::Value& entry) -> std::optional<std::string> {
                                          // Null has to yield an entry rather than be dropped,
                                          // because position is meaning here: in ["a", null, "b"]
                                          // the "b" belongs to the third slot. The test comes
                                          // before StringOf, which is meant for the filled slots.
                                          if (entry.IsNull()) return std::nullopt;
                                          return WebJson::StringOf(entry);
                                        });
  return presentation;
}

}  // namespace

Rank ReadRank(const json::Value& element) {
  return {.Tier = WebJson::Text(element, "tier"), .Division = WebJson::Number(element, "division")};
}

// Only From is required. Next and To are looked up separately, so a caller must test each one and
// not infer one from the other.
RankProgress ReadProgress(const json::Value& element) {
  RankProgress progress;
  if (const json::Value* next = WebJson::Optional(element, "next")) progress.Next = ReadRank(*next);
  progress.From = WebJson::Number(element, "from");
  progress.To = WebJson::OptionalNumber(element, "to");
  return progress;
}

PlayerView ReadPlayer(const json::Value& element) {
  PlayerView player{.Username = WebJson::Text(element, "username"),
                    .DisplayName = WebJson::Text(element, "displayName"),
                    .Rating = WebJson::Number(element, "rating"),
                    .Rank = ReadRank(WebJson::Field(element, "rank"))};
  // Without "progress" the member keeps its default of none; the rank above is required in either
  // case.
  if (const json::Value* progress = WebJson::Optional(element, "progress")) {
    player.Progress = ReadProgress(*progress);
  }
  player.RatedDuels = WebJson::Number(element, "ratedDuels");
  player.Wins = WebJson::Number(element, "wins");
  player.Losses = WebJson::Number(element, "losses");
  player.Draws = WebJson::Number(element, "draws");
  player.Avatar = WebJson::OptionalText(element, "avatar");
  return player;
}

// The cosmetics are plain lists of texts, while the collection is a map from card id to count, so
// a card owned three times is one entry with the value 3.
InventoryView ReadInventory(const json::Value& element) {
  return {.Runestones = WebJson::Number(element, "runestones"),
          .Sleeves = WebJson::Texts(element, "sleeves"),
          .Playmats = WebJson::Texts(element, "playmats"),
          .Arenas = WebJson::Texts(element, "arenas"),
          .Avatars = WebJson::Texts(element, "avatars"),
          .Collection = WebJson::Counts(element, "collection")};
}

// Filled by assignment because the members up to Presentation belong to the base Deck, and
// designated initializers can't name a base's members.
DeckView ReadDeck(const json::Value& element) {
  DeckView deck;
  deck.Id = WebJson::Text(element, "id");
  deck.Name = WebJson::Text(element, "name");
  deck.MainDeck = WebJson::Texts(element, "mainDeck");
  deck.NexusDeck = WebJson::Texts(element, "nexusDeck");
  // Read on their own: their lengths are not compared with the card lists they run parallel to.
  deck.MainFinishes = WebJson::OptionalTexts(element, "mainFinishes");
  deck.NexusFinishes = WebJson::OptionalTexts(element, "nexusFinishes");
  if (const json::Value* presentation = WebJson::Optional(element, "presentation")) {
    deck.Presentation = ReadPresentation(*presentation);
  }
  // The web API's verdict, taken as it comes; no deck rule is applied here.
  deck.Legal = WebJson::Flag(element, "legal");
  return deck;
}

// The active id is not looked up among the decks, so a caller must be ready for none and for an id
// that matches no entry.
DecksView ReadDecks(const json::Value& element) {
  DecksView decks{.ActiveDeck = WebJson::OptionalText(element, "activeDeck")};
  decks.Decks = WebJson::List(WebJson::Field(element, "decks"), &ReadDeck);
  return decks;
}

// Reduces each server object to its address; its other members, if there are any, are not read.
GameServersView ReadServers(const json::Value& element) {
  return {.Servers = WebJson::List(
              WebJson::Field(element, "servers"),
              [](const json::Value& entry) { return WebJson::Text(entry, "address"); })};
}

PopulationView ReadPopulation(const json::Value& element) {
  return {.Online = WebJson::Number(element, "online"),
          .InQueue = WebJson::Number(element, "inQueue"),
          .PollAfter = WebJson::Milliseconds(element, "pollAfterMs")};
}

// The entries go through ReadPlayer, so a leaderboard entry needs the same required fields as a
// single player's answer.
wire::List<PlayerView> ReadPlayers(const json::Value& element) {
  return WebJson::List(element, &ReadPlayer);
}

}  // namespace quennath::web
