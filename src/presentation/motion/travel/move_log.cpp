#include "presentation/motion/travel/move_log.h"

namespace quennath::presentation {

void MoveLog::Hear(const wire::List<wire::EventView>*, int) {}
void MoveLog::Forget() { readFrom_.reset(); }
bool MoveLog::Moved(const wire::EventView&, Move&) { return false; }
Spot MoveLog::Where(const std::optional<wire::ZoneRef>&) { return Spot::Unknown(); }
bool MoveLog::Spent(int index) const {
  return index >= 0 && index < static_cast<int>(spent_.size()) && spent_[index];
}
void MoveLog::Spend(int index) {
  if (index >= 0 && index < static_cast<int>(spent_.size())) spent_[index] = true;
}
int MoveLog::NamedMoveFor(const Standing&) const { return -1; }
int MoveLog::MoveLeaving(const ZoneAddress&) const { return -1; }
bool MoveLog::Named(wire::CardInstanceId) const { return false; }
bool MoveLog::ShuffledFirst(const ZoneAddress&) const { return false; }
bool MoveLog::ShuffledFirst(const Spot&) const { return false; }
bool MoveLog::ShuffledAlready(const Spot&) const { return false; }
Standing MoveLog::WhereItWasFound(const DrawingSnapshot&, const Standing& from, const Standing&) {
  return from;
}
bool MoveLog::ShownOnTheWay(const Standing&, const Standing&) const { return false; }
std::optional<Spot> MoveLog::EquippedFromAHand(const wire::List<wire::EventView>*,
                                               const Standing&) {
  return std::nullopt;
}
void MoveLog::Buried(std::vector<Burial>&, const Spot&, float, int) {}

}  // namespace quennath::presentation
