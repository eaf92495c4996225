/*
 * Plays one fixed duel to its middle, keeps seat One's view from two neighbouring revisions, and
 * times a presenter showing them. The duel is opened, advanced and read before any timing starts,
 * so the figures cover the presenter's work and the removal of retired objects. The measurement
 * registers itself during static initialisation and runs when its figures may be wanted.
 */
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/openings.h"
#include "core/errors.h"
#include "core/json_writer.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"

namespace quennath::bench {
namespace {

constexpr int kSeed = 7;
/// Far enough into a duel that both sides have armies, Reserves and shrunken decks.
constexpr int kMoves = 60;

std::string Opening() {
  const std::vector<session::BotDeck> decks = session::InProcessBot::Decks();
  // The remainder keeps the second index in range: with two or more decks it is 1, and with a
  // single deck it is 0, so both sides play the same one.
  return OpeningOf(decks.at(0), decks.at(1 % decks.size()), kSeed);
}

struct Shown {
  wire::PlayerView View;
  std::optional<wire::ControllerReveal> Reveal;
};

Shown SeatOf(session::IDuelSession& duel) {
  return {duel.View(wire::PlayerId::One), duel.Revealed(wire::PlayerId::One)};
}

/// A seat's board drawing a mid-duel view again unchanged, and drawing two neighbouring revisions
/// in turn, with the retired objects destroyed as the frame's end would.
void MeasureDrawing() {
  const auto duel = session::InProcessDuelSession::Open(Opening());
  session::SeededDuelChoices choices(kSeed, -kSeed);
  for (int move = 0; move < kMoves; ++move) {
    if (!session::DuelRunner::Advance(*duel, choices))
      throw InvalidOperationError("The measured duel was decided before the board was drawn.");
  }
  const Shown before = SeatOf(*duel);
  session::DuelRunner::Advance(*duel, choices);
  const Shown after = SeatOf(*duel);
  const wire::CardCatalogue printed =
      session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;

  scene::Object& object = scene::Scenes::Add("board");
  presentation::DuelPresenter& board = object.Add<presentation::DuelPresenter>();
  // Shown once untimed, so that filling the new board is not counted as an unchanged redraw.
  board.Show(before.View, before.Reveal, printed);
  Report("board.redraw_unchanged_ms", TimePerCall([&] {
                                        board.Show(before.View, before.Reveal, printed);
                                        scene::DestroyDoomed();
                                      }).count() *
                                          1000);
  Report("board.draw_next_ms", TimePerCall([&] {
                                 board.Show(after.View, after.Reveal, printed);
                                 scene::DestroyDoomed();
                                 // Going back makes each call start from the earlier view, so both
                                 // draws show a change. A call holds two draws, hence 500 rather
                                 // than 1000: 0.004 seconds a call is 2 ms a draw.
                                 board.Show(before.View, before.Reveal, printed);
                                 scene::DestroyDoomed();
                               }).count() *
                                   500);
  object.Destroy();
  scene::DestroyDoomed();
  duel->Dispose();
}

const Measurement kDrawing("board.", MeasureDrawing);

}  // namespace
}  // namespace quennath::bench
