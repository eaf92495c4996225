/*
 * Builds the JSON texts with which the tests open and question a duel, and hands them over within
 * the process. An opening is either the fixed board of Wild Boars or a pair of the computer's
 * decks, and a call is wrapped in the version envelope by `Request`.
 */
#include "standins/rules/duel/duel_fixtures.h"

#include <fmt/format.h>

#include "core/json_writer.h"
#include "rules/cards/decks.h"

namespace quennath::rules {
namespace {

void WriteDeck(json::Writer& writer, std::string_view seat, const wire::BotDeckDocument& deck) {
  writer.Name(seat).BeginObject().Name("mainDeck").BeginArray();
  for (const std::string& card : deck.Main) writer.String(card);
  writer.EndArray().Name("nexusDeck").BeginArray();
  for (const std::string& card : deck.Nexus) writer.String(card);
  writer.EndArray().EndObject();
}

}  // namespace

std::string BoarStart(std::string_view extra) {
  // `extra` lands straight after `"seed":7`, so it has to bring its own leading comma. The doubled
  // braces of the template come out as single ones, while braces inside `extra` are copied as they
  // are.
  return fmt::format(
      R"({{"cardSet":"baseset","seed":7{},"start":{{"turn":3,"phase":"Action","activePlayer":"One",)"
      R"("playerOne":{{"life":20,"hand":["baseset-wild-boar"],)"
      R"("reserve":["baseset-wild-boar","baseset-wild-boar"],)"
      R"("mainDeck":["baseset-wild-boar","baseset-wild-boar","baseset-wild-boar"]}},)"
      R"("playerTwo":{{"life":20,"mainDeck":["baseset-wild-boar","baseset-wild-boar"]}}}}}})",
      extra);
}

std::string SeededOpening(std::int64_t seed) {
  // Neighbouring decks meet, wrapping round after the fourth: seed 6 plays deck 2 against deck 3,
  // and seed 7 plays deck 3 against deck 0.
  return DeckOpening(seed, static_cast<std::size_t>(seed) % 4,
                     static_cast<std::size_t>(seed + 1) % 4);
}

std::string DeckOpening(std::int64_t seed, std::size_t one, std::size_t two) {
  json::Writer writer;
  writer.BeginObject().Name("cardSet").String("baseset");
  WriteDeck(writer, "playerOne", BotDecks()[one]);
  WriteDeck(writer, "playerTwo", BotDecks()[two]);
  return writer.Name("seed").Int(seed).Name("untimed").Bool(true).EndObject().Take();
}

std::string Request(std::string_view call) {
  return fmt::format(R"({{"version":19,"call":{}}})", call);
}

std::string Submission(int revision, std::string_view seat, int action, std::string_view answers) {
  // The version stands in the text twice, in the inner request and in the envelope around it, and
  // the duel checks both.
  return Request(fmt::format(
      R"({{"type":"Submit","request":{{"version":19,"revision":{},"player":"{}","action":{},"answers":{}}}}})",
      revision, seat, action, answers));
}

std::string LocalChannel::Exchange(const std::string& message) {
  if (Played) return Played->Respond(message);
  // When `Open` throws, `Played` stays null, and the next text is again taken for an opening.
  Played = Duel::Open(message);
  return R"({"type":"DuelOpened","duel":1})";
}

}  // namespace quennath::rules
