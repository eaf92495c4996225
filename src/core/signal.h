#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

namespace quennath {

/// A notification. Raised and subscribed to on one thread; a handler may disconnect, subscribe or
/// destroy the sender.
template <class... Args>
using Signal = sigc::signal<void(Args...)>;

/// The subscriptions of one subscriber, which end with it. Declare it as the last member.
class Connections {
 public:
  Connections() = default;
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
  ~Connections() { Clear(); }

  template <class... Args, class Handler>
  void Add(sigc::signal<void(Args...)>& signal, Handler&& handler) {
    *this += signal.connect(std::forward<Handler>(handler));
  }

  Connections& operator+=(sigc::connection connection);
  void Clear();

 private:
  std::vector<sigc::connection> connections_;
};

/// A subscription to a signal raised on the main thread that may be made and ended on any thread.
/// Off the main thread the connection is handed to the main thread through its queue, so the
/// signal itself is only ever touched there. Once `End` has returned the handler is not called
/// again, though a call already under way on the main thread runs to its end. The signal must
/// outlive the subscription. Ends when it goes.
class PostedConnection {
 public:
  PostedConnection() = default;
  PostedConnection(PostedConnection&& other) noexcept : state_(std::move(other.state_)) {}
  PostedConnection& operator=(PostedConnection&& other) noexcept;
  ~PostedConnection() { End(); }

  [[nodiscard]] static PostedConnection Connect(Signal<>& signal, std::function<void()> handler);

  void End();
  /// Made and not yet ended.
  bool Live() const { return state_ != nullptr; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace quennath
