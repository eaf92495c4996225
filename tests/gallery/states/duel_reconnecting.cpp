// A seated online duel whose link to the game server has gone: the sandbox's game server hosts a
// match between a person and its sparring bot, the seat is handed to the duel scene as the menus
// hand it over, and the person plays through the seat's handed chooser some turns in. Then the
// server goes away, and the overlay shows what a player sees while the seat tries to come back.
// Nothing here writes into the overlay: it shows the seat's own link.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/clock.h"
#include "core/errors.h"
#include "gallery/gallery.h"
#include "hosting/duel_behaviour.h"
#include "hosting/duel_handoff.h"
#include "hosting/handed_choices.h"
#include "hosting/kept_link.h"
#include "hosting/seated_play.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/table/staged_table.h"
#include "rules/bot/bot.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"
#include "wire/actions.h"
#include "wire/duel_basics.h"
#include "wire/views.h"

namespace quennath::gallery {
namespace {

using hosting::LinkHealth;
using hosting::QuennathDuelBehaviour;
using hosting::SeatedPlay;
using presentation::DuelPresenter;

/// The account the person sits as.
constexpr std::string_view kPerson = "Ashwalker";
/// The turn from which the drop may come: far enough in that the far army holds cards and the
/// duel log has something to say.
constexpr int kTurn = 8;
/// How long the person looks at each decision before making it, so that the cards of one move
/// land before the next.
constexpr Seconds kThinking = std::chrono::milliseconds(400);
/// The picture is taken this long after the seat noticed the drop: its first tries have failed,
/// and its round of 30 seconds is far from spent.
constexpr Seconds kAfterTheDrop = std::chrono::seconds(4);

/// The sandbox's game server, made for the gallery and kept until it quits, with its faults.
struct Sandbox {
  sandbox::Arena* Arena = nullptr;
  std::shared_ptr<sandbox::FaultPlan> Faults;
  int Port = 0;

  std::string Address() const { return fmt::format("127.0.0.1:{}", Port); }
};

Sandbox HostAGameServer(Driver& game) {
  Sandbox made{.Arena = &game.Keep<sandbox::Arena>(),
               .Faults = std::make_shared<sandbox::FaultPlan>()};
  const auto& server = game.Keep<sandbox::GameServer>(
      *made.Arena, sandbox::GameServer::Options{
                       .BotPause = Seconds::zero(),
                       .WatchedBotPause = Seconds::zero(),
                       .Sparring = rules::Tier::Easy,
                       // Long enough never to cut a choice short, so that the same seed plays the
                       // same duel however busy the machine is.
                       .SparringEffort = {.Deadline = std::chrono::seconds(30), .Scale = 0.25},
                       .Seed = 7,
                       .Faults = made.Faults,
                   });
  made.Port = server.Port();
  return made;
}

/// The person's seat at a match against the sparring bot, by the ticket that the web API would
/// hand out; after a drop it asks the arena for the seat's ticket again, as the web API's client
/// does.
std::shared_ptr<SeatedPlay> SitAgainstTheBot(const Sandbox& sandbox) {
  sandbox::Arena& arena = *sandbox.Arena;
  const std::int64_t match = arena
                                 .Plan(true, {sandbox::Sitter{.Account = std::string(kPerson)},
                                              sandbox::Sitter{.Account = "Mirelle", .IsBot = true}})
                                 .Match;
  const auto ticket = arena.TicketFor(match, std::string(kPerson));
  if (!ticket) throw DriverError("the arena issued no ticket for the planned match");
  const auto& deck = rules::BotDecks().front();
  SeatedPlay::TicketSource tickets = [&arena, match, server = sandbox.Address()](
                                         std::stop_token) -> std::optional<hosting::SeatTicket> {
    const auto issued = arena.TicketFor(match, std::string(kPerson));
    if (!issued) return std::nullopt;
    return hosting::SeatTicket{.Server = server, .Ticket = issued->Ticket};
  };
  return SeatedPlay::Redeem(
      session::ServerAddress{.Host = "127.0.0.1", .Port = sandbox.Port}, ticket->Ticket,
      wire::DecklistDocument{.MainDeck = deck.Main, .NexusDeck = deck.Nexus}, rules::Fingerprint(),
      std::nullopt, std::chrono::milliseconds(QuennathDuelBehaviour::DefaultPollMilliseconds),
      std::move(tickets));
}

/// The duel scene as the program builds it, the seat handed over to it as the menus hand one over,
/// and the seated duel behaviour that the delivery started on it.
QuennathDuelBehaviour& HandedToTheDuelScene(Driver& game, const Sandbox& sandbox) {
  scene::Scene* duel = LaunchLaidOut(
      game, presentation::kStagedScene, presentation::BuildDuel,
      [sandbox] { hosting::DuelHandoff::HandOver(SitAgainstTheBot(sandbox), 32, 33); });
  auto* seated = duel ? hosting::DuelHandoff::In<QuennathDuelBehaviour>(*duel) : nullptr;
  if (!seated || !seated->Following() || !seated->Handed())
    throw DriverError("the hand-off started no seat for a person in the duel scene");
  return *seated;
}

bool IsAMove(const wire::DuelAction& action) {
  return action.Is<wire::DuelAction::PlayCard>() || action.Is<wire::DuelAction::Attack>() ||
         action.Is<wire::DuelAction::SetTrap>() || action.Is<wire::DuelAction::Equip>();
}

/// The person: calls the coin on the coin itself, and makes each decision that the seat hands
/// the overlay, after a look at it, with the picks of a seeded chooser.
class Person {
 public:
  explicit Person(Driver& game, QuennathDuelBehaviour& seated) : game_(game), seated_(seated) {}

