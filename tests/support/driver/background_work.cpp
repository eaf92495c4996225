/*
 * Waits until no other thread of this process or its descendants looks busy, or until patience
 * runs out, by reading thread states from /proc again and again with a short pause.
 */
#include "support/driver/background_work.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace quennath {
namespace {

constexpr std::chrono::microseconds kPause{100};

/// Empty for a thread that has ended meanwhile.
std::string ReadStart(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::array<char, 256> buffer;
  const ssize_t length = read(descriptor, buffer.data(), buffer.size());
  close(descriptor);
  return {buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0};
}

/// Running, waiting for a processor, or waiting for the disk.
bool IsBusy(const std::filesystem::path& thread) {
  const std::string status = ReadStart(thread / "stat");
  // The name may itself hold a bracket and a space, so the last pair counts: `7 (a) b) S 1` gives
  // S.
  const std::size_t nameEnd = status.rfind(") ");
  if (nameEnd == std::string::npos) return false;
  const char state = status[nameEnd + 2];
  return state == 'R' || state == 'D';
}

// Goes down the process tree through each thread's `children` file. A directory that has vanished
// gives the end iterator and counts as not busy.
bool HasBusyThread(const std::string& process, const std::string& spared) {
  std::error_code gone;
  const std::filesystem::directory_iterator end;
  for (std::filesystem::directory_iterator thread("/proc/" + process + "/task", gone);
       thread != end; thread.increment(gone)) {
    if (thread->path().filename() != spared && IsBusy(*thread)) return true;
    std::istringstream children(ReadStart(thread->path() / "children"));
    for (std::string child; children >> child;) {
      if (HasBusyThread(child, spared)) return true;
    }
  }
  return false;
}

}  // namespace

void LetBackgroundWorkSettle(Seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The calling thread is running while it looks, so unless spared it would keep the wait going to
  // the deadline.
  const std::string self = std::to_string(gettid());
  while (HasBusyThread("self", self) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPause);
}

}  // namespace quennath
