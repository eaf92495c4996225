#include "platform/host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "core/errors.h"
#include "platform/host/detail/descriptor.h"

namespace quennath::host {
namespace {

constexpr int kExitCodeOfSignals = 128;
constexpr std::size_t kReadChunk = 16 * 1024;

[[noreturn]] void Fail(const Command& command, int error) {
  throw IoError(fmt::format("Could not start \"{}\": {}", command.Program,
                            std::generic_category().message(error)));
}

std::vector<char*> ArgumentVector(const Command& command) {
  std::vector<char*> words;
  const auto add = [&](const std::string& word) {
    // The system would cut the word short, and the program would act on something else.
    if (word.find('\0') != std::string::npos) Fail(command, EINVAL);
    words.push_back(const_cast<char*>(word.c_str()));
  };
  add(command.Program);
  for (const std::string& argument : command.Arguments) add(argument);
  words.push_back(nullptr);
  return words;
}

/// Starts a child in a session of its own, with nothing of ours open but what it is given.
class Spawner {
 public:
  Spawner() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
  }
  ~Spawner() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  /// Gives the end from which what the child writes to `stream` is read.
  Descriptor Capture(int stream) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
      throw IoError("Could not make a pipe: " + std::generic_category().message(errno));
    childEnds_.emplace_back(ends[1]);
    posix_spawn_file_actions_adddup2(&actions_, ends[1], stream);
    return Descriptor(ends[0]);
  }

  pid_t Start(const Command& command) {
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    if (!command.WorkingFolder.empty())
      posix_spawn_file_actions_addchdir_np(&actions_, command.WorkingFolder.c_str());
    pid_t child = 0;
    const int error = posix_spawnp(&child, command.Program.c_str(), &actions_, &attributes_,
                                   ArgumentVector(command).data(), environ);
    childEnds_.clear();
    if (error != 0) Fail(command, error);
    return child;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  std::vector<Descriptor> childEnds_;
};

/// Both at once, because a child that has filled one pipe writes nothing more to the other.
void ReadToTheEnd(const Descriptor& output, const Descriptor& errors, ProcessResult& result) {
  std::array<pollfd, 2> pipes{{{output.Number(), POLLIN, 0}, {errors.Number(), POLLIN, 0}}};
  const std::array texts{&result.Output, &result.Errors};
  std::array<char, kReadChunk> chunk;
  while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
    if (poll(pipes.data(), pipes.size(), -1) < 0) continue;
    for (std::size_t index = 0; index < pipes.size(); ++index) {
      if (pipes[index].revents == 0) continue;
      const ssize_t count = read(pipes[index].fd, chunk.data(), chunk.size());
      if (count > 0) {
        texts[index]->append(chunk.data(), count);
      } else if (count == 0 || errno != EINTR) {
        pipes[index].fd = -1;
      }
    }
  }
}

int AwaitExit(pid_t child, int options = 0) {
  siginfo_t end{};
  while (waitid(P_PID, child, &end, WEXITED | options) != 0)
    if (errno != EINTR) return -1;
  return end.si_code == CLD_EXITED ? end.si_status : kExitCodeOfSignals + end.si_status;
}

}  // namespace

ProcessResult ChildProcess::Run(const Command& command, std::stop_token stop) {
  if (stop.stop_requested()) throw CancelledError();
  Spawner spawner;
  const Descriptor output = spawner.Capture(STDOUT_FILENO);
  const Descriptor errors = spawner.Capture(STDERR_FILENO);
  const pid_t child = spawner.Start(command);

  ProcessResult result;
  {
    // The child is not reaped while this can fire, so its number cannot have become another's.
    const std::stop_callback onStop(stop, [child] { kill(-child, SIGKILL); });
    ReadToTheEnd(output, errors, result);
    AwaitExit(child, WNOWAIT);
  }
  result.ExitCode = AwaitExit(child);
  if (stop.stop_requested()) throw CancelledError();
  return result;
}

void ChildProcess::Launch(const Command& command) {
  // Not a worker of the process state, which would be joined: a browser may run for days.
  std::thread([child = Spawner().Start(command)] { AwaitExit(child); }).detach();
}

}  // namespace quennath::host
