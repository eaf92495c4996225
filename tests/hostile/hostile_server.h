#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quennath::hostile {

/// One connection to a hostile server, as its attack sees it. Its own thread only.
class Peer {
 public:
  Peer(int socket, const std::atomic<bool>& ending) : socket_(socket), ending_(ending) {}

  /// What the client sent, up to and including `end` (or whatever came before it closed), at most
  /// a mebibyte.
  std::string ReadUntil(std::string_view end);
  /// False once the client has gone or the server is ending: the attack stops there.
  bool Write(std::string_view bytes);
  /// `Write`, a byte at a time, `apart` between two bytes.
  bool Trickle(std::string_view bytes, std::chrono::milliseconds apart);
  /// Waits without answering, until the client goes or the server ends.
  void Hold();
  bool Ending() const { return ending_.load(); }

 private:
  int socket_;
  const std::atomic<bool>& ending_;
};

/// A server on a loopback port of its own that meets every connection with `attack`, each on a
/// thread of its own, and closes it afterwards. Ending it ends every attack under way.
class HostileServer {
 public:
  using Attack = std::function<void(Peer&)>;

  explicit HostileServer(Attack attack);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Connections() const { return connections_.load(); }

 private:
  void Accept();

  Attack attack_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> ending_ = false;
  std::atomic<int> connections_ = 0;
  std::mutex lock_;
  std::list<std::thread> serving_;
  std::list<int> open_;
  std::thread accepting_;
};

}  // namespace quennath::hostile
