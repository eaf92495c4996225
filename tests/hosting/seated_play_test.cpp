#include "hosting/seated_play.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/clock.h"
#include "core/errors.h"
#include "hosting/handed_choices.h"
#include "hosting/kept_link.h"
#include "hosting/seat_ended.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "rules/replay/replay.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/server/server_errors.h"
#include "session/throws.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "wire/actions.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using sandbox::Fault;
using sandbox::FaultKind;
using sandbox::FaultTarget;
using session::RunOnce;
using testing::HasSubstr;
using wire::PlayerId;
using wire::ServerRule;

/// A bound on real time for what another thread does, not a pause: each wait ends when it holds.
template <class Condition>
bool Settles(Condition holds, std::chrono::seconds giveUp = 120s) {
  const auto until = std::chrono::steady_clock::now() + giveUp;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

std::vector<std::string> Printed(const wire::List<wire::EventView>& events) {
  std::vector<std::string> printed;
  for (const auto& event : events) printed.push_back(wire::Print(event));
  return printed;
}

/// What the scene would make of a seat's drawings: checks how each joins the one before, and
/// gathers the events they carry.
struct Drawings {
  void Take(const SeatedBoard& board) {
    if (count == 0) {
      EXPECT_EQ(board.Since, std::nullopt);
      EXPECT_EQ(board.Events, std::nullopt);
      EXPECT_TRUE(board.Earlier);
      if (board.Earlier) Add(*board.Earlier);
    } else {
      EXPECT_EQ(board.Since, last) << "drawing " << count;
      EXPECT_EQ(board.Earlier, std::nullopt) << "drawing " << count;
      EXPECT_TRUE(board.Events) << "drawing " << count;
      if (board.Events) Add(*board.Events);
    }
    EXPECT_EQ(board.View.Viewer, seat);
    last = board.Revision;
    ++count;
    latest = board;
  }

  void Drain(SeatedPlay& play) {
    while (auto board = play.Arrived()) Take(*board);
  }

  void Add(const wire::List<wire::EventView>& more) {
    for (auto& line : Printed(more)) events.push_back(std::move(line));
  }

  PlayerId seat = PlayerId::One;
  int count = 0;
  std::optional<int> last;
  std::optional<SeatedBoard> latest;
  std::vector<std::string> events;
};

/// Follows `play` until its thread has stopped, taking every drawing on the way.
void Follow(SeatedPlay& play, Drawings& drawings) {
  ASSERT_TRUE(Settles([&] {
    drawings.Drain(play);
    return play.Standing() == SeatStanding::Stopped;
  }));
  drawings.Drain(play);
}

std::string MessageOfFailure(const std::exception_ptr& failure) {
  return failure ? MessageOf(failure) : std::string("no failure");
}

/// A chooser that must never be asked.
class Unused final : public session::IDuelChoices {
 public:
  int Choose(PlayerId, std::span<const session::OfferedAnswer>) override {
    throw InvalidOperationError("the second chooser was asked");
  }
  int ChooseAction(PlayerId, std::span<const session::OfferedAction>) override {
    throw InvalidOperationError("the second chooser was asked");
  }
};

// Arguments.

TEST(SeatedPlayArguments, ASeatIsRefusedWhatItCannotBeStartedWith) {
  const session::ServerAddress at{.Host = "127.0.0.1", .Port = 1};
  const wire::DecklistDocument deck;
  const auto parameterOf = [](const std::function<void()>& start) -> std::string {
    try {
      start();
    } catch (const ArgumentError& refused) {
      return refused.Parameter();
    }
    return "nothing";
  };
  EXPECT_EQ(
      parameterOf([&] { SeatedPlay::Sit(std::nullopt, "ada", deck, {}, {}, {}, {}, {}, 1ms); }),
      "server");
  EXPECT_EQ(parameterOf([&] { SeatedPlay::Sit(at, "ada", std::nullopt, {}, {}, {}, {}, {}, 1ms); }),
            "decklist");
  EXPECT_EQ(parameterOf([&] { SeatedPlay::Redeem(std::nullopt, "t", deck, {}, {}, 1ms, {}); }),
            "server");
  EXPECT_EQ(parameterOf([&] { SeatedPlay::Redeem(at, "t", std::nullopt, {}, {}, 1ms, {}); }),
            "decklist");
  EXPECT_EQ(parameterOf([&] { SeatedPlay::Redeem(at, "", deck, {}, {}, 1ms, {}); }), "ticket");
  EXPECT_FAILS(SeatedPlay::Redeem(at, "", deck, {}, {}, 1ms, {}), ArgumentError,
               "a ticketed seat is taken with a ticket, and this one is empty. A program gets one "
               "by asking the web server, never by minting one");
  EXPECT_EQ(
      parameterOf([&] { SeatedPlay::Host(nullptr, wire::CardCatalogue{}, PlayerId::One, 1ms); }),
      "duel");
  auto duel = std::shared_ptr<session::IDuelSession>(
      session::InProcessDuelSession::Open(rules::SeededOpening(3)));
  EXPECT_EQ(parameterOf([&] { SeatedPlay::Host(duel, std::nullopt, PlayerId::One, 1ms); }),
            "printed");
  duel->Dispose();
}

// Hosted seats.

/// Passes every call on to an in-process duel, and keeps it open when the seat lets go, so that
/// the test can read the whole log afterwards.
class KeptOpen final : public session::IDuelSession {
 public:
  explicit KeptOpen(std::int64_t seed)
      : inner_(session::InProcessDuelSession::Open(rules::SeededOpening(seed))) {}
  ~KeptOpen() override { inner_->Dispose(); }

  session::Acting ToAct() override { return inner_->ToAct(); }
  wire::DuelClock Clock() override { return inner_->Clock(); }
  wire::PlayerView View(PlayerId viewer) override { return inner_->View(viewer); }
  std::optional<wire::ControllerReveal> Revealed(PlayerId viewer) override {
    return inner_->Revealed(viewer);
  }
  wire::SpectatorView Spectate(PlayerId seat) override { return inner_->Spectate(seat); }
  std::shared_ptr<const session::ActionOffer> Actions(PlayerId player) override {
    return inner_->Actions(player);
  }
  session::Recount EventsSince(int revision, PlayerId viewer) override {
    return inner_->EventsSince(revision, viewer);
  }
  session::Recount SpectatorEventsSince(int revision) override {
    return inner_->SpectatorEventsSince(revision);
  }
  session::Submitted Submit(const session::Submission& submission) override {
    return inner_->Submit(submission);
  }
  void Dispose() override { disposed = true; }

  /// The seat's whole log as the duel keeps it.
  std::vector<std::string> Log(PlayerId viewer) {
    const auto recount = inner_->EventsSince(0, viewer);
    return Printed(recount.As<session::Recount::Since>()->Events);
  }

  std::atomic<bool> disposed = false;

 private:
  std::unique_ptr<session::InProcessDuelSession> inner_;
};

wire::CardCatalogue BaseSet() {
  return session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
}

TEST(HostedSeat, PlaysBothSeatsToTheEndAndHandsOverEveryEventOnceHoweverOftenItIsPickedUp) {
  // Picked up at every chance, every seventh, and only at the end: a drawing that waited is
  // joined to the next, so each way tells the whole log in order.
  for (const int every : {1, 7, 0}) {
    SCOPED_TRACE(every);
    const auto duel = std::make_shared<KeptOpen>(11);
    const auto play = SeatedPlay::Host(duel, BaseSet(), PlayerId::One, 1ms);
    EXPECT_EQ(play->Standing(), SeatStanding::BothSeated);
    EXPECT_EQ(play->Seat(), PlayerId::One);
    EXPECT_TRUE(play->Hosted());
    EXPECT_EQ(play->Health(), LinkHealth::Healthy);
    play->Play(std::make_shared<session::SeededDuelChoices>(5, 6));

    Drawings drawings;
    int polls = 0;
    ASSERT_TRUE(Settles([&] {
      if (every > 0 && ++polls % every == 0) drawings.Drain(*play);
      return play->Standing() == SeatStanding::Stopped;
    }));
    drawings.Drain(*play);

    EXPECT_EQ(MessageOfFailure(play->Failure()), "no failure");
    EXPECT_TRUE(duel->disposed);
    EXPECT_EQ(drawings.events, duel->Log(PlayerId::One));
    ASSERT_TRUE(drawings.latest);
    EXPECT_FALSE(drawings.latest->View.Result.Is<wire::GameResult::Ongoing>());
    EXPECT_TRUE(play->Clocked());
    EXPECT_FALSE(play->Clocked());
    if (every == 0) EXPECT_EQ(drawings.count, 1);
  }
}

TEST(HostedSeat, ShowsTheSeatsOwnConcessionOfferWhileTheOtherSeatActsAndNoneOnItsTurn) {
  const auto duel = std::make_shared<KeptOpen>(12);
  const auto play = SeatedPlay::Host(duel, BaseSet(), PlayerId::One, 1ms);
  const auto person = std::make_shared<HandedChoices>();
  play->Play(person);
  EXPECT_FAILS(play->Play(std::make_shared<Unused>()), InvalidOperationError,
               "this seat has already been told to play, so a second chooser would be a second "
               "program playing one side of one duel");
  EXPECT_THROW(play->Play(nullptr), ArgumentError);

  Drawings drawings;
  std::map<PlayerId, int> asked;
  for (int decision = 0; decision < 60; ++decision) {
    std::optional<HandedOffer> open;
    // The offer and the drawing of the same moment come by two ways, in no promised order: wait
    // for the drawing that goes with the offer, which is the fault if it never comes.
    const auto drawn = [&] {
      return drawings.latest &&
             (open->Player() == PlayerId::One) == (drawings.latest->Idle == nullptr);
    };
    ASSERT_TRUE(Settles([&] {
      drawings.Drain(*play);
      open = person->Pending();
      return (open && drawn()) || play->Standing() == SeatStanding::Stopped;
    }));
    if (!open) break;
    ASSERT_TRUE(drawings.latest);
    const SeatedBoard& shown = *drawings.latest;
    if (open->Player() == PlayerId::One) {
      EXPECT_EQ(shown.Idle, nullptr);
    } else {
      ASSERT_NE(shown.Idle, nullptr);
      for (const auto& offered : shown.Idle->Actions())
        EXPECT_TRUE(offered.Action().Is<wire::DuelAction::Concede>());
    }
    ++asked[open->Player()];
    if (const auto& offer = open->Offer()) {
      // The last entry, so that nobody concedes.
      const auto actions = offer->Actions();
      std::optional<session::OfferedAction> pick;
      for (const auto& offered : actions)
        if (!offered.Action().Is<wire::DuelAction::Concede>()) pick = offered;
      ASSERT_TRUE(pick);
      ASSERT_TRUE(person->Take(*pick));
    } else {
      ASSERT_TRUE(person->Answer(open->Question()->Options().front()));
    }
  }
  EXPECT_GT(asked[PlayerId::One], 0);
  EXPECT_GT(asked[PlayerId::Two], 0);

  // Leaving while the person is being asked ends the thread at once, with nothing to report.
  ASSERT_TRUE(Settles([&] { return person->Pending().has_value(); }));
  play->Dispose();
  EXPECT_EQ(play->Standing(), SeatStanding::Stopped);
  EXPECT_EQ(play->Failure(), nullptr);
  EXPECT_EQ(play->Stopped(), nullptr);
  EXPECT_TRUE(duel->disposed);
}

TEST(HostedSeat, LeavesAtOnceWhileWaitingToBeToldToPlay) {
  const auto duel = std::make_shared<KeptOpen>(13);
  const auto play = SeatedPlay::Host(duel, BaseSet(), PlayerId::Two, 1h);
  play->Dispose();
  EXPECT_EQ(play->Standing(), SeatStanding::Stopped);
  EXPECT_EQ(play->Failure(), nullptr);
  EXPECT_TRUE(duel->disposed);
  play->Dispose();
}

TEST(HostedSeat, SubmitsAConcessionAndEndsWithTheDuelDecided) {
  const auto duel = std::make_shared<KeptOpen>(14);
  const auto play = SeatedPlay::Host(duel, BaseSet(), PlayerId::One, 1h);
  const auto person = std::make_shared<HandedChoices>();
  play->Play(person);
  ASSERT_TRUE(Settles([&] { return person->Pending().has_value(); }));
  // The person gives up the decision and concedes; the interval is long, so only the
  // concession's wake-up moves the seat on.
  play->Concede();
  ASSERT_TRUE(person->GiveUp());
  Drawings drawings;
  Follow(*play, drawings);
  EXPECT_EQ(play->Failure(), nullptr);
  ASSERT_TRUE(drawings.latest);
  EXPECT_EQ(drawings.latest->View.Result, (wire::GameResult::Won{.Player = PlayerId::Two}));
  EXPECT_EQ(drawings.events, duel->Log(PlayerId::One));
}

// Remote seats against the sandbox's game server.

class RemoteSeatTest : public testing::Test {
 protected:
  RemoteSeatTest() {
    arena.SetOnFinished([this](const sandbox::FinishedDuel& duel) {
      const std::lock_guard lock(finishedLock_);
      finished_.push_back(duel);
    });
  }
  ~RemoteSeatTest() override { server.reset(); }

 public:
  static sandbox::GameServer::Options Quick() {
    return {.BotPause = Seconds::zero(),
            .WatchedBotPause = Seconds::zero(),
            .SparringEffort = {.Deadline = std::chrono::seconds(3), .Scale = 0.25},
            .Seed = 2024};
  }

  void Start(sandbox::GameServer::Options options = Quick()) {
    options.Faults = faults;
    server = std::make_unique<sandbox::GameServer>(arena, std::move(options));
  }

  session::ServerAddress Address() const { return {.Host = "127.0.0.1", .Port = server->Port()}; }

  static wire::DecklistDocument Deck(int which = 0) {
    const auto& deck = rules::BotDecks()[static_cast<std::size_t>(which)];
    return {.MainDeck = deck.Main, .NexusDeck = deck.Nexus};
  }

  std::unique_ptr<SeatedPlay> SitAs(const std::string& account,
                                    std::optional<std::int64_t> joining = std::nullopt,
                                    std::chrono::milliseconds interval = 2ms) {
    return SeatedPlay::Sit(Address(), account, Deck(), rules::Fingerprint(), account + "-sleeve",
                           {}, {}, joining, interval);
  }

  std::int64_t AgainstTheBot(const std::string& account) {
    return arena.Plan(true, {sandbox::Sitter{.Account = account}, sandbox::Sitter{.IsBot = true}})
        .Match;
  }

  /// Where the web server says the seat of `account` in `match` is held now.
  SeatedPlay::TicketSource TicketsOf(std::int64_t match, const std::string& account) {
    return [this, match, account](std::stop_token) -> std::optional<SeatTicket> {
      ++ticketsAsked;
      const auto issued = arena.TicketFor(match, account);
      if (!issued) return std::nullopt;
      return SeatTicket{.Server = Address().ToString(), .Ticket = issued->Ticket};
    };
  }

  std::unique_ptr<SeatedPlay> RedeemAs(const std::string& account, std::int64_t match,
                                       SeatedPlay::TicketSource tickets) {
    return SeatedPlay::Redeem(Address(), arena.TicketFor(match, account)->Ticket, Deck(1),
                              rules::Fingerprint(), "ticketed-sleeve", 2ms, std::move(tickets));
  }

  struct Playing {
    std::int64_t Match;
    std::unique_ptr<SeatedPlay> Seat;
  };
  /// Ada seated against the bot and playing on seeded choices, with her retakes' tickets from
  /// `tickets` (the arena's own when none is given).
  Playing AdaPlayingTheBot(
      const std::function<SeatedPlay::TicketSource(std::int64_t match)>& tickets = {}) {
    const std::int64_t match = AgainstTheBot("ada");
    auto ada = RedeemAs("ada", match, tickets ? tickets(match) : TicketsOf(match, "ada"));
    AwaitStanding(*ada, SeatStanding::BothSeated);
    ada->Play(std::make_shared<session::SeededDuelChoices>(7, 8));
    AwaitStanding(*ada, SeatStanding::Playing);
    return {match, std::move(ada)};
  }

  void AwaitStanding(SeatedPlay& play, SeatStanding standing) {
    ASSERT_TRUE(Settles([&] {
      const auto now = play.Standing();
      return now == standing || now == SeatStanding::Stopped;
    }));
    ASSERT_EQ(play.Standing(), standing) << MessageOfFailure(play.Failure());
  }

  /// The first duel reported finished, or the one of `match`.
  sandbox::FinishedDuel AwaitFinished(std::optional<std::int64_t> match = std::nullopt) {
    std::optional<sandbox::FinishedDuel> finished;
    EXPECT_TRUE(Settles([&] {
      const std::lock_guard lock(finishedLock_);
      for (const auto& duel : finished_)
        if (!match || duel.Match == *match) finished = duel;
      return finished.has_value();
    }));
    if (!finished) throw std::runtime_error("no duel was reported finished");
    return *finished;
  }

  /// The whole log of `seat`, as the server's record tells it.
  static std::vector<std::string> LogOf(const sandbox::FinishedDuel& finished, PlayerId seat) {
    auto opened = rules::Replay::Open("baseset", finished.Record, seat);
    auto* replay = std::get_if<rules::Replay>(&opened);
    if (!replay) throw std::runtime_error(std::get<rules::Replay::OutOfDate>(opened).Detail);
    std::vector<std::string> events;
    while (auto frame = replay->Next())
      for (auto& line : Printed(frame->Events)) events.push_back(std::move(line));
    return events;
  }

  sandbox::Arena arena;
  std::shared_ptr<sandbox::FaultPlan> faults = std::make_shared<sandbox::FaultPlan>();
  std::unique_ptr<sandbox::GameServer> server;
  std::atomic<int> ticketsAsked = 0;

 private:
  std::mutex finishedLock_;
  std::vector<sandbox::FinishedDuel> finished_;
};

Fault DropOne(std::string path) {
  return {
      .Kind = FaultKind::Drop, .Target = FaultTarget::Game, .Path = std::move(path), .Times = 1};
}

TEST_F(RemoteSeatTest, TwoSeatsByAccountPlayTheirMatchToTheEndWithTheWholeLogOfEach) {
  Start();
  const auto ada = SitAs("ada");
  AwaitStanding(*ada, SeatStanding::WaitingForTheOtherPlayer);
  const auto bo = SitAs("bo", ada->Match());
  AwaitStanding(*ada, SeatStanding::BothSeated);
  AwaitStanding(*bo, SeatStanding::BothSeated);
  EXPECT_EQ(ada->Match(), bo->Match());
  ASSERT_TRUE(ada->Seat() && bo->Seat());
  EXPECT_NE(*ada->Seat(), *bo->Seat());
  ASSERT_TRUE(ada->Seating());
  EXPECT_EQ(ada->Seating()->Match, ada->Match());
  EXPECT_FALSE(ada->Printed().Printings.empty());
  EXPECT_FALSE(ada->Hosted());
  EXPECT_GT(ada->Exchanges(), 0);

  ada->Play(std::make_shared<session::SeededDuelChoices>(1, 2));
  bo->Play(std::make_shared<session::SeededDuelChoices>(3, 4));
  EXPECT_THROW(ada->Play(std::make_shared<Unused>()), InvalidOperationError);
  Drawings adas{.seat = *ada->Seat()};
  Drawings bos{.seat = *bo->Seat()};
  ASSERT_TRUE(Settles([&] {
    adas.Drain(*ada);
    bos.Drain(*bo);
    return ada->Standing() == SeatStanding::Stopped && bo->Standing() == SeatStanding::Stopped;
  }));
  adas.Drain(*ada);
  bos.Drain(*bo);

  EXPECT_EQ(MessageOfFailure(ada->Failure()), "no failure");
  EXPECT_EQ(MessageOfFailure(bo->Failure()), "no failure");
  const auto finished = AwaitFinished();
  EXPECT_EQ(finished.Match, *ada->Match());
  EXPECT_EQ(adas.events, LogOf(finished, *ada->Seat()));
  EXPECT_EQ(bos.events, LogOf(finished, *bo->Seat()));
}

TEST_F(RemoteSeatTest, ADropMidDuelIsRetakenOnTheSameMatchAndSeatAndTheDrawingsGoOnWhereTheyWere) {
  Start();
  const std::int64_t match = AgainstTheBot("ada");
  const auto ada = RedeemAs("ada", match, TicketsOf(match, "ada"));
  AwaitStanding(*ada, SeatStanding::BothSeated);
  ada->Play(std::make_shared<session::SeededDuelChoices>(7, 8));
  Drawings drawings;
  ASSERT_TRUE(Settles([&] {
    drawings.Drain(*ada);
    return drawings.count >= 3 || ada->Standing() == SeatStanding::Stopped;
  }));
  faults->Add(DropOne("Play"));
  Follow(*ada, drawings);

  EXPECT_EQ(MessageOfFailure(ada->Failure()), "no failure");
  EXPECT_GE(ticketsAsked.load(), 1);
  EXPECT_EQ(ada->Match(), match);
  EXPECT_EQ(ada->Seat(), PlayerId::One);
  const auto finished = AwaitFinished();
  EXPECT_THAT(finished.Ending, testing::AnyOf("Hp", "Declared"));
  EXPECT_EQ(drawings.events, LogOf(finished, PlayerId::One));
}

class NotYetSeatTest : public RemoteSeatTest, public testing::WithParamInterface<ServerRule> {};

TEST_P(NotYetSeatTest, ARetakeRefusedForNowIsTriedAgainAndTheDuelGoesOn) {
  Start();
  const auto [match, ada] = AdaPlayingTheBot();
  faults->Add({.Kind = FaultKind::Refuse,
               .Target = FaultTarget::Game,
               .Path = "RedeemSeat",
               .Rule = GetParam(),
               .Times = 1});
  faults->Add(DropOne("Play"));
  Drawings drawings;
  Follow(*ada, drawings);

  EXPECT_EQ(MessageOfFailure(ada->Failure()), "no failure");
  EXPECT_TRUE(faults->Planned().empty()) << "the refusal was never met";
  EXPECT_GE(ticketsAsked.load(), 2);
  EXPECT_EQ(ada->Match(), match);
  const auto finished = AwaitFinished();
  EXPECT_EQ(drawings.events, LogOf(finished, PlayerId::One));
}

INSTANTIATE_TEST_SUITE_P(Refusals, NotYetSeatTest,
                         testing::Values(ServerRule::AccountAlreadySeated,
                                         ServerRule::TicketRefused,
                                         ServerRule::TicketAuthorityUnreachable));

struct EndedCase {
  std::string name;
  /// Given the test and the match, the ticket source of the seat.
  std::function<SeatedPlay::TicketSource(RemoteSeatTest&, std::int64_t)> tickets;
  /// Faults besides the drop, planned once the seat plays.
  std::vector<Fault> more;
  std::function<void(const std::exception_ptr&, std::int64_t match)> check;
};

class EndedSeatTest : public RemoteSeatTest, public testing::WithParamInterface<EndedCase> {};

TEST_P(EndedSeatTest, ASeatThatCannotBeTakenBackStopsWithItsReasonReportedOnce) {
  Start();
  const auto [match, ada] =
      AdaPlayingTheBot([&](std::int64_t planned) { return GetParam().tickets(*this, planned); });
  for (const Fault& fault : GetParam().more) faults->Add(fault);
  faults->Add(DropOne("Play"));
  Drawings drawings;
  Follow(*ada, drawings);

  const std::exception_ptr failure = ada->Failure();
  ASSERT_TRUE(failure);
  GetParam().check(failure, match);
  EXPECT_EQ(ada->Stopped(), failure);
  EXPECT_EQ(ada->Stopped(), nullptr);
  EXPECT_EQ(ada->Failure(), failure);
}

SeatEnd ReasonOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SeatEndedException& ended) {
    return ended.Reason();
  } catch (...) {
    ADD_FAILURE() << MessageOf(std::current_exception());
  }
  return SeatEnd{-1};
}

