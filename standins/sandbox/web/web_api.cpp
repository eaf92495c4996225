/*
 * Serves the sandbox's web API over HTTP on 127.0.0.1. A request goes from httplib to Dispatch,
 * which decodes the path, lets a planned fault delay, spoil or replace the answer, and then runs
 * the matching route's handler with a Call. The helpers on Call write their own refusal when they
 * come back empty, so a handler just returns. In the other direction, the arena reports each ended
 * duel to Finished, which works out the ratings and stores the duel in Records. The constructor
 * binds the port, Start begins to serve it, and the destructor detaches from the arena before it
 * stops the server.
 */
#include "sandbox/web/web_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/log.h"
#include "sandbox/web/answers.h"
#include "sandbox/web/detail/service.h"
#include "sandbox/web/secrets.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

// Added to the UTC time at sign-in by Issue. SessionAccount compares against the same clock, so a
// session's end holds across a restart.
constexpr auto kSessionLife = std::chrono::days(30);
// 16 MiB, given to httplib as the payload limit, so it applies before a handler reads the body.
constexpr std::size_t kMostBodyBytes = std::size_t{16} << 20;
// 8 MiB. A replay of exactly this size is still kept; one byte more and Finished stores the duel
// as "TooLarge" with no replay.
constexpr std::size_t kMostKeptReplayBytes = std::size_t{8} << 20;
/// A stall without a span of its own lasts until the faults are cleared, or this long.
constexpr Seconds kLongestStall{3600};

// The ending names that EndingOf passes through unchanged. The history stores these texts, so a
// renamed entry no longer agrees with duels already recorded.
constexpr std::array<std::string_view, 7> kEndings{"Decided", "AbandonedByOne", "AbandonedByBoth",
                                                   "Stalled", "NeverStarted",   "MoveLimitReached",
                                                   "Wedged"};

