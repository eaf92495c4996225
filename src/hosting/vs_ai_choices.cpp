/*
 * Answers for both seats of a duel against the computer: the person's questions go to the handed
 * chooser, the other seat's to the engine's bot. One bot move yields an action and the answers to
 * the questions that follow it; ChooseAction queues those answers, and Choose and ChooseSeveral
 * take them in order. Interrupted and Dispose may arrive while the bot is thinking, so they set
 * flags under guard_, wake the pacing wait and cancel the bot outside the lock. The bot is closed
 * when the asking thread notices the ending, through Release, or at the latest in the destructor.
 */
#include "hosting/vs_ai_choices.h"

#include <fmt/format.h>

#include <utility>

#include "core/errors.h"

namespace quennath::hosting {
namespace {

/// The engine's bot, over the duel it was opened on.
class EngineBot final : public VsAiBot {
 public:
  explicit EngineBot(std::unique_ptr<session::InProcessBot> bot) : bot_(std::move(bot)) {}

  session::BotMove Move() override { return bot_->Move(); }
  void Cancel() override { bot_->Cancel(); }
  void Dispose() override { bot_->Dispose(); }
  int DeadlineStops() const override { return bot_->DeadlineStops(); }

 private:
  const std::unique_ptr<session::InProcessBot> bot_;
};

// The opener shares ownership of the duel, so the duel outlasts the opener. No bot is opened until
// the opener is called.
VsAiChoices::BotOpener OverTheDuel(std::shared_ptr<session::InProcessDuelSession> duel) {
  return [duel = std::move(duel)](session::BotTier tier, wire::PlayerId seat, std::int64_t seed) {
    return std::make_unique<EngineBot>(session::InProcessBot::Open(*duel, tier, seat, seed));
  };
}

/// The first offered action that is not a concession, or the first of all when each one is.
int FirstNotConceding(std::span<const session::OfferedAction> offered) {
  // If index 0 is a concession and index 1 is not, the answer is 1.
  for (std::size_t index = 0; index < offered.size(); ++index)
    if (!offered[index].Action().Is<wire::DuelAction::Concede>()) return static_cast<int>(index);
  return 0;
}

}  // namespace

// The reply to a question once play is ending. Choose returns its single -1, and ChooseSeveral the
// whole list.
const std::vector<int>& VsAiChoices::Abandoned() {
  static const std::vector<int> abandoned{-1};
  return abandoned;
}

VsAiChoices::VsAiChoices(std::shared_ptr<session::InProcessDuelSession> duel,
                         std::shared_ptr<HandedChoices> person, wire::PlayerId personSeat,
                         session::BotTier tier, std::int64_t botSeed, Seconds pace, BotOpener opens)
    : duel_(std::move(duel)),
      person_(std::move(person)),
      personSeat_(personSeat),
      botSeat_(wire::Other(personSeat)),
      tier_(tier),
      botSeed_(botSeed),
      pace_(pace),
      opens_(std::move(opens)) {
  if (pace_ < Seconds::zero())
    throw ArgumentOutOfRangeError("pace", fmt::format("{}", pace_.count()),
                                  "a pace is no time or some");
  if (!duel_) throw ArgumentError("duel", "a duel against the AI is hosted over its duel");
  if (!person_) throw ArgumentError("person", "a duel against the AI has a person to play it");
  if (!opens_) opens_ = OverTheDuel(duel_);
  // Connected last, so an interruption finds the other members already set and the arguments
  // checked.
  interrupted_ = person_->Interrupted.connect([this] { Interrupted(); });
}

// Dispose cancels the bot and disconnects the signal first, so no interruption reaches this object
// while the bot is being closed.
VsAiChoices::~VsAiChoices() {
  Dispose();
  // A bot the seat's thread never came back to close goes now, before the duel it plays in.
  if (bot_) bot_->Dispose();
}

int VsAiChoices::ChooseAction(wire::PlayerId player,
                              std::span<const session::OfferedAction> offered) {
  if (offered.empty())
    throw ArgumentError("offered", "a seat is asked for an action out of what it is offered");
  if (player == personSeat_) {
    const int chosen = person_->ChooseAction(player, offered);
    AfterPerson();
    return chosen;
  }
  std::shared_ptr<VsAiBot> bot;
  {
    const std::lock_guard lock(guard_);
    // Play may have ended between two questions. The bot is then closed on this thread and -1
    // returned, without starting another move.
    if (Ending()) {
      CloseBot();
      return -1;
    }
    // Answers prepared for the last move's questions are no use for this one.
    walking_.clear();
    bot = bot_;
    deciding_ = true;
  }
  // Taken before the bot thinks, so thinking time counts towards the pace: with a pace of 1 s, a
  // move found in 0.3 s waits another 0.7 s, and one that took 2 s does not wait.
  const Seconds began = Clock::Now();
  const session::BotMove move = Decide(bot);

  std::unique_lock lock(guard_);
  botThreads_.insert(std::this_thread::get_id());
  ++moves_;
  deadlineStops_ = bot->DeadlineStops();
  if (move.Fallback) ++fallbacks_;
  // A quick move waits out the pace, so that the person can follow what the computer does.
  Clock::WaitUntil(wake_, lock, began + pace_, [this] { return Ending(); });
  // The wait ends early on an interruption or disposal, and the move is then dropped rather than
  // played.
  if (Ending()) {
    CloseBot();
    return -1;
  }
  for (const wire::List<int>& answers : move.Answers) walking_.push_back(answers.ToVector());
  // The ordinal indexes `offered`. With 4 actions offered, 0 to 3 are accepted; -1 or 4 counts as
  // a mismatch, and the queued answers are dropped because they belong to a move that is not being
  // played.
  if (move.Ordinal >= 0 && static_cast<std::size_t>(move.Ordinal) < offered.size())
    return move.Ordinal;
  ++mismatches_;
  walking_.clear();
  return FirstNotConceding(offered);
}

// Opens the bot on the first move and hands it back through `bot`, since the caller reads its
// deadline count afterwards. deciding_ is cleared on success and on failure alike.
session::BotMove VsAiChoices::Decide(std::shared_ptr<VsAiBot>& bot) {
  // Outside the lock: an interruption or disposal never waits for the engine.
  try {
    if (!bot) {
      bot = opens_(tier_, botSeat_, botSeed_);
      bool cutShort = false;
      {
        const std::lock_guard lock(guard_);
        botThreads_.insert(std::this_thread::get_id());
        bot_ = bot;
        // An interruption during the opening found no bot_ to cancel. Checking under the same lock
        // that publishes the bot catches it, and the new bot is cancelled before it is asked to
        // move.
        cutShort = Ending();
      }
      if (cutShort) bot->Cancel();
    }
    session::BotMove move = bot->Move();
    const std::lock_guard lock(guard_);
    deciding_ = false;
    return move;
  } catch (...) {
    const std::lock_guard lock(guard_);
    deciding_ = false;
    throw;
  }
}

int VsAiChoices::Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) {
  if (player == personSeat_) {
    const int chosen = person_->Choose(player, options);
    AfterPerson();
    return chosen;
  }
  const std::lock_guard lock(guard_);
  if (Ending()) return Abandoned().front();
  if (std::optional<std::vector<int>> prepared = Prepared(options.size(), false))
    return prepared->front();
  // Without a fitting prepared answer the first option is taken, so the duel goes on.
  return 0;
}