INSTANTIATE_TEST_SUITE_P(
    Drops, EndedSeatTest,
    testing::Values(
        EndedCase{.name = "TheWebServerHasNoSeat",
                  .tickets = [](RemoteSeatTest&, std::int64_t) -> SeatedPlay::TicketSource {
                    return [](std::stop_token) { return std::optional<SeatTicket>(); };
                  },
                  .check =
                      [](const std::exception_ptr& failure, std::int64_t) {
                        EXPECT_EQ(ReasonOf(failure), SeatEnd::DuelEndedWhileAway);
                        EXPECT_EQ(MessageOf(failure),
                                  SeatEndedException::Explain(SeatEnd::DuelEndedWhileAway));
                      }},
        EndedCase{.name = "TheGameServerSaysTheSeatWasAbandoned",
                  .tickets = [](RemoteSeatTest& test,
                                std::int64_t match) { return test.TicketsOf(match, "ada"); },
                  .more = {{.Kind = FaultKind::Refuse,
                            .Target = FaultTarget::Game,
                            .Path = "RedeemSeat",
                            .Rule = ServerRule::SeatAbandoned,
                            .Times = 1}},
                  .check =
                      [](const std::exception_ptr& failure, std::int64_t) {
                        EXPECT_EQ(ReasonOf(failure), SeatEnd::DidNotReturnInTime);
                        try {
                          std::rethrow_exception(failure);
                        } catch (const SeatEndedException& ended) {
                          try {
                            std::rethrow_exception(ended.Cause());
                          } catch (const session::ServerRefusedException& refused) {
                            EXPECT_EQ(refused.Rule(), ServerRule::SeatAbandoned);
                          } catch (...) {
                            ADD_FAILURE() << "the refusal is not inside";
                          }
                        }
                      }},
        EndedCase{.name = "TheRetakeLandsInAnotherMatch",
                  .tickets = [](RemoteSeatTest& test, std::int64_t) -> SeatedPlay::TicketSource {
                    const std::int64_t other = test.AgainstTheBot("ada");
                    return test.TicketsOf(other, "ada");
                  },
                  .check =
                      [](const std::exception_ptr& failure, std::int64_t match) {
                        EXPECT_EQ(MessageOf(failure),
                                  "this seat was taken back as One in match " +
                                      std::to_string(match + 1) + ", and it was One in match " +
                                      std::to_string(match) + ": that is a different seat");
                      }},
        EndedCase{
            .name = "TheWebServerNamesNoHostAndPort",
            .tickets = [](RemoteSeatTest&, std::int64_t) -> SeatedPlay::TicketSource {
              return [](std::stop_token) {
                return std::optional<SeatTicket>(SeatTicket{.Server = "nowhere", .Ticket = "t"});
              };
            },
            .check =
                [](const std::exception_ptr& failure, std::int64_t) {
                  EXPECT_EQ(MessageOf(failure),
                            "the web server named `nowhere` as the game server holding this seat, "
                            "and that is not a host and a port");
                }},
        EndedCase{
            .name = "NothingAsksForAnotherTicket",
            .tickets = [](RemoteSeatTest&, std::int64_t) { return SeatedPlay::TicketSource(); },
            .check =
                [](const std::exception_ptr& failure, std::int64_t) {
                  try {
                    std::rethrow_exception(failure);
                  } catch (const session::ServerUnreachableException&) {
                  } catch (...) {
                    ADD_FAILURE() << MessageOf(failure);
                  }
                }}),
    [](const testing::TestParamInfo<EndedCase>& info) { return info.param.name; });

