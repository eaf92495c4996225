#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/signal.h"
#include "hosting/handed_choices.h"
#include "platform/scene/handle.h"
#include "played_seat.h"
#include "session/offers.h"

namespace quennath {
class Driver;
namespace hosting {
class QuennathDuelBehaviour;
}
namespace scene {
class Scene;
}
}  // namespace quennath

namespace quennath::presentation {

class DuelPresenter;
class DuelScreen;

/// Reads the seat that the program itself holds in its duel scene (an online seat, a resumed one
/// or the duel against the computer) for a journey that plays it by pointer. It hands nothing to
/// the seat on its own: the program's duel behaviour carries the screen's decisions, and this only
/// watches them go and steps the driver until the seat asks the player again. Main thread, while
/// the duel scene is active.
class ProgramSeat final : public PlayedSeat {
 public:
  ProgramSeat(Driver& game, hosting::QuennathDuelBehaviour& seat, DuelPresenter& board,
              DuelScreen& screen);
  ~ProgramSeat() override;

  /// The behaviour that follows the player's seat in `duel`: the one the duel against the
  /// computer adopted its seat into, else the scene's only one.
  static hosting::QuennathDuelBehaviour& Of(const scene::Scene& duel);

  void Pump() override;
  bool Over() const override { return over_; }
  bool Published() const override { return published_; }
  std::string Outcome() const override;
  int Refusals() const override { return refusals_; }

  void Take(const session::OfferedAction& action) override;
  void Answer(const session::OfferedAnswer& answer) override;
  void AnswerAll(std::span<const session::OfferedAnswer> picks) override;

 private:
  /// The player is asked: the seat's open decision stands on the board, or the coin's toss waits
  /// for a press.
  bool Asking() const;
  bool TossWaits() const;
  void Publish(std::string kind);
  /// Called with the decision asked after the player answered the last one.
  void CountRefusal(const hosting::HandedOffer& now);

  Driver& game_;
  scene::Handle<hosting::QuennathDuelBehaviour> seat_;
  DuelPresenter& board_;
  DuelScreen& screen_;
  bool published_ = false;
  /// Something was published since the seat last asked.
  bool answered_ = false;
  bool over_ = false;
  int refusals_ = 0;
  std::optional<hosting::HandedOffer> last_;
  Connections connections_;
};

}  // namespace quennath::presentation
