// Any text, as the record of a finished duel that the web API hands over to be watched again, opens
// in the rules library as a replay, an out-of-date record or a failure, and never throws. A replay
// that opened gives exactly as many frames as it said it has, each of which reads, and then ends.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/native/in_process_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quennath::session::InProcessReplay;
  using quennath::session::ReplayOpening;
  // The record crosses into the library as a C string, so it ends at its first NUL, as the
  // client's own opening cuts it.
  std::string record(reinterpret_cast<const char*>(data), size);
  record.resize(record.find('\0') == std::string::npos ? record.size() : record.find('\0'));
  const ReplayOpening opening =
      InProcessReplay::Open("baseset", record, quennath::wire::PlayerId::Two);
  const auto* opened = opening.As<ReplayOpening::Opened>();
  if (!opened) return 0;
  int frames = 0;
  while (opened->Replay->Next())
    if (++frames > opened->Replay->FrameCount()) std::abort();
  if (frames != opened->Replay->FrameCount()) std::abort();
  opened->Replay->Dispose();
  return 0;
}