TEST_F(RemoteSeatTest, AConcessionAskedWhileTheLinkIsDownIsSubmittedOnceTheSeatIsBack) {
  Start();
  const auto [match, ada] = AdaPlayingTheBot();
  // The retake is held at the server until the concession has been asked for.
  faults->Add({.Kind = FaultKind::Stall, .Target = FaultTarget::Game, .Path = "RedeemSeat"});
  faults->Add(DropOne("Play"));
  ASSERT_TRUE(Settles([&] { return ticketsAsked.load() >= 1; }));
  EXPECT_NE(ada->Health(), LinkHealth::Healthy);
  ada->Concede();
  faults->Clear();
  Drawings drawings;
  Follow(*ada, drawings);

  EXPECT_EQ(MessageOfFailure(ada->Failure()), "no failure");
  const auto finished = AwaitFinished();
  EXPECT_EQ(finished.Ending, "Concession");
  EXPECT_EQ(finished.Winner, PlayerId::Two);
  ASSERT_TRUE(drawings.latest);
  EXPECT_EQ(drawings.latest->View.Result, (wire::GameResult::Won{.Player = PlayerId::Two}));
}

TEST_F(RemoteSeatTest, ALossThePulseReportsBeforeThePlayIsToldIsRetakenAndTheDuelPlayed) {
  Start();
  const std::int64_t match = AgainstTheBot("ada");
  const auto ada = RedeemAs("ada", match, TicketsOf(match, "ada"));
  AwaitStanding(*ada, SeatStanding::BothSeated);
  // Only the pulse asks now: its link is closed, and the seat taken back while it still waits to
  // be told to play.
  faults->Add(DropOne("MatchSeats"));
  ASSERT_TRUE(Settles([&] { return ticketsAsked.load() >= 1; }));
  ASSERT_TRUE(Settles([&] { return ada->Health() == LinkHealth::Healthy; }));
  EXPECT_EQ(ada->Standing(), SeatStanding::BothSeated);
  ada->Play(std::make_shared<session::SeededDuelChoices>(1, 2));
  Drawings drawings;
  Follow(*ada, drawings);
  EXPECT_EQ(MessageOfFailure(ada->Failure()), "no failure");
  EXPECT_EQ(drawings.events, LogOf(AwaitFinished(), PlayerId::One));
}

