#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/signal.h"
#include "hosting/handed_choices.h"
#include "hosting/seated_play.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "wire/enumerations.h"

namespace quennath::hosting {

/// The computer's side of a duel against it, as `VsAiChoices` uses it: the engine's bot in the
/// game. Opened, moved and closed on the seat's thread; `Cancel` comes from any thread.
class VsAiBot {
 public:
  virtual ~VsAiBot() = default;
  virtual session::BotMove Move() = 0;
  virtual void Cancel() = 0;
  virtual void Dispose() = 0;
  virtual int DeadlineStops() const = 0;
};

/// The chooser of a duel against the computer, hosted by the seat's thread. The person's seat is
/// answered through the person's `HandedChoices`, the other seat by the engine's bot, which is
/// opened on its first decision and paced so that none of its decisions takes less than `pace`.
/// A bot move that does not fit what was offered is not an error: the chooser falls back to the
/// first action that is not a concession, or the first option.
///
/// The seat's thread asks; the main thread interrupts (through the person's chooser) and disposes,
/// which wakes a paced wait at once and cuts a running move short. Only the seat's thread opens,
/// moves and closes the bot.
class VsAiChoices final : public session::IDuelChoices,
                          public session::IDuelSets,
                          public DisposableChoices {
 public:
  /// Opens the bot for `seat` with `tier` and `seed`. Runs on the seat's thread.
  using BotOpener = std::function<std::unique_ptr<VsAiBot>(session::BotTier tier,
                                                           wire::PlayerId seat, std::int64_t seed)>;

  static constexpr Seconds MovePace{1.0};
  /// What a question gets once the chooser is stopped or over: the seat thread stops.
  static const std::vector<int>& Abandoned();

  /// Throws `ArgumentError` on "duel" or "person" for none, and `ArgumentOutOfRangeError` on
  /// "pace" for a negative one. `opens` replaces the engine's bot over `duel`.
  VsAiChoices(std::shared_ptr<session::InProcessDuelSession> duel,
              std::shared_ptr<HandedChoices> person, wire::PlayerId personSeat,
              session::BotTier tier, std::int64_t botSeed, Seconds pace = MovePace,
              BotOpener opens = {});
  ~VsAiChoices() override;
  VsAiChoices(const VsAiChoices&) = delete;
  VsAiChoices& operator=(const VsAiChoices&) = delete;

  // The seat's thread.

  int ChooseAction(wire::PlayerId player, std::span<const session::OfferedAction> offered) override;
  int Choose(wire::PlayerId player, std::span<const session::OfferedAnswer> options) override;
  std::vector<int> ChooseSeveral(wire::PlayerId player,
                                 std::span<const session::OfferedAnswer> options) override;

  /// Ends the chooser and disposes the person's; the bot is closed on the seat's thread the next
  /// time it asks. Any thread; twice is harmless.
  void Dispose() override;
  /// Closes the bot, when one is open, so that it goes before its duel. The seat's thread, once it
  /// asks nothing more.
  void Release();

  const std::shared_ptr<HandedChoices>& Person() const { return person_; }
  wire::PlayerId BotSeat() const { return botSeat_; }
  session::BotTier Tier() const { return tier_; }

  /// The bot's moves, those it marked as fallbacks, answers of the bot that did not fit what was
  /// asked, and moves cut short at the engine's deadline.
  int Moves() const;
  int Fallbacks() const;
  int Mismatches() const;
  int DeadlineStops() const;
  /// The person's chooser was interrupted.
  bool Stopped() const;
  bool Deciding() const;
  /// Disposal or an interruption came while the bot was being opened or was moving.
  bool StoppedDeciding() const;
  bool BotDisposed() const;
  /// Every thread that opened the bot, finished a move with it or closed it.
  std::set<std::thread::id> BotThreads() const;

 private:
  /// Each expects `guard_` to be held.
  bool Ending() const { return over_ || stopped_; }
  void CloseBot();
  void AfterPerson();
  /// The next prepared answer of the bot, when it fits a question of `count` options.
  std::optional<std::vector<int>> Prepared(std::size_t count, bool several);

  void Interrupted();
  /// Opens the bot into `bot` when there is none yet, and asks it for its move.
  session::BotMove Decide(std::shared_ptr<VsAiBot>& bot);

  const std::shared_ptr<session::InProcessDuelSession> duel_;
  const std::shared_ptr<HandedChoices> person_;
  const wire::PlayerId personSeat_;
  const wire::PlayerId botSeat_;
  const session::BotTier tier_;
  const std::int64_t botSeed_;
  const Seconds pace_;
  BotOpener opens_;

  mutable std::mutex guard_;
  std::condition_variable wake_;
  /// Shared, so that a cancel from another thread never reaches a bot closed beneath it.
  std::shared_ptr<VsAiBot> bot_;
  std::deque<std::vector<int>> walking_;
  bool over_ = false;
  bool stopped_ = false;
  bool deciding_ = false;
  bool stoppedDeciding_ = false;
  bool botDisposed_ = false;
  int moves_ = 0;
  int fallbacks_ = 0;
  int mismatches_ = 0;
  int deadlineStops_ = 0;
  std::set<std::thread::id> botThreads_;

  sigc::connection interrupted_;
};

}  // namespace quennath::hosting
