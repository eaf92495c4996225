/*
 * Follows the duel seat held by the running program and records each decision that leaves the
 * screen or the board. The constructor's signal handlers, and the direct calls that hand a
 * decision to the seat, all end in Publish, which sets two flags and the decision's kind. Pump
 * steps the driver until the seat is decided or asks the player, then clears the published flag
 * and compares the new decision with the last one to count refusals.
 */
#include "program_seat.h"

#include <utility>
#include <vector>

#include "hosting/duel_behaviour.h"
#include "hosting/vs_ai_behaviour.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/coin_toss_overlay.h"
#include "presentation/screen/duel_screen.h"
#include "support/driver/driver.h"
#include "support/driver/driver_error.h"

namespace quennath::presentation {

using session::OfferedAction;
using session::OfferedAnswer;

namespace {

/// The computer thinks a second over each of its moves, and may make many in one turn.
constexpr Seconds kPatience{240};

std::string Asked(const OfferedAnswer& answer) {
  return "Ask" + std::string(answer.Offer()->Question().Asks.KindName());
}

// The pointer must not be null, because rethrowing a null exception_ptr is undefined; Pump tests
// it first.
std::string Failure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown failure";
  }
}

}  // namespace

hosting::QuennathDuelBehaviour& ProgramSeat::Of(const scene::Scene& duel) {
  if (const auto* vsAi = duel.Find<hosting::QuennathVsAiBehaviour>(); vsAi && vsAi->Seat())
    return *vsAi->Seat();
  auto* seat = duel.Find<hosting::QuennathDuelBehaviour>();
  if (!seat) throw DriverError("the duel scene follows no seat");
  return *seat;
}

ProgramSeat::ProgramSeat(Driver& game, hosting::QuennathDuelBehaviour& seat, DuelPresenter& board,
                         DuelScreen& screen)
    : game_(game), seat_(seat), board_(board), screen_(screen) {
  connections_.Add(screen_.Chosen, [this](const OfferedAction& action) {
    Publish(std::string(action.Action().KindName()));
  });
  connections_.Add(screen_.Answered,
                   [this](const OfferedAnswer& answer) { Publish(Asked(answer)); });
  connections_.Add(screen_.AnsweredAll, [this](const std::vector<OfferedAnswer>& picks) {
    // The kind is read from the first pick, so an empty set has nothing to name it by.
    if (picks.empty()) throw DriverError("the screen confirmed an empty set of answers");
    Publish(Asked(picks.front()));
  });
  connections_.Add(screen_.Cancelled, [this] { Publish("Cancel"); });
  connections_.Add(board_.CoinCalled, [this](wire::CoinFace) { Publish("CallCoin"); });
}

// The handlers capture this, so a press after destruction would reach a dead object if they stayed
// connected.
ProgramSeat::~ProgramSeat() { connections_.Clear(); }

// The two flags live differently: Pump clears published_ after each wait, while answered_ lasts
// until Pump meets a pending decision.
void ProgramSeat::Publish(std::string kind) {
  published_ = true;
  answered_ = true;
  PublishedKind = std::move(kind);
}

// An overlay that is up with no button both displayed and enabled does not count as waiting, so
// Pump keeps stepping through it.
bool ProgramSeat::TossWaits() const {
  if (!screen_.TossOverlay().Up()) return false;
  for (const char* name : {"toss-heads", "toss-tails", "toss-first", "toss-second"}) {
    const auto button = screen_.TossOverlay().Root()->Find<ui::Button>(name);
    if (button && button->IsDisplayed() && button->IsEnabled()) return true;
  }
  return false;
}

bool ProgramSeat::Asking() const {
  if (TossWaits()) return true;
  const std::optional<hosting::HandedOffer> open =
      seat_->Handed() ? seat_->Handed()->Pending() : std::nullopt;
  if (!open) return false;
  // A pending decision is not enough: the board must present the same one, or the pointer would
  // act on what was drawn earlier.
  return open->Offer() ? board_.Offer() == open->Offer() : board_.Question() == open->Question();
}

void ProgramSeat::CountRefusal(const hosting::HandedOffer& now) {
  // A question given up is followed by its action's offer again on purpose; otherwise the same
  // question, or an offer at the revision the player answered, is a pick that the seat or the duel
  // did not take.
  if (!last_ || PublishedKind == "Cancel") return;
  // After an answer to an offer at revision 40, another offer at revision 40 counts as a refusal
  // and one at revision 41 does not.
  const bool again = now.Offer()
                         ? last_->Offer() && last_->Offer()->Revision() == now.Offer()->Revision()
                         : last_->Question() == now.Question();
  if (again) ++refusals_;
}

void ProgramSeat::Pump() {
  if (over_) return;
  game_.WaitUntil(
      "the seat to ask the player something or to be decided",
      [&] {
        if (!seat_) throw DriverError("the seat's behaviour went with its scene");
        // Tested on every check, so a stopped seat ends the wait with its own message instead of
        // running out the 240 seconds.
        if (const std::exception_ptr& failure = seat_->Stopped())
          throw DriverError("the seat stopped: " + Failure(failure));
        return seat_->Decided() || Asking();
      },
      kPatience);
  // What the screen published while the seat moved on, as it does for the only choice, is passed
  // on already.
  published_ = false;
  if (seat_->Decided()) {
    over_ = true;
    return;
  }
  const std::optional<hosting::HandedOffer> open = seat_->Handed()->Pending();
  // A waiting toss can end the wait with no decision pending; answered_ and last_ then stay as
  // they are for the next Pump.
  if (!open) return;
  // Reading the flag also resets it, so pumping twice over one unanswered decision counts no
  // refusal.
  if (std::exchange(answered_, false)) CountRefusal(*open);
  last_ = open;
}

// Gives "Won One" or "Won Two" for a win and the result's kind name otherwise; a seat that is gone
// or shows nothing reads as "Ongoing".
std::string ProgramSeat::Outcome() const {
  if (!seat_ || !seat_->Showing()) return "Ongoing";
  const wire::GameResult& result = seat_->Showing()->Result;
  if (const auto* won = result.As<wire::GameResult::Won>())
    return std::string("Won ") + (won->Player == wire::PlayerId::One ? "One" : "Two");
  return std::string(result.KindName());
}

void ProgramSeat::Take(const OfferedAction& action) {
  seat_->Take(action);
  Publish(std::string(action.Action().KindName()));
}

void ProgramSeat::Answer(const OfferedAnswer& answer) {
  seat_->Answer(answer);
  Publish(Asked(answer));
}

// Needs at least one pick, since the first one names the published kind.
void ProgramSeat::AnswerAll(std::span<const OfferedAnswer> picks) {
  seat_->AnswerAll(picks);
  Publish(Asked(picks.front()));
}

}  // namespace quennath::presentation
