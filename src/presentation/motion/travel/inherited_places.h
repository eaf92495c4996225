#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// Which vanished place of the last drawing each new entity of a drawing starts from: the log's
/// moves first, then the shape of the board; two newcomers that would start from one place start
/// from neither. Rebuilt once per drawing. Owned by card travel. Main thread.
class InheritedPlaces {
 public:
  /// The whole step, run early in each drawing.
  void Inherit(const TravelContext& at);

  /// The entities new to the drawing, in drawing order.
  const std::vector<Standing>& Newcomers() const { return newcomers_; }
  /// The vacated place a newcomer starts from.
  std::optional<int> InheritedBy(scene::Identity newcomer) const;
  const Standing& Vacated(int place) const { return vacated_[place]; }
  /// The index in the log's moves of the move the newcomer took.
  std::optional<int> TookMove(scene::Identity newcomer) const;

  /// A free vacated place in that spot: the greatest (slot, place) not taken, else one added from
  /// the last drawing; −1 when the zone held nothing.
  int PlaceIn(const TravelContext& at, const Spot& group);
  /// Marks a vacated place as given out.
  void Take(int place);

 private:
  std::vector<Standing> newcomers_;
  std::vector<Standing> vacated_;
  std::vector<bool> taken_;
  KeyedList<int> inherited_;
  KeyedSet fromTheLog_;
  KeyedList<int> tookMove_;
  std::vector<ZoneAddress> theirs_;
  std::vector<std::pair<ZoneAddress, int>> kept_;
  std::vector<std::pair<ZoneAddress, int>> counted_;
  std::vector<Standing> unmatched_;
  std::vector<std::optional<wire::PlayerId>> sides_;
  std::vector<Standing> theirsAlone_;
  std::vector<int> gaveUp_;
  std::vector<std::pair<int, int>> claims_;
  std::vector<scene::Identity> dropped_;
};

}  // namespace quennath::presentation