/// The badge a seat shows at the table, as the web API words the seat's player elsewhere: the
/// account's rank and avatar, or the bot's rank and no avatar. An account it does not keep shows
/// none.
void Badge(const Store& records, Sitter& sitter) {
  const auto account = sitter.IsBot ? std::nullopt : records.FindAccount(sitter.Account);
  if (!sitter.IsBot && !account) return;
  // Past the check above, a missing account can only mean a bot, so the fallback to the bot's
  // rating never covers an unknown player.
  const ladder::Rank rank = ladder::StandingAt(account ? account->Rating : ladder::kBotRating).Now;
  sitter.Rank = SitterRank{.Tier = rank.Tier, .Division = rank.Division};
  sitter.Avatar = account ? account->Avatar : std::nullopt;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// The path's segments, each percent-decoded on its own, so that an escaped "/" stays inside its
/// segment. None for a broken escape.
std::optional<std::vector<std::string>> Segments(std::string_view target) {
  // The query is cut off before decoding, so an escaped "%3F" in a segment stays part of that
  // segment. Without a "?", find gives npos and substr takes the whole target.
  const std::string_view path = target.substr(0, target.find('?'));
  std::vector<std::string> segments;
  std::size_t at = 0;
  while (at < path.size()) {
    // Holds for the first character only: later rounds start at the slash that ended the segment
    // before. A target such as "*" is refused here.
    if (path[at] != '/') return std::nullopt;
    // The search starts after the current slash, so "/a//b" gives "a", "" and "b", and "/" gives
    // one empty segment. An empty path gives no segments.
    const std::size_t end = std::min(path.find('/', at + 1), path.size());
    std::string segment;
    for (std::size_t i = at + 1; i < end; ++i) {
      if (path[i] != '%') {
        segment += path[i];
        continue;
      }
      // Both digits must lie inside this segment. For "/%41", end is 4 and i is 1, so 3 >= 4 is
      // false and the escape becomes "A"; for "/%4", 3 >= 3 refuses it.
      if (i + 2 >= end) return std::nullopt;
      const auto high = HexDigit(path[i + 1]);
      const auto low = HexDigit(path[i + 2]);
      if (!high || !low) return std::nullopt;
      segment += static_cast<char>(*high * 16 + *low);
      i += 2;
    }
    segments.push_back(std::move(segment));
    at = end;
  }
  return segments;
}

// Gives the decoded path that faults are matched against. Decoded slashes are not escaped again,
// so "/a%2Fb" and "/a/b" give the same text here although they match different routes.
std::string Joined(const std::vector<std::string>& segments) {
  std::string path;
  for (const std::string& segment : segments) path += "/" + segment;
  return path.empty() ? "/" : path;
}

// Compares the peer's address as text. The third form is how an IPv4 loopback peer appears on a
// socket that also speaks IPv6.
bool IsLoopback(std::string_view address) {
  return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// Turns the duel's ending into one of kEndings. A known name is kept; another text containing
// "Abandon" is split by whether somebody won, and anything else counts as "Decided".
std::string EndingOf(const FinishedDuel& duel) {
  for (const std::string_view ending : kEndings) {
    if (duel.Ending == ending) return std::string(ending);
  }
  if (duel.Ending.find("Abandon") != std::string::npos) {
    return duel.Winner ? "AbandonedByOne" : "AbandonedByBoth";
  }
  return "Decided";
}

// A winner settles the outcome whatever the ending. With none, only "Decided" is a draw; "Stalled"
// or "AbandonedByBoth" becomes "Undecided", which Finished leaves unrated. The ending must
// therefore already have gone through EndingOf.
std::string OutcomeOf(const FinishedDuel& duel, std::string_view ending) {
  if (duel.Winner) return *duel.Winner == wire::PlayerId::One ? "WonByOne" : "WonByTwo";
  return ending == "Decided" ? "Draw" : "Undecided";
}

// The headers promise 64 bytes and the provider fails before it writes one, so the client sees a
// successful status followed by a broken body, not a refused connection.
void Drop(httplib::Response& response) {
  response.status = 200;
  // Headers go out, then the body stops short, and the connection closes.
  response.set_content_provider(64, "application/json",
                                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

}  // namespace

// A missing member and one that is not a string look the same to the caller. The text is copied,
// so it may outlive the document.
std::optional<std::string> TextOf(const json::Document& body, std::string_view name) {
  const json::Value* value = body.Root().Find(name);
  if (!value || !value->String()) return std::nullopt;
  return std::string(*value->String());
}

void Call::Answer(std::string json, int status) {
  Response.status = status;
  Response.set_content(std::move(json), "application/json");
}

void Call::NoContent() { Response.status = 204; }

// Retry-After takes whole seconds, so the wait is rounded up and never below zero: 1.2 gives 2,
// and -3 gives 0. Rounding down would invite the client back too early.
void Call::Refuse(int status, std::string_view code, std::optional<Seconds> retryAfter) {
  if (retryAfter) {
    const auto seconds = static_cast<long long>(std::ceil(std::max(retryAfter->count(), 0.0)));
    Response.set_header("Retry-After", std::to_string(seconds));
  }
  Answer(answers::Refusal(code), status);
}

// Accepts only a JSON object, since handlers look members up by name on the root. On none the 400
// is already written, and the caller must return without answering again.
std::optional<json::Document> Call::Body() {
  auto body = json::Document::TryParse(Request.body);
  if (!body || !body->Root().IsObject()) {
    Refuse(400, "malformed_request");
    return std::nullopt;
  }
  return body;
}

// Resolves the bearer token to its account, or writes the 401 itself. A missing header, an empty
// token, a lapsed session and an account that is gone all give the same refusal.
std::optional<Account> Call::SignedIn() {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = Request.get_header_value("Authorization");
  std::optional<Account> account;
  if (header.starts_with(kScheme)) {
    const std::string token = header.substr(kScheme.size());
    const auto id =
        token.empty() ? std::nullopt
                      : Service.Records.SessionAccount(secrets::HashToken(token), Clock::UtcNow());
    if (id) account = Service.Records.AccountById(*id);
  }
  if (!account) {
    Refuse(401, "unauthenticated");
    return std::nullopt;
  }
  // Seen is shared between request threads, so it is written under the service's lock. The store
  // has a lock of its own, and its lookups are finished before this one is taken.
  const std::lock_guard hold(Service.Lock);
  Service.Seen[account->Id] = Clock::Now();
  return account;
}

// Drops the events that have left the window and counts the rest. With a window of 60 at time 100,
// an event at 40 is dropped and one at 41 counts. Dropping is permanent, so counting a key with a
// short window also removes events that a longer window would still count. Counting does not add
// an event; Note does.
int Throttle::Count(const std::string& key, Seconds window) {
  auto& events = events_[key];
  const Seconds since = Clock::Now() - window;
  std::erase_if(events, [&](Seconds at) { return at <= since; });
  return static_cast<int>(events.size());
}

void Throttle::Note(const std::string& key) { events_[key].push_back(Clock::Now()); }

void Throttle::Forget(const std::string& key) { events_.erase(key); }

// Members are initialised in the order the class declares them, not in the order written here.
// Options must come before the members that read it, such as Records, Queue, Faults and Art. The
// queue's callback reads Records each time it runs, so a badge shows the account's rating at that
// moment.
WebService::WebService(Arena& arena, WebApiOptions options)
    : Games(arena),
      Options(std::move(options)),
      Records(Options.Data),
      Queue(arena, Options.Times, [this](Sitter& sitter) { Badge(Records, sitter); }),
      Faults(Options.Faults ? Options.Faults : std::make_shared<FaultPlan>()),
      Art(Options.Art.empty() ? std::filesystem::path(QUENNATH_SANDBOX_ART) : Options.Art) {
  AddAccountRoutes(*this);
  AddProviderRoutes(*this);
  AddDeckRoutes(*this);
  AddPlayRoutes(*this);
  AddSiteRoutes(*this);
  AddArtRoutes(*this);
  AddReleaseRoutes(*this);
  Add("GET", "/sandbox/faults", [this](Call& call) { ControlFaults(call); });
  Add("POST", "/sandbox/faults", [this](Call& call) { ControlFaults(call); });
  Add("DELETE", "/sandbox/faults", [this](Call& call) { ControlFaults(call); });
  Add("POST", "/sandbox/sparring", [this](Call& call) { ControlSparring(call); });
  Add("PUT", "/sandbox/rulebook", [this](Call& call) { ControlRulebook(call); });
}

// The pattern is split by the same Segments as a request's path, so the two compare piece by
// piece. A segment "{}" takes any non-empty value. Routes are tried in the order added, so where
// two patterns with one method fit a path, the earlier wins.
void WebService::Add(std::string method, std::string_view path, std::function<void(Call&)> handle) {
  Routes.push_back({.Method = std::move(method),
                    .Segments = Segments(path).value_or(std::vector<std::string>{}),
                    .Handle = std::move(handle)});
}

std::string WebService::Url() const { return fmt::format("http://127.0.0.1:{}", Port); }

void WebService::Dispatch(const httplib::Request& request, httplib::Response& response) {
  Call call{.Service = *this, .Request = request, .Response = response, .Args = {}};
  const auto segments = Segments(request.target);
  if (!segments) return call.Refuse(400, "malformed_request");
  const std::string path = Joined(*segments);
  // Control requests skip the faults; otherwise a planned outage of every path would also block
  // the DELETE that clears it.
  const bool control = !segments->empty() && segments->front() == "sandbox";
  bool corrupt = false;
  // Faults come before the route lookup, so they can strike a path that no route has. True means
  // the response is already complete.
  if (!control && Faulted(request.method, path, response, corrupt)) return;

  bool pathKnown = false;
  for (const Route& route : Routes) {
    if (route.Segments.size() != segments->size()) continue;
    std::vector<std::string> args;
    bool matches = true;
    for (std::size_t at = 0; at < route.Segments.size() && matches; ++at) {
      if (route.Segments[at] == "{}") {
        // An empty value never fills a placeholder: with a pattern "/x/{}", the path "/x/" has two
        // segments but does not match.
        matches = !(*segments)[at].empty();
        args.push_back((*segments)[at]);
      } else {
        matches = route.Segments[at] == (*segments)[at];
      }
    }
    if (!matches) continue;
    // Remembered before the method is compared. A path that fits some route under another method
    // ends as 405, while one that fits none ends as 404.
    pathKnown = true;
    if (route.Method != request.method) continue;
    call.Args = std::move(args);
    try {
      route.Handle(call);
      // Changes one bit of the last byte, so a closing "}" (0x7D) becomes "]" (0x5D) and the JSON
      // no longer parses, while the length stays the same. An empty body is left alone, as back()
      // needs at least one byte.
      if (corrupt && !response.body.empty()) response.body.back() ^= 0x20;
    } catch (...) {
      // The route's pattern, not the path: a path can carry an attempt that stands for a token.
      log::Failure(fmt::format("The sandbox's {} {}", request.method, Joined(route.Segments)),
                   std::current_exception());
      call.Refuse(500, "internal");
    }
    return;
  }
  call.Refuse(pathKnown ? 405 : 404, pathKnown ? "method_not_allowed" : "no_such_route");
}

// Applies the fault planned for this request, if there is one. True means the answer is written
// and no handler may run. Delay and Stall hold this thread and then let the real handler answer;
// Corrupt only sets the flag, because the body to spoil does not exist yet.
bool WebService::Faulted(const std::string& method, const std::string& path,
                         httplib::Response& response, bool& corrupt) {
  const auto fault = Faults->Take(FaultTarget::Web, method, path);
  if (!fault) return false;
  switch (fault->Kind) {
    case FaultKind::Refuse:
      response.status = fault->Status;
      if (fault->RetryAfterSeconds) {
        response.set_header("Retry-After", std::to_string(*fault->RetryAfterSeconds));
      }
      response.set_content(answers::Refusal(fault->Code), "application/json");
      return true;
    case FaultKind::Delay: Clock::Sleep(fault->Delay); return false;
    case FaultKind::Stall:
      Faults->Stall(fault->Delay > Seconds{0} ? fault->Delay : kLongestStall);
      return false;
    case FaultKind::Malformed:
      response.status = 200;
      response.set_content(fault->Body, "application/json");
      return true;
    case FaultKind::Drop:
    case FaultKind::Outage: Drop(response); return true;
    case FaultKind::Corrupt: corrupt = true; return false;
  }
  return false;
}

void WebService::ControlSparring(Call& call) {
  if (!IsLoopback(call.Request.remote_addr)) return call.Refuse(403, "loopback_only");
  const auto body = call.Body();
  if (!body) return;
  const auto username = TextOf(*body, "username");
  const auto account = username ? Records.FindAccount(*username) : std::nullopt;
  if (!account) return call.Refuse(404, "no_such_account");
  // Uses the stored spelling of the name, not the one in the request, since user names are matched
  // without regard to case.
  if (const SearchOutcome outcome = Queue.Spar(account->Username); !outcome) {
    return call.Refuse(409, "already_seated");
  }
  const auto place = Queue.SeatOf(account->Username);
  if (!place) return call.Refuse(500, "internal");
  json::Writer writer;
  writer.BeginObject();
  answers::SeatMembers(writer, *place, Options.GameAddress);
  writer.EndObject();
  call.Answer(writer.Take());
}

void WebService::ControlRulebook(Call& call) {
  if (!IsLoopback(call.Request.remote_addr)) return call.Refuse(403, "loopback_only");
  const auto body = call.Body();
  if (!body) return;
  const json::Value* published = body->Root().Find("published");
  // Only a JSON boolean counts; a missing member, a number or a string is refused. The test below
  // asks whether there is a value, so false is accepted and withdraws the rulebook.
  const std::optional<bool> publish = published ? published->Bool() : std::nullopt;
  if (!publish) return call.Refuse(400, "published_required");
  RulebookPublished = *publish;
  call.NoContent();
}

// DELETE clears the plan, POST adds one fault, and GET lists what is planned. A POST adds the
// fault as its last step, so a refused request leaves the plan unchanged. Optional members of the
// wrong type are treated as absent and keep the fault's defaults.
void WebService::ControlFaults(Call& call) {
  if (!IsLoopback(call.Request.remote_addr)) return call.Refuse(403, "loopback_only");
  if (call.Request.method == "DELETE") {
    Faults->Clear();
    return call.NoContent();
  }
  if (call.Request.method == "POST") {
    const auto body = call.Body();
    if (!body) return;
    Fault fault;
    const auto kind = FaultKindNamed(TextOf(*body, "kind").value_or(""));
    if (!kind) return call.Refuse(400, "no_such_fault");
    fault.Kind = *kind;
    const auto target = FaultTargetNamed(TextOf(*body, "target").value_or("web"));
    if (!target) return call.Refuse(400, "no_such_target");
    fault.Target = *target;
    const json::Value& root = body->Root();
    // For a game fault, Path holds the kind of request, and the listing below writes it back as
    // "request". Both places must agree on this double use.
    if (fault.Target == FaultTarget::Game) {
      // The game server's requests have a kind and no method or path.
      fault.Path = TextOf(*body, "request").value_or("*");
      if (const auto rule = TextOf(*body, "rule")) {
        const auto named = wire::ParseName<wire::ServerRule>(*rule);
        if (!named) return call.Refuse(400, "no_such_rule");
        fault.Rule = *named;
      }
    } else {
      fault.Method = TextOf(*body, "method");
      fault.Path = TextOf(*body, "path").value_or("*");
    }
    if (const auto* status = root.Find("status"); status && status->Int32()) {
      fault.Status = *status->Int32();
    }
    fault.Code = TextOf(*body, "code").value_or(fault.Code);
    if (const auto* retry = root.Find("retryAfterSeconds"); retry && retry->Int32()) {
      fault.RetryAfterSeconds = *retry->Int32();
    }
    if (const auto* delay = root.Find("delayMs"); delay && delay->Int64()) {
      // Dividing by a floating-point 1000 keeps fractions: 1500 becomes 1.5 seconds.
      fault.Delay = Seconds(static_cast<double>(*delay->Int64()) / 1000.0);
    }
    fault.Body = TextOf(*body, "body").value_or(fault.Body);
    if (const auto* times = root.Find("times"); times && times->Int32()) {
      fault.Times = *times->Int32();
    }
    Faults->Add(std::move(fault));
    return call.NoContent();
  }
  json::Writer writer;
  writer.BeginArray();
  for (const Fault& fault : Faults->Planned()) {
    writer.BeginObject().Name("kind").String(NameOf(fault.Kind));
    writer.Name("target").String(NameOf(fault.Target));
    if (fault.Target == FaultTarget::Game) {
      writer.Name("request").String(fault.Path);
    } else {
      writer.Name("method");
      if (fault.Method)
        writer.String(*fault.Method);
      else
        writer.Null();
      writer.Name("path").String(fault.Path);
    }
    writer.Name("times");
    if (fault.Times)
      writer.Int(*fault.Times);
    else
      writer.Null();
    writer.EndObject();
  }
  writer.EndArray();
  call.Answer(writer.Take());
}

// The store receives only the token's hash, so the returned session is the one chance to give the
// client its token; it cannot be read back from the records.
IssuedSession WebService::Issue(std::int64_t account) {
  IssuedSession session{.Token = secrets::NewToken(), .ExpiresAt = Clock::UtcNow() + kSessionLife};
  Records.AddSession(secrets::HashToken(session.Token), account, session.ExpiresAt);
  return session;
}

// Without a Post callback the mail is dropped silently, and the caller is not told.
void WebService::Send(const Mail& mail) const {
  if (Options.Post) Options.Post(mail);
}

// Records a duel this service planned, applies its rating changes and tells the queue. Duels it
// did not plan are ignored completely, including by the queue.
void WebService::Finished(const FinishedDuel& duel) {
  // A duel is recorded only as this web API planned it: a seat taken by account names whichever
  // account its player pleased, and would write that account's history and rating.
  const auto planned = Games.Planned(duel.Match);
  if (!planned || planned->ByAccount) return;
  DuelRecord record{.Id = secrets::NewToken().substr(0, 16),
                    .Match = duel.Match,
                    .Ranked = planned->Ranked,
                    .Ending = EndingOf(duel),
                    .StartedAt = duel.StartedAt,
                    .EndedAt = duel.EndedAt};
  record.Outcome = OutcomeOf(duel, record.Ending);
  const bool anyone = !planned->Seats[0].IsBot || !planned->Seats[1].IsBot;
  // The outcome must be set before this line. A ranked duel that ends "Stalled" with no winner is
  // kept in the history but changes no rating.
  record.Rated = planned->Ranked && anyone && record.Outcome != "Undecided";
  if (duel.Record.empty()) {
    record.Record = "None";
  } else if (duel.Record.size() > kMostKeptReplayBytes) {
    record.Record = "TooLarge";
  } else {
    record.Record = "Kept";
    record.Replay = duel.Record;
  }

  std::array<std::optional<Account>, 2> accounts;
  std::array<int, 2> ratings{};
  for (int seat = 0; seat < 2; ++seat) {
    const Sitter& sitter = planned->Seats[seat];
    record.Seats[seat] = {.Account = sitter.Account, .Bot = sitter.IsBot};
    if (!sitter.IsBot) accounts[seat] = Records.FindAccount(sitter.Account);
    // A bot, or a player whose account is not found, counts at the bot's rating. The opponent's
    // change can then still be worked out.
    ratings[seat] = accounts[seat] ? accounts[seat]->Rating : ladder::kBotRating;
  }
  std::vector<StandingChange> changes;
  // An unrated duel skips the loop and leaves both ratings in the record empty. Both ratings were
  // read beforehand, so the second seat is rated against the first seat's old rating, not its new
  // one.
  for (int seat = 0; seat < 2 && record.Rated; ++seat) {
    if (!accounts[seat]) continue;
    const ladder::Result result = !duel.Winner ? ladder::Result::Draw
                                  : wire::SeatIndex(*duel.Winner) == static_cast<std::size_t>(seat)
                                      ? ladder::Result::Win
                                      : ladder::Result::Loss;
    const int after =
        ladder::Rated(ratings[seat], accounts[seat]->RatedDuels, ratings[1 - seat], result);
    record.Seats[seat].RatingBefore = ratings[seat];
    record.Seats[seat].RatingAfter = after;
    // Rating is the new total, while the three counts are this duel's share: a win gives 1, 0, 0.
    changes.push_back({.Username = accounts[seat]->Username,
                       .Rating = after,
                       .Wins = result == ladder::Result::Win,
                       .Losses = result == ladder::Result::Loss,
                       .Draws = result == ladder::Result::Draw});
  }
  // Duels between bots alone belong to nobody's history.
  if (anyone) Records.AddDuel(record, changes);
  // Comes after the duel is stored, so a badge the queue asks for from here on shows the new
  // rating.
  Queue.Finished(duel);
  // The next exhibition follows the last at once, so that the live list always has one to watch.
  if (Options.Exhibition) Queue.StartExhibition();
}

WebApi::WebApi(Arena& arena, WebApiOptions options)
    : service_(std::make_unique<WebService>(arena, std::move(options))) {
  WebService& service = *service_;
  service.Server.set_payload_max_length(kMostBodyBytes);
  // The service lives on the heap behind service_, so the reference held by this handler and by
  // the arena's callback stays valid until the destructor ends.
  const auto dispatch = [&service](const httplib::Request& request, httplib::Response& response) {
    service.Dispatch(request, response);
  };
  // The patterns take any path, as Dispatch does the routing. A route for a further method, such
  // as PATCH, would also need its own line here.
  service.Server.Get(".*", dispatch);
  service.Server.Post(".*", dispatch);
  service.Server.Put(".*", dispatch);
  service.Server.Delete(".*", dispatch);
  const int port = service.Options.Port;
  // Binding here rather than in Start means Port and Url are right as soon as the object exists,
  // even when port 0 lets the system choose. Failure gives -1 and is thrown below.
  service.Port = port == 0 ? service.Server.bind_to_any_port("127.0.0.1")
                           : (service.Server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (service.Port <= 0) {
    throw IoError(
        fmt::format("The sandbox's web API could not listen on 127.0.0.1:{}. Give "
                    "--web-port another port, or 0 for any free one.",
                    port));
  }
  arena.SetOnFinished([&service](const FinishedDuel& duel) {
    log::Contain("The sandbox's record of a finished duel", [&] { service.Finished(duel); });
  });
  // Comes after the callback is set, so the end of the first exhibition is reported and starts the
  // next one.
  if (service.Options.Exhibition) service.Queue.StartExhibition();
}

WebApi::~WebApi() {
  WebService& service = *service_;
  // Detached first, so that a duel ending during shutdown does not call into a service being
  // destroyed.
  service.Games.SetOnFinished(nullptr);
  // Must come before the join: httplib waits for its running handlers, and one held in a stall
  // would keep the join waiting, for up to an hour with kLongestStall.
  service.Faults->ReleaseAll();
  if (service.Serving.joinable()) {
    service.Server.stop();
    service.Serving.join();
  }
}

int WebApi::Port() const { return service_->Port; }

std::string WebApi::Url() const { return service_->Url(); }

// A second call does nothing while the serving thread exists. On return the server is accepting
// requests.
void WebApi::Start() {
  WebService& service = *service_;
  if (service.Serving.joinable()) return;
  service.Serving = std::thread([&service] { service.Server.listen_after_bind(); });
  // A stop before the loop has begun would be lost, and the loop would never end.
  while (!service.Server.is_running()) std::this_thread::yield();
}

// Makes sure a verified account with this password exists, and may be repeated. An existing
// account keeps its id, decks and rating; only its password and verified mark change.
void WebApi::Provide(std::string_view username, std::string_view password) {
  Store& records = service_->Records;
  const std::string hash = secrets::HashPassword(password);
  if (const auto account = records.FindAccount(username)) {
    records.SetPassword(account->Id, hash);
    records.MarkVerified(account->Id);
    return;
  }
  records.CreateAccount({.Username = std::string(username), .PasswordHash = hash, .Verified = true},
                        Clock::UtcNow());
}

}  // namespace quennath::sandbox
