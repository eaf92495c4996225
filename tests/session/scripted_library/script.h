#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quennath::session {

/// How a test directs the scripted rules library and sees what reached it. Any thread.
class Script {
 public:
  /// Queues the next text that the library returns. None is a null pointer.
  virtual void Answer(std::optional<std::string> text) = 0;
  virtual void SetProgress(std::int64_t progress) = 0;

  /// Blocks until a call is waiting, as one does when no answer is queued. A cancel of the bot
  /// ends that wait as well, with the move that `AnswerOnCancel` gave.
  virtual void AwaitWaitingCall() = 0;
  virtual void AnswerOnCancel(std::string text) = 0;

  /// The calls since this was last asked, each as "duel_close(7)".
  virtual std::vector<std::string> TakeCalls() = 0;
  /// Texts handed out, less the texts given back.
  virtual int TextsOutstanding() = 0;
  /// Whether two calls that return a text were ever inside the library at once.
  virtual bool CallsOverlapped() = 0;

 protected:
  ~Script() = default;
};

}  // namespace quennath::session

/// Forgets the script so far, and gives the empty one.
extern "C" [[gnu::visibility("default")]] quennath::session::Script* scripted_library_restart();
