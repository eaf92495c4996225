/*
 * Carries an owner through dropped server links. Hold installs an opened link and starts a pulse
 * on it; when that pulse fails, Lost closes the link and wakes the owner, who runs Reconnect,
 * whose attempt calls Hold again. gate_ guards the link, the pulse and the state flags, and wake_
 * cuts short the waits between tries and rounds. A resume enters the same paths through a
 * process-wide list of weak references.
 */
#include "hosting/kept_link.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/process_state.h"
#include "session/require_given.h"

namespace quennath::hosting {
namespace {

/// Every kept link not yet disposed. Held weakly: the set keeps nothing alive.
struct KeptLinks {
  std::mutex lock;
  std::vector<std::weak_ptr<KeptLink>> live;
};

// Entries whose kept link has already died are swept out too. When the destructor comes here
// through Dispose, its own entry can no longer be locked, so it goes by that test and not by the
// pointer.
void Forget(const KeptLink* gone) {
  KeptLinks* links = ProcessState::Find<KeptLinks>();
  if (!links) return;
  const std::lock_guard lock(links->lock);
  std::erase_if(links->live, [gone](const std::weak_ptr<KeptLink>& kept) {
    const auto held = kept.lock();
    return !held || held.get() == gone;
  });
}

}  // namespace

std::shared_ptr<KeptLink> KeptLink::Make(Down down) {
  auto kept = std::make_shared<KeptLink>(Made{}, std::move(down));
  KeptLinks& links = ProcessState::Get<KeptLinks>();
  const std::lock_guard lock(links.lock);
  links.live.push_back(kept);
  return kept;
}

KeptLink::KeptLink(Made, Down down) : down_(std::move(down)) {}

KeptLink::~KeptLink() { Dispose(); }

std::vector<std::shared_ptr<KeptLink>> KeptLink::Live() {
  std::vector<std::shared_ptr<KeptLink>> snapshot;
  KeptLinks& links = ProcessState::Get<KeptLinks>();
  const std::lock_guard lock(links.lock);
  for (const auto& kept : links.live)
    if (auto held = kept.lock()) snapshot.push_back(std::move(held));
  return snapshot;
}

bool KeptLink::Hold(std::shared_ptr<session::ServerLink> link) {
  session::RequireGiven(link != nullptr, "link");
  std::shared_ptr<session::LinkPulse> replaced;
  {
    const std::lock_guard lock(gate_);
    if (over_) {
      link->Dispose();
      return false;
    }
    // Added before link_ is overwritten, or the old link's count would be lost: a link with 5
    // exchanges followed by one with 3 must total 8.
    if (link_) carried_ += link_->Exchanges();
    link_ = std::move(link);
    failing_ = false;
    replaced = std::exchange(pulse_, StartPulse(link_));
  }
  // Done outside the gate, which Lost needs when the old pulse reports a failure at the same
  // moment.
  if (replaced) replaced->Dispose();
  return true;
}

// The callback holds the kept link weakly, so a running pulse does not keep it alive, and carries
// its own link so that Lost can tell a current loss from a stale one.
std::shared_ptr<session::LinkPulse> KeptLink::StartPulse(
    const std::shared_ptr<session::ServerLink>& link) {
  // Started under the gate, so that a pulse that fails at once already finds its link current.
  return session::LinkPulse::Start(link,
                                   [kept = weak_from_this(), link](const std::exception_ptr&) {
                                     if (const auto held = kept.lock()) held->Lost(link);
                                   });
}

std::shared_ptr<session::ServerLink> KeptLink::Link() const {
  const std::lock_guard lock(gate_);
  return link_;
}

bool KeptLink::Failing() const {
  const std::lock_guard lock(gate_);
  return failing_;
}

LinkHealth KeptLink::Health() const {
  std::shared_ptr<session::ServerLink> current;
  {
    const std::lock_guard lock(gate_);
    // Tested first, because reconnecting_ stays true while Lose waits between rounds. A failed
    // link counts as reconnecting even before its owner has called Reconnect.
    if (lost_) return LinkHealth::Lost;
    if (reconnecting_ || failing_) return LinkHealth::Reconnecting;
    current = link_;
  }
  if (current && current->Outstanding() > SlowAfter) return LinkHealth::Slow;
  return LinkHealth::Healthy;
}

std::optional<wire::ServerResponse::Seating> KeptLink::Seating() const {
  std::shared_ptr<session::LinkPulse> pulse;
  {
    const std::lock_guard lock(gate_);
    pulse = pulse_;
  }
  return pulse ? pulse->Seating() : std::nullopt;
}

int KeptLink::Exchanges() const {
  const std::lock_guard lock(gate_);
  return carried_ + (link_ ? link_->Exchanges() : 0);
}

void KeptLink::Retry() {
  const std::lock_guard lock(gate_);
  if (!lost_) return;
  again_ = true;
  wake_.notify_all();
}

void KeptLink::DropNow() {
  const auto current = Link();
  if (!current) return;
  current->Dispose();
  Lost(current);
}

void KeptLink::Probe() {
  std::shared_ptr<session::LinkPulse> pulse;
  {
    const std::lock_guard lock(gate_);
    pulse = pulse_;
  }
  if (pulse) pulse->Probe();
}

bool KeptLink::Reconnect(const Attempt& attempt) {
  std::shared_ptr<session::LinkPulse> stale;
  {
    const std::lock_guard lock(gate_);
    stale = std::move(pulse_);
    // The owner has disposed the session that carried the old link.
    if (link_) carried_ += std::exchange(link_, nullptr)->Exchanges();
    failing_ = false;
    reconnecting_ = true;
  }
  // Clears both flags on every way out, an exception from the attempt included.
  struct Settled {
    KeptLink& kept;
    ~Settled() {
      const std::lock_guard lock(kept.gate_);
      kept.reconnecting_ = false;
      kept.lost_ = false;
    }
  } settled{*this};
  if (stale) stale->Dispose();

  for (;;) {
    const Seconds start = Clock::Now();
    Seconds offset{0};
    // Offsets count from the start of the round, not from the end of a try. Adding 1, 2, 4, 8 and
    // 8 leads to the try at 23; the next sum, 31, is past 30 and ends the round. A try begun at 3
    // that takes 5 seconds overruns 7, so the next one follows at once.
    for (std::size_t tries = 0; offset < Round; ++tries) {
      if (!Until(start, offset)) return false;
      if (attempt()) return !Over();
      offset += Backoff[std::min(tries, Backoff.size() - 1)];
    }
    if (!Lose()) return false;
  }
}

void KeptLink::Dispose() {
  Forget(this);
  std::shared_ptr<session::ServerLink> link;
  std::shared_ptr<session::LinkPulse> pulse;
  {
    const std::lock_guard lock(gate_);
    link = std::move(link_);
    pulse = std::move(pulse_);
    over_ = true;
    wake_.notify_all();
  }
  // The pulse first, so that its ask in flight ends silently with the link.
  if (pulse) pulse->Dispose();
  if (link) link->Dispose();
}

void KeptLink::Lost(const std::shared_ptr<session::ServerLink>& which) {
  {
    const std::lock_guard lock(gate_);
    // Ignores a report that comes after disposal, for a link already replaced, or for a loss
    // already known, so that one loss wakes the owner once.
    if (over_ || which != link_ || failing_) return;
    failing_ = true;
  }
  // A pulse can fail on a link whose socket still carries the owner's requests (an answer it did
  // not understand, a server slow to answer it), and the owner only notices a drop when one of
  // them fails. Closing the link makes sure that the next one does.
  which->Dispose();
  if (down_) down_();
}

bool KeptLink::Until(Seconds start, Seconds offset) {
  std::unique_lock lock(gate_);
  Clock::WaitUntil(wake_, lock, start + offset, [this] { return over_; });
  return !over_;
}

bool KeptLink::Lose() {
  std::unique_lock lock(gate_);
  lost_ = true;
  // Asks count from here on, since Retry sets again_ only while lost_ is true.
  again_ = false;
  wake_.wait(lock, [this] { return again_ || over_; });
  lost_ = false;
  again_ = false;
  return !over_;
}

bool KeptLink::Over() const {
  const std::lock_guard lock(gate_);
  return over_;
}

ResumeStep ResumeRule::For(LinkHealth health, Seconds paused) {
  // A lost link is waiting for Retry, so it gets its round however short the pause was. For the
  // rest, a pause of exactly ServerSilence already means Retake.
  if (health == LinkHealth::Lost) return ResumeStep::FreshRound;
  if (paused >= session::LinkPulse::ServerSilence) return ResumeStep::Retake;
  return ResumeStep::Probe;
}

void ResumeRule::Resumed(Seconds paused) {
  // The snapshot means that the list's lock is not held while DropNow runs an owner's wake-up on
  // this thread. Where link_ and pulse_ are null, as between tries, Retake and Probe do nothing.
  for (const auto& kept : KeptLink::Live()) {
    switch (For(kept->Health(), paused)) {
      case ResumeStep::FreshRound: kept->Retry(); break;
      case ResumeStep::Retake: kept->DropNow(); break;
      case ResumeStep::Probe: kept->Probe(); break;
    }
  }
}

}  // namespace quennath::hosting
