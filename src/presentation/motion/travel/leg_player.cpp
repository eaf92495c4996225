#include "presentation/motion/travel/leg_player.h"

namespace quennath::presentation {

void LegPlayer::Step(Flights& flights, float, ITravelStage& stage) {
  for (auto& [card, travel] : flights.Travels) Carried(travel, stage);
  flights.Travels.Clear();
}
void LegPlayer::Leave(Flights& flights, float, ITravelStage& stage) {
  for (Travel& travel : flights.Leaving) stage.Retire(travel.Card);
  flights.Leaving.clear();
}
void LegPlayer::Hold(const KeyedList<Holding>&, const Flights&, ITravelStage&) {}
void LegPlayer::Undress(ITravelStage&) {}
void LegPlayer::Forget(ITravelStage&) {}
bool LegPlayer::Carried(Travel& travel, ITravelStage& stage) {
  const Leg& last = travel.Legs.back();
  stage.Put(travel.Card, last.To, last.ToTurn, last.ToSize, last.ToShown);
  return true;
}
void LegPlayer::Dress(const Travel&, bool, ITravelStage&) {}

}  // namespace quennath::presentation
