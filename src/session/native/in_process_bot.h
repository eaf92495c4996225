#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "session/native/in_process_duel_session.h"
#include "session/offers.h"
#include "wire/enumerations.h"
#include "wire/record/declare.h"
#include "wire/record/list.h"

namespace quennath::session {

QUENNATH_ENUM(BotTier, Easy, Medium, Hard);

/// A deck that the bot knows how to play, as card definition ids.
QUENNATH_RECORD(BotDeck,
    (std::string, Id),
    (std::string, Name),
    (std::string, Archetype),
    (wire::List<std::string>, Main),
    (wire::List<std::string>, Nexus));

/// The bot's decision, unchecked: its caller holds it against the offer and the questions.
QUENNATH_RECORD(BotMove,
    (int, Ordinal),  // the chosen action's position in the offer to the bot's seat
    (Submission::AnswerLists, Answers),  // for each follow-up question, in the order of asking
    (bool, Fallback));

/// The rules library's computer opponent for one seat of one duel. It only decides; its caller
/// submits. Opened, moved and disposed on the thread that plays the seat, and disposed or destroyed
/// before its duel is.
class InProcessBot {
 public:
  /// In the library's order. Any thread.
  static std::vector<BotDeck> Decks();
  static std::unique_ptr<InProcessBot> Open(const InProcessDuelSession& duel, BotTier tier,
                                            wire::PlayerId seat, std::int64_t seed);
  ~InProcessBot();

  /// Blocks until the bot has decided or is cancelled. A failure leaves the bot open.
  BotMove Move();
  /// Makes a running `Move` return soon, with whatever the bot has by then. Any thread.
  void Cancel();
  void Dispose();

  /// How many moves the bot's deadline has cut short. Any thread.
  int DeadlineStops() const { return deadlineStops_; }

 private:
  explicit InProcessBot(std::int64_t handle) : handle_(handle) {}

  const std::int64_t handle_;
  /// Keeps a cancel from reaching the library after the close.
  std::mutex closing_;
  std::atomic<bool> closed_ = false;
  std::atomic<int> deadlineStops_ = 0;
};

}  // namespace quennath::session