TEST_F(RemoteSeatTest, APersonIsAskedOnlyOnceTheCoinIsCalledAndAskedAgainAfterTheLinkDrops) {
  // A seed under which the coin of the first match is the person's to call, and the first move is
  // the person's too.
  auto options = Quick();
  options.Seed = 4;
  Start(options);
  const std::int64_t match = AgainstTheBot("ada");
  const auto ada = RedeemAs("ada", match, TicketsOf(match, "ada"));
  AwaitStanding(*ada, SeatStanding::BothSeated);
  const auto person = std::make_shared<HandedChoices>();
  ada->Play(person);

  std::optional<wire::CoinToss> toss;
  double at = 0;
  ASSERT_TRUE(Settles([&] {
    if (auto told = ada->Tossed(at)) toss = told;
    return toss.has_value();
  }));
  ASSERT_EQ(toss->Caller(), PlayerId::One) << "the sparring bot calls the coin";
  ASSERT_FALSE(toss->Call());
  // The seat goes on asking about the toss, and nobody asks the person to move meanwhile.
  const int before = ada->Exchanges();
  ASSERT_TRUE(
      Settles([&] { return ada->Exchanges() >= before + 40 || person->Pending().has_value(); }));
  EXPECT_FALSE(person->Pending());
  ada->CallCoin(wire::CoinFace::Tails);
  std::optional<HandedOffer> first;
  ASSERT_TRUE(Settles([&] {
    if (auto told = ada->Tossed(at)) toss = told;
    first = person->Pending();
    return first.has_value();
  }));
  ASSERT_TRUE(Settles([&] {
    if (auto told = ada->Tossed(at)) toss = told;
    return toss->Call().has_value();
  }));
  EXPECT_EQ(toss->Call(), wire::CoinFace::Tails);

  // The pulse loses the link: the person's open decision is let go, and asked again on the seat
  // taken back.
  faults->Add(DropOne("MatchSeats"));
  ASSERT_TRUE(Settles([&] { return ticketsAsked.load() >= 1; }));
  std::optional<HandedOffer> again;
  ASSERT_TRUE(Settles([&] {
    again = person->Pending();
    return again && (again->Offer() != first->Offer() || again->Question() != first->Question());
  }));
  EXPECT_EQ(ada->Match(), match);
  ada->Dispose();
  EXPECT_EQ(ada->Standing(), SeatStanding::Stopped);
  EXPECT_EQ(ada->Failure(), nullptr);
}

