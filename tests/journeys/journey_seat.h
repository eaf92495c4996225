#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/signal.h"
#include "played_seat.h"
#include "session/duel_session.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/offers.h"
#include "session/runner/seeded_duel_choices.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::presentation {

class DuelPresenter;
class DuelScreen;

/// Seats the player at seat One of a seeded duel of the stand-in rules library, against its bot at
/// seat Two, over the client's own session: it shows each view to the board, hands it each offer
/// and question, and submits what the duel screen publishes. It stands in for the scene behaviour
/// that seats a player against the computer. Main thread; it submits only from `Pump`, never from
/// within a notification, so that the screen is never drawn anew under its own handler.
class JourneySeat final : public PlayedSeat {
 public:
  JourneySeat(DuelPresenter& board, DuelScreen& screen, std::int64_t seed);
  ~JourneySeat() override;

  /// Submits what the screen published, and plays the bot's seat, until the player is asked
  /// something or the duel is decided.
  void Pump() override;
  bool Over() const override { return over_; }
  bool Published() const override {
    return pending_.has_value() || cancelled_ || (called_ && !callHeard_);
  }
  /// The screen made this decision by itself, as it does for the only choice.
  bool PublishedAlone() const { return alone_; }
  void Take(const session::OfferedAction& action) override { pending_ = action.Choose(); }
  void Answer(const session::OfferedAnswer& answer) override {
    pending_ = answer.Offer()->Answer(answer);
  }
  void AnswerAll(std::span<const session::OfferedAnswer> picks) override {
    pending_ = picks.front().Offer()->AnswerAll(picks);
  }

  /// Opens the duel with the coin toss that a game server reports beside the rules' own flip:
  /// seat One calls, the seat that the flip made first chooses, and the computer does not act
  /// until the call is made, by the player or by the deadline. Before the first `Pump`.
  void TossAtTheOpening() { tossing_ = true; }
  /// The face called, once the board carried a call out.
  std::optional<wire::CoinFace> Called() const { return called_; }
  /// The seat that chooses the turn order, once the toss is staged.
  std::optional<wire::PlayerId> Chooser() const {
    return tossed_ ? std::optional(tossed_->Chooser) : std::nullopt;
  }

  session::InProcessDuelSession& Duel() const { return *duel_; }
  const wire::CardCatalogue& Printed() const { return printed_; }
  std::string Outcome() const override;
  int Refusals() const override { return refusals_; }
  int BotMoves() const { return botMoves_; }
  int BotDeadlines() const { return bot_ ? bot_->DeadlineStops() : 0; }

 private:
  void Show();
  void Hand(const session::Submission& submission);
  void BotPlays();
  /// Stages the toss once the rules offer the turn order; true while the computer's seat waits
  /// for the call.
  bool Tossing(const session::Acting& acting);
  /// The server's answer to the call, as the board is handed it.
  void CallHeard();
  void SetToss() const;

  DuelPresenter& board_;
  DuelScreen& screen_;
  std::unique_ptr<session::InProcessDuelSession> duel_;
  std::unique_ptr<session::InProcessBot> bot_;
  session::SeededDuelChoices fallback_;
  wire::CardCatalogue printed_;
  int heard_ = 0;
  bool over_ = false;
  bool waiting_ = false;
  bool cancelled_ = false;
  bool alone_ = false;
  int refusals_ = 0;
  int botMoves_ = 0;
  std::optional<session::Submission> pending_;
  bool tossing_ = false;
  std::optional<wire::ServerResponse::Tossed> tossed_;
  std::optional<wire::CoinFace> called_;
  bool callHeard_ = false;
  Connections connections_;
};

}  // namespace quennath::presentation