std::vector<int> VsAiChoices::ChooseSeveral(wire::PlayerId player,
                                            std::span<const session::OfferedAnswer> options) {
  if (player == personSeat_) {
    std::vector<int> chosen = person_->ChooseSeveral(player, options);
    AfterPerson();
    return chosen;
  }
  const std::lock_guard lock(guard_);
  if (Ending()) return Abandoned();
  if (std::optional<std::vector<int>> prepared = Prepared(options.size(), true)) return *prepared;
  return {0};
}

// Takes the next queued answer, and uses it up even when it does not fit. With a count of 3, {0,
// 2} fits a question with several answers but not a single one, and {3} fits neither. An empty
// queue also counts as a mismatch. The caller holds guard_.
std::optional<std::vector<int>> VsAiChoices::Prepared(std::size_t count, bool several) {
  std::optional<std::vector<int>> next;
  if (!walking_.empty()) {
    next = std::move(walking_.front());
    walking_.pop_front();
  }
  bool fits = next && !next->empty() && (several || next->size() == 1);
  if (fits)
    for (const int index : *next)
      if (index < 0 || static_cast<std::size_t>(index) >= count) fits = false;
  if (fits) return next;
  ++mismatches_;
  return std::nullopt;
}

void VsAiChoices::Release() {
  const std::lock_guard lock(guard_);
  CloseBot();
}

// The person's wait may have ended because play did, so the asking thread uses this moment to
// close the bot.
void VsAiChoices::AfterPerson() {
  const std::lock_guard lock(guard_);
  if (Ending()) CloseBot();
}

// The caller holds guard_. Clearing bot_ makes a second call do nothing, so the several paths that
// end play can each call it.
void VsAiChoices::CloseBot() {
  if (!bot_) return;
  bot_->Dispose();
  botThreads_.insert(std::this_thread::get_id());
  bot_.reset();
  botDisposed_ = true;
}

// Marks the end and wakes a pacing wait, but leaves closing the bot to others. The local copy
// keeps the bot alive for Cancel after the lock is released.
void VsAiChoices::Interrupted() {
  std::shared_ptr<VsAiBot> bot;
  {
    const std::lock_guard lock(guard_);
    stopped_ = true;
    if (deciding_) stoppedDeciding_ = true;
    bot = bot_;
    wake_.notify_all();
  }
  if (bot) bot->Cancel();
}

void VsAiChoices::Dispose() {
  std::shared_ptr<VsAiBot> bot;
  {
    const std::lock_guard lock(guard_);
    // Later calls stop here, so the person's chooser is disposed once even though the destructor
    // calls Dispose again.
    if (over_) return;
    over_ = true;
    if (deciding_) stoppedDeciding_ = true;
    bot = bot_;
    wake_.notify_all();
  }
  if (bot) bot->Cancel();
  interrupted_.disconnect();
  person_->Dispose();
}

// This and the getters below take guard_ because the values change while questions are being
// answered, possibly on another thread.
int VsAiChoices::Moves() const {
  const std::lock_guard lock(guard_);
  return moves_;
}

int VsAiChoices::Fallbacks() const {
  const std::lock_guard lock(guard_);
  return fallbacks_;
}

int VsAiChoices::Mismatches() const {
  const std::lock_guard lock(guard_);
  return mismatches_;
}

int VsAiChoices::DeadlineStops() const {
  const std::lock_guard lock(guard_);
  return deadlineStops_;
}

bool VsAiChoices::Stopped() const {
  const std::lock_guard lock(guard_);
  return stopped_;
}

bool VsAiChoices::Deciding() const {
  const std::lock_guard lock(guard_);
  return deciding_;
}

bool VsAiChoices::StoppedDeciding() const {
  const std::lock_guard lock(guard_);
  return stoppedDeciding_;
}

bool VsAiChoices::BotDisposed() const {
  const std::lock_guard lock(guard_);
  return botDisposed_;
}

// Returned as a copy, so the caller can go through it after the lock is released.
std::set<std::thread::id> VsAiChoices::BotThreads() const {
  const std::lock_guard lock(guard_);
  return botThreads_;
}

}  // namespace quennath::hosting
