#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/declare.h"
#include "wire/record/list.h"
#include "wire/views.h"

namespace quennath::session {

class InProcessReplay;

/// One step of a replay: the table after it, and its events as the watching seat sees them.
QUENNATH_RECORD(ReplayFrame,
    (wire::OmniscientView, View),
    (wire::List<wire::EventView>, Events));

/// How far the library has got with the record that it is opening, in moves.
QUENNATH_RECORD(ReplayProgress,
    (int, Played),
    (int, Total));

/// What came of opening a record. One that does not play is an outcome to word for the player, not
/// an error.
QUENNATH_UNION(ReplayOpening,
    (Opened, (std::shared_ptr<InProcessReplay>, Replay)),
    (OutOfDate, (wire::ReplayStaleness, Reason), (std::string, Detail)),
    (Failed, (std::string, Detail)));

/// A finished duel played again inside the rules library, open until it is disposed or destroyed.
///
/// Each replay is used by one thread at a time. The library takes one replay call at a time in the
/// whole process, so every call here but `Progress` may wait behind another replay's long `Open`.
class InProcessReplay {
 public:
  static ReplayOpening Open(const std::string& cardSet, const std::string& record,
                            wire::PlayerId watcher);
  /// Never waits. Any thread.
  static ReplayProgress Progress();

  InProcessReplay(const InProcessReplay&) = delete;
  InProcessReplay& operator=(const InProcessReplay&) = delete;
  ~InProcessReplay();

  int FrameCount() const { return frameCount_; }
  /// None when the record has no further frame.
  std::optional<ReplayFrame> Next();
  void Dispose();

 private:
  InProcessReplay(std::int64_t handle, int frameCount) : handle_(handle), frameCount_(frameCount) {}

  const std::int64_t handle_;
  const int frameCount_;
  bool closed_ = false;
};

}  // namespace quennath::session
