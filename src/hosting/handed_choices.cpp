/*
 * Passes one decision at a time from the seat's thread to the main thread and carries the pick
 * back as positions in the offer. An ask publishes the open decision under `asking_` and sleeps on
 * `wake_`; the main thread reads a copy, and its pick is matched against that decision's own
 * entries before the sleeper is released. The list {-1} stands for no decision. Disposal is
 * permanent, while an interruption that finds nothing open is spent by the next ask.
 */
#include "hosting/handed_choices.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errors.h"
#include "wire/record/operations.h"

namespace quennath::hosting {
namespace {

/// The position of `one` among `among`. Entries compare equal only as the same entry of the very
/// same offer, so a lookalike from an older offer is not found: the overlay must hand back the
/// entries it was given.
template <class Entry>
int At(const std::vector<Entry>& among, const Entry& one) {
  const auto found = std::find(among.begin(), among.end(), one);
  // A miss gives a value no real position can have and that also differs from -1, so `Answered`
  // can tell a foreign pick from giving up.
  if (found == among.end()) return HandedChoices::NothingAnsweredYet;
  return static_cast<int>(found - among.begin());
}

std::shared_ptr<const session::QuestionOffer> QuestionOf(
    wire::PlayerId player, std::span<const session::OfferedAnswer> options) {
  // Checked before `front()`, which is undefined on an empty span; the offer is then read from the
  // first option.
  if (options.empty()) {
    throw InvalidOperationError(
        "a question the board can answer with nothing at all is not asked in the first place "
        "(ruling R110), so " +
        wire::Print(player) + " has been handed one that is");
  }
  return options.front().Offer();
}

}  // namespace

HandedOffer HandedOffer::Acting(wire::PlayerId player,
                                std::shared_ptr<const session::ActionOffer> offer) {
  return {player, std::move(offer), nullptr};
}

HandedOffer HandedOffer::Asking(wire::PlayerId player,
                                std::shared_ptr<const session::QuestionOffer> question) {
  return {player, nullptr, std::move(question)};
}

const std::vector<int>& HandedChoices::Abandoned() {
  static const std::vector<int> kAbandoned = {-1};
  return kAbandoned;
}

int HandedChoices::ChooseAction(wire::PlayerId player,
                                std::span<const session::OfferedAction> offered) {
  if (offered.empty()) {
    throw InvalidOperationError(
        "a seat is asked what to do only where there is something to do, and " +
        wire::Print(player) +
        " was offered nothing at all — not even the concede ruling R135 offers at every moment of "
        "an ongoing duel");
  }
  // `front()` is sound because no answer is ever an empty list: `Abandoned` holds one entry, a
  // single pick stores one, and `AnswerAll` refuses empty picks.
  return Ask(HandedOffer::Acting(player, offered.front().Offer()), false).front();
}

int HandedChoices::Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) {
  return Ask(HandedOffer::Asking(player, QuestionOf(player, options)), false).front();
}

std::vector<int> HandedChoices::ChooseSeveral(wire::PlayerId player,
                                              std::span<const session::OfferedAnswer> options) {
  return Ask(HandedOffer::Asking(player, QuestionOf(player, options)), true);
}

std::vector<int> HandedChoices::Ask(HandedOffer open, bool payment) {
  std::unique_lock lock(asking_);
  if (over_) return Abandoned();
  // Used up by this one ask, however many interruptions came before it; the ask after it waits
  // normally.
  if (interrupted_) {
    interrupted_ = false;
    return Abandoned();
  }
  pending_ = std::move(open);
  answer_.reset();
  several_ = payment;
  wake_.notify_all();

  // The predicate guards against spurious wake-ups and is tested before sleeping; the wait lets go
  // of the lock, so the main thread can answer meanwhile.
  wake_.wait(lock, [this] { return over_ || answer_.has_value(); });
  pending_.reset();
  several_ = false;
  // Disposal wins even over an answer stored before this thread woke.
  std::vector<int> result = over_ ? Abandoned() : std::move(*answer_);
  answer_.reset();
  return result;
}

void HandedChoices::Dispose() {
  std::lock_guard lock(asking_);
  pending_.reset();
  over_ = true;
  wake_.notify_all();
}

std::optional<HandedOffer> HandedChoices::Pending() const {
  std::lock_guard lock(asking_);
  return pending_;
}

bool HandedChoices::Take(const session::OfferedAction& action) {
  std::lock_guard lock(asking_);
  if (!pending_ || !pending_->Offer()) return false;
  // A miss leaves the decision open, so the overlay can still offer a valid pick.
  return Answered(At(pending_->Offer()->Actions(), action));
}

bool HandedChoices::Answer(const session::OfferedAnswer& option) {
  std::lock_guard lock(asking_);
  if (!pending_ || !pending_->Question()) return false;
  return Answered(At(pending_->Question()->Options(), option));
}

bool HandedChoices::AnswerAll(std::span<const session::OfferedAnswer> picks) {
  std::lock_guard lock(asking_);
  if (!pending_ || !pending_->Question() || !several_ || picks.empty()) return false;
  const std::vector<session::OfferedAnswer> options = pending_->Question()->Options();
  std::vector<int> ordinals;
  ordinals.reserve(picks.size());
  for (const session::OfferedAnswer& pick : picks) {
    const int ordinal = At(options, pick);
    // One foreign pick refuses the whole list before any state changes. Picking the third and then
    // the first option gives {2, 0}: the order of the picks is kept.
    if (ordinal == NothingAnsweredYet) return false;
    ordinals.push_back(ordinal);
  }
  return Answered(std::move(ordinals));
}

bool HandedChoices::GiveUp() {
  std::lock_guard lock(asking_);
  if (!pending_) return false;
  return Answered(-1);
}

bool HandedChoices::Interrupt() {
  bool answered = false;
  {
    std::lock_guard lock(asking_);
    if (pending_) {
      answered = Answered(-1);
    } else {
      interrupted_ = true;
    }
  }
  // `asking_` is not recursive, so a subscriber that calls back into this chooser would deadlock
  // if the signal were raised under the lock.
  Interrupted.emit();
  return answered;
}

bool HandedChoices::Answered(int ordinal) {
  if (ordinal == NothingAnsweredYet) return false;
  return Answered(std::vector<int>{ordinal});
}

bool HandedChoices::Answered(std::vector<int> ordinals) {
  // Closed here rather than when the seat's thread wakes, so a second pick in between finds
  // nothing open and cannot overwrite the first.
  pending_.reset();
  answer_ = std::move(ordinals);
  wake_.notify_all();
  return true;
}

}  // namespace quennath::hosting
