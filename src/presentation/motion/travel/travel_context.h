#pragma once

#include "presentation/motion/travel/drawing_snapshot.h"
#include "presentation/motion/travel/move_log.h"
#include "presentation/motion/travel/travel_frame.h"
#include "presentation/motion/travel/travel_table.h"

namespace quennath::presentation {

/// One call's view of card travel for its families: the board at the end of the last frame and the
/// drawing at hand, the log, the running travels, what the routing found, and the board and stage
/// behind them. Built by card travel for each drawing, restanding or departure; it owns nothing.
struct TravelContext {
  const TravelFrame& Frame;
  /// The board at the end of the last frame (`remembered`, `was`, `hungAt`, `hungUnder`).
  const DrawingSnapshot& Before;
  /// The drawing being handled (`arrived`, `standing`).
  const DrawingSnapshot& Now;
  MoveLog& Log;
  Flights& Flights;
  DrawingTally& Tally;
  const ITravelBoard& Board;
  ITravelStage& Stage;

  /// Reads the log of the board's events, once per list.
  void HearTheLog() const { Log.Hear(Board.Since(), Board.SinceSerial()); }
};

}  // namespace quennath::presentation
