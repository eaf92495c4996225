#pragma once

#include <optional>
#include <span>

#include "wire/enumerations.h"
#include "wire/events.h"

namespace quennath::wire {

/// The opening coin toss as the game server reports it: who calls, who won and chooses the order,
/// and the call once it is made. Immutable; made by the duel behaviours, kept by the board and read
/// by the toss overlay and the duel log. Any thread.
class CoinToss {
 public:
  /// The whole time a caller has, which scales the countdown.
  static constexpr double CallSeconds = 10.0;
  /// The face called for a caller who lets the time run out.
  static constexpr CoinFace DefaultCall = CoinFace::Heads;

  CoinToss(PlayerId caller, PlayerId chooser, std::optional<CoinFace> call,
           std::optional<double> secondsToCall, std::optional<double> secondsSinceCall)
      : caller_(caller),
        chooser_(chooser),
        call_(call),
        secondsToCall_(secondsToCall),
        secondsSinceCall_(secondsSinceCall) {}

  PlayerId Caller() const { return caller_; }
  PlayerId Chooser() const { return chooser_; }
  std::optional<CoinFace> Call() const { return call_; }
  /// What was left of the call's time when the server answered.
  std::optional<double> SecondsToCall() const { return secondsToCall_; }
  /// How long ago the call was made, when it was made before this record arrived.
  std::optional<double> SecondsSinceCall() const { return secondsSinceCall_; }

  /// None until the coin is called.
  std::optional<CoinFace> LandedFace() const;

  /// A caller who is also the chooser called right, so the coin showed the call.
  static CoinFace Landed(PlayerId caller, PlayerId chooser, CoinFace call);
  static CoinFace Other(CoinFace face);

  /// Whether `history` tells of the toss. The first draw from a main deck into a hand after it
  /// names the seat that went first.
  static bool Opening(std::span<const EventView> history, std::optional<PlayerId>& first);

  bool operator==(const CoinToss&) const = default;

 private:
  PlayerId caller_;
  PlayerId chooser_;
  std::optional<CoinFace> call_;
  std::optional<double> secondsToCall_;
  std::optional<double> secondsSinceCall_;
};

}  // namespace quennath::wire