TEST_F(RemoteSeatTest, LeavingEndsTheThreadWithinOneWaitWhereverItIsAndReportsNothing) {
  Start();
  // Waiting for the opponent, with an interval far longer than the wait for the thread.
  {
    const auto ada = SitAs("ada", std::nullopt, std::chrono::hours(1));
    AwaitStanding(*ada, SeatStanding::WaitingForTheOtherPlayer);
    ada->Dispose();
    EXPECT_EQ(ada->Standing(), SeatStanding::Stopped);
    EXPECT_EQ(ada->Failure(), nullptr);
  }
  // Waiting to be told to play, which has no time limit.
  {
    const auto ada = SitAs("cy");
    AwaitStanding(*ada, SeatStanding::WaitingForTheOtherPlayer);
    const auto bo = SitAs("di", ada->Match());
    AwaitStanding(*ada, SeatStanding::BothSeated);
    ada->Dispose();
    EXPECT_EQ(ada->Standing(), SeatStanding::Stopped);
    EXPECT_EQ(ada->Failure(), nullptr);
    bo->Dispose();
    EXPECT_EQ(bo->Standing(), SeatStanding::Stopped);
  }
  // In an exchange that the server holds: taking the seat.
  {
    faults->Add(
        {.Kind = FaultKind::Stall, .Target = FaultTarget::Game, .Path = "CreateMatch", .Times = 1});
    const auto ada = SitAs("ed", std::nullopt, std::chrono::hours(1));
    ASSERT_TRUE(Settles([&] { return faults->Planned().empty(); }));
    ada->Dispose();
    EXPECT_EQ(ada->Standing(), SeatStanding::Stopped);
    EXPECT_EQ(ada->Failure(), nullptr);
    faults->Clear();
  }
}

