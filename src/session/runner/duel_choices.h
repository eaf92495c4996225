#pragma once

#include <span>
#include <vector>

#include "session/offers.h"
#include "wire/enumerations.h"

namespace quennath::session {

/// An agent that decides for a seat. It is called on the thread that drives the seat, and may block
/// it. Each operation gives an index into its list, or `DuelRunner::Abandon` to stop.
class IDuelChoices {
 public:
  virtual ~IDuelChoices() = default;

  virtual int Choose(wire::PlayerId player, std::span<const OfferedAnswer> options) = 0;
  virtual int ChooseAction(wire::PlayerId player, std::span<const OfferedAction> offered) = 0;
};

/// What an agent implements as well if it can answer with several options at once. It is asked only
/// the questions that take a set.
class IDuelSets {
 public:
  virtual ~IDuelSets() = default;

  /// The chosen indices in order. No index, or `DuelRunner::Abandon` in first place, stops.
  virtual std::vector<int> ChooseSeveral(wire::PlayerId player,
                                         std::span<const OfferedAnswer> options) = 0;
};

}  // namespace quennath::session
