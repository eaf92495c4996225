/*
 * Carries a duel from the code that prepares it into the scene that will show it. A `HandOver`
 * empties the process-wide slots, fills one and listens for scenes; the next scene loaded or
 * arrived at receives it through `Deliver` and `Into`, which start the behaviour that plays that
 * kind. Taking the last thing held also ends the listening. A seat or a replay is live, so one
 * that is dropped, or whose delivery fails, is disposed through `Release`.
 */
#include "hosting/duel_handoff.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/process_state.h"
#include "core/signal.h"
#include "hosting/duel_behaviour.h"
#include "hosting/replay_behaviour.h"
#include "hosting/spectator_behaviour.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/tutorial_behaviour.h"
#include "hosting/vs_ai_behaviour.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/table_dressing.h"
#include "session/native/in_process_replay.h"

namespace quennath::hosting {
namespace {

/// What the hand-off holds. Its end disposes a seat or a replay still held.
struct Held {
  // Each `HandOver` drops what was held before filling its slot, so at most one of these six is
  // set.
  std::optional<HeldSeat> Seat;
  std::optional<HeldWatch> Watch;
  std::optional<HeldReplay> Replay;
  std::optional<HeldDemo> Demo;
  std::optional<HeldTutorial> Tutorial;
  std::optional<HeldVsAi> VsAi;
  // True exactly while `Heard` holds the scene connections; `Listen` and `Quiet` change the two
  // together.
  bool Listening = false;
  Connections Heard;