TEST_F(RemoteSeatTest, LeavingEndsATicketRequestThatIsStillOpen) {
  Start();
  const std::int64_t match = AgainstTheBot("ada");
  std::atomic<bool> asking = false;
  const auto ada = RedeemAs("ada", match, [&](std::stop_token stop) -> std::optional<SeatTicket> {
    asking = true;
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock held(lock);
    woken.wait(held, stop, [] { return false; });
    throw CancelledError();
  });
  AwaitStanding(*ada, SeatStanding::BothSeated);
  ada->Play(std::make_shared<session::SeededDuelChoices>(7, 8));
  faults->Add(DropOne("Play"));
  ASSERT_TRUE(Settles([&] { return asking.load(); }));
  ada->Dispose();
  EXPECT_EQ(ada->Standing(), SeatStanding::Stopped);
  EXPECT_EQ(ada->Failure(), nullptr);
}

TEST_F(RemoteSeatTest, AnOpponentWhoNeverComesStopsTheSeatAfterTenMinutes) {
  DrivenClock clock;
  auto options = Quick();
  options.Silence = std::chrono::hours(2);
  Start(options);
  const auto ada = SitAs("ada", std::nullopt, 250ms);
  AwaitStanding(*ada, SeatStanding::WaitingForTheOtherPlayer);
  // Both the pulse and the seat wait on the clock before it moves.
  clock.AwaitWaiter(session::LinkPulse::Interval);
  clock.AwaitWaiter(250ms);
  clock.Advance(SeatedPlay::WaitingForAnOpponent);
  // A jump this long can time out an ask on its way, and the seat then reconnects after a pause.
  // Time goes on as it would, for one round of reconnecting and far less than another ten minutes.
  const Seconds jumped = Clock::Now();
  ASSERT_TRUE(Settles([&] {
    if (ada->Standing() == SeatStanding::Stopped) return true;
    if (Clock::Now() - jumped < KeptLink::Round) {
      clock.Advance(100ms);
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }));
  const std::exception_ptr failure = ada->Failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(MessageOf(failure), "nobody took the other seat of match " +
                                    std::to_string(*ada->Match()) +
                                    " within 10 minutes, so there is no duel to play");
  try {
    std::rethrow_exception(failure);
  } catch (const TimeoutError& timedOut) {
    try {
      std::rethrow_exception(timedOut.Cause());
    } catch (const session::ServerRefusedException& refused) {
      EXPECT_EQ(refused.Rule(), ServerRule::MatchNotStarted);
    } catch (...) {
      ADD_FAILURE() << "the refusal is not inside";
    }
  } catch (...) {
    ADD_FAILURE() << MessageOf(failure);
  }
}

/// One seeded duel of the soak: which fault, on which request, once the seat has drawn how far.
struct Breakage {
  FaultKind kind;
  std::string path;
  int after;
};

/// Whether the seat found its duel over when it came back after a cut: the web server had no seat
/// for it, or it gave a ticket a moment before the end and the game server, which ends the duel
/// before the web server hears of it, refused the ticket's match as over.
bool EndedWhileAway(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SeatEndedException& ended) {
    return ended.Reason() == SeatEnd::DuelEndedWhileAway;
  } catch (const session::ServerRefusedException& refused) {
    return refused.Rule() == ServerRule::NoSuchMatch &&
           std::string_view(refused.what()).ends_with(" is over");
  } catch (...) {
    return false;
  }
}

