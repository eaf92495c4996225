/*
 * Runs a seeded duel in process, turning what the board and screen signal into stored decisions
 * that a pump later submits to the rules. The signal handlers store a submission, a coin call or a
 * cancel, and each pass of the pump takes up what is stored, or else shows the view and finds who
 * is to act. The waiting flag links the two: while it is set and nothing is stored, the pump
 * returns at once.
 */
#include "journey_seat.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_screen.h"
#include "session/duel_session.h"
#include "session/runner/duel_runner.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "support/driver/driver_error.h"
#include "wire/actions.h"
#include "wire/coin_toss.h"

namespace quennath::presentation {

using session::OfferedAction;
using session::OfferedAnswer;
using session::Submitted;
using wire::PlayerId;

namespace {

/// How long the server gives the caller, as it tells it.
constexpr std::int64_t kMillisToCall = 10'000;

bool OffersTurnOrder(const session::ActionOffer& offer) {
  for (const OfferedAction& offered : offer.Actions())
    if (offered.Action().Is<wire::DuelAction::ChooseTurnOrder>()) return true;
  return false;
}

}  // namespace

// Members initialise in the order they are declared, so duel_ must stay declared ahead of bot_,
// which is opened on it.
JourneySeat::JourneySeat(DuelPresenter& board, DuelScreen& screen, std::int64_t seed)
    : board_(board),
      screen_(screen),
      duel_(session::InProcessDuelSession::Open(rules::SeededOpening(seed))),
      bot_(session::InProcessBot::Open(*duel_, session::BotTier::Easy, PlayerId::Two, seed)),
      fallback_(seed, -seed),
      printed_(session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue) {
  // A second decision published before the next Pump replaces the first, since there is one slot
  // and no queue.
  const auto publish = [this](session::Submission submission, std::string kind) {
    pending_ = std::move(submission);
    PublishedKind = std::move(kind);
    alone_ = !Pointing;
  };
  const auto asked = [](const OfferedAnswer& answer) {
    return "Ask" + std::string(answer.Offer()->Question().Asks.KindName());
  };
  connections_.Add(screen_.Chosen, [publish](const OfferedAction& action) {
    publish(action.Choose(), std::string(action.Action().KindName()));
  });
  connections_.Add(screen_.Answered, [publish, asked](const OfferedAnswer& answer) {
    publish(answer.Offer()->Answer(answer), asked(answer));
  });
  connections_.Add(screen_.AnsweredAll, [publish, asked](const std::vector<OfferedAnswer>& picks) {
    // The offer to answer is reached through the first pick, so an empty set has nothing to submit
    // to.
    if (picks.empty()) throw DriverError("the screen confirmed an empty set of answers");
    publish(picks.front().Offer()->AnswerAll(picks), asked(picks.front()));
  });
  // The call is kept apart from pending_ because it is no submission to the rules; Pump turns it
  // into a toss update instead.
  connections_.Add(board_.CoinCalled, [this](wire::CoinFace face) {
    if (called_) throw DriverError("the board carried a second call of the coin out");
    called_ = face;
    PublishedKind = "CallCoin";
    alone_ = !Pointing;
  });
  connections_.Add(screen_.Cancelled, [this] {
    cancelled_ = true;
    PublishedKind = "Cancel";
    alone_ = !Pointing;
  });
}

JourneySeat::~JourneySeat() {
  // The handlers capture this, so they go before anything they write to; the bot goes before the
  // duel it was opened on.
  connections_.Clear();
  if (bot_) bot_->Dispose();
  bot_.reset();
  duel_->Dispose();
}

std::string JourneySeat::Outcome() const {
  const wire::GameResult result = duel_->ToAct().Result;
  if (const auto* won = result.As<wire::GameResult::Won>())
    return std::string("Won ") + (won->Player == PlayerId::One ? "One" : "Two");
  return std::string(result.KindName());
}

void JourneySeat::Show() {
  const wire::PlayerView view = duel_->View(PlayerId::One);
  const auto reveal = duel_->Revealed(PlayerId::One);
  // Only events after heard_ are asked for. If the recount is not a Since, the board gets no
  // events and heard_ stays, so the next Show asks from the same revision.
  const session::Recount recount = duel_->EventsSince(heard_, PlayerId::One);
  wire::List<wire::EventView> events;
  if (const auto* since = recount.As<session::Recount::Since>()) {
    events = since->Events;
    heard_ = since->Revision;
  }
  board_.Show(view, reveal, printed_, events);
}

void JourneySeat::Hand(const session::Submission& submission) {
  const Submitted submitted = duel_->Submit(submission);
  // A question leaves waiting_ set, so Pump returns until an answer is published. Acceptance or
  // refusal clears it, and Pump then shows the view and acts on whose turn it is.
  if (const auto* asks = submitted.As<Submitted::Asks>()) {
    board_.Questioned(asks->Question);
    return;
  }
  if (!submitted.Is<Submitted::Accepted>()) ++refusals_;
  waiting_ = false;
}

void JourneySeat::BotPlays() {
  ++botMoves_;
  const auto offer = duel_->Actions(PlayerId::Two);
  const session::BotMove move = bot_->Move();
  // With 5 actions on offer, ordinals 0 to 4 are submitted; -1 or 5 falls through to the seeded
  // agent, as does a submission that is not accepted.
  if (move.Ordinal >= 0 && move.Ordinal < static_cast<int>(offer->Count())) {
    const session::Submission submission(offer->Revision(), PlayerId::Two, move.Ordinal,
                                         move.Answers);
    if (duel_->Submit(submission).Is<Submitted::Accepted>()) return;
  }
  // A move the bot got wrong is played by the seeded agent instead, so the duel goes on.
  session::DuelRunner::Advance(*duel_, fallback_, {}, PlayerId::Two, duel_->ToAct());
}

void JourneySeat::SetToss() const {
  // As the duel behaviour reads the server's answer: its times in seconds, taken now.
  const auto seconds = [](std::optional<std::int64_t> millis) {
    // The cast comes before the division to keep fractions: 4900 gives 4.9, not 4. An absent time
    // stays absent.
    return millis ? std::optional(static_cast<double>(*millis) / 1000) : std::nullopt;
  };
  board_.SetToss(wire::CoinToss(tossed_->Caller, tossed_->Chooser, tossed_->Call,
                                seconds(tossed_->MillisToCall), seconds(tossed_->MillisSinceCall)),
                 DuelPresenter::Now());
}

bool JourneySeat::Tossing(const session::Acting& acting) {
  if (!tossing_ || callHeard_) return false;
  if (!tossed_) {
    // The toss is staged once, on the first pass where the seat to act is offered the turn order;
    // that seat becomes the chooser.
    if (!session::IsOngoing(acting) || !acting.ToAct ||
        !OffersTurnOrder(*duel_->Actions(*acting.ToAct)))
      return false;
    tossed_ = wire::ServerResponse::Tossed{.Match = 1,
                                           .Caller = PlayerId::One,
                                           .Chooser = *acting.ToAct,
                                           .MillisToCall = kMillisToCall};
    SetToss();
  }
  // As the game server does, the player's seat is offered the turn order at once while the
  // computer's waits for the toss to be decided.
  if (tossed_->Chooser == PlayerId::One) return false;
  waiting_ = true;
  return true;
}

void JourneySeat::CallHeard() {
  callHeard_ = true;
  tossed_->Call = called_;
  // Once called, the countdown is gone and the time since the call starts at 0. Clearing waiting_
  // lets Pump go on to the chooser's turn.
  tossed_->MillisToCall.reset();
  tossed_->MillisSinceCall = 0;
  SetToss();
  waiting_ = false;
}

void JourneySeat::Pump() {
  for (int step = 0; step < 2000; ++step) {
    // A cancel drops any stored submission and clears waiting_, so the same pass reads the duel
    // afresh and makes the offer again.
    if (cancelled_) {
      cancelled_ = false;
      pending_.reset();
      waiting_ = false;
    }
    if (called_ && !callHeard_) {
      if (!tossed_) throw DriverError("the coin was called before any toss was staged");
      CallHeard();
      continue;
    }
    if (pending_) {
      // The slot is emptied before the hand-over, so an answer published while the question is
      // being shown is not wiped afterwards.
      const session::Submission submission = *std::exchange(pending_, std::nullopt);
      Hand(submission);
      continue;
    }
    // This check must follow the stored decisions above, or a published answer would never be
    // submitted.
    if (waiting_) return;
    const session::Acting acting = duel_->ToAct();
    Show();
    if (Tossing(acting)) return;
    if (!session::IsOngoing(acting)) {
      board_.Settled();
      over_ = true;
      return;
    }
    if (acting.ToAct == PlayerId::One) {
      board_.Offered(duel_->Actions(PlayerId::One));
      waiting_ = true;
      alone_ = false;
      return;
    }
    board_.Settled();
    if (acting.ToAct == PlayerId::Two)
      BotPlays();
    else
      session::DuelRunner::Advance(*duel_, fallback_);
  }
  throw DriverError("the bot's seat played on for two thousand moves without the player's turn");
}

}  // namespace quennath::presentation
