#include "hosting/spectator_watch.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/process_state.h"
#include "hosting/seated_play.h"
#include "session/duel_session.h"
#include "session/remote_duel_session.h"
#include "session/require_given.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "session/server/watching_duel_channel.h"

namespace quennath::hosting {

struct SpectatorWatch::Shared {
  Shared(session::ServerAddress server, std::int64_t match, wire::PlayerId seat,
         std::chrono::milliseconds interval)
      : server(std::move(server)), match(match), seat(seat), interval(interval) {}

  const session::ServerAddress server;
  const std::int64_t match;
  const wire::PlayerId seat;
  const std::chrono::milliseconds interval;

  /// Guards everything below it but the toss, which has its own lock; the thread waits on it.
  mutable std::mutex handOff;
  std::condition_variable wake;
  /// A link being opened and not yet held by a session, so that leaving can end its exchange.
  std::shared_ptr<session::ServerLink> opening;
  std::shared_ptr<session::WatchingDuelChannel> channel;
  std::shared_ptr<session::IDuelSession> duel;
  wire::CardCatalogue printed;
  std::optional<wire::SpectatorView> arrived;
  std::vector<wire::EventView> heard;
  std::exception_ptr stopped;
  std::optional<wire::ServerResponse::Seating> seating;
  std::optional<wire::DuelClock> clocked;
  bool leaving = false;
  /// Set by the kept link's loss, so that the wait it ends knows it was woken.
  bool roused = false;
  bool ended = false;
  std::condition_variable endedWake;
  /// Ends a connect in progress.
  std::stop_source cancel;

  // The thread's own.

  int heardUpTo = 0;
  /// The text of the spectate answer last published.
  std::optional<std::string> shownText;
  Seconds clockReadAt = Seconds::min();
  bool askSeating = true;

  TossWatch toss;
  /// Made last: its down callback reaches the fields above.
  std::shared_ptr<KeptLink> kept;

  void Wake() {
    const std::lock_guard lock(handOff);
    roused = true;
    wake.notify_all();
  }

  bool Leaving() const {
    const std::lock_guard lock(handOff);
    return leaving;
  }

