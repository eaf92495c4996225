#include "core/signal.h"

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

}  // namespace quennath
