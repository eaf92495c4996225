#pragma once

#include <functional>
#include <stop_token>
#include <string>

namespace quennath {

/// The one registry behind every static service, so that a test can start afresh and the program
/// can end in order. Any thread.
class ProcessState {
 public:
  /// The process's `T`, default-constructed on first use. Cheap enough for every frame.
  template <class T>
  static T& Get();

  /// The process's `T` if it has been made and not torn down; for destructors.
  template <class T>
  static T* Find();

  /// Runs `body` on a new thread called `name`, and logs what it throws. Nobody has to join it:
  /// `Reset` requests a stop through the token and joins whatever still runs.
  static void StartWorker(std::string name, std::function<void(std::stop_token)> body);

  /// Stops and joins the workers, then destroys every state, the newest first. Main thread.
  static void Reset();
};

}  // namespace quennath
