// Any text, as the answer of any route, is read or refused with the web API's own protocol error.
// The first byte names the route's reader (a letter of the table below, else any reader by its
// number); the rest is the answer's body. Instants that read write a text that reads back to them.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/account_answers.h"
#include "web/duel_answers.h"
#include "web/matchmaking_answers.h"
#include "web/news_post.h"
#include "web/offset_time.h"
#include "web/player_answers.h"
#include "web/web_errors.h"
#include "web/web_json.h"

namespace quennath::web {
namespace {

// The written form has seven digits of fraction, so a reading may lose what lies below 100 ns.
void ReadInstant(std::string_view text) {
  using namespace std::chrono_literals;
  const auto time = OffsetTime::Parse(text);
  if (!time) return;
  const auto again = OffsetTime::Parse(time->ToString());
  if (!again || again->Offset != time->Offset || again->ToString() != time->ToString() ||
      time->Utc - again->Utc >= 100ns || time->Utc < again->Utc)
    std::abort();
}

template <auto Reader>
void Answer(std::string_view body) {
  static_cast<void>(WebJson::Read(body, Reader));
}

struct Route {
  char Letter;
  void (*Read)(std::string_view body);
};

constexpr std::array kRoutes = {
    Route{'A', &Answer<&ReadRegisteredAccount>},
    Route{'L', &Answer<&ReadLegalDocument>},
    Route{'S', &Answer<&ReadSession>},
    Route{'B', &Answer<&ReadProviderSignIn>},
    Route{'T', &Answer<&ReadProviderAttempt>},
    Route{'M', &Answer<&ReadLiveMatches>},
    Route{'D', &Answer<&ReadDuel>},
    Route{'d', &Answer<&ReadDuels>},
    Route{'C', &Answer<&ReadPrivateCode>},
    Route{'Q', &Answer<&ReadMatchmakingAnswer>},
    Route{'s', &Answer<&ReadSeat>},
    Route{'P', &Answer<&ReadPlayer>},
    Route{'R', &Answer<&ReadRank>},
    Route{'G', &Answer<&ReadProgress>},
    Route{'I', &Answer<&ReadInventory>},
    Route{'K', &Answer<&ReadDeck>},
    Route{'k', &Answer<&ReadDecks>},
    Route{'V', &Answer<&ReadServers>},
    Route{'O', &Answer<&ReadPopulation>},
    Route{'p', &Answer<&ReadPlayers>},
    Route{'N', &Answer<&ReadNewsPost>},
    Route{'b',
          [](std::string_view body) {
            static_cast<void>(WebJson::Read(
                body, [](const json::Value& root) { return WebJson::Text(root, "body"); }));
          }},
    Route{'E', [](std::string_view body) { static_cast<void>(WebJson::Refusal(body)); }},
    Route{'t', &ReadInstant},
};

const Route& RouteOf(char first) {
  for (const Route& route : kRoutes)
    if (route.Letter == first) return route;
  return kRoutes[static_cast<unsigned char>(first) % kRoutes.size()];
}

}  // namespace
}  // namespace quennath::web

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::web;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    RouteOf(text.front()).Read(text.substr(1));
  } catch (const WebProtocolException&) {
  }
  return 0;
}