  /// One frame of the person's play.
  void Play() {
    if (game_.IsShown("toss-heads")) {
      game_.Click("toss-heads");
      return;
    }
    const auto pending = seated_.Handed() ? seated_.Handed()->Pending() : std::nullopt;
    if (!pending) {
      since_.reset();
      return;
    }
    const Seconds now = Clock::Now();
    if (!since_) since_ = now;
    if (now - *since_ < kThinking) return;
    since_.reset();
    Decide(*pending);
  }

 private:
  void Decide(const hosting::HandedOffer& open) {
    if (const auto& offer = open.Offer()) {
      std::vector<session::OfferedAction> actions = offer->Actions();
      std::vector<session::OfferedAction> moves;
      for (const session::OfferedAction& offered : actions)
        if (IsAMove(offered.Action())) moves.push_back(offered);
      // A person plays their cards and attacks rather than ending the phase at random.
      if (!moves.empty()) actions = std::move(moves);
      seated_.Take(actions.at(picks_.ChooseAction(open.Player(), actions)));
      return;
    }
    const auto& question = open.Question();
    const std::vector<session::OfferedAnswer> options = question->Options();
    const session::OfferedAnswer& picked = options.at(picks_.Choose(open.Player(), options));
    if (question->TakesSeveral()) {
      seated_.AnswerAll(std::span(&picked, 1));
    } else {
      seated_.Answer(picked);
    }
  }

  Driver& game_;
  QuennathDuelBehaviour& seated_;
  session::SeededDuelChoices picks_{5, 6};
  std::optional<Seconds> since_;
};

/// The person's own action phase some turns in, nothing on the stack and no battle, with the
/// offer of that moment laid on the board.
bool AtItsOwnActionPhase(const QuennathDuelBehaviour& seated, const DuelPresenter& board) {
  const auto& shown = seated.Showing();
  if (!shown || !seated.Seat() || shown->TurnNumber < kTurn) return false;
  const auto pending = seated.Handed() ? seated.Handed()->Pending() : std::nullopt;
  return pending && pending->Offer() && board.Offer() == pending->Offer() &&
         shown->Phase == wire::TurnPhase::Action && shown->ActivePlayer == *seated.Seat() &&
         !shown->Window && !shown->Battle && shown->Stack.empty();
}

/// Some turns into the person's duel against the sparring bot, in their own action phase, the game
/// server goes away: the seat's link is reported lost, its offer leaves the board, and the banner
/// says that it is reconnecting while its first tries fail.
void Reconnecting(Driver& game) {
  const Sandbox sandbox = HostAGameServer(game);
  QuennathDuelBehaviour& seated = HandedToTheDuelScene(game, sandbox);
  const DuelPresenter& board = *seated.presenter;
  Person person(game, seated);
  game.WaitUntil(
      fmt::format("the person's action phase of turn {} or later", kTurn),
      [&] {
        if (seated.Stopped()) throw DriverError("the seat stopped: " + Describe(seated.Stopped()));
        if (seated.Decided()) throw DriverError("the duel was decided before the drop");
        if (AtItsOwnActionPhase(seated, board)) return true;
        person.Play();
        return false;
      },
      Seconds(600));
  // The cards of the last move land and the offer glows, as the person looks at it.
  game.Advance(Seconds(1));

  sandbox.Faults->Add({.Kind = sandbox::FaultKind::Outage, .Target = sandbox::FaultTarget::Game});
  game.WaitUntil("the seat to notice that its link was lost",
                 [&] { return seated.Health() == LinkHealth::Reconnecting; });
  game.Advance(kAfterTheDrop);
  if (seated.Health() != LinkHealth::Reconnecting)
    throw DriverError("the seat was no longer reconnecting when the picture was taken");
  if (board.Offer() || board.Question())
    throw DriverError("an offer stayed on the board while the seat was reconnecting");
  if (seated.Stopped()) throw DriverError("the seat stopped: " + Describe(seated.Stopped()));
}

const State kDuelReconnecting("duel-reconnecting", Reconnecting);
const State kDuelReconnectingPhone("duel-reconnecting-phone", Reconnecting);

}  // namespace
}  // namespace quennath::gallery
