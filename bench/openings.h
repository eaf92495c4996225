#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/json_writer.h"
#include "session/native/in_process_bot.h"

namespace quennath::bench {

/// The opening of an untimed duel between two of the computer's decks, as the duel against the
/// computer opens one.
inline std::string OpeningOf(const session::BotDeck& one, const session::BotDeck& two,
                             std::int64_t seed) {
  const auto seat = [](json::Writer& writer, std::string_view name, const session::BotDeck& deck) {
    writer.Name(name).BeginObject().Name("mainDeck").BeginArray();
    for (const std::string& card : deck.Main) writer.String(card);
    writer.EndArray().Name("nexusDeck").BeginArray();
    for (const std::string& card : deck.Nexus) writer.String(card);
    writer.EndArray().EndObject();
  };
  json::Writer writer;
  writer.BeginObject().Name("cards").BeginArray().EndArray().Name("cardSet").String("baseset");
  seat(writer, "playerOne", one);
  seat(writer, "playerTwo", two);
  return writer.Name("seed").Int(seed).Name("untimed").Bool(true).EndObject().Take();
}

}  // namespace quennath::bench
