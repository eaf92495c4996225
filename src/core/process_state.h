#pragma once

#include <atomic>
#include <functional>
#include <memory>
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

  /// The token that workers are given, for blocking work that has no other reason to stop.
  static std::stop_token ShutdownToken();

  /// Stops and joins the workers, then destroys every state, the newest first. Main thread.
  static void Reset();

 private:
  using Slot = std::atomic<void*>;

  static void* Fill(Slot& slot, std::shared_ptr<void> (*make)());

  template <class T>
  static inline Slot slot_{nullptr};
};

template <class T>
T& ProcessState::Get() {
  if (T* state = Find<T>()) return *state;
  const auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  return *static_cast<T*>(Fill(slot_<T>, make));
}

template <class T>
T* ProcessState::Find() {
  return static_cast<T*>(slot_<T>.load(std::memory_order_acquire));
}

}  // namespace quennath
