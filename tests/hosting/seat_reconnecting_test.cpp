// A person's online seat in the duel scene while its game server goes away and comes back: what
// the board and the overlay show, and what the person can do about it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "staged_duel.h"

#include "core/clock.h"
#include "core/errors.h"
#include "hosting/duel_behaviour.h"
#include "hosting/duel_handoff.h"
#include "hosting/handed_choices.h"
#include "hosting/kept_link.h"
#include "hosting/seated_play.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/link_panel.h"
#include "presentation/table/staged_table.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using presentation::DuelLink;
using presentation::LinkPanel;

/// The sandbox's game server with a match between the person and its sparring bot, the seat
/// handed to the duel scene as the menus hand one over, and the person playing it through the
/// seat's handed chooser with seeded picks.
class SeatReconnecting : public testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<sandbox::GameServer>(
        arena, sandbox::GameServer::Options{
                   .BotPause = Seconds::zero(),
                   .WatchedBotPause = Seconds::zero(),
                   .Sparring = rules::Tier::Easy,
                   .SparringEffort = {.Deadline = std::chrono::seconds(30), .Scale = 0.25},
                   .Seed = 7,
                   .Faults = faults,
               });
    const std::int64_t match =
        arena.Plan(true, {sandbox::Sitter{.Account = "ada"}, sandbox::Sitter{.IsBot = true}}).Match;
    const std::string address = "127.0.0.1:" + std::to_string(server->Port());
    SeatedPlay::TicketSource tickets = [this, match,
                                        address](std::stop_token) -> std::optional<SeatTicket> {
      const auto issued = arena.TicketFor(match, "ada");
      if (!issued) return std::nullopt;
      return SeatTicket{.Server = address, .Ticket = issued->Ticket};
    };
    const auto& deck = rules::BotDecks().front();
    std::shared_ptr<SeatedPlay> seated =
        SeatedPlay::Redeem(session::ServerAddress{.Host = "127.0.0.1", .Port = server->Port()},
                           arena.TicketFor(match, "ada")->Ticket,
                           wire::DecklistDocument{.MainDeck = deck.Main, .NexusDeck = deck.Nexus},
                           rules::Fingerprint(), std::nullopt, 20ms, std::move(tickets));
    DuelHandoff::HandOver(seated, 32, 33);
    const StagedDuel staged = StagedDuel::Load(game);
    ASSERT_TRUE(staged.Scene);
    seat = DuelHandoff::In<QuennathDuelBehaviour>(*staged.Scene);
    ASSERT_TRUE(seat && seat->Handed());
    board = staged.Board;
    host = staged.Host;
    ASSERT_TRUE(board && host && host->Screen());
  }

  void TearDown() override {
    game.Quit();
    server.reset();
  }

  std::optional<HandedOffer> Pending() const { return seat->Handed()->Pending(); }

  /// One frame of the person's play: the coin is called on the coin, and each open decision
  /// answered with a seeded pick.
  void Play() {
    if (game.IsShown("toss-heads")) {
      game.Click("toss-heads");
      return;
    }
    const std::optional<HandedOffer> open = Pending();
    if (!open) return;
    if (const auto& offer = open->Offer()) {
      const std::vector<session::OfferedAction> actions = offer->Actions();
      seat->Take(actions.at(picks.ChooseAction(open->Player(), actions)));
      return;
    }
    const std::vector<session::OfferedAnswer> options = open->Question()->Options();
    const session::OfferedAnswer& picked = options.at(picks.Choose(open->Player(), options));
    if (open->Question()->TakesSeveral()) {
      seat->AnswerAll(std::span(&picked, 1));
    } else {
      seat->Answer(picked);
    }
  }

  /// The person plays until an action of their own is laid on the board, some turns in.
  void PlayToAnOfferOfTurn(int turn) {
    game.WaitUntil(
        "an action offer laid on the board",
        [&] {
          if (seat->Stopped()) throw DriverError("the seat stopped: " + Describe(seat->Stopped()));
          const std::optional<HandedOffer> open = Pending();
          if (seat->Showing() && seat->Showing()->TurnNumber >= turn && open && open->Offer() &&
              board->Offer() == open->Offer())
            return true;
          Play();
          return false;
        },
        600s);
  }

  const LinkPanel& Links() const { return host->Screen()->Links(); }

  sandbox::Arena arena;
  std::shared_ptr<sandbox::FaultPlan> faults = std::make_shared<sandbox::FaultPlan>();
  std::unique_ptr<sandbox::GameServer> server;
  Driver game;
  QuennathDuelBehaviour* seat = nullptr;
  presentation::DuelPresenter* board = nullptr;
  presentation::DuelUi* host = nullptr;
  session::SeededDuelChoices picks{5, 6};
};

TEST_F(SeatReconnecting, TheOfferLeavesTheBoardWhileTheLinkIsDownAndComesBackWithIt) {
  PlayToAnOfferOfTurn(3);
  faults->Add({.Kind = sandbox::FaultKind::Outage, .Target = sandbox::FaultTarget::Game});
  game.WaitUntil("the seat to notice the drop",
                 [&] { return seat->Health() == LinkHealth::Reconnecting; });
  game.Step(2);
  EXPECT_FALSE(seat->LinkUp());
  EXPECT_EQ(board->Offer(), nullptr);
  EXPECT_EQ(board->Question(), nullptr);
  EXPECT_EQ(Links().Link(), DuelLink::Reconnecting);
  EXPECT_TRUE(game.IsShown(std::string(LinkPanel::ConnectionName)));
  EXPECT_FALSE(game.IsShown(std::string(LinkPanel::LinkPanelName)));

  // A whole round of tries fails: the lost panel offers a fresh one.
  game.WaitUntil("the round to fail", [&] { return seat->Health() == LinkHealth::Lost; }, 60s);
  game.Step(2);
  EXPECT_EQ(Links().Link(), DuelLink::Lost);
  EXPECT_EQ(board->Offer(), nullptr);
  game.Click(std::string(LinkPanel::LinkRetryName));
  game.Step(2);
  EXPECT_EQ(seat->Health(), LinkHealth::Reconnecting);

  faults->Clear();
  game.WaitUntil("the seat to be taken back",
                 [&] { return seat->Health() == LinkHealth::Healthy && Pending(); });
  game.WaitUntil("the decision to be laid again", [&] {
    const std::optional<HandedOffer> open = Pending();
    return open && (board->Offer() == open->Offer() && board->Question() == open->Question());
  });
  EXPECT_EQ(Links().Link(), DuelLink::Healthy);
  EXPECT_TRUE(seat->LinkUp());
  EXPECT_FALSE(game.IsShown(std::string(LinkPanel::ConnectionName)));

  game.WaitUntil(
      "the duel to be decided",
      [&] {
        if (seat->Stopped()) throw DriverError("the seat stopped: " + Describe(seat->Stopped()));
        Play();
        return seat->Decided();
      },
      900s);
}

}  // namespace
}  // namespace quennath::hosting
