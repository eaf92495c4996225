#pragma once

#include "platform/math/geometry.h"
#include "presentation/motion/travel/travel_values.h"

namespace quennath::presentation {

/// The measures of the table that routes are built with, read from the board and the settings once
/// per call. A plain value.
struct TravelFrame {
  /// The table's up direction: the negated forward axis of the board's object.
  Vec3 Up{0, 1, 0};
  float CardWidth = 1;
  float CardHeight = 1.4f;
  float CardThickness = 0.01f;
  /// The lift's height as a share of the card height.
  float RiseFraction = travel::DefaultRiseFraction;
  /// One leg of a route, already scaled by the travel preferences.
  float TravelSeconds = travel::DefaultTravelSeconds;
  /// The span of dealing one hand in the opening round, scaled likewise.
  float OpeningDealSeconds = travel::DefaultOpeningDealSeconds;
  /// The product of the travel preferences alone, which times the battle blows.
  float Pace = 1;
};

}  // namespace quennath::presentation
