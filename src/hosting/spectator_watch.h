#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "hosting/kept_link.h"
#include "session/server/server_address.h"
#include "wire/catalogue.h"
#include "wire/coin_toss.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/list.h"
#include "wire/server_messages.h"
#include "wire/views.h"

namespace quennath::hosting {

/// A live match on a game server, watched from one seat's side on a thread of its own
/// ("Quennath spectator"). The thread connects, asks for the card catalogue, starts watching, and
/// then polls the duel once an interval: the view, the spectator's events on their own cursor, the
/// clock and the coin toss. After a drop it takes the watch back through its `KeptLink`, and the
/// events go on from the revision already heard.
///
/// Owned by the spectator behaviour; the main thread reads through short locked hand-overs, each
/// of which hands its value out once. The thread shares ownership of what it uses, so a watch that
/// is let go while its thread is still in an exchange ends safely: the thread finishes by itself
/// and is joined at the latest when the process ends.
class SpectatorWatch {
 public:
  static constexpr std::chrono::milliseconds DepartingMilliseconds{5000};

  /// Starts watching `match` from `seat`'s side. Throws `ArgumentError` on "server" for none.
  static std::unique_ptr<SpectatorWatch> On(std::optional<session::ServerAddress> server,
                                            std::int64_t match, wire::PlayerId seat,
                                            std::chrono::milliseconds interval);

  ~SpectatorWatch();
  SpectatorWatch(const SpectatorWatch&) = delete;
  SpectatorWatch& operator=(const SpectatorWatch&) = delete;

  // Each hands its value out once.

  /// The events heard since the last call, in order; several views' worth when frames lag.
  wire::List<wire::EventView> Heard();
  /// The newest view not yet taken; an older one it replaced is gone, its events are not.
  std::optional<wire::SpectatorView> Arrived();
  std::optional<wire::DuelClock> Clocked();
  /// The failure that ended the watch, the first time it is asked; null before and after.
  std::exception_ptr Stopped();
  /// `at` is set to when the answer arrived, on the overlay's clock.
  std::optional<wire::CoinToss> Tossed(double& at);

  // What stays.

  /// Who sits at the match, once the watch asked.
  std::optional<wire::ServerResponse::Seating> Seating() const;
  /// The catalogue the server sent; empty before.
  wire::CardCatalogue Printed() const;

  // The link.

  LinkHealth Health() const;
  /// That seat's milliseconds left to come back, from the pulse's latest seating; none while it
  /// is present or unknown.
  std::optional<std::int64_t> AwayMillis(wire::PlayerId seat) const;
  /// A fresh round of tries for a lost link.
  void Retry();

  /// Wakes the thread, closes the link and the session, and waits a while for the thread. Nothing
  /// that fails from here on is reported. Twice is harmless.
  void Dispose();

  /// The state the watch and its thread share.
  struct Shared;

 private:
  explicit SpectatorWatch(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace quennath::hosting
