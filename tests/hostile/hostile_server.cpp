/*
 * Listens on loopback and runs the given attack on a separate thread for each accepted connection,
 * through a peer that reads and writes the socket. All threads watch one ending flag between short
 * polls, and a mutex guards the lists of open sockets and serving threads that the destructor uses
 * to wind everything down.
 */
#include "hostile_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace quennath::hostile {
namespace {

constexpr std::size_t kMostRead = std::size_t{1} << 20;
// Bounds how long one wait can go before its loop looks at the ending flag again.
constexpr int kPollMilliseconds = 20;

/// Waits up to a poll's time for `socket` to be ready for `events`; false when it is not yet.
bool Ready(int socket, short events) {
  pollfd waiting{.fd = socket, .events = events, .revents = 0};
  return ::poll(&waiting, 1, kPollMilliseconds) > 0;
}

}  // namespace

std::string Peer::ReadUntil(std::string_view end) {
  std::string read;
  char buffer[4096];
  while (!Ending() && read.size() < kMostRead && read.find(end) == std::string::npos) {
    if (!Ready(socket_, POLLIN)) continue;
    const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    read.append(buffer, static_cast<std::size_t>(got));
  }
  return read;
}

bool Peer::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (Ending()) return false;
    if (!Ready(socket_, POLLOUT)) continue;
    // Without MSG_NOSIGNAL, writing to a client that has gone could kill the process with SIGPIPE.
    // A send may take only part of the bytes; the rest goes round again.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool Peer::Trickle(std::string_view bytes, std::chrono::milliseconds apart) {
  for (const char byte : bytes) {
    if (!Write(std::string_view(&byte, 1))) return false;
    const auto until = std::chrono::steady_clock::now() + apart;
    while (std::chrono::steady_clock::now() < until) {
      if (Ending()) return false;
      // A client that hung up says so as a readable end of the stream.
      pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
      if (::poll(&waiting, 1, kPollMilliseconds) > 0) {
        char ignored;
        // Peeking leaves a waiting byte for a later read; only a result of 0 means the client
        // closed its end.
        if (::recv(socket_, &ignored, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false;
      }
    }
  }
  return true;
}

void Peer::Hold() {
  while (!Ending()) {
    pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
    char buffer[4096];
    // Takes the bytes off the socket and drops them, as unread ones would make every later poll
    // return at once.
    const ssize_t got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
  }
}

HostileServer::HostileServer(Attack attack) : attack_(std::move(attack)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("no socket for the hostile server");
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 here, so the system picks a free one and getsockname reads it back.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("the hostile server could not listen");
  }
  port_ = ntohs(address.sin_port);
  accepting_ = std::thread([this] { Accept(); });
}

HostileServer::~HostileServer() {
  ending_ = true;
  accepting_.join();
  ::close(listener_);
  std::list<std::thread> serving;
  {
    const std::lock_guard hold(lock_);
    // Wakes attacks blocked on their sockets. The threads are joined after the lock is released,
    // since each needs it to remove its socket and would otherwise deadlock.
    for (const int socket : open_) ::shutdown(socket, SHUT_RDWR);
    serving.swap(serving_);
  }
  for (std::thread& thread : serving) thread.join();
}

void HostileServer::Accept() {
  while (!ending_) {
    if (!Ready(listener_, POLLIN)) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    ++connections_;
    const std::lock_guard hold(lock_);
    open_.push_back(socket);
    serving_.emplace_back([this, socket] {
      Peer peer(socket, ending_);
      try {
        attack_(peer);
      } catch (...) {
        // An attack that trips over its own feet only ends its connection.
      }
      {
        const std::lock_guard closing(lock_);
        // Leaves the list before the close, so the destructor cannot shut down a descriptor number
        // already reused.
        open_.remove(socket);
      }
      ::close(socket);
    });
  }
}

}  // namespace quennath::hostile
