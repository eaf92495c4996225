#pragma once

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

}  // namespace quennath
