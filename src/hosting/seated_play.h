#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "hosting/kept_link.h"
#include "hosting/seated_board.h"
#include "hosting/toss_watch.h"
#include "session/duel_session.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "session/server/server_address.h"
#include "wire/catalogue.h"
#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/list.h"
#include "wire/server_messages.h"
#include "wire/views.h"

namespace quennath::hosting {

/// How far a seat has got. `Stopped` is final.
enum class SeatStanding : std::int32_t {
  Connecting = 0,
  WaitingForTheOtherPlayer = 1,
  BothSeated = 2,
  Playing = 3,
  Stopped = 4,
};

/// Where a ticketed seat is held now, as the web server says.
struct SeatTicket {
  /// The game server, "host:port".
  std::string Server;
  std::string Ticket;
};

/// One seat of one duel, followed on a thread of its own ("Quennath seat").
///
/// Remote, it is a person's seat at a match on a game server: the thread connects, takes the seat
/// by account or redeems a web ticket, waits for the opponent, learns who sits, waits for its
/// chooser and follows the duel until it is decided, taking the seat back through its `KeptLink`
/// after a drop. Hosted, it runs the same loop over an in-process duel that the caller opened,
/// asking the chooser for whichever seat is to act.
///
/// The thread publishes drawings, clock readings, the toss and its failure; the main thread takes
/// each once, and never waits on the thread beyond a short lock. The thread shares ownership of
/// what it uses, so a seat that is let go while its thread is still in an exchange ends safely: the
/// thread finishes on its own and is joined at the latest when the process ends.
class SeatedPlay {
 public:
  /// Asks the web server where the seat is held now, or none when the account has no seat any
  /// more. Ended early once `stop` is requested.
  using TicketSource = std::function<std::optional<SeatTicket>(std::stop_token stop)>;

  static constexpr std::chrono::milliseconds DepartingMilliseconds{5000};
  /// The drawn revision before the first drawing.
  static constexpr int NothingShownYet = -1;
  static constexpr std::chrono::minutes WaitingForAnOpponent{10};
  /// The longest gap between two clock reads while following.
  static constexpr std::chrono::seconds ClockEvery{5};

  /// Seats by account name, joining `joining` or opening a new match.
  static std::unique_ptr<SeatedPlay> Sit(
      std::optional<session::ServerAddress> server, std::string account,
      std::optional<wire::DecklistDocument> decklist, std::optional<std::string> fingerprint,
      std::optional<std::string> sleeve, std::optional<std::string> playmat,
      std::optional<std::string> arena, std::optional<std::int64_t> joining,
      std::chrono::milliseconds interval);
  /// Redeems a web-issued ticket. Without `tickets` the seat cannot be taken back after a drop.
  static std::unique_ptr<SeatedPlay> Redeem(
      std::optional<session::ServerAddress> server, std::string ticket,
      std::optional<wire::DecklistDocument> decklist, std::optional<std::string> fingerprint,
      std::optional<std::string> sleeve, std::chrono::milliseconds interval, TicketSource tickets);
  /// Follows the in-process `duel` for the person's seat `person`. The seat's thread disposes the
  /// session when it ends.
  static std::unique_ptr<SeatedPlay> Host(std::shared_ptr<session::IDuelSession> duel,
                                          std::optional<wire::CardCatalogue> printed,
                                          wire::PlayerId person,
                                          std::chrono::milliseconds interval);

  ~SeatedPlay();
  SeatedPlay(const SeatedPlay&) = delete;
  SeatedPlay& operator=(const SeatedPlay&) = delete;

  // The main thread.

  /// Hands the seat the chooser it plays with, once.
  void Play(std::shared_ptr<session::IDuelChoices> choices);
  void Concede();
  void CallCoin(wire::CoinFace face);
  /// A fresh round of tries after a lost link; nothing when hosted.
  void Retry();
  /// Leaves: wakes the thread, disposes the chooser, closes the link and the session, and waits a
  /// while for the thread. Nothing that fails from here on is reported. Twice is harmless.
  void Dispose();

  SeatStanding Standing() const;
  std::exception_ptr Failure() const;
  std::optional<wire::PlayerId> Seat() const;
  std::optional<std::int64_t> Match() const;
  std::optional<wire::ServerResponse::Seating> Seating() const;
  wire::CardCatalogue Printed() const;
  bool Hosted() const;
  LinkHealth Health() const;
  int Exchanges() const;
  /// The other seat's milliseconds left to come back, while it is away.
  std::optional<std::int64_t> OpponentAwayMillis() const;

  // Each hands its value out once.

  std::optional<SeatedBoard> Arrived();
  std::optional<wire::DuelClock> Clocked();
  /// The failure the first time it is asked once there is one; none before and after.
  std::exception_ptr Stopped();
  /// `at` is set to when the answer arrived, on the overlay's clock.
  std::optional<wire::CoinToss> Tossed(double& at);

  /// The state the seat and its thread share; the thread holds it for as long as it runs.
  struct Shared;

 private:
  explicit SeatedPlay(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace quennath::hosting
