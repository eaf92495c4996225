#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/runner/duel_choices.h"
#include "session/runner/split_mix64.h"

namespace quennath::session {

/// Plays both seats at random, each from a seed of its own: the same seeds and the same offers give
/// the same duel. It never concedes and never stops. One thread.
class SeededDuelChoices final : public IDuelChoices {
 public:
  SeededDuelChoices(std::int64_t playerOneSeed, std::int64_t playerTwoSeed)
      : one_(playerOneSeed), two_(playerTwoSeed) {}

  int Choose(wire::PlayerId player, std::span<const OfferedAnswer> options) override;
  int ChooseAction(wire::PlayerId player, std::span<const OfferedAction> offered) override;

 private:
  int Draw(wire::PlayerId player, std::size_t candidates);
  SplitMix64& GeneratorOf(wire::PlayerId player);

  SplitMix64 one_;
  SplitMix64 two_;
};

}  // namespace quennath::session
