/*
 * Puts a duel board and its card travel on one object of a new scene, and gives tests a
 * whole-frame step.
 */
#include "travelling_board.h"

#include <utility>

#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace quennath::presentation {

// The travel is added through board, so board must stay the first member declared.
TravellingBoard::TravellingBoard(const std::string& name)
    : board(scene::Scenes::Add(name).Add<DuelPresenter>()),
      travel(board.Owner().Add<CardTravel>()) {
  travel.Read(&board);
}

void Frame() {
  scene::BeginFrame();
  scene::UpdateComponents();
}

wire::EventView MovedTo(int card, wire::ZoneRef from, wire::ZoneRef to) {
  return wire::EventView::Disclosed{wire::DisclosedEvent::CardMoved{
      .Card = {card}, .From = std::move(from), .To = std::move(to), .Cast = false}};
}

}  // namespace quennath::presentation
