/*
 * Times two calculations a pointer or touch screen needs on a duel's board: what a dropped card
 * means, and how the camera frames the table. Both run on the same fixture, which opens a staged
 * duel, shows one seat's view of it under a camera, calls the figure and takes everything down
 * again. Only the repeated call inside each figure is timed, not the building of the board.
 */
#include <string>

#include "bench/figures.h"
#include "core/errors.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/table/touch_framing.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"

namespace quennath::bench {
namespace {

using presentation::CardEntity;
using presentation::DuelUi;
using presentation::ZoneKind;

/// A seat's board in the middle of the stand-in's staged duel, seen from above its near edge, with
/// the time of `figure` on it.
void OnABoard(void (*figure)(presentation::DuelPresenter& board, scene::Camera& eye)) {
  std::string opening;
  for (const rules::StagedOpening& staged : rules::StagedOpenings())
    if (staged.Name == "QuennathOpeningSeed1") opening = staged.Text;
  const auto duel = session::InProcessDuelSession::Open(opening);
  const wire::CardCatalogue printed =
      session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
  scene::Object& object = scene::Scenes::Add("board");
  object.SetRotation(Rotation::About(kRight, 90));
  presentation::DuelPresenter& board = object.Add<presentation::DuelPresenter>();
  board.Show(duel->View(wire::PlayerId::One), duel->Revealed(wire::PlayerId::One), printed);
  scene::Object& lens = scene::Scenes::Add("camera");
  scene::Camera& eye = lens.Add<scene::Camera>();
  lens.SetPosition({0, 30, -22});
  // The board stands at the origin, so the negated position is the direction from the camera to
  // it.
  lens.SetRotation(Rotation::Looking(-lens.Position()));
  figure(board, eye);
  lens.Destroy();
  object.Destroy();
  // Carries out the two removals at once, so that the next figure does not find this board and
  // camera in the scene.
  scene::DestroyDoomed();
  duel->Dispose();
}

/// What a card of the hand dropped over the far army means.
void DropMeaning(presentation::DuelPresenter& board, scene::Camera& eye) {
  CardEntity* dragged = nullptr;
  // Takes the front card of the first hand that holds any, in the order of the zones; empty places
  // in the list are skipped.
  for (const auto& zone : board.Zones()) {
    if (!zone || zone->Address().Kind() != ZoneKind::Hand || zone->Cards().empty()) continue;
    dragged = zone->Cards().front().Get();
    break;
  }
  if (!dragged) throw InvalidOperationError("The measured board holds no card in hand.");
  const presentation::CardZone* slot = board.Zone({wire::PlayerId::Two, ZoneKind::Army, 2});
  // Worked out once, outside the timed call. Without that army slot a fixed point on the screen
  // stands in for it.
  const Vec2 over = slot ? Vec2(eye.WorldToScreen(slot->Owner().Position())) : Vec2{640, 400};

  // Seconds to microseconds.
  Report("scene.drop_meaning_us",
         TimePerCall([&] { DuelUi::Meant(&board, dragged, &eye, over); }).count() * 1e6);
}

/// A whole framing for a touch screen, from the scene's pose.
void Framing(presentation::DuelPresenter& board, scene::Camera& eye) {
  scene::Object& lens = eye.Owner();
  const Pose placed = lens.WorldPose();
  Report("table.touch_framing_ms", TimePerCall([&] {
                                     // Framing works on this camera, so each call starts again
                                     // from the saved pose and not from where the last one left
                                     // it. Setting the pose is part of the time.
                                     lens.SetWorldPose(placed);
                                     presentation::TouchFraming::Frame(&eye, &board,
                                                                       {0.05f, 0, 0.9f, 1}, false);
                                   }).count() *
                                       1000);
}

const Measurement kDropMeaning("scene.drop_meaning", [] { OnABoard(DropMeaning); });
const Measurement kFraming("table.touch_framing", [] { OnABoard(Framing); });

}  // namespace
}  // namespace quennath::bench