  /// Takes the link being opened, the session and the channel out, and closes them.
  void Close() {
    std::shared_ptr<session::ServerLink> link;
    std::shared_ptr<session::IDuelSession> session;
    {
      const std::lock_guard lock(handOff);
      link = std::exchange(opening, nullptr);
      session = std::exchange(duel, nullptr);
      channel = nullptr;
    }
    if (kept) kept->Dispose();
    if (link) link->Dispose();
    if (session) session->Dispose();
  }
};

namespace {

using Shared = SpectatorWatch::Shared;

/// Connects, cancellably, and keeps the new link where leaving can close it.
std::shared_ptr<session::ServerLink> Connect(Shared& shared) {
  auto link = session::ServerLink::Connect(shared.server, shared.cancel.get_token());
  const std::lock_guard lock(shared.handOff);
  if (shared.leaving) {
    link->Dispose();
    throw session::ServerUnreachableException(std::string(session::ServerLink::Closed));
  }
  shared.opening = link;
  return link;
}

/// Starts watching on `link` and makes the session over it. What fails leaves `link` to the
/// caller.
std::pair<std::shared_ptr<session::WatchingDuelChannel>, std::shared_ptr<session::IDuelSession>>
Watch(Shared& shared, const std::shared_ptr<session::ServerLink>& link) {
  auto channel = session::WatchingDuelChannel::Take(link, shared.match);
  std::shared_ptr<session::IDuelSession> duel =
      session::RemoteDuelSession::Open(channel, channel->WatchDocument());
  return {std::move(channel), std::move(duel)};
}

/// Makes the session current, unless the watch is leaving: then it is closed. False when leaving.
bool Adopt(Shared& shared, std::shared_ptr<session::WatchingDuelChannel> channel,
           std::shared_ptr<session::IDuelSession> duel) {
  {
    const std::lock_guard lock(shared.handOff);
    shared.opening = nullptr;
    if (!shared.leaving) {
      shared.channel = std::move(channel);
      shared.duel = std::move(duel);
      return true;
    }
  }
  duel->Dispose();
  return false;
}

void Forget(Shared& shared, const std::shared_ptr<session::ServerLink>& link) {
  {
    const std::lock_guard lock(shared.handOff);
    if (shared.opening == link) shared.opening = nullptr;
  }
  link->Dispose();
}

void Open(Shared& shared) {
  const auto link = Connect(shared);
  try {
    wire::CardCatalogue printed = link->Catalogue();
    auto [channel, duel] = Watch(shared, link);
    {
      const std::lock_guard lock(shared.handOff);
      shared.printed = std::move(printed);
    }
    if (!Adopt(shared, std::move(channel), std::move(duel))) return;
  } catch (...) {
    Forget(shared, link);
    throw;
  }
  shared.kept->Hold(link);
}

/// One try at taking the watch back on a new link. The catalogue is not asked again.
bool Retake(Shared& shared) {
  std::shared_ptr<session::ServerLink> link;
  try {
    link = Connect(shared);
  } catch (const session::ServerUnreachableException&) {
    return false;
  }
  std::shared_ptr<session::WatchingDuelChannel> channel;
  std::shared_ptr<session::IDuelSession> duel;
  try {
    std::tie(channel, duel) = Watch(shared, link);
  } catch (const session::ServerUnreachableException&) {
    Forget(shared, link);
    return false;
  } catch (...) {
    Forget(shared, link);
    throw;
  }
  if (!Adopt(shared, std::move(channel), std::move(duel))) return true;
  return shared.kept->Hold(link);
}

/// The session to ask on this pass, with its channel; none once leaving.
std::pair<std::shared_ptr<session::WatchingDuelChannel>, std::shared_ptr<session::IDuelSession>>
Following(Shared& shared) {
  const std::lock_guard lock(shared.handOff);
  if (shared.leaving) return {};
  return {shared.channel, shared.duel};
}

void LearnWhoIsSitting(Shared& shared) {
  const auto link = shared.kept->Link();
  if (!link) throw session::ServerUnreachableException(std::string(session::ServerLink::Closed));
  try {
    auto seating = link->Seats();
    const std::lock_guard lock(shared.handOff);
    shared.seating = std::move(seating);
  } catch (const session::ServerRefusedException&) {
  }
}

void Listen(Shared& shared, session::IDuelSession& duel) {
  const session::Recount recount = duel.SpectatorEventsSince(shared.heardUpTo);
  const auto* since = recount.As<session::Recount::Since>();
  if (!since) return;
  shared.heardUpTo = since->Revision;
  const std::lock_guard lock(shared.handOff);
  for (const wire::EventView& event : since->Events) shared.heard.push_back(event);
}

void Publish(Shared& shared, wire::SpectatorView view) {
  const std::lock_guard lock(shared.handOff);
  shared.arrived = std::move(view);
}

void ReadClock(Shared& shared, session::IDuelSession& duel) {
  try {
    wire::DuelClock reading = duel.Clock();
    const std::lock_guard lock(shared.handOff);
    shared.clocked = std::move(reading);
  } catch (const session::ServerRefusedException&) {
  }
}

/// One pass of the requests, in their order: the view, the seating when it is to be asked, the
/// events when the view changed, the toss while it is open, and the clock when due.
void Pass(Shared& shared, session::WatchingDuelChannel& channel, session::IDuelSession& duel) {
  wire::SpectatorView view = duel.Spectate(shared.seat);
  if (shared.askSeating) {
    shared.askSeating = false;
    LearnWhoIsSitting(shared);
  }
  const std::optional<std::string> text = channel.Answered();
  const bool changed = text != shared.shownText;
  if (changed) {
    Listen(shared, duel);
    Publish(shared, std::move(view));
    // Remembered only once published: a drop before this shows the same text again after the
    // reconnection, and it must still be drawn.
    shared.shownText = text;
  }
  if (!shared.toss.Over()) {
    const auto link = shared.kept->Link();
    if (!link) throw session::ServerUnreachableException(std::string(session::ServerLink::Closed));
    shared.toss.Ask(*link);
  }
  if (changed || Clock::Now() - shared.clockReadAt >= SeatedPlay::ClockEvery) {
    ReadClock(shared, duel);
    shared.clockReadAt = Clock::Now();
  }
}

bool Waited(Shared& shared) {
  std::unique_lock lock(shared.handOff);
  if (shared.leaving) return false;
  // A loss of the link ends the wait early, so that the next request fails at once.
  Clock::WaitFor(shared.wake, lock, shared.interval,
                 [&] { return shared.leaving || shared.roused; });
  shared.roused = false;
  return !shared.leaving;
}

/// After a drop: the session goes, and the kept link's rounds take the watch back.
bool Rewatched(Shared& shared) {
  std::shared_ptr<session::IDuelSession> gone;
  {
    const std::lock_guard lock(shared.handOff);
    gone = std::exchange(shared.duel, nullptr);
    shared.channel = nullptr;
  }
  if (gone) gone->Dispose();
  return shared.kept->Reconnect([&shared] { return Retake(shared); });
}

void Follow(Shared& shared) {
  Open(shared);
  for (;;) {
    const auto [channel, duel] = Following(shared);
    if (!duel) return;
    try {
      Pass(shared, *channel, *duel);
    } catch (const session::ServerUnreachableException&) {
      if (shared.Leaving() || !Rewatched(shared)) return;
      continue;
    }
    if (!Waited(shared)) return;
  }
}

void Run(const std::shared_ptr<Shared>& shared, std::stop_token shutdown) {
  const std::stop_callback ending(shutdown, [&shared] { shared->cancel.request_stop(); });
  try {
    Follow(*shared);
  } catch (...) {
    const std::lock_guard lock(shared->handOff);
    if (!shared->leaving) shared->stopped = std::current_exception();
  }
  shared->Close();
  const std::lock_guard lock(shared->handOff);
  shared->ended = true;
  shared->endedWake.notify_all();
}

}  // namespace

std::unique_ptr<SpectatorWatch> SpectatorWatch::On(std::optional<session::ServerAddress> server,
                                                   std::int64_t match, wire::PlayerId seat,
                                                   std::chrono::milliseconds interval) {
  session::RequireGiven(server.has_value(), "server");
  auto shared = std::make_shared<Shared>(std::move(*server), match, seat, interval);
  const std::weak_ptr<Shared> woken = shared;
  shared->kept = KeptLink::Make([woken] {
    if (const auto held = woken.lock()) held->Wake();
  });
  ProcessState::StartWorker("Quennath spectator",
                            [shared](std::stop_token shutdown) { Run(shared, shutdown); });
  return std::unique_ptr<SpectatorWatch>(new SpectatorWatch(std::move(shared)));
}

SpectatorWatch::SpectatorWatch(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

SpectatorWatch::~SpectatorWatch() { Dispose(); }

wire::List<wire::EventView> SpectatorWatch::Heard() {
  const std::lock_guard lock(shared_->handOff);
  return wire::List<wire::EventView>(std::exchange(shared_->heard, {}));
}

std::optional<wire::SpectatorView> SpectatorWatch::Arrived() {
  const std::lock_guard lock(shared_->handOff);
  return std::exchange(shared_->arrived, std::nullopt);
}

std::optional<wire::DuelClock> SpectatorWatch::Clocked() {
  const std::lock_guard lock(shared_->handOff);
  return std::exchange(shared_->clocked, std::nullopt);
}

std::exception_ptr SpectatorWatch::Stopped() {
  const std::lock_guard lock(shared_->handOff);
  return std::exchange(shared_->stopped, nullptr);
}

std::optional<wire::CoinToss> SpectatorWatch::Tossed(double& at) { return shared_->toss.Taken(at); }

std::optional<wire::ServerResponse::Seating> SpectatorWatch::Seating() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->seating;
}

wire::CardCatalogue SpectatorWatch::Printed() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->printed;
}

LinkHealth SpectatorWatch::Health() const { return shared_->kept->Health(); }

std::optional<std::int64_t> SpectatorWatch::AwayMillis(wire::PlayerId seat) const {
  const auto seating = shared_->kept->Seating();
  if (!seating) return std::nullopt;
  return seat == wire::PlayerId::One ? seating->OneReconnectMillis : seating->TwoReconnectMillis;
}

void SpectatorWatch::Retry() { shared_->kept->Retry(); }

void SpectatorWatch::Dispose() {
  {
    const std::lock_guard lock(shared_->handOff);
    if (shared_->leaving) return;
    shared_->leaving = true;
    shared_->wake.notify_all();
  }
  shared_->cancel.request_stop();
  shared_->Close();
  std::unique_lock lock(shared_->handOff);
  Clock::WaitFor(shared_->endedWake, lock, DepartingMilliseconds, [&] { return shared_->ended; });
}

}  // namespace quennath::hosting
