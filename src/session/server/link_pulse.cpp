#include "session/server/link_pulse.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <utility>

#include "core/clock.h"
#include "core/process_state.h"
#include "session/require_given.h"
#include "session/server/server_errors.h"

namespace quennath::session {

class LinkPulse::Beat {
 public:
  void Run(ServerLink& link, const Lost& lost) {
    try {
      do {
        Ask(link);
      } while (Rest());
    } catch (...) {
      const std::exception_ptr failure = std::current_exception();
      if (Record(failure) && lost) lost(failure);
    }
  }

  std::optional<wire::ServerResponse::Seating> Seating() {
    const std::lock_guard lock(gate_);
    return seating_;
  }

  std::exception_ptr Failure() {
    const std::lock_guard lock(gate_);
    return failure_;
  }

  void Probe() { Raise(probing_); }
  void Stop() { Raise(stopped_); }

 private:
  void Ask(ServerLink& link) {
    try {
      auto seating = link.Seats();
      const std::lock_guard lock(gate_);
      seating_ = std::move(seating);
    } catch (const ServerRefusedException&) {
      // A server that refuses is still there, and that is what the pulse is for.
    }
  }

  /// Waits for the next ask to be due. False when there is to be none.
  bool Rest() {
    std::unique_lock lock(gate_);
    Clock::WaitFor(wake_, lock, Interval, [this] { return stopped_ || probing_; });
    probing_ = false;
    return !stopped_;
  }

  /// False when the pulse was stopped first, which makes the failure nobody's news.
  bool Record(std::exception_ptr failure) {
    const std::lock_guard lock(gate_);
    if (stopped_) return false;
    failure_ = std::move(failure);
    return true;
  }

  void Raise(bool& flag) {
    const std::lock_guard lock(gate_);
    flag = true;
    wake_.notify_all();
  }

  /// Never held across an ask or the callback.
  std::mutex gate_;
  std::condition_variable wake_;
  bool stopped_ = false;
  bool probing_ = false;
  std::optional<wire::ServerResponse::Seating> seating_;
  std::exception_ptr failure_;
};

std::unique_ptr<LinkPulse> LinkPulse::Start(std::shared_ptr<ServerLink> link, Lost lost) {
  RequireGiven(link != nullptr, "link");
  auto beat = std::make_shared<Beat>();
  auto body = [beat, link = std::move(link), lost = std::move(lost)](std::stop_token processEnds) {
    // Without this, the process could not end before a silent server had timed out.
    const std::stop_callback endAtOnce(processEnds, [&] {
      beat->Stop();
      link->Dispose();
    });
    beat->Run(*link, lost);
  };
  ProcessState::StartWorker("quennath-link-pulse", std::move(body));
  return std::unique_ptr<LinkPulse>(new LinkPulse(std::move(beat)));
}

LinkPulse::LinkPulse(std::shared_ptr<Beat> beat) : beat_(std::move(beat)) {}

std::optional<wire::ServerResponse::Seating> LinkPulse::Seating() const { return beat_->Seating(); }

std::exception_ptr LinkPulse::Failure() const { return beat_->Failure(); }

void LinkPulse::Probe() { beat_->Probe(); }

void LinkPulse::Dispose() { beat_->Stop(); }

}  // namespace quennath::session
