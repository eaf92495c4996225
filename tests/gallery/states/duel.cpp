// The duel scene as a player sees it: the table with the duel overlay over it, driven by a seated
// board through the stand-in rules library to moments of a duel, and by the pointer where a
// player would use it. Nothing here writes into the overlay: it shows what it shows because of the
// duel.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/gallery.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/army_slot_mark.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"
#include "wire/actions.h"
#include "wire/coin_toss.h"
#include "wire/questions.h"

namespace quennath::gallery {
namespace {

using presentation::CardEntity;
using presentation::CardZone;
using presentation::DuelPresenter;
using presentation::DuelUi;
using presentation::ZoneKind;
using session::OfferedAction;
using wire::DuelAction;
using wire::PlayerId;

std::string Opening(std::string_view name) {
  for (const rules::StagedOpening& opening : rules::StagedOpenings())
    if (opening.Name == name) return opening.Text;
  throw DriverError("the stand-in stages no opening " + std::string(name));
}

/// Puts `added` straight after the first `after` of `text`.
std::string Inserted(std::string text, std::string_view after, std::string_view added) {
  const std::size_t at = text.find(after);
  if (at == std::string::npos)
    throw DriverError("the staged opening no longer holds " + std::string(after));
  text.insert(at + after.size(), added);
  return text;
}

/// The stand-in's board in the middle of the starter decks' duel, turn 7 and seat One's action
/// phase, with the burn of the last turns still on both duelists.
std::string MiddleOfADuel() {
  std::string text = Opening("QuennathOpeningSeed1");
  text = Inserted(std::move(text), R"("life": 14,)",
                  R"( "statuses": [{"name": "Ignite", "value": 1}],)");
  text = Inserted(std::move(text), R"("life": 17,)",
                  R"( "statuses": [{"name": "Poison", "value": 2}],)");
  return text;
}

wire::CardCatalogue Catalogue() {
  return session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
}

/// The duel scene as the program builds it, with the overlay over the table.
struct Table {
  DuelPresenter* Board = nullptr;
  DuelUi* Host = nullptr;
  scene::Camera* Eye = nullptr;
  std::shared_ptr<session::IDuelSession> Duel;

