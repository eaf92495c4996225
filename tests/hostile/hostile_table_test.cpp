// Hostile servers against the real client: its web link, its game-server link and its card-art
// download each meet servers of the test's own that misbehave in one way an entry. For every
// entry the client must end the call within a bound, with a failure of its own kinds (or, where
// the entry says so, an answer), hold its memory within 64 MB of where it began (in a build
// without a sanitizer), and write nothing outside the folder it was given.

#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/http.h"
#include "core/json.h"
#include "core/log.h"
#include "core/task.h"
#include "decks/deck_store.h"
#include "decks/web_deck_server.h"
#include "hostile_server.h"
#include "menus/delivery/card_art_downloader.h"
#include "session/remote_duel_session.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "session/view_texts.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "web/web_errors.h"
#include "web/web_link.h"
#include "web/web_session.h"
#include "wire/protocol_json.h"

namespace quennath::hostile {
namespace {

using namespace std::chrono_literals;

/// Which of the client's roads an entry attacks.
enum class Road { Web, Game, Seat, Art, Decks };

/// What the client must come to.
enum class Ends {
  /// A failure of the road's own kinds.
  Refused,
  /// Either an answer or such a failure: the entry only asks that nothing worse happens.
  Either,
};

struct Entry {
  std::string Name;
  Road Road = Road::Web;
  HostileServer::Attack Attack;
  Ends Ends = Ends::Refused;
  /// The longest the call may take, on the clock.
  Seconds Bound{10};
  /// The clock is driven at a hundred times the wall clock's pace, for the entries whose bound
  /// is a time-out of the client's.
  bool Driven = false;
  /// Makes what the attack sends before the call is timed, when that takes long.
  std::function<void()> Ready;
};

constexpr std::int64_t kMostGrowth = std::int64_t{64} * 1000 * 1000;
/// The sanitizers shadow the memory the client touches, pad each allocation and hold what is freed
/// for a while, so that under them the resident size is more than the client's own: the plain
/// build holds the bound.
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kResidentIsTheClients = false;
#else
constexpr bool kResidentIsTheClients = true;
#endif

// HTTP answers.

std::string Head(int status, std::string_view headers = "") {
  return fmt::format("HTTP/1.1 {} Hostile\r\n{}Connection: close\r\n\r\n", status, headers);
}

std::string Answer(std::string_view body, int status = 200, std::string_view headers = "") {
  return Head(status, fmt::format("Content-Type: application/json\r\nContent-Length: {}\r\n{}",
                                  body.size(), headers)) +
         std::string(body);
}

/// Answers every request with `bytes`, then closes.
HostileServer::Attack Says(std::string bytes) {
  return [bytes = std::move(bytes)](Peer& peer) {
    peer.ReadUntil("\r\n\r\n");
    peer.Write(bytes);
  };
}

/// The legal answer with `document` as its document member's JSON value.
std::string Legal(std::string_view document) {
  return Answer(fmt::format(R"({{"document":{},"version":"1","body":"x"}})", document));
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

/// A gzip stream of `zeros` zero bytes, made a mebibyte at a time.
std::string GzipOfZeros(std::size_t zeros) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string mebibyte(std::size_t{1} << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  for (std::size_t left = zeros; left > 0;) {
    const std::size_t now = std::min(left, mebibyte.size());
    left -= now;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(mebibyte.data()));
    stream.avail_in = static_cast<uInt>(now);
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

/// A gzip stream of a gibibyte of zeros, made when an entry first asks for it, not for every entry
/// of the table.
const std::string& Bomb() {
  static const std::string bomb = GzipOfZeros(std::size_t{1} << 30);
  return bomb;
}

/// A body that never ends, a mebibyte at a time, until the client goes.
void Endless(Peer& peer, std::string_view head, char fill) {
  peer.ReadUntil("\r\n\r\n");
  if (!peer.Write(head)) return;
  const std::string mebibyte(std::size_t{1} << 20, fill);
  while (peer.Write(mebibyte)) {
  }
}

// Game-server lines.

/// Answers the first request line with `lines`, then holds the connection open.
HostileServer::Attack Replies(std::string lines) {
  return [lines = std::move(lines)](Peer& peer) {
    peer.ReadUntil("\n");
    if (peer.Write(lines)) peer.Hold();
  };
}

/// A well-formed answer to "who is seated".
constexpr std::string_view kSeating =
    R"({"type":"Seating","match":1,"one":"ada","two":null,"oneSleeve":null,"twoSleeve":null,"onePlaymat":null,"twoPlaymat":null,"oneArena":null,"twoArena":null,"oneRank":null,"twoRank":null,"oneAvatar":null,"twoAvatar":null,"oneReconnectMillis":null,"twoReconnectMillis":null})";

/// Seats the client in seat One of match 1, then answers every engine request with `played`, the
/// engine's answer embedded in the game server's.
HostileServer::Attack SeatsThenPlays(std::string played) {
  return [played = std::move(played)](Peer& peer) {
    peer.ReadUntil("\n");
    if (!peer.Write(R"({"type":"Seated","match":1,"seat":"One"})"
                    "\n"))
      return;
    while (!peer.Ending() && !peer.ReadUntil("\n").empty())
      if (!peer.Write(R"({"type":"Played","response":)" + played + "}\n")) return;
  };
}

std::vector<Entry> Table() {
  const std::string deep = Repeated("[", 10'000) + Repeated("]", 10'000);
  std::vector<Entry> table{
      // Answers that never end, or never arrive whole.
      {.Name = "WebBodyOfGigabytes",
       .Attack =
           [](Peer& peer) { Endless(peer, Head(200, "Content-Type: application/json\r\n"), 'x'); }},
      {.Name = "WebChunkedBodyOfGigabytes",
       .Attack =
           [](Peer& peer) {
             peer.ReadUntil("\r\n\r\n");
             if (!peer.Write(Head(200, "Transfer-Encoding: chunked\r\n"))) return;
             const std::string chunk =
                 "100000\r\n" + std::string(std::size_t{1} << 20, ' ') + "\r\n";
             while (peer.Write(chunk)) {
             }
           }},
      {.Name = "WebTrickleOfAByteEveryTwoSeconds",
       .Attack =
           [](Peer& peer) {
             peer.ReadUntil("\r\n\r\n");
             peer.Trickle(Legal("\"terms\""), 20ms);
           },
       .Bound = Seconds{110},
       .Driven = true},
      {.Name = "WebCutInTheMiddleOfTheBody",
       .Attack = Says(Answer(R"({"document":"terms","version":"1","body":"x"})").substr(0, 90))},
      {.Name = "WebContentLengthPastTheBody",
       .Attack = Says(Head(200, "Content-Length: 5000\r\n") + R"({"document":"terms"})")},
      {.Name = "WebBrokenChunking",
       .Attack = Says(Head(200, "Transfer-Encoding: chunked\r\n") + "zz\r\n{}\r\n0\r\n\r\n")},
      {.Name = "WebCompressionBomb",
       .Attack =
           [](Peer& peer) {
             const std::string& bomb = Bomb();
             peer.ReadUntil("\r\n\r\n");
             peer.Write(Head(200, fmt::format("Content-Encoding: gzip\r\nContent-Length: {}\r\n",
                                              bomb.size())) +
                        bomb);
           },
       // Deflating a gibibyte is the server's work, seconds of it on a busy machine: not the
       // client's time.
       .Ready = [] { (void)Bomb(); }},
      {.Name = "WebHeaderOfAMegabyte",
       .Attack = Says(Head(200, "X-Hostile: " + std::string(std::size_t{1} << 20, 'h') + "\r\n") +
                      R"({"document":"terms","version":"1","body":"x"})")},
      {.Name = "WebNoAnswerAtAll",
       .Attack = [](Peer& peer) { peer.Hold(); },
       .Bound = Seconds{110},
       .Driven = true},
      // Wrong shapes.
      {.Name = "WebStringForANumberOrAnObject", .Attack = Says(Legal("17"))},
      {.Name = "WebNullWhereATextStands", .Attack = Says(Legal("null"))},
      {.Name = "WebArrayForTheAnswer", .Attack = Says(Answer("[1,2,3]"))},
      {.Name = "WebNestingTenThousandDeep", .Attack = Says(Answer(deep))},
      {.Name = "WebDuplicateKeys",
       .Attack =
           Says(Answer(R"({"document":"terms","document":"privacy","version":"1","body":"x"})")),
       .Ends = Ends::Either},
      {.Name = "WebNumberPastDouble", .Attack = Says(Legal("1e400"))},
      {.Name = "WebInvalidUtf8",
       .Attack = Says(Answer("{\"document\":\"terms\",\"version\":\"\xff\xfe\",\"body\":\"x\"}"))},
      {.Name = "WebLoneSurrogate",
       .Attack = Says(Answer(R"({"document":"terms","version":"\ud800","body":"x"})"))},
      {.Name = "WebNulInAText",
       .Attack = Says(Answer(R"({"document":"terms","version":"1","body":"a\u0000b"})")),
       .Ends = Ends::Either},
      {.Name = "WebNotJsonAtAll", .Attack = Says(Answer("<html>hello</html>"))},
      // Small values by the million, each of which takes some 130 bytes to read: the most that a
      // text may hold is read within the bound, and sixteen megabytes of them are refused unread.
      {.Name = "WebArrayOfTheMostValues",
       .Attack = Says(Legal("[" + Repeated("0,", json::Document::kMostValues - 5) + "0]"))},
      {.Name = "WebArrayOfEightMillionValues",
       .Attack = Says(Legal("[" + Repeated("0,", 8'000'000) + "0]"))},
      // Texts of ten megabytes where a name stands: each failure's sentence is logged.
      {.Name = "WebNameOfTenMegabytes",
       .Attack = Says(Legal("\"" + Repeated("x", 10'000'000) + "\""))},
      {.Name = "WebRefusalCodeOfTenMegabytes",
       .Attack = Says(Answer(R"({"error":")" + Repeated("x", 10'000'000) + R"("})", 400))},
      // Redirects and storms.
      {.Name = "WebRedirectToAnotherHost",
       .Attack =
           Says(Head(302, "Location: http://192.0.2.1/v1/legal/terms\r\nContent-Length: 0\r\n"))},
      {.Name = "WebRedirectToAFile",
       .Attack = Says(Head(301, "Location: file:///etc/passwd\r\nContent-Length: 0\r\n"))},
      {.Name = "WebRedirectToItself",
       .Attack = Says(Head(307, "Location: /v1/legal/terms\r\nContent-Length: 0\r\n"))},
      {.Name = "WebServiceUnavailableWithAnAbsurdRetryAfter",
       .Attack = Says(
           Answer(R"({"error":"service_unavailable"})", 503, "Retry-After: 99999999999999\r\n"))},
      {.Name = "WebServerErrorWithoutABody", .Attack = Says(Head(500, "Content-Length: 0\r\n"))},
      // The game server's link.
      {.Name = "GameLineOfAHundredMegabytes",
       .Road = Road::Game,
       .Attack =
           [](Peer& peer) {
             peer.ReadUntil("\n");
             const std::string mebibyte(std::size_t{1} << 20, 'x');
             for (int i = 0; i < 100 && peer.Write(mebibyte); ++i) {
             }
             peer.Hold();
           },
       .Bound = Seconds{30}},
      {.Name = "GameTrickleOfAByteEveryTwoSeconds",
       .Road = Road::Game,
       .Attack =
           [](Peer& peer) {
             peer.ReadUntil("\n");
             peer.Trickle(Repeated("x", 1000), 20ms);
           },
       .Bound = Seconds{25},
       .Driven = true},
      {.Name = "GameCutInTheMiddleOfALine",
       .Road = Road::Game,
       .Attack =
           [](Peer& peer) {
             peer.ReadUntil("\n");
             peer.Write(R"({"type":"Catalogue","catalogue":{"entr)");
           }},
      {.Name = "GameSilence",
       .Road = Road::Game,
       .Attack = [](Peer& peer) { peer.Hold(); },
       .Bound = Seconds{25},
       .Driven = true},
      {.Name = "GameNotJson", .Road = Road::Game, .Attack = Replies("hello there\n")},
      {.Name = "GameNestingTenThousandDeep", .Road = Road::Game, .Attack = Replies(deep + "\n")},
      {.Name = "GameLineOfEightMillionValues",
       .Road = Road::Game,
       .Attack = Replies("[" + Repeated("0,", 8'000'000) + "0]\n")},
      {.Name = "GameInvalidUtf8",
       .Road = Road::Game,
       .Attack = Replies("{\"type\":\"\xff\xfe\"}\n")},
      {.Name = "GameAnswerOfAnotherKind",
       .Road = Road::Game,
       .Attack = Replies(R"({"type":"Tossed","toss":null})"
                         "\n")},
      // A line unasked would be the answer to the next request, and every answer after it the one
      // before's: the second request must fail, not take it.
      {.Name = "GameTwoAnswersToOneRequest",
       .Road = Road::Game,
       .Attack = Replies(std::string(kSeating) + "\n" + std::string(kSeating) + "\n")},
      {.Name = "GameAnswerForTheOtherRequestFirst",
       .Road = Road::Game,
       .Attack = Replies(R"({"type":"Watching","match":1})"
                         "\n")},
      {.Name = "GameClosedAtOnce", .Road = Road::Game, .Attack = [](Peer&) {}},
      // Seated in seat One, the client is shown what seat Two sees: its hand would be drawn as
      // this seat's own.
      {.Name = "GameViewOfTheOtherSeat",
       .Road = Road::Seat,
       .Attack = SeatsThenPlays(R"({"type":"Viewed","revision":1,"view":)" +
                                session::view_texts::PlayerView(3, "Two") + "}")},
      // The card-art download: its manifest names files.
  };
  // A manifest of one face, and four bytes for whatever face is asked for.
  const auto front = [](std::string name, std::string object) -> HostileServer::Attack {
    const std::string manifest = fmt::format(
        R"({{"format":1,"version":7,"faces":[{{"name":"{}","object":"{}","sha256":"{}","bytes":4}}]}})",
        name, object, std::string(64, '0'));
    return [manifest](Peer& peer) {
      const std::string request = peer.ReadUntil("\r\n\r\n");
      peer.Write(request.find("manifest.json") != std::string::npos
                     ? Answer(manifest)
                     : Head(200, "Content-Length: 4\r\n") + "abcd");
    };
  };
  for (const auto& [name, face] : std::vector<std::pair<std::string, std::string>>{
           {"ArtNameThatClimbsOut", "../../x"},
           {"ArtNameThatIsAbsolute", "/tmp/hostile-art-absolute"},
           {"ArtNameWithANul", "a\\u0000b"},
           {"ArtNameOfTenThousandCharacters", std::string(10'000, 'n')},
       }) {
    table.push_back(
        {.Name = name, .Road = Road::Art, .Attack = front(face, "art/low/hostile.png")});
  }
  // A face of a good name at an address that climbs, whose bytes do not match its entry.
  table.push_back({.Name = "ArtObjectThatClimbsWithBytesThatDoNotMatch",
                   .Road = Road::Art,
                   .Attack = front("hostile", "art/low/../../../x.png"),
                   .Ends = Ends::Either});
  // The account's decks, each named on the device by its id.
  for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{
           {"DeckIdThatClimbsOut", "../../x"},
           {"DeckIdThatIsAbsolute", "/tmp/hostile-deck-absolute"},
           {"DeckIdWithANul", "a\\u0000b"},
           {"DeckIdOfTenThousandCharacters", std::string(10'000, 'd')},
       }) {
    const std::string decks = fmt::format(
        R"({{"activeDeck":"{0}","decks":[{{"id":"{0}","name":"Hostile","mainDeck":[],)"
        R"("nexusDeck":[],"mainFinishes":null,"nexusFinishes":null,"presentation":null,)"
        R"("legal":false}},{{"id":"kept","name":"Kept","mainDeck":[],"nexusDeck":[],)"
        R"("mainFinishes":null,"nexusFinishes":null,"presentation":null,"legal":false}}]}})",
        id);
    table.push_back(
        {.Name = name, .Road = Road::Decks, .Attack = Says(Answer(decks)), .Ends = Ends::Either});
  }
  table.push_back({.Name = "ArtManifestOfGigabytes", .Road = Road::Art, .Attack = [](Peer& peer) {
                     Endless(peer, Head(200, "Content-Type: application/json\r\n"), ' ');
                   }});
  return table;
}

/// The resident size of this process, and its peak since the last `ResetPeak`, in bytes.
std::int64_t MemoryLine(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(key)) return std::stoll(line.substr(key.size())) * 1024;
  }
  return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// What one call of the road under attack came to.
struct Outcome {
  bool Answered = false;
  /// The failure's kind and sentence, when it failed.
  std::string Failure;
  bool OwnKind = false;
};

/// A pass of the card-art download that ended failed.
struct ArtPassFailed : std::exception {
  const char* what() const noexcept override { return "art pass failed"; }
};

/// A failure of one of the roads' own kinds, as "Kind: sentence"; none for any other.
template <class... Kinds>
std::optional<std::string> OwnKind(const std::exception& failure,
                                   std::initializer_list<std::string_view> names) {
  std::optional<std::string> said;
  auto name = names.begin();
  ((!said && dynamic_cast<const Kinds*>(&failure)
        ? void(said = std::string(*name) + ": " + failure.what())
        : void(),
    ++name),
   ...);
  return said;
}

template <class Call>
Outcome Run(Call call) {
  try {
    call();
    return {.Answered = true};
  } catch (const std::exception& failure) {
    const std::optional<std::string> own =
        OwnKind<web::WebUnreachableException, web::WebProtocolException, web::WebRefusedException,
                session::ServerUnreachableException, session::ServerProtocolException,
                session::ServerRefusedException, wire::QuennathProtocolException>(
            failure, {"WebUnreachable", "WebProtocol", "WebRefused", "ServerUnreachable",
                      "ServerProtocol", "ServerRefused", "EngineProtocol"});
    if (own) return {false, *own, true};
    if (dynamic_cast<const ArtPassFailed*>(&failure)) return {false, failure.what(), false};
    return {false, std::string("other: ") + failure.what(), false};
  }
}

Outcome Attacked(const Entry& entry, const HostileServer& server, const TemporaryFolder& folder) {
  switch (entry.Road) {
    case Road::Web:
      return Run(
          [&] { web::WebLink(server.Url()).LegalAsync(web::LegalDocumentName::Terms).Get(); });
    case Road::Game:
      return Run([&] {
        const auto link =
            session::ServerLink::Connect(*session::ServerAddress::Parse(server.Address()));
        link->Seats();
        // A link that took a second line for an answer must not take it for the next one.
        link->Seats();
      });
    case Road::Seat:
      return Run([&] {
        const auto link =
            session::ServerLink::Connect(*session::ServerAddress::Parse(server.Address()));
        const auto seat = session::SeatedDuelChannel::Take(link, {.Account = "ada", .Decklist = {}},
                                                           std::nullopt);
        const auto duel = session::RemoteDuelSession::Open(seat, seat->SeatDocument());
        duel->View(seat->Seat());
      });
    case Road::Art: {
      const LogCapture logged;
      Outcome outcome = Run([&] {
        menus::CardArtDownloader downloader(folder / "Art", MakeHttpTransport(), {}, server.Url());
        const Task<> pass = downloader.Bring("low");
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (!pass.IsDone() && std::chrono::steady_clock::now() < until) {
          MainQueue::Drain();
          std::this_thread::sleep_for(1ms);
        }
        pass.Get();
        if (downloader.State() == menus::CardArtPassState::Failed) throw ArtPassFailed();
      });
      // A failed pass says why in the log, where the player's loading plate reads only FAILED.
      if (outcome.Failure == "art pass failed")
        for (const std::string& line : logged.Lines(log::Level::Warning))
          if (line.find("card art pass failed") != std::string::npos)
            outcome = {false, "ArtPass: " + line, true};
      return outcome;
    }
    case Road::Decks:
      return Run([&] {
        decks::DeckStore store(folder / "Art" / "Decks");
        store.Open("hostile",
                   std::make_shared<decks::WebDeckServer>(
                       web::WebLink(server.Url())
                           .SignedIn(web::WebSession(
                               "secret", *web::OffsetTime::Parse("2030-01-01T00:00:00Z")))));
        const Task<> refresh = store.RefreshAsync();
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (!refresh.IsDone() && std::chrono::steady_clock::now() < until) {
          MainQueue::Drain();
          std::this_thread::sleep_for(1ms);
        }
        refresh.Get();
        // The deck of a good id is kept whatever became of the other.
        if (!store.Get("kept")) throw web::WebProtocolException("the deck of a good id was lost");
      });
  }
  return {};
}

/// Every file under `folder`, and whether anything stands where a hostile name would lead.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
    if (file.is_regular_file()) found.push_back(file.path().lexically_relative(folder).string());
  return found;
}

class Hostile : public testing::TestWithParam<Entry> {};

TEST_P(Hostile, TheClientEndsTheCallInTimeWithinItsMemoryAndItsFolder) {
  const Entry& entry = GetParam();
  const TemporaryFolder folder;
  const std::filesystem::path outside = folder.Path().parent_path() / "x";
  const bool outsideWas = std::filesystem::exists(outside);
  if (entry.Ready) entry.Ready();
  HostileServer server(entry.Attack);

  ResetPeak();
  const std::int64_t before = MemoryLine("VmRSS:");
  std::optional<DrivenClock> clock;
  if (entry.Driven) clock.emplace();
  const Seconds began = Clock::Now();
  std::future<Outcome> running =
      std::async(std::launch::async, [&] { return Attacked(entry, server, folder); });
  // A driven clock moves a second for each 10 ms of wall time, so that a time-out of the client's
  // of 100 s passes in a second.
  const auto wallLimit = std::chrono::steady_clock::now() + (entry.Driven ? 60s : 90s);
  while (running.wait_for(10ms) != std::future_status::ready) {
    if (clock) clock->Advance(1s);
    ASSERT_LT(std::chrono::steady_clock::now(), wallLimit)
        << entry.Name << ": the call did not end; the client hangs";
  }
  const Seconds took = Clock::Now() - began;
  const Outcome outcome = running.get();
  const std::int64_t peak = MemoryLine("VmHWM:");

  RecordProperty("outcome", outcome.Answered ? "answered" : outcome.Failure.substr(0, 300));
  std::printf("%s: %s in %.1f s, peak %+.1f MB\n", entry.Name.c_str(),
              outcome.Answered ? "answered" : outcome.Failure.substr(0, 300).c_str(), took.count(),
              static_cast<double>(peak - before) / 1e6);
  EXPECT_LE(took, entry.Bound) << entry.Name;
  if (entry.Ends == Ends::Refused) EXPECT_FALSE(outcome.Answered) << entry.Name;
  if (!outcome.Answered) {
    EXPECT_TRUE(outcome.OwnKind) << entry.Name << ": " << outcome.Failure;
    EXPECT_GT(outcome.Failure.size(), 20u) << entry.Name << ": a failure says what went wrong";
    EXPECT_LT(outcome.Failure.size(), 2000u)
        << entry.Name << ": a failure quotes the server in a bounded excerpt, since it is logged";
  }
  if (kResidentIsTheClients)
    EXPECT_LT(peak - before, kMostGrowth)
        << entry.Name << " grew the client by " << (peak - before) / 1000000 << " MB";
  EXPECT_EQ(std::filesystem::exists(outside), outsideWas) << entry.Name;
  EXPECT_FALSE(std::filesystem::exists("/tmp/hostile-art-absolute")) << entry.Name;
  EXPECT_FALSE(std::filesystem::exists("/tmp/hostile-deck-absolute")) << entry.Name;
  for (const std::string& file : FilesUnder(folder.Path()))
    EXPECT_TRUE(file.starts_with("Art")) << entry.Name << " wrote " << file;
}

INSTANTIATE_TEST_SUITE_P(Entries, Hostile, testing::ValuesIn(Table()),
                         [](const testing::TestParamInfo<Entry>& info) { return info.param.Name; });

}  // namespace
}  // namespace quennath::hostile
