#pragma once

#include <optional>
#include <utility>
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
  void Vacancies(const TravelContext& at);
  static int Held(const std::vector<std::pair<ZoneAddress, int>>& counts, const ZoneAddress& zone);
  static void Count(std::vector<std::pair<ZoneAddress, int>>& counts, const ZoneAddress& zone);
  void WhatWasReadableAndIsGone(const TravelContext& at);
  void FromTheLog(const TravelContext& at);
  void TakeTheMove(const TravelContext& at, const Standing& card, int move);
  int WhereItStood(const TravelContext& at, const Move& move);
  int Unhung(const TravelContext& at, wire::CardInstanceId card);
  bool TurnedDownWhereItStood(const TravelContext& at, const Standing& card) const;
  int MoveEndingAt(const TravelContext& at, const ZoneAddress& zone) const;
  int LastOf(const ZoneAddress& zone) const;
  void GiveOutWhatTheOneGroupGaveUp();
  void GiveOutWhatOneSideGaveUp(std::optional<wire::PlayerId> side);
  bool ThePlacesTheOneGroupGaveUp(std::optional<wire::PlayerId> side);
  void Later(int place);
  bool After(int place, int than) const;
  void Settle();

  /// Appends a place given up, free, and answers its index.
  int Vacate(const Standing& place);
  bool Taken(int place) const { return taken_[place]; }
  bool Theirs(const ZoneAddress& zone) const;

  std::vector<Standing> newcomers_;
  std::vector<Standing> vacated_;
  /// By vacated place, so it is emptied with them.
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