  presentation::DuelScreen& Screen() const {
    presentation::DuelScreen* screen = Host->Screen();
    if (!screen) throw DriverError("the duel overlay opened no screen");
    return *screen;
  }
};

/// Launches the duel scene, names the seats as the duel behaviours do and seats the board at
/// `duel` as `seat`.
Table Seat(Driver& game, std::shared_ptr<session::IDuelSession> duel,
           PlayerId seat = PlayerId::One) {
  scene::Scene* scene = LaunchLaidOut(game, presentation::kStagedScene, presentation::BuildDuel);
  Table table;
  presentation::ChairNames* names = nullptr;
  if (scene) {
    table.Board = scene->Find<DuelPresenter>();
    table.Host = scene->Find<DuelUi>();
    table.Eye = scene->Find<scene::Camera>();
    names = scene->Find<presentation::ChairNames>();
  }
  if (!table.Board || !table.Host || !table.Eye || !names)
    throw DriverError("the duel scene has no board, no overlay, no camera or no seat names");
  names->Write(PlayerId::One, "Ashwalker");
  names->Write(PlayerId::Two, "Mirelle");
  table.Board->SetBadges(wire::SeatBadge("Gold", 3, "p1-avatar"),
                         wire::SeatBadge("Silver", 2, "p2-avatar"));
  table.Duel = std::move(duel);
  table.Board->Refresh(table.Duel, seat, Catalogue());
  game.Step(2);
  return table;
}

std::shared_ptr<session::IDuelSession> Open(const std::string& opening) {
  return session::InProcessDuelSession::Open(opening);
}

/// A new duel of the starter decks, on a seed whose own flip of the coin lets seat One choose the
/// turn order.
std::shared_ptr<session::IDuelSession> NewDuel() {
  std::string text = Opening("QuennathBaseSetOpeningSeed1");
  constexpr std::string_view kSeed = R"("seed": 1,)";
  const std::size_t at = text.find(kSeed);
  if (at == std::string::npos) throw DriverError("the staged opening no longer holds its seed");
  return Open(text.replace(at, kSeed.size(), R"("seed": 6,)"));
}

/// Plays both seats at random from fixed seeds until `done` holds; throws when the duel ends first
/// or never gets there.
void PlayOn(session::IDuelSession& duel, const std::function<bool()>& done, int commands = 400) {
  session::SeededDuelChoices choices(7, 11);
  for (int command = 0; command < commands; ++command) {
    if (done()) return;
    if (!session::DuelRunner::Advance(duel, choices)) break;
  }
  if (!done()) throw DriverError("the seeded duel never came to the moment wanted");
}

/// The seat may end its action phase, with nothing on the stack or in a battle, and no effect of
/// its own half way.
bool AtActionPhaseOf(session::IDuelSession& duel, PlayerId seat) {
  const session::Acting acting = duel.ToAct();
  if (!session::IsOngoing(acting) || acting.ToAct != seat) return false;
  const wire::PlayerView view = duel.View(seat);
  if (view.Phase != wire::TurnPhase::Action || view.ActivePlayer != seat || view.Window ||
      view.Battle || !view.Stack.empty())
    return false;
  for (const OfferedAction& offered : duel.Actions(seat)->Actions())
    if (offered.Action().Is<DuelAction::EndPhase>()) return true;
  return false;
}

/// A point of the window, in the pointer's pixels, where `card` is drawn above every other card.
Vec2 On(const Table& table, const CardEntity& card) {
  const float width = table.Board->CardWidth();
  const float height = table.Board->CardHeight();
  for (const float down : {0.0f, -0.3f, 0.3f})
    for (const float across : {0.0f, -0.2f, 0.2f, -0.4f, 0.4f}) {
      const Vec3 point = card.Owner().ToWorld({across * width, down * height, 0});
      const Vec2 at(table.Eye->WorldToScreen(point));
      if (presentation::DuelUi::Under(*table.Eye, at) == &card) return at;
    }
  throw DriverError("no point of a card of the duel is on top");
}

/// The first card of that owner and zone kind whose name is `name`.
CardEntity& Named(const Table& table, std::optional<PlayerId> owner, ZoneKind kind,
                  std::string_view name) {
  for (const auto& zone : table.Board->Zones()) {
    if (!zone || !zone->HasAddress() || zone->Address().Owner() != owner ||
        zone->Address().Kind() != kind)
      continue;
    for (const auto& card : zone->Cards())
      if (card && card->DisplayName() == name) return *card;
  }
  throw DriverError("the duel shows no " + std::string(name) + " there");
}

// The states.

/// Seat One to act in its action phase: cards to play and attacks to make glowing, a hand effect
/// declared, both duelists burning, and the turn strip offering the end of the phase.
void ActionPhase(Driver& game) {
  Seat(game, Open(MiddleOfADuel()));
  game.Advance(Seconds(2));
}

/// The opening toss of a new duel as a game server reports it: seat One calls, and the seat that
/// the rules' own flip made first chooses the turn order.
void Tossed(Driver& game, const Table& table) {
  const session::Acting acting = table.Duel->ToAct();
  if (acting.ToAct != PlayerId::One)
    throw DriverError("the new duel no longer makes seat One choose the turn order");
  table.Board->SetToss(wire::CoinToss(PlayerId::One, PlayerId::One, std::nullopt,
                                      wire::CoinToss::CallSeconds, std::nullopt),
                       DuelPresenter::Now());
  game.Advance(Seconds(1.5));
}

/// The call of the coin: its countdown running, heads and tails to press.
void TossCall(Driver& game) {
  Tossed(game, Seat(game, NewDuel()));
  game.Advance(Seconds(3));
}

/// Seat One calls heads by pointer and the server answers with the call; the coin lands on it,
/// and the winner is offered going first or second.
void Toss(Driver& game) {
  const Table table = Seat(game, NewDuel());
  Tossed(game, table);
  game.Click("toss-heads");
  table.Board->SetToss(
      wire::CoinToss(PlayerId::One, PlayerId::One, wire::CoinFace::Heads, std::nullopt, 0.0),
      DuelPresenter::Now());
  game.Advance(Seconds(4));
  game.PointOn("toss-first");
}

/// A new duel played on until seat One is asked to keep its opening hand or to take another: two
/// worded choices, one with a line of detail, on the surface.
void Mulligan(Driver& game) {
  const Table table = Seat(game, NewDuel());
  PlayOn(*table.Duel, [&] {
    const session::Acting acting = table.Duel->ToAct();
    if (!session::IsOngoing(acting) || acting.ToAct != PlayerId::One) return false;
    for (const OfferedAction& offered : table.Duel->Actions(PlayerId::One)->Actions())
      if (offered.Action().Is<DuelAction::MulliganHand>()) return true;
    return false;
  });
  table.Board->Refresh();
  game.Advance(Seconds(1.5));
}

/// Seat One drags its Goldenclad Dragon into its army and is asked which Reserve cards pay for it;
/// two of them are picked on the surface.
void Payment(Driver& game) {
  const Table table = Seat(game, Open(MiddleOfADuel()));
  game.Advance(Seconds(1));
  // Dragged from the hand into the empty middle slot of the army.
  const CardZone* slot = table.Board->Zone({PlayerId::One, ZoneKind::Army, 2});
  if (!slot || !slot->Cards().empty()) throw DriverError("seat One's middle army slot is taken");
  game.Drag(On(table, Named(table, PlayerId::One, ZoneKind::Hand, "Goldenclad Dragon")),
            Vec2(table.Eye->WorldToScreen(slot->Owner().Position())));
  game.Step(2);
  if (!table.Board->Question())
    throw DriverError(
        "the dragon was paid for without asking; offer of " +
        std::to_string(table.Board->Offer() ? table.Board->Offer()->Actions().size() : 0) +
        (table.Board->Verdict() ? " refused" : "") + " hand " +
        std::to_string(table.Board->Group(PlayerId::One, ZoneKind::Hand)->Members().size()));
  game.Click("duel-menu-item-0");
  game.Click("duel-menu-item-1");
  game.Advance(Seconds(1));
}

/// Seat One carries its Goldenclad Dragon out of the hand and holds it over the empty middle slot
/// of its army: the open slots marked, the one under the card filled, the card swinging behind the
/// pointer.
void Carry(Driver& game) {
  const Table table = Seat(game, Open(MiddleOfADuel()));
  game.Advance(Seconds(1));
  const CardZone* slot = table.Board->Zone({PlayerId::One, ZoneKind::Army, 2});
  if (!slot || !slot->Cards().empty()) throw DriverError("seat One's middle army slot is taken");
  const Vec2 over(table.Eye->WorldToScreen(slot->Owner().Position()));
  game.Press(On(table, Named(table, PlayerId::One, ZoneKind::Hand, "Goldenclad Dragon")));
  game.Step();
  game.MoveTo(over - Vec2{0, 60});
  game.Step();
  // Held by the slot's upper edge, so that the filled mark shows below the card.
  game.MoveTo(over + Vec2{0, 40});
  game.Advance(Seconds(0.1));
  const auto marks = table.Board->Owner().FindAllBelow<presentation::ArmySlotMark>();
  const auto filled = std::ranges::count_if(
      marks, [](const presentation::ArmySlotMark* mark) { return mark->Filled(); });
  if (marks.empty() || filled != 1)
    throw DriverError("the carried card shows " + std::to_string(marks.size()) + " marks, " +
                      std::to_string(filled) + " of them filled");
}

/// A creature of the far army pressed with the pointer: the inspect panel beside the card on its
/// stage.
void Inspect(Driver& game) {
  const Table table = Seat(game, Open(MiddleOfADuel()));
  game.Advance(Seconds(1));
  game.Click(On(table, Named(table, PlayerId::Two, ZoneKind::Army, "Studious Sorceress")));
  game.Advance(Seconds(1));
  if (!table.Screen().Inspecting()) throw DriverError("the press inspected no card");
}

/// Plays the duel on from its middle to seat One's action phase two turns later, and shows it.
void TwoTurnsOn(Driver& game, const Table& table) {
  const int turn = table.Board->TurnNumber();
  PlayOn(*table.Duel, [&] {
    return table.Duel->View(PlayerId::One).TurnNumber >= turn + 2 &&
           AtActionPhaseOf(*table.Duel, PlayerId::One);
  });
  table.Board->Refresh();
  game.Advance(Seconds(0.5));
}

/// Two turns on, the fuller of the two archives pressed on the table and open in the pile viewer.
void Pile(Driver& game) {
  const Table table = Seat(game, Open(MiddleOfADuel()));
  TwoTurnsOn(game, table);
  CardZone* archive = nullptr;
  for (const PlayerId seat : {PlayerId::One, PlayerId::Two})
    if (CardZone* pile = table.Board->Zone({seat, ZoneKind::Discard, 0});
        pile && (!archive || pile->Cards().size() > archive->Cards().size()))
      archive = pile;
  if (!archive || archive->Cards().empty()) throw DriverError("both archives are empty");
  game.Advance(Seconds(2));
  game.Click(Vec2(table.Eye->WorldToScreen(archive->Owner().Position())));
  game.Advance(Seconds(1));
  if (!table.Screen().ViewerOpen()) throw DriverError("the press opened no pile");
}

/// Two turns played on from the middle of the duel, then the log opened by its button.
void Log(Driver& game) {
  const Table table = Seat(game, Open(MiddleOfADuel()));
  TwoTurnsOn(game, table);
  game.Click("log-button");
  game.Advance(Seconds(1));
}

/// The duel played on to its end: the outcome over the board, with the rating line of a rated duel.
void Outcome(Driver& game) {
  presentation::DuelStakes::Hold(presentation::Duelist(1512, 46, {}),
                                 presentation::Duelist(1498, 31, {}), true);
  const Table table = Seat(game, Open(MiddleOfADuel()));
  PlayOn(*table.Duel, [&] { return !session::IsOngoing(table.Duel->ToAct()); }, 4000);
  table.Board->Refresh();
  game.Advance(Seconds(3));
}

const State kDuel("duel", ActionPhase);
const State kDuelPhone("duel-phone", ActionPhase);
const State kDuelToss("duel-toss", Toss);
const State kDuelTossCall("duel-toss-call", TossCall);
const State kDuelPayment("duel-payment", Payment);
const State kDuelMulligan("duel-mulligan", Mulligan);
const State kDuelCarry("duel-carry", Carry);
const State kDuelInspect("duel-inspect", Inspect);
const State kDuelPile("duel-pile", Pile);
const State kDuelPilePhone("duel-pile-phone", Pile);
const State kDuelLog("duel-log", Log);
const State kDuelOutcome("duel-outcome", Outcome);

}  // namespace
}  // namespace quennath::gallery
