#pragma once

namespace quennath {

/// A loopback port whose queue of connections is full, so that the system leaves the next one
/// waiting.
class DeafPort {
 public:
  DeafPort();
  ~DeafPort();
  DeafPort(const DeafPort&) = delete;
  DeafPort& operator=(const DeafPort&) = delete;

  int Port() const { return port_; }

 private:
  int listener_;
  int queued_;
  int port_ = 0;
};

}  // namespace quennath
