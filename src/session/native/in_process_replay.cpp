/*
 * Plays a recorded duel inside the library: `Open` sorts the answer into a replay, an out-of-date
 * record or a failure, and `Next` fetches one frame after another until the end. Opening, stepping
 * and closing pass through one mutex for the process, while `Progress` goes round it and so can be
 * read during a long opening.
 */
#include "session/native/in_process_replay.h"

#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "session/duel_protocol.h"
#include "session/native/native_methods.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::session {
namespace {

using wire::BoundaryAnswer;

/// Lets one replay call at a time into the library, whichever replay it concerns.
struct Door {
  std::mutex Lock;
};

// Holds the lock for the library call alone; decoding happens after it is released. The mutex is
// not recursive, so `call` must not come through here again.
template <class Call>
auto ThroughTheDoor(Call call) {
  const std::lock_guard lock(ProcessState::Get<Door>().Lock);
  return call();
}

}  // namespace

ReplayOpening InProcessReplay::Open(const std::string& cardSet, const std::string& record,
                                    wire::PlayerId watcher) {
  const std::string seat = wire::Name(watcher);
  const auto answer = wire::ProtocolJson::Decode<BoundaryAnswer>(
      ThroughTheDoor([&] { return NativeMethods::ReplayOpen(cardSet, record, seat); }));

  if (const auto* opened = answer.As<BoundaryAnswer::ReplayOpened>()) {
    return ReplayOpening::Opened{
        std::shared_ptr<InProcessReplay>(new InProcessReplay(opened->Replay, opened->Frames))};
  }
  if (const auto* stale = answer.As<BoundaryAnswer::ReplayOutOfDate>())
    return ReplayOpening::OutOfDate{.Reason = stale->Staleness, .Detail = stale->Detail};
  // A failure is a value here, whereas in `Next` it throws.
  if (const auto* failed = answer.As<BoundaryAnswer::Failed>())
    return ReplayOpening::Failed{.Detail = failed->Detail};
  throw wire::QuennathProtocolException(
      fmt::format("`quennath_replay_open` answers a replay, an out-of-date record or a failure, "
                  "and answered {}",
                  answer));
}

ReplayProgress InProcessReplay::Progress() {
  // Both counts come from one read, so they belong together. With 3 moves of 40 played, the value
  // is 12884901928: the shift leaves 3, and the narrowing cast keeps the low half, 40.
  const std::int64_t packed = NativeMethods::ReplayProgress();
  return {.Played = static_cast<std::int32_t>(packed >> 32),
          .Total = static_cast<std::int32_t>(packed)};
}

InProcessReplay::~InProcessReplay() {
  log::Contain("Closing a replay", [this] { Dispose(); });
}

std::optional<ReplayFrame> InProcessReplay::Next() {
  if (closed_) throw ObjectDisposedError("InProcessReplay");
  const auto answer = wire::ProtocolJson::Decode<BoundaryAnswer>(
      ThroughTheDoor([this] { return NativeMethods::ReplayNext(handle_); }));

  if (const auto* frame = answer.As<BoundaryAnswer::Frame>())
    return ReplayFrame{.View = frame->View, .Events = frame->Events};
  // Reaching the end does not close the replay; its handle stays open until `Dispose`.
  if (answer.Is<BoundaryAnswer::ReplayEnded>()) return std::nullopt;
  throw DuelProtocol::BoundaryFailure(answer);
}

void InProcessReplay::Dispose() {
  // Marked closed before the call, so a repeated `Dispose` returns without waiting for the lock.
  if (std::exchange(closed_, true)) return;
  ThroughTheDoor([this] { NativeMethods::ReplayClose(handle_); });
}

}  // namespace quennath::session