TEST_F(RemoteSeatTest, SeededDuelsWithTheLinkCutStalledOrGarbledEndWithTheServersHistory) {
  // A bot that moves the moment it may would outrun a seat's reads of its board on a busy machine,
  // which the runner rightly calls a duel moving faster than one seat can read. The sanitizers slow
  // the seat's reads far more than the bot's moves, so under them the bot takes longer.
  auto options = Quick();
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  options.BotPause = 30ms;
#else
  options.BotPause = 2ms;
#endif
  Start(options);
  std::mt19937 seeds(20261229);
  const FaultKind kinds[] = {FaultKind::Drop, FaultKind::Stall, FaultKind::Malformed};
  // The seat's own requests, the pulse's, or whichever comes first.
  const std::string paths[] = {"Play", "MatchSeats", "*"};
  std::map<std::string, int> endings;
  for (int duel = 0; duel < 100; ++duel) {
    const Breakage breakage{.kind = kinds[seeds() % 3],
                            .path = paths[seeds() % 3],
                            .after = static_cast<int>(seeds() % 40)};
    SCOPED_TRACE(fmt::format("duel {}: {} on {} after revision {}", duel, NameOf(breakage.kind),
                             breakage.path, breakage.after));
    const std::int64_t match = AgainstTheBot("ada");
    const auto ada = RedeemAs("ada", match, TicketsOf(match, "ada"));
    AwaitStanding(*ada, SeatStanding::BothSeated);
    ada->Play(std::make_shared<session::SeededDuelChoices>(duel, -duel));
    Drawings drawings;
    bool planned = false;
    ASSERT_TRUE(Settles([&] {
      drawings.Drain(*ada);
      if (!planned && drawings.last.value_or(0) >= breakage.after) {
        faults->Add({.Kind = breakage.kind,
                     .Target = FaultTarget::Game,
                     .Path = breakage.path,
                     .Delay = 30ms,
                     .Body = R"({"type":"Played","response":{"type":"Nonsense"}})",
                     .Times = 1});
        planned = true;
      }
      return ada->Standing() == SeatStanding::Stopped;
    }));
    drawings.Drain(*ada);
    // A duel that ended before its point is not counted as broken.
    const bool broke = planned && faults->Planned().empty();
    faults->Clear();
    ++endings[broke ? "broken" : "unbroken"];
    // The seat's own request is cut only while it follows the duel, and then it is taken back; the
    // pulse may hear a cut just after the decision, with nothing left to take back.
    if (broke && breakage.kind == FaultKind::Drop && breakage.path == "Play")
      EXPECT_GE(ticketsAsked.load(), 1);
    ticketsAsked = 0;

    if (const std::exception_ptr failure = ada->Failure()) {
      // A cut that lands as the duel ends leaves no seat to take back. The seat has then drawn the
      // server's history up to the cut, and no further. The later the test looks, the nearer the
      // end its cut lands, so this is seen most under load; under load too the web server may
      // still hand out a ticket for a duel that the game server has just ended.
      if (breakage.kind != FaultKind::Malformed && EndedWhileAway(failure)) {
        const auto history = LogOf(AwaitFinished(match), PlayerId::One);
        ASSERT_LE(drawings.events.size(), history.size());
        EXPECT_TRUE(std::equal(drawings.events.begin(), drawings.events.end(), history.begin()));
        ++endings["ended while away"];
        continue;
      }
      // Otherwise only an answer that makes no sense to the seat ends it: the link comes back.
      EXPECT_EQ(breakage.kind, FaultKind::Malformed) << MessageOf(failure);
      ++endings["failed: " + breakage.path + " " + MessageOf(failure).substr(0, 40)];
      continue;
    }
    const auto finished = AwaitFinished(match);
    ++endings[finished.Ending];
    EXPECT_EQ(drawings.events, LogOf(finished, PlayerId::One));
  }
  for (const auto& [ending, count] : endings) RecordProperty(ending, count);
}

}  // namespace
}  // namespace quennath::hosting
