#pragma once

#include <span>
#include <string>

#include "session/offers.h"

namespace quennath::presentation {

/// The seat a journey plays by pointer, as the `PointerPlayer` and the journeys' loops see it:
/// whether the screen published the decision the pointer tried to make, and how the duel stands.
/// Either a seat of the journey's own against the computer (`JourneySeat`) or the one the program
/// holds in its duel scene (`ProgramSeat`). Main thread.
class PlayedSeat {
 public:
  virtual ~PlayedSeat() = default;

  /// Passes on what the screen published, and waits until the player is asked something or the
  /// duel is decided.
  virtual void Pump() = 0;
  virtual bool Over() const = 0;
  /// A decision is published and waits for `Pump`.
  virtual bool Published() const = 0;
  /// How the duel ended, as seat One sees it: "Ongoing", "Won One"…
  virtual std::string Outcome() const = 0;
  /// The player's decisions that did not go through.
  virtual int Refusals() const = 0;

  // For a decision the pointer could not reach, to go on: made as if the screen published it.
  virtual void Take(const session::OfferedAction& action) = 0;
  virtual void Answer(const session::OfferedAnswer& answer) = 0;
  virtual void AnswerAll(std::span<const session::OfferedAnswer> picks) = 0;

  /// The kind of the last decision published: the action's, "Ask" and the question's, "Cancel".
  std::string PublishedKind;
  /// Set while the pointer acts, so that a decision made then is the player's.
  bool Pointing = false;
};

}  // namespace quennath::presentation
