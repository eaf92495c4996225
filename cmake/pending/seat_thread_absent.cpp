// Linked into the hosting room only while the tree lacks the seat thread's own source
// (src/hosting/seated_play.cpp), so that everything above the seat builds and its other tests run.
// No seat can be started: each way of starting one throws, and so no other member is ever reached.
#include "hosting/seated_play.h"

#include "core/errors.h"

namespace quennath::hosting {
namespace {

// Being noreturn, it lets the members below that promise a value end in this call without a return
// statement.
[[noreturn]] void Absent() {
  throw NotSupportedError("this build has no seat thread, so no seat can be taken or hosted");
}

}  // namespace

// Works in full, unlike the members of SeatedPlay below, so a board can be built as a plain value
// without any seat. The larger arguments are taken by value and moved into place: a caller that
// passes a temporary pays for no deep copy, and an empty optional arrives as an empty field.
SeatedBoard::SeatedBoard(int revision, wire::PlayerView view,
                         std::optional<wire::ControllerReveal> reveal,
                         std::optional<wire::List<wire::EventView>> events,
                         std::shared_ptr<const session::ActionOffer> idle,
                         std::optional<wire::List<wire::EventView>> earlier,
                         std::optional<int> since)
    : Since(since),
      Earlier(std::move(earlier)),
      Idle(std::move(idle)),
      Revision(revision),
      View(std::move(view)),
      Reveal(std::move(reveal)),
      Events(std::move(events)) {}

// The parameters stay unnamed because none is read. The throw comes before anything is made, so a
// caller gets an exception to handle and never a null pointer to test for.
std::unique_ptr<SeatedPlay> SeatedPlay::Sit(std::optional<session::ServerAddress>, std::string,
                                            std::optional<wire::DecklistDocument>,
                                            std::optional<std::string>, std::optional<std::string>,
                                            std::optional<std::string>, std::optional<std::string>,
                                            std::optional<std::int64_t>,
                                            std::chrono::milliseconds) {
  Absent();
}
std::unique_ptr<SeatedPlay> SeatedPlay::Redeem(std::optional<session::ServerAddress>, std::string,
                                               std::optional<wire::DecklistDocument>,
                                               std::optional<std::string>,
                                               std::optional<std::string>,
                                               std::chrono::milliseconds, TicketSource) {
  Absent();
}
// The session is held by value, so this call's share of it is released as the exception unwinds. A
// caller that moved its only pointer in has no session left afterwards.
std::unique_ptr<SeatedPlay> SeatedPlay::Host(std::shared_ptr<session::IDuelSession>,
                                             std::optional<wire::CardCatalogue>, wire::PlayerId,
                                             std::chrono::milliseconds) {
  Absent();
}

SeatedPlay::SeatedPlay(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
SeatedPlay::~SeatedPlay() = default;
void SeatedPlay::Play(std::shared_ptr<session::IDuelChoices>) { Absent(); }
void SeatedPlay::Concede() { Absent(); }
void SeatedPlay::CallCoin(wire::CoinFace) { Absent(); }
void SeatedPlay::Retry() { Absent(); }
// Returns quietly where its neighbours throw: there is no thread to stop, and clean-up that calls
// it can run to its end.
void SeatedPlay::Dispose() {}
// The queries throw as well, rather than answer with a default. An empty optional or a false would
// read as a real statement about a seat.
SeatStanding SeatedPlay::Standing() const { Absent(); }
std::exception_ptr SeatedPlay::Failure() const { Absent(); }
std::optional<wire::PlayerId> SeatedPlay::Seat() const { Absent(); }
std::optional<std::int64_t> SeatedPlay::Match() const { Absent(); }
std::optional<wire::ServerResponse::Seating> SeatedPlay::Seating() const { Absent(); }
wire::CardCatalogue SeatedPlay::Printed() const { Absent(); }
bool SeatedPlay::Hosted() const { Absent(); }
LinkHealth SeatedPlay::Health() const { Absent(); }
int SeatedPlay::Exchanges() const { Absent(); }
std::optional<std::int64_t> SeatedPlay::OpponentAwayMillis() const { Absent(); }
std::optional<SeatedBoard> SeatedPlay::Arrived() { Absent(); }
std::optional<wire::DuelClock> SeatedPlay::Clocked() { Absent(); }
std::exception_ptr SeatedPlay::Stopped() { Absent(); }
// Throws before it writes to the reference, so the caller's number keeps the value it had.
std::optional<wire::CoinToss> SeatedPlay::Tossed(double&) { Absent(); }

}  // namespace quennath::hosting