  // A delivered seat or replay is not touched, since taking it left its slot empty.
  ~Held() {
    if (Seat && Seat->Seat()) Seat->Seat()->Dispose();
    if (Replay && Replay->Replay()) Replay->Replay()->Dispose();
  }
};

Held& State() { return ProcessState::Get<Held>(); }

/// Disposes what was taken and not started.
void Release(std::optional<HeldSeat>& seat, std::optional<HeldReplay>& replay) {
  if (seat && seat->Seat()) seat->Seat()->Dispose();
  if (replay && replay->Replay()) replay->Replay()->Dispose();
}

// The slot is emptied by exchange because an optional that is merely moved from still counts as
// holding a value. This has to happen before `Quiet`, which keeps listening as long as any slot is
// filled.
template <class Record>
std::optional<Record> Taken(std::optional<Record>& slot) {
  std::optional<Record> taken = std::exchange(slot, std::nullopt);
  DuelHandoff::Quiet();
  return taken;
}

// Gives `count` entries that each hold nothing, not an empty list: a count of 3 gives three empty
// places.
template <class T>
wire::List<std::optional<T>> EmptySlots(int count) {
  return wire::List<std::optional<T>>(std::vector<std::optional<T>>(count));
}

}  // namespace

// A static, so the reference stays valid after the call.
const wire::CardCatalogue& HeldDemo::NoPrintings() {
  static const wire::CardCatalogue none{};
  return none;
}

// One untouched side: full health at 20 of 20, no cards in hand and every army and trap place
// present but empty.
wire::OpponentSideView HeldDemo::Side() {
  wire::OpponentSideView side;
  side.Board.Hp = 20;
  side.Board.MaxHp = 20;
  side.Board.Army = EmptySlots<wire::CardView>(ArmySlots);
  side.Board.MainDeckSize = MainDeckCards;
  side.HandCount = 0;
  side.TrapZones = EmptySlots<wire::TrapSlotView>(TrapSlots);
  side.ReserveCount = 0;
  side.NexusDeckCount = NexusDeckCards;
  return side;
}

// A table on which nothing has happened, seen from seat One with both sides alike. The result is
// ongoing, so the board does not take it for a finished duel.
wire::SpectatorView HeldDemo::Board() {
  wire::SpectatorView board;
  board.Seat = wire::PlayerId::One;
  board.TurnNumber = 0;
  board.Phase = wire::TurnPhase::Action;
  board.ActivePlayer = wire::PlayerId::One;
  board.Result = wire::GameResult::Ongoing{};
  board.Near = Side();
  board.Far = Side();
  return board;
}

std::string DuelOpening::Document() { return StagedDocument::Read(ResourcePath); }

void DuelHandoff::HandOver(std::shared_ptr<SeatedPlay> seated, std::int64_t oneSeed,
                           std::int64_t twoSeed) {
  // Both checks come before `Drop`. A refused seat therefore leaves whatever was held in place,
  // and is itself not disposed here but stays with the caller.
  if (!seated) throw ArgumentError("seated", "a seat is handed over with the seat it plays");
  if (seated->Standing() == SeatStanding::Stopped) {
    std::string message = "this seat has stopped, so there is nothing live to hand to a duel scene";
    // Adds the seat's own failure to the message when it stopped because of one.
    if (const std::exception_ptr failure = seated->Failure()) message += ": " + MessageOf(failure);
    throw InvalidOperationError(message);
  }
  // Disposes a seat or replay that never reached its scene, and leaves all slots empty for the new
  // one.
  Drop();
  State().Seat.emplace(std::move(seated), oneSeed, twoSeed);
  Listen();
}

void DuelHandoff::HandOver(std::string address, std::int64_t watched, wire::PlayerId from,
                           std::int32_t poll) {
  Drop();
  // Only the values are kept. Nothing is opened for a watch until a scene takes it, so dropping
  // one has nothing to dispose.
  State().Watch.emplace(std::move(address), watched, from, poll);
  Listen();
}

void DuelHandoff::HandOver(std::optional<HeldReplay> replaying) {
  // An empty optional is refused before `Drop`, so the mistake does not cost what was already
  // held. The demo, tutorial and AI forms below keep to the same order.
  if (!replaying)
    throw ArgumentError("replaying", "a replay is handed over as the replay it holds");
  Drop();
  State().Replay = std::move(replaying);
  Listen();
}

void DuelHandoff::HandOver(std::optional<HeldDemo> showing) {
  if (!showing) throw ArgumentError("showing", "a demo is handed over as the table it dresses");
  Drop();
  State().Demo = std::move(showing);
  Listen();
}

void DuelHandoff::HandOver(std::optional<HeldTutorial> playing) {
  if (!playing)
    throw ArgumentError("playing", "a tutorial is handed over as the tutorial it holds");
  Drop();
  State().Tutorial = std::move(playing);
  Listen();
}

void DuelHandoff::HandOver(std::optional<HeldVsAi> playing) {
  if (!playing)
    throw ArgumentError("playing", "a duel against the AI is handed over as the duel it holds");
  Drop();
  State().VsAi = std::move(playing);
  Listen();
}

// Looks the state up with `Find`, and a state that is not there counts as holding nothing.
bool DuelHandoff::Holding() {
  const Held* held = ProcessState::Find<Held>();
  return held &&
         (held->Seat || held->Watch || held->Replay || held->Demo || held->Tutorial || held->VsAi);
}

bool DuelHandoff::Listening() {
  const Held* held = ProcessState::Find<Held>();
  return held && held->Listening;
}

// Whoever takes a seat or a replay must play it or dispose it, because the hand-off no longer
// knows of it.
std::optional<HeldSeat> DuelHandoff::TakeSeat() { return Taken(State().Seat); }
std::optional<HeldWatch> DuelHandoff::TakeWatch() { return Taken(State().Watch); }
std::optional<HeldReplay> DuelHandoff::TakeReplay() { return Taken(State().Replay); }
std::optional<HeldDemo> DuelHandoff::TakeDemo() { return Taken(State().Demo); }
std::optional<HeldTutorial> DuelHandoff::TakeTutorial() { return Taken(State().Tutorial); }
std::optional<HeldVsAi> DuelHandoff::TakeVsAi() { return Taken(State().VsAi); }

// Empties every slot first and disposes last, so that code run by a disposal already finds the
// hand-off empty.
void DuelHandoff::Drop() {
  std::optional<HeldSeat> seat = TakeSeat();
  TakeWatch();
  std::optional<HeldReplay> replay = TakeReplay();
  TakeDemo();
  TakeTutorial();
  TakeVsAi();
  Release(seat, replay);
}

void DuelHandoff::Listen() {
  Held& held = State();
  if (held.Listening) return;
  held.Listening = true;
  // Two ways lead into a scene: a plain load, and a crossing that reports its arrival separately.
  // `Loaded` steps aside during a crossing, so only the arrival delivers then.
  held.Heard.Add(scene::Scenes::Loaded(), [](scene::Scene& loaded) { Loaded(loaded); });
  held.Heard.Add(presentation::SceneCrossing::Arrived(),
                 [](scene::Scene& entered) { Entered(entered); });
  // A crossing that failed brings no scene to deliver into, so what was held for it is dropped.
  held.Heard.Add(presentation::SceneCrossing::Failed(), [] { Drop(); });
}

// Stops listening only when the last slot is empty. With a replay held, `Drop` takes the seat slot
// first and this returns early; once the replay is taken it disconnects, and the remaining takes
// find nothing to do.
void DuelHandoff::Quiet() {
  Held* held = ProcessState::Find<Held>();
  if (!held || !held->Listening || Holding()) return;
  held->Listening = false;
  held->Heard.Clear();
}

void DuelHandoff::Loaded(scene::Scene& loaded) {
  // During a crossing the scene is not active yet, nor the old one off: the arrival delivers.
  if (presentation::SceneCrossing::Loading()) return;
  Deliver(loaded);
}

void DuelHandoff::Entered(scene::Scene& entered) { Deliver(entered); }

// Gives false when nothing was held. All slots are emptied before anything starts, so a failed
// delivery is not tried again on the next scene.
bool DuelHandoff::Deliver(scene::Scene& loaded) {
  if (!Holding()) return false;
  std::optional<HeldSeat> seat = TakeSeat();
  std::optional<HeldWatch> watch = TakeWatch();
  std::optional<HeldReplay> replay = TakeReplay();
  std::optional<HeldDemo> demo = TakeDemo();
  std::optional<HeldTutorial> tutorial = TakeTutorial();
  std::optional<HeldVsAi> vsAi = TakeVsAi();
  // `Into` takes copies; the originals stay here so that a failure can still dispose them.
  try {
    Into(loaded, seat, watch, replay, demo, std::move(tutorial), std::move(vsAi));
  } catch (...) {
    // Only a seat and a replay need disposing. The failure then goes on to whoever announced the
    // scene.
    Release(seat, replay);
    throw;
  }
  return true;
}

// Only the board is required of every scene. The chair names and the overlay host may be missing
// and are passed on as null, and the playing behaviours are added when absent, except the
// spectator.
void DuelHandoff::Into(scene::Scene& loaded, std::optional<HeldSeat> playing,
                       std::optional<HeldWatch> watching, std::optional<HeldReplay> replaying,
                       std::optional<HeldDemo> showing, std::optional<HeldTutorial> teaching,
                       std::optional<HeldVsAi> againstTheAi) {
  auto* board = In<presentation::DuelPresenter>(loaded);
  if (!board)
    throw InvalidOperationError("the scene `" + loaded.Name() +
                                "` has no DuelPresenter, so there is no board for a duel to be "
                                "drawn on and nothing for this hand-off to be delivered into");
  auto* names = In<presentation::ChairNames>(loaded);
  auto* spectator = In<QuennathSpectatorBehaviour>(loaded);
  auto* ui = In<presentation::DuelUi>(loaded);
  // The first present kind is delivered: a demo, a tutorial, a duel against the computer, a seat,
  // a replay, then a watch.
  const bool seats = playing && !showing && !teaching && !againstTheAi;
  // With a watch alone this holds and the spectator keeps running. With a seat held as well it is
  // false, the spectator is switched off and the seat is played.
  const bool watches = watching && !playing && !showing && !teaching && !againstTheAi && !replaying;
  // Only a watch keeps the spectator behaviour running.
  if (spectator && !watches) spectator->SetEnabled(false);
  // A seated duel behaviour that the scene was built with plays only a seat; for anything else
  // it must not dial a server of its own.
  auto* seated = In<QuennathDuelBehaviour>(loaded);
  // Runs before anything is started, so the behaviour built into the scene already knows on its
  // first frame that it must not take a seat.
  if (seated && !seats) seated->PassOver();

  if (showing) {
    Demo(*board, ui, *showing);
  } else if (teaching) {
    Teacher(*board).Play(board, names, ui, std::move(teaching));
  } else if (againstTheAi) {
    AiOpponent(*board).Play(board, names, ui, std::move(againstTheAi));
  } else if (playing) {
    // `Adopt` reports a seat's failure itself and throws only for a missing seat, which `HandOver`
    // has already refused. The catch in `Deliver` is thus not reached for a seat that fails to
    // start.
    Seat(*board).Adopt(board, names, ui, playing->Seat(), playing->PlayerOneSeed(),
                       playing->PlayerTwoSeed());
  } else if (replaying) {
    Replay(*board).Play(board, names, ui, replaying);
  } else if (watching) {
    // A watch needs the spectator the scene was built with; none is added here, so a scene without
    // one ends in the throw below.
    if (spectator) {
      spectator->Watch(board, names, watching->Server(), watching->Match(), watching->Seat(),
                       watching->Poll());
      spectator->LeavesBy(ui);
      return;
    }
    throw InvalidOperationError("the scene `" + loaded.Name() +
                                "` has no QuennathSpectatorBehaviour, so there is nothing in it "
                                "to point at the match this hand-off was to watch");
  }
}

void DuelHandoff::Demo(presentation::DuelPresenter& board, presentation::DuelUi* surface,
                       const HeldDemo& showing) {
  // An empty catalogue is enough because every place on this table is empty and no card has to be
  // looked up.
  board.Show(HeldDemo::Board(), HeldDemo::NoPrintings());
  board.SetSleeves(showing.Sleeve(), showing.Sleeve());
  // Both sides wear the same playmat and arena. A board without dressing simply goes without.
  if (auto* dressing = presentation::TableDressing::Of(&board))
    dressing->Dress(showing.Playmat(), showing.Playmat(), showing.Arena(), showing.Arena());
  if (surface) surface->ShowsADemo();
  // No seating answer will ever come for a demo, so readiness is told here, after the table is
  // dressed.
  presentation::SceneCrossing::Ready();
}

// Prefers the behaviour the scene already has, with the values set on it, and otherwise adds one
// beside the board. The caller adopts at once, which sets `adopted_`, so the added one does not
// take a seat of its own on its first frame.
QuennathDuelBehaviour& DuelHandoff::Seat(presentation::DuelPresenter& board) {
  if (auto* found = In<QuennathDuelBehaviour>(board.Owner().Scene())) return *found;
  return board.Owner().Add<QuennathDuelBehaviour>();
}

QuennathTutorialBehaviour& DuelHandoff::Teacher(presentation::DuelPresenter& board) {
  if (auto* found = In<QuennathTutorialBehaviour>(board.Owner().Scene())) return *found;
  return board.Owner().Add<QuennathTutorialBehaviour>();
}

QuennathVsAiBehaviour& DuelHandoff::AiOpponent(presentation::DuelPresenter& board) {
  if (auto* found = In<QuennathVsAiBehaviour>(board.Owner().Scene())) return *found;
  return board.Owner().Add<QuennathVsAiBehaviour>();
}

// Searches the whole scene and not just the board's owner, so a second delivery into the same
// scene reuses the behaviour and does not leave two driving one board.
QuennathReplayBehaviour& DuelHandoff::Replay(presentation::DuelPresenter& board) {
  if (auto* found = In<QuennathReplayBehaviour>(board.Owner().Scene())) return *found;
  return board.Owner().Add<QuennathReplayBehaviour>();
}

}  // namespace quennath::hosting
