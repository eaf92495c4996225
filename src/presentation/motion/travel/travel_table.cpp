/*
 * Finds when the running travels end and empties the tables between uses.
 */
#include "presentation/motion/travel/travel_table.h"

#include <algorithm>

namespace quennath::presentation {

float Flights::Latest(const KeyedSet* except) const {
  float latest = 0;
  // `except` filters the board's travels alone; leaving cards and equipment count regardless.
  for (const auto& [card, travel] : Travels)
    if (!except || !except->Has(card)) latest = std::max(latest, Remaining(travel));
  for (const Travel& travel : Leaving) latest = std::max(latest, Remaining(travel));
  for (const auto& [card, travel] : Equipping) latest = std::max(latest, Remaining(travel));
  return latest;
}

void Flights::Clear() {
  Travels.Clear();
  Equipping.Clear();
  Leaving.clear();
  Soon.clear();
}

// `LostFaces` must survive, since it is filled before the drawing is handled.
void DrawingTally::Clear() {
  RoutedFirst.Clear();
  StartedNow.Clear();
  BeingDrawn.Clear();
  Banked.Clear();
  DrawnOff.Clear();
  DrawnAfterTheShuffle.Clear();
}

}  // namespace quennath::presentation
