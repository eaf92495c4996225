#include "hosting/toss_watch.h"

#include <utility>

#include "core/errors.h"
#include "presentation/board/duel_presenter.h"
#include "session/server/server_errors.h"

namespace quennath::hosting {
namespace {

std::optional<double> SecondsOf(std::optional<std::int64_t> millis) {
  if (!millis) return std::nullopt;
  return static_cast<double>(*millis) / 1000.0;
}

}  // namespace

void TossWatch::Ask(session::ServerLink& link) {
  std::optional<wire::CoinFace> sending;
  {
    std::lock_guard lock(guard_);
    if (over_) return;
    sending = calling_;
  }

  std::optional<wire::ServerResponse::Tossed> answer;
  try {
    answer = sending ? link.CallCoin(*sending) : link.Toss();
  } catch (const session::ServerRefusedException& refused) {
    // Until both seats are taken there is no toss to ask about; a later pass asks again.
    if (refused.Rule() == wire::ServerRule::MatchNotStarted) return;
    std::lock_guard lock(guard_);
    Ended();
    return;
  } catch (const session::ServerProtocolException&) {
    // The duel goes on without the toss: the turn order is chosen through its ordinary actions.
    std::lock_guard lock(guard_);
    Ended();
    return;
  } catch (const NotSupportedError&) {
    // An answer whose kind is not its first member is one of a shape this program does not read,
    // as the reader leaves it: the toss ends, and the duel that it would only open goes on.
    std::lock_guard lock(guard_);
    Ended();
    return;
  }

  std::lock_guard lock(guard_);
  said_ = std::move(answer);
  saidAt_ = Clock::Now();
  fresh_ = true;
  // An answer that still shows no call leaves the toss open, so that the person may call again.
  if (sending) calling_.reset();
  if (said_->Call) {
    over_ = true;
    calling_.reset();
  }
}

void TossWatch::Call(wire::CoinFace face) {
  std::lock_guard lock(guard_);
  if (over_ || calling_) return;
  calling_ = face;
}

bool TossWatch::Over() const {
  std::lock_guard lock(guard_);
  return over_;
}

std::optional<wire::PlayerId> TossWatch::Caller() const {
  std::lock_guard lock(guard_);
  if (!said_) return std::nullopt;
  return said_->Caller;
}

std::optional<wire::CoinToss> TossWatch::Taken(double& at) {
  std::lock_guard lock(guard_);
  const Seconds age = Clock::Now() - saidAt_;
  at = presentation::DuelPresenter::Now() - age.count();
  if (!said_ || !fresh_) return std::nullopt;
  fresh_ = false;
  return wire::CoinToss(said_->Caller, said_->Chooser, said_->Call, SecondsOf(said_->MillisToCall),
                        SecondsOf(said_->MillisSinceCall));
}

void TossWatch::Ended() {
  calling_.reset();
  over_ = true;
}

}  // namespace quennath::hosting
