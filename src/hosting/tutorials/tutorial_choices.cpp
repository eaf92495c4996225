/*
 * Makes the decisions of a duel follow a script, one step for each decision, and lets the scene
 * watch and acknowledge what is shown. A decision reads the cursor, checks the step's seat and
 * kind, matches its wire texts against the offer and then goes through `Take`, which publishes a
 * moment, waits, and moves the cursor on once the scripted move is made. The duel's thread and the
 * scene meet in the fields under `guard_`, and `wake_` is notified when they change in a way a
 * wait may depend on. Disposal sets `over_`, which ends the waits and makes decisions come back
 * abandoned.
 */
#include "hosting/tutorials/tutorial_choices.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "hosting/tutorials/tutorial_wire.h"
#include "wire/record/operations.h"

namespace quennath::hosting {
namespace {

std::string SeatName(wire::PlayerId seat) { return wire::Name(seat); }

// Sorts its own copies, so order does not count but number and repeats do: {2, 0} matches {0, 2},
// while {0, 0} does not.
bool SameIndices(std::vector<int> given, std::vector<int> scripted) {
  if (given.size() != scripted.size()) return false;
  std::sort(given.begin(), given.end());
  std::sort(scripted.begin(), scripted.end());
  return given == scripted;
}

}  // namespace

// The base is initialized before the members, so the message is composed from the strings while
// they are still whole; the moves come after it.
TutorialDivergedException::TutorialDivergedException(int step, std::string label, std::string why,
                                                     std::vector<std::string> offered)
    : Error(Described(step, label, why, offered)),
      step_(step),
      label_(std::move(label)),
      why_(std::move(why)),
      offered_(std::move(offered)) {}

std::string TutorialDivergedException::Described(int step, std::string_view label,
                                                 std::string_view why,
                                                 std::span<const std::string> offered) {
  std::string text =
      fmt::format("the tutorial diverged at step {} ({}): {}. Offered:", step, label, why);
  if (offered.empty()) text += " nothing";
  for (const std::string& each : offered) text.append("\n  ").append(each);
  return text;
}

// A null list of callouts becomes the shared empty one, so `Callouts` can dereference its pointer
// without a check.
TutorialMoment::TutorialMoment(int step, wire::PlayerId seat, bool personMoves,
                               std::optional<std::vector<session::OfferedAction>> actions,
                               std::optional<std::vector<session::OfferedAnswer>> answers,
                               std::shared_ptr<const std::vector<TutorialCallout>> callouts,
                               int showing)
    : step_(step),
      seat_(seat),
      personMoves_(personMoves),
      actions_(std::move(actions)),
      answers_(std::move(answers)),
      callouts_(callouts ? std::move(callouts) : TutorialStep::Silent()),
      showing_(showing) {}

std::shared_ptr<const TutorialMoment> TutorialMoment::At(int showing) const {
  // The index is set while the copy is still private to this call; after that it is handed out as
  // const, so a moment already published does not change.
  auto copy = std::make_shared<TutorialMoment>(*this);
  copy->showing_ = showing;
  return copy;
}

const std::vector<int>& TutorialChoices::Abandoned() {
  static const std::vector<int> abandoned{-1};
  return abandoned;
}

TutorialChoices::TutorialChoices(std::shared_ptr<const Tutorial> tutorial,
                                 std::shared_ptr<HandedChoices> person, Seconds pace)
    : TutorialChoices(std::move(tutorial), std::move(person), pace, false) {}

TutorialChoices::TutorialChoices(std::shared_ptr<const Tutorial> tutorial,
                                 std::shared_ptr<HandedChoices> person, Seconds pace,
                                 bool unattended)
    : tutorial_(std::move(tutorial)), person_(std::move(person)), pace_(pace) {
  if (!tutorial_) throw ArgumentError("tutorial", "a tutorial's chooser follows a script");
  // `Unattended` passes true to get past this check. From then on a null `person_` is the mark of
  // a run without a person, and `Take` and `AfterTheEnd` branch on it.
  if (!unattended && !person_)
    throw ArgumentError("person",
                        "a tutorial played by a person goes through the person's chooser");
  if (pace_ < Seconds::zero())
    throw ArgumentOutOfRangeError("pace", fmt::format("{}", pace_.count()),
                                  "a pace is no time or some");
}

std::unique_ptr<TutorialChoices> TutorialChoices::Unattended(
    std::shared_ptr<const Tutorial> tutorial) {
  return std::unique_ptr<TutorialChoices>(
      new TutorialChoices(std::move(tutorial), nullptr, Seconds::zero(), true));
}

TutorialChoices::~TutorialChoices() { Dispose(); }

int TutorialChoices::ChooseAction(wire::PlayerId player,
                                  std::span<const session::OfferedAction> offered) {
  int index = 0;
  {
    const std::lock_guard lock(guard_);
    if (!over_ && cursor_ < static_cast<int>(tutorial_->Steps().size())) {
      index = cursor_;
      // Remembers the step of the latest action asked for, which is where `Take` goes back to when
      // a later question is cancelled.
      walk_ = cursor_;
    } else {
      index = -1;
    }
  }
  // `AfterTheEnd` takes the lock itself, so it is called after the block above has released it.
  if (index < 0) return AfterTheEnd().front();

  std::vector<std::string> texts;
  texts.reserve(offered.size());
  for (const session::OfferedAction& each : offered)
    texts.push_back(TutorialWire::Encode(each.Action()));

  const TutorialStep& step = tutorial_->Steps()[static_cast<std::size_t>(index)];
  // Seat and kind are checked before the move is looked for, so a divergence names the most basic
  // mismatch. The texts are encoded first because each divergence carries the whole offer.
  if (step.Seat() != player)
    throw Diverge(index, std::move(texts),
                  fmt::format("{} was offered an action, and the step is {}'s", SeatName(player),
                              SeatName(step.Seat())));
  if (!step.ActionWire())
    throw Diverge(index, std::move(texts),
                  SeatName(player) + " was offered an action, and the step answers a question");

  const std::vector<int> scripted = Matched(index, {*step.ActionWire()}, texts);
  std::vector<session::OfferedAction> named{offered[static_cast<std::size_t>(scripted.front())]};
  // `Take` calls the lambda before it returns, so capturing the locals by reference is enough. The
  // person's index is wrapped in a vector so that -1 compares equal to `Abandoned`.
  const std::vector<int> taken = Take(index, scripted, std::move(named), std::nullopt, [&] {
    return std::vector<int>{person_->ChooseAction(player, offered)};
  });
  return taken.front();
}

int TutorialChoices::Choose(wire::PlayerId player,
                            std::span<const session::OfferedAnswer> options) {
  return Answered(player, options, false).front();
}

std::vector<int> TutorialChoices::ChooseSeveral(wire::PlayerId player,
                                                std::span<const session::OfferedAnswer> options) {
  return Answered(player, options, true);
}

std::vector<int> TutorialChoices::Answered(wire::PlayerId player,
                                           std::span<const session::OfferedAnswer> options,
                                           bool several) {
  int index = 0;
  {
    const std::lock_guard lock(guard_);
    // Unlike `ChooseAction`, this leaves `walk_` alone, so it still points at the action that led
    // to the question.
    index = !over_ && cursor_ < static_cast<int>(tutorial_->Steps().size()) ? cursor_ : -1;
  }
  if (index < 0) return AfterTheEnd();

  std::vector<std::string> texts;
  texts.reserve(options.size());
  for (const session::OfferedAnswer& each : options)
    texts.push_back(TutorialWire::Encode(each.Option()));

  const TutorialStep& step = tutorial_->Steps()[static_cast<std::size_t>(index)];
  if (step.Seat() != player)
    throw Diverge(index, std::move(texts),
                  fmt::format("{} was asked a question, and the step is {}'s", SeatName(player),
                              SeatName(step.Seat())));
  if (!step.AnswerWire())
    throw Diverge(index, std::move(texts),
                  SeatName(player) + " was asked a question, and the step takes an action");
  // `Choose` hands back just the front index, so the rest of a longer scripted answer would be
  // dropped silently; it diverges here instead.
  if (!several && step.AnswerWire()->size() > 1)
    throw Diverge(index, std::move(texts),
                  fmt::format("the question takes one option, and the step answers it with {}",
                              step.AnswerWire()->size()));

  const std::vector<int> scripted = Matched(index, *step.AnswerWire(), texts);
  std::vector<session::OfferedAnswer> named;
  named.reserve(scripted.size());
  for (const int at : scripted) named.push_back(options[static_cast<std::size_t>(at)]);
  return Take(index, scripted, std::nullopt, std::move(named), [&] {
    if (several) return person_->ChooseSeveral(player, options);
    return std::vector<int>{person_->Choose(player, options)};
  });
}

std::vector<int> TutorialChoices::Matched(int index, const std::vector<std::string>& scripted,
                                          const std::vector<std::string>& offered) {
  std::vector<int> matched;
  matched.reserve(scripted.size());
  // With a, b, c offered and c, a scripted the result is {2, 0}. With a, b, b offered a scripted b
  // diverges, because its text cannot tell the two entries apart.
  for (const std::string& text : scripted) {
    int count = 0;
    int last = -1;
    for (std::size_t at = 0; at < offered.size(); ++at) {
      if (offered[at] != text) continue;
      ++count;
      last = static_cast<int>(at);
    }
    if (count == 0) throw Diverge(index, offered, "nothing offered is " + text);
    if (count > 1)
      throw Diverge(index, offered, fmt::format("{} offered entries are {}", count, text));
    if (std::find(matched.begin(), matched.end(), last) != matched.end())
      throw Diverge(index, offered, "the step names one offered entry twice: " + text);
    matched.push_back(last);
  }
  return matched;
}

std::vector<int> TutorialChoices::Take(int index, std::vector<int> scripted,
                                       std::optional<std::vector<session::OfferedAction>> actions,
                                       std::optional<std::vector<session::OfferedAnswer>> answers,
                                       const std::function<std::vector<int>()>& choose) {
  const TutorialStep& step = tutorial_->Steps()[static_cast<std::size_t>(index)];
  // A step of the person's seat that is marked taken is made by the script, like the opponent's
  // steps.
  const bool personMoves = person_ && step.Seat() == tutorial_->Person() && !step.Taken();
  const int callouts = static_cast<int>(step.Say().size());
  // A step the person makes waits for all callouts but the last, which stays up while the move is
  // asked for; a step the script makes waits for all of them. With three callouts that is two and
  // three acknowledgements.
  const int awaited = !person_ ? 0 : personMoves ? std::max(callouts - 1, 0) : callouts;
  const Seconds published = Clock::Now();

  std::unique_lock lock(guard_);
  // Without a person the callouts count as read from the start, so `Showing` gives -1 and nothing
  // is awaited.
  acknowledged_ = person_ ? 0 : callouts;
  // The moment shares the script's own list of callouts, which lives as long as the script.
  published_ = std::make_shared<const TutorialMoment>(
      index, step.Seat(), personMoves, std::move(actions), std::move(answers),
      std::shared_ptr<const std::vector<TutorialCallout>>(tutorial_, &step.Say()),
      Showing(callouts, personMoves));
  wake_.notify_all();

  // Waiting releases the lock, which lets `Acknowledge` and `Dispose` in. The condition is tested
  // again on each wake, since the notifications also serve other changes.
  wake_.wait(lock, [&] { return over_ || acknowledged_ >= awaited; });
  // The pace runs from publication, so reading time is part of it: at 1.5 seconds, callouts read
  // in one second leave half a second to wait. Disposal cuts it short.
  if (step.Seat() != tutorial_->Person() && pace_ > Seconds::zero())
    Clock::WaitUntil(wake_, lock, published + pace_, [this] { return over_; });
  if (over_) {
    published_.reset();
    return Abandoned();
  }
  if (!personMoves) {
    published_.reset();
    cursor_ = index + 1;
    wake_.notify_all();
    return scripted;
  }

  for (;;) {
    // The person may take any length of time, and `Current`, `Acknowledge` and `Dispose` need the
    // lock meanwhile. `over_` is therefore tested again once the lock is back, before the answer
    // is looked at.
    lock.unlock();
    std::vector<int> given = choose();
    lock.lock();
    if (over_) {
      published_.reset();
      return Abandoned();
    }
    // For an action at step 4 with questions at 5 and 6, giving up at 6 puts the cursor back to 4.
    // Giving up the action itself leaves it at 4, as `walk_` is then that same step.
    if (given == Abandoned()) {
      // A cancelled question goes back to the action that raised it, which the duel offers again.
      cursor_ = walk_;
      published_.reset();
      wake_.notify_all();
      return Abandoned();
    }
    if (SameIndices(std::move(given), scripted)) {
      cursor_ = index + 1;
      published_.reset();
      wake_.notify_all();
      // The script's indices are returned, in the script's order, even if the person picked the
      // same entries in another.
      return scripted;
    }
    // Not the script's move: the moment stays, and the person is asked again.
  }
}

// With two callouts, no acknowledgement shows 0 and one shows 1. A second one gives -1 on a step
// the script makes; on the person's own step the index is held at the last callout.
int TutorialChoices::Showing(int callouts, bool personMoves) const {
  if (personMoves) return callouts == 0 ? -1 : std::min(acknowledged_, callouts - 1);
  return acknowledged_ < callouts ? acknowledged_ : -1;
}

bool TutorialChoices::Acknowledge(const std::shared_ptr<const TutorialMoment>& shown) {
  if (!shown) throw ArgumentError("shown", "a callout is acknowledged on the moment that shows it");
  const std::lock_guard lock(guard_);
  // An acknowledgement that counts publishes a new moment, so a second press on the old one fails
  // this comparison and cannot skip a callout.
  if (shown != published_ || shown->Showing() < 0) return false;
  const int callouts = static_cast<int>(shown->Callouts().size());
  if (shown->PersonMoves() && shown->Showing() == callouts - 1) return false;
  ++acknowledged_;
  // The new moment is worked out from the raised count, so the increment has to come first. The
  // notification then lets `Take` compare the count with what it awaits.
  published_ = shown->At(Showing(callouts, shown->PersonMoves()));
  wake_.notify_all();
  return true;
}

const std::vector<int>& TutorialChoices::AfterTheEnd() {
  std::unique_lock lock(guard_);
  // With a person, the duel's thread is held here until disposal, so a finished script leaves the
  // duel standing on its next decision. Without one it returns at once.
  wake_.wait(lock, [this] { return over_ || !person_; });
  return Abandoned();
}

TutorialDivergedException TutorialChoices::Diverge(int index, std::vector<std::string> offered,
                                                   std::string why) {
  // Takes `guard_`, which is not recursive, so callers must not hold it. The exception is recorded
  // before it is thrown, and a copy is returned, so the scene can read `Diverged` whatever becomes
  // of the thrown one.
  auto diverged = std::make_shared<const TutorialDivergedException>(
      index, tutorial_->Steps()[static_cast<std::size_t>(index)].Label(), std::move(why),
      std::move(offered));
  const std::lock_guard lock(guard_);
  diverged_ = diverged;
  published_.reset();
  wake_.notify_all();
  return *diverged;
}

void TutorialChoices::Dispose() {
  {
    const std::lock_guard lock(guard_);
    published_.reset();
    over_ = true;
    wake_.notify_all();
  }
  // Comes after `over_` is set, so a `Take` whose `choose` returns because of this finds the run
  // over and does not ask again. It stays outside the lock because `Take` needs the lock to go on.
  if (person_) person_->Dispose();
}

std::shared_ptr<const TutorialMoment> TutorialChoices::Current() const {
  const std::lock_guard lock(guard_);
  // The caller shares ownership, so a moment it has read stays valid after another replaces it or
  // it is withdrawn.
  return published_;
}

int TutorialChoices::Next() const {
  const std::lock_guard lock(guard_);
  return cursor_;
}

bool TutorialChoices::Finished() const {
  const std::lock_guard lock(guard_);
  return cursor_ >= static_cast<int>(tutorial_->Steps().size());
}

std::shared_ptr<const TutorialDivergedException> TutorialChoices::Diverged() const {
  const std::lock_guard lock(guard_);
  return diverged_;
}

}  // namespace quennath::hosting
