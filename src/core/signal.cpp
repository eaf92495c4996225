#include "core/signal.h"

#include <atomic>

#include "core/dispatch.h"

namespace quennath {

Connections& Connections::operator+=(sigc::connection connection) {
  // A long-lived subscriber to short-lived senders would otherwise grow for ever.
  if (connections_.size() == connections_.capacity())
    std::erase_if(connections_, [](const sigc::connection& each) { return !each.connected(); });
  connections_.push_back(connection);
  return *this;
}

void Connections::Clear() {
  // Disconnecting destroys a handler's captures, and they may lead back here.
  for (sigc::connection& connection : std::exchange(connections_, {})) connection.disconnect();
}

struct PostedConnection::State {
  explicit State(std::function<void()> handler) : Handler(std::move(handler)) {}

  /// Cleared by `End` on whichever thread ends it; the main thread looks before every call.
  std::atomic<bool> Live{true};
  const std::function<void()> Handler;
  /// Main thread only.
  sigc::connection Connection;
};

PostedConnection& PostedConnection::operator=(PostedConnection&& other) noexcept {
  if (this != &other) {
    End();
    state_ = std::move(other.state_);
  }
  return *this;
}

PostedConnection PostedConnection::Connect(Signal<>& signal, std::function<void()> handler) {
  PostedConnection made;
  made.state_ = std::make_shared<State>(std::move(handler));
  auto connect = [&signal, state = made.state_] {
    if (!state->Live.load(std::memory_order_acquire)) return;
    state->Connection = signal.connect([weak = std::weak_ptr(state)] {
      const std::shared_ptr<State> state = weak.lock();
      if (state && state->Live.load(std::memory_order_acquire)) state->Handler();
    });
  };
  if (MainQueue::IsMainThread())
    connect();
  else
    MainQueue::Post(std::move(connect));
  return made;
}

void PostedConnection::End() {
  const std::shared_ptr<State> state = std::exchange(state_, nullptr);
  if (!state) return;
  state->Live.store(false, std::memory_order_release);
  if (MainQueue::IsMainThread())
    state->Connection.disconnect();
  else
    MainQueue::Post([state] { state->Connection.disconnect(); });
}

}  // namespace quennath
