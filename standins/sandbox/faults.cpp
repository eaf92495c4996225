/*
 * Holds the planned faults and picks the one that a request meets. `Take` only chooses and counts;
 * the server that asked carries the fault out, and comes back to `Stall` when the request is to be
 * held. One lock guards the list and the two signs that end a stall: a count of clearings and a
 * final flag.
 */
#include "sandbox/faults.h"

#include <array>
#include <utility>

namespace quennath::sandbox {
namespace {

constexpr std::array<std::pair<FaultKind, std::string_view>, 7> kNames{{
    {FaultKind::Refuse, "refuse"},
    {FaultKind::Delay, "delay"},
    {FaultKind::Drop, "drop"},
    {FaultKind::Stall, "stall"},
    {FaultKind::Malformed, "malformed"},
    {FaultKind::Outage, "outage"},
    {FaultKind::Corrupt, "corrupt"},
}};

constexpr std::array<std::pair<FaultTarget, std::string_view>, 2> kTargets{{
    {FaultTarget::Web, "web"},
    {FaultTarget::Game, "game"},
}};

bool Matches(const Fault& fault, FaultTarget target, std::string_view method,
             std::string_view path) {
  if (fault.Target != target) return false;
  if (fault.Method && *fault.Method != method) return false;
  if (fault.Path.ends_with('*')) {
    return path.starts_with(std::string_view(fault.Path).substr(0, fault.Path.size() - 1));
  }
  return path == fault.Path;
}

}  // namespace

std::optional<FaultKind> FaultKindNamed(std::string_view name) {
  for (const auto& [kind, word] : kNames) {
    if (word == name) return kind;
  }
  return std::nullopt;
}

std::string_view NameOf(FaultKind kind) {
  for (const auto& [each, word] : kNames) {
    if (each == kind) return word;
  }
  return "refuse";
}

std::optional<FaultTarget> FaultTargetNamed(std::string_view name) {
  for (const auto& [target, word] : kTargets) {
    if (word == name) return target;
  }
  return std::nullopt;
}

std::string_view NameOf(FaultTarget target) { return target == FaultTarget::Game ? "game" : "web"; }

void FaultPlan::Add(Fault fault) {
  const std::lock_guard hold(lock_);
  faults_.push_back(std::move(fault));
}

void FaultPlan::Clear() {
  const std::lock_guard hold(lock_);
  faults_.clear();
  // Counted rather than flagged, so that a clearing frees the requests stalled at that moment and
  // not those that stall later.
  ++clearings_;
  released_.notify_all();
}

std::vector<Fault> FaultPlan::Planned() const {
  const std::lock_guard hold(lock_);
  return faults_;
}

std::optional<Fault> FaultPlan::Take(FaultTarget target, std::string_view method,
                                     std::string_view path) {
  const std::lock_guard hold(lock_);
  // The earliest added fault wins, and hides later ones that match the same request until it is
  // spent.
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (!Matches(*fault, target, method, path)) continue;
    Fault taken = *fault;
    // With `Times` at 2, the first request leaves 1 and the second brings it to 0 and removes the
    // fault.
    if (fault->Times && --*fault->Times <= 0) faults_.erase(fault);
    return taken;
  }
  return std::nullopt;
}

void FaultPlan::Stall(Seconds span) {
  std::unique_lock hold(lock_);
  const std::uint64_t clearings = clearings_;
  Clock::WaitFor(released_, hold, span, [&] { return ending_ || clearings_ != clearings; });
}

void FaultPlan::ReleaseAll() {
  const std::lock_guard hold(lock_);
  ending_ = true;
  faults_.clear();
  released_.notify_all();
}

}  // namespace quennath::sandbox
