// The account's decks and its Active Deck. Any deck is stored, empty and illegal ones too; the
// answer says whether it is legal.

#include <vector>

#include "core/unicode.h"
#include "rules/cards/decks.h"
#include "sandbox/web/answers.h"
#include "sandbox/web/detail/service.h"

namespace quennath::sandbox {
namespace {

constexpr std::size_t kMostDecks = 100;
// The bounds are the client's own, so that every deck it may make is stored: a name of up to 256
// UTF-16 units, and parts as large as a share code can carry, since illegal decks are kept too.
// A device deck's id is its file name, which no system lets pass 255 UTF-16 units; 1 KiB holds
// any of those in UTF-8 and still keeps a request sane.
constexpr std::size_t kLongestId = 1024;
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kMostCardsInAPart = 65536;

/// A list of strings, or none for anything else: a null entry is refused, since the answer's
/// readers refuse one too.
std::optional<std::vector<std::string>> Strings(const json::Value* value) {
  if (!value || !value->IsArray() || value->Children().size() > kMostCardsInAPart) {
    return std::nullopt;
  }
  std::vector<std::string> strings;
  for (const json::Value& entry : value->Children()) {
    const auto text = entry.String();
    if (!text) return std::nullopt;
    strings.emplace_back(*text);
  }
  return strings;
}

/// An optional list: absent and null give an empty optional, and a broken one sets `broken`.
std::optional<std::vector<std::string>> OptionalStrings(const json::Value* value, bool& broken) {
  if (!value || value->IsNull()) return std::nullopt;
  auto strings = Strings(value);
  broken = broken || !strings;
  return strings;
}

void StringOrNull(json::Writer& writer, const json::Value* value, bool& broken) {
  if (!value || value->IsNull()) {
    writer.Null();
  } else if (const auto text = value->String()) {
    writer.String(*text);
  } else {
    broken = true;
  }
}

void StringList(json::Writer& writer, std::string_view name,
                const std::vector<std::string>& strings) {
  writer.Name(name).BeginArray();
  for (const std::string& entry : strings) writer.String(entry);
  writer.EndArray();
}

struct ReadDeck {
  StoredDeck Deck;
  bool Malformed = false;
};

/// The deck body in the shape the web API answers with, under the path's id.
ReadDeck Canonical(const json::Document& body, const std::string& id) {
  const json::Value& root = body.Root();
  bool broken = id.empty() || id.size() > kLongestId;
  const auto main = Strings(root.Find("mainDeck"));
  const auto nexus = Strings(root.Find("nexusDeck"));
  const auto mainFinishes = OptionalStrings(root.Find("mainFinishes"), broken);
  const auto nexusFinishes = OptionalStrings(root.Find("nexusFinishes"), broken);
  const json::Value* name = root.Find("name");
  if (!main || !nexus || (name && !name->IsNull() && !name->String())) return {.Malformed = true};

  json::Writer writer;
  writer.BeginObject().Name("id").String(id);
  // The answer requires a name, so a deck sent without one is named with nothing.
  const std::string_view named = name && name->String() ? *name->String() : "";
  broken = broken || unicode::Utf16Length(named) > kLongestName;
  writer.Name("name").String(named);
  StringList(writer, "mainDeck", *main);
  StringList(writer, "nexusDeck", *nexus);
  if (mainFinishes) StringList(writer, "mainFinishes", *mainFinishes);
  if (nexusFinishes) StringList(writer, "nexusFinishes", *nexusFinishes);
  if (const json::Value* dress = root.Find("presentation"); dress && !dress->IsNull()) {
    if (!dress->IsObject()) return {.Malformed = true};
    writer.Name("presentation").BeginObject();
    for (const std::string_view part : {"sleeve", "playmat", "arena"}) {
      writer.Name(part);
      StringOrNull(writer, dress->Find(part), broken);
    }
    writer.Name("featured").BeginArray();
    if (const json::Value* featured = dress->Find("featured"); featured && !featured->IsNull()) {
      if (!featured->IsArray() || featured->Children().size() > kMostCardsInAPart) broken = true;
      for (const json::Value& slot : featured->Children()) StringOrNull(writer, &slot, broken);
    }
    writer.EndArray().EndObject();
  }
  writer.EndObject();
  if (broken) return {.Malformed = true};
  return {.Deck = {.Id = id,
                   .Json = writer.Take(),
                   .Legal = !rules::DeckProblem(*main, *nexus).has_value()}};
}

void Decks(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  json::Writer writer;
  writer.BeginObject().Name("activeDeck");
  if (account->ActiveDeck)
    writer.String(*account->ActiveDeck);
  else
    writer.Null();
  writer.Name("decks").BeginArray();
  for (const StoredDeck& deck : call.Service.Records.Decks(account->Id)) {
    answers::Deck(writer, deck);
  }
  writer.EndArray().EndObject();
  call.Answer(writer.Take());
}

void StoreDeck(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body) return;
  const ReadDeck read = Canonical(*body, call.Args[0]);
  if (read.Malformed) return call.Refuse(400, "deck_malformed");
  Store& records = call.Service.Records;
  if (!records.Deck(account->Id, read.Deck.Id) &&
      static_cast<std::size_t>(records.DeckCount(account->Id)) >= kMostDecks) {
    return call.Refuse(409, "deck_limit_reached");
  }
  records.PutDeck(account->Id, read.Deck);
  json::Writer writer;
  answers::Deck(writer, read.Deck);
  call.Answer(writer.Take());
}

void DeleteDeck(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  // A deck that is not there is as deleted as it gets.
  call.Service.Records.DeleteDeck(account->Id, call.Args[0]);
  call.NoContent();
}

void ChooseActiveDeck(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body) return;
  const auto deck = TextOf(*body, "deck");
  if (deck && !call.Service.Records.Deck(account->Id, *deck)) {
    return call.Refuse(404, "no_such_deck");
  }
  call.Service.Records.SetActiveDeck(account->Id, deck);
  call.NoContent();
}

}  // namespace

void AddDeckRoutes(WebService& service) {
  service.Add("GET", "/v1/me/decks", Decks);
  service.Add("PUT", "/v1/me/decks/{}", StoreDeck);
  service.Add("DELETE", "/v1/me/decks/{}", DeleteDeck);
  service.Add("PUT", "/v1/me/active-deck", ChooseActiveDeck);
}

}  // namespace quennath::sandbox
