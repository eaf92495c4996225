#pragma once

#include <string>

#include "presentation/board/duel_presenter.h"
#include "presentation/motion/travel/card_travel.h"
#include "wire/events.h"

namespace quennath::presentation {

/// A board of its own scene with card travel beside it, as the duel scene stands them.
struct TravellingBoard {
  explicit TravellingBoard(const std::string& name);

  DuelPresenter& board;
  CardTravel& travel;
};

/// One frame of every scene: the frame's time, then every component's updates.
void Frame();

/// The log's word that a card went from one zone to another where the viewer saw it.
wire::EventView MovedTo(int card, wire::ZoneRef from, wire::ZoneRef to);

}  // namespace quennath::presentation
