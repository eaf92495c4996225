#include "presentation/motion/travel/pile_moves.h"

namespace quennath::presentation {

void PileMoves::Abandon(ITravelStage& stage) {
  for (const Leaving& leaving : claimed_)
    if (stage.Exists(leaving.Was.Card)) stage.Retire(leaving.Was.Card);
  claimed_.clear();
}
void PileMoves::BeginDrawing() {
  burials_.clear();
  stackings_.clear();
}
void PileMoves::Depart(const TravelContext& at) { Abandon(at.Stage); }
Standing PileMoves::OffTheTopOfThePile(const DrawingSnapshot&, const Standing& from,
                                       const Standing&) {
  return from;
}
bool PileMoves::OutOfTheirHand(const TravelContext&, const Standing& shown, Standing& from) {
  from = shown;
  return false;
}
void PileMoves::UnderThePile(const TravelContext&, const Spot&, int, std::vector<Leg>&) {}
bool PileMoves::PileFor(const TravelContext&, const Spot&, std::vector<Standing>& pile,
                        Vec3& step) const {
  pile.clear();
  step = Vec3{0};
  return false;
}

}  // namespace quennath::presentation
