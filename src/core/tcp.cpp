/*
 * Offers blocking TCP calls with a stop token, and mostly a time limit, on top of Asio's
 * asynchronous ones. Each stream and listener has an event loop of its own, which the calling
 * thread runs for one operation at a time. Transfers try the non-blocking call first, wait on the
 * loop only when it would block, and then try again. Name lookups run on a detached thread
 * instead, while the caller waits on a condition variable.
 */
#include "core/tcp.h"

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "core/errors.h"

namespace quennath {
namespace {

using asio::ip::tcp;
using Addresses = std::vector<asio::ip::address>;

constexpr Seconds kNever{std::numeric_limits<double>::infinity()};
constexpr const char* kTimedOut = "Connection timed out";

/// Runs `work`, and turns the system errors that Asio throws into ours.
template <class Work>
auto WithIoErrors(Work work) try {
  return work();
} catch (const std::system_error& error) {
  throw IoError(error.code().message());
}

void ThrowIfStopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw CancelledError();
}

std::uint16_t CheckedPort(int port) {
  // 0 to 65535 pass; in the cast below, -1 would turn into 65535 and 65536 into 0.
  if (!std::in_range<std::uint16_t>(port))
    throw ArgumentOutOfRangeError("port", std::to_string(port), "No such port exists.");
  return static_cast<std::uint16_t>(port);
}

std::error_code LastError() { return {errno, asio::error::get_system_category()}; }

/// Asio's own `open` would leave the descriptor to child processes.
template <class Socket>
void Open(Socket& socket, const tcp& protocol) {
  const int descriptor = ::socket(protocol.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) throw std::system_error(LastError());
  socket.assign(protocol, descriptor);
}

/// Runs the one operation that `start` begins on `socket`, until it ends or is called off.
template <class Socket, class Start>
std::error_code Await(asio::io_context& loop, Socket& socket, Seconds deadline,
                      const std::stop_token& stop, Start start) {
  std::optional<std::error_code> outcome;
  // A loop that ran out of work or was stopped does nothing until it is restarted. This has to
  // come before the alarm and the callback are set, or it would wipe out a stop that they had
  // already made.
  loop.restart();
  start([&outcome](std::error_code error) { outcome = error; });
  {
    const Alarm alarm = Clock::At(deadline, [&loop] { loop.stop(); });
    const std::stop_callback onStop(stop, [&loop] { loop.stop(); });
    loop.run();
  }
  if (outcome) return *outcome;

  // The handler still refers to `outcome` in this stack frame. Cancelling and running the loop
  // once more lets it fire before the frame goes.
  socket.cancel();
  loop.restart();
  loop.run();
  ThrowIfStopped(stop);
  throw TimeoutError(kTimedOut);
}

/// One question to the system's resolver. That cannot be interrupted, so it is asked on a thread
/// that nobody waits for and that touches nothing else.
class Lookup {
 public:
  static Addresses Resolve(const std::string& host, Seconds deadline, const std::stop_token& stop) {
    std::error_code notNumeric;
    if (const auto address = asio::ip::make_address(host, notNumeric); !notNumeric)
      return {address};
    // An IPv6 address is written in brackets before a port; the address is what lies within.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
      const auto address = asio::ip::make_address_v6(host.substr(1, host.size() - 2), notNumeric);
      if (!notNumeric) return {address};
    }
    const auto lookup = std::make_shared<Lookup>();
    // The thread shares ownership of the lookup and has its own copy of `host`, so both last until
    // the resolver answers, even if the caller gave up long before.
    std::thread([lookup, host] { lookup->Ask(host); }).detach();
    return lookup->AwaitAnswer(deadline, stop);
  }

 private:
  void Ask(const std::string& host) {
    Addresses found;
    std::error_code failure = asio::error::host_not_found;
    try {
      asio::io_context loop;
      for (const auto& entry : tcp::resolver(loop).resolve(host, "0"))
        found.push_back(entry.endpoint().address());
    } catch (const std::system_error& error) {
      failure = error.code();
    }
    const std::lock_guard lock(mutex_);
    found_ = std::move(found);
    failure_ = failure;
    wake_.notify_all();
  }

  Addresses AwaitAnswer(Seconds deadline, const std::stop_token& stop) {
    // Made ahead of the lock, because with a stop already requested the callback runs at once and
    // takes `mutex_`.
    const std::stop_callback onStop(stop, [this] {
      const std::lock_guard lock(mutex_);
      wake_.notify_all();
    });
    std::unique_lock lock(mutex_);
    Clock::WaitUntil(wake_, lock, deadline, [&] { return found_ || stop.stop_requested(); });
    ThrowIfStopped(stop);
    if (!found_) throw TimeoutError(kTimedOut);
    if (found_->empty()) throw std::system_error(failure_);
    return *found_;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  // Unset until the resolver has answered; empty if it found nothing, with the reason in
  // `failure_`.
  std::optional<Addresses> found_;
  std::error_code failure_;
};

}  // namespace

struct TcpStream::Socket {
  std::error_code Connect(const tcp::endpoint& peer, Seconds deadline,
                          const std::stop_token& stop) {
    // Each address gets a new socket, since the last one may have failed or be of another family.
    // A failure to open it is returned, not thrown, so that the caller can try the next address.
    try {
      Stream.close();
      Open(Stream, peer.protocol());
    } catch (const std::system_error& error) {
      return error.code();
    }
    return Await(Loop, Stream, deadline, stop,
                 [&](auto done) { Stream.async_connect(peer, done); });
  }

  void Configure() {
    // `Transfer` counts on this: a call that cannot go on has to report `would_block` instead of
    // holding the thread where no deadline or stop reaches it.
    Stream.non_blocking(true);
    std::error_code peerAlreadyGone;
    Stream.set_option(tcp::no_delay(true), peerAlreadyGone);
  }

  /// Repeats `attempt` until it does not have to wait, and gives the bytes that it moved.
  template <class Attempt>
  std::size_t Transfer(tcp::socket::wait_type readiness, Seconds timeout,
                       const std::stop_token& stop, Attempt attempt) {
    const Seconds deadline = Clock::Now() + timeout;
    while (true) {
      ThrowIfStopped(stop);
      std::error_code error;
      const std::size_t moved = attempt(error);
      // Asked afterwards, because the system reports our own shutdown as the peer's close.
      if (IsShutDown) throw IoError("The connection has been shut down.");
      if (!error || error == asio::error::eof) return moved;
      if (error != asio::error::would_block) throw IoError(error.message());
      // The result is not needed, because the next `attempt` reports any error itself. The
      // deadline stays the same through all rounds.
      Await(Loop, Stream, deadline, stop, [&](auto done) { Stream.async_wait(readiness, done); });
    }
  }

  asio::io_context Loop;
  tcp::socket Stream{Loop};
  std::atomic<bool> IsShutDown = false;
};

TcpStream TcpStream::Connect(const std::string& host, int port, Seconds timeout,
                             std::stop_token stop) {
  const std::uint16_t peerPort = CheckedPort(port);
  // One deadline covers the lookup and all attempts: with a timeout of 10 seconds and a lookup
  // that took 3, the addresses share the other 7.
  const Seconds deadline = Clock::Now() + timeout;
  ThrowIfStopped(stop);
  return WithIoErrors([&] {
    auto socket = std::make_unique<Socket>();
    std::error_code error;
    for (const auto& address : Lookup::Resolve(host, deadline, stop)) {
      error = socket->Connect({address, peerPort}, deadline, stop);
      if (!error) return TcpStream(std::move(socket));
    }
    throw IoError(error.message());
  });
}

TcpStream::TcpStream(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {
  socket_->Configure();
}

TcpStream::TcpStream(TcpStream&&) noexcept = default;
TcpStream& TcpStream::operator=(TcpStream&&) noexcept = default;
TcpStream::~TcpStream() = default;

void TcpStream::Send(std::string_view bytes, Seconds timeout, std::stop_token stop) {
  const auto attempt = [&](std::error_code& error) {
    return socket_->Stream.write_some(asio::buffer(bytes.data(), bytes.size()), error);
  };
  // One call may take just part of the bytes. `attempt` sees `bytes` by reference, so if 4 of 10
  // go out, the next round sends the other 6, with the full `timeout` again.
  while (!bytes.empty())
    bytes.remove_prefix(socket_->Transfer(tcp::socket::wait_write, timeout, stop, attempt));
}

std::size_t TcpStream::Receive(std::span<char> into, Seconds timeout, std::stop_token stop) {
  if (into.empty()) throw ArgumentError("into", "There is no room to receive into.");
  return socket_->Transfer(tcp::socket::wait_read, timeout, stop, [&](std::error_code& error) {
    return socket_->Stream.read_some(asio::buffer(into.data(), into.size()), error);
  });
}

std::size_t TcpStream::ReceiveArrived(std::span<char> into) {
  if (into.empty()) throw ArgumentError("into", "There is no room to receive into.");
  std::error_code error;
  const std::size_t moved =
      socket_->Stream.read_some(asio::buffer(into.data(), into.size()), error);
  if (socket_->IsShutDown) throw IoError("The connection has been shut down.");
  if (!error) return moved;
  // Nothing there yet and closed by the peer both give 0, so a caller cannot learn from this that
  // the connection has ended.
  if (error == asio::error::would_block || error == asio::error::eof) return 0;
  throw IoError(error.message());
}

void TcpStream::Shutdown() noexcept {
  if (!socket_) return;
  // Set before the descriptor is shut down, so that a transfer woken by that finds the flag and
  // throws instead of reporting the peer's close.
  socket_->IsShutDown = true;
  // Asio's socket object may not be shared between threads; its descriptor may.
  ::shutdown(socket_->Stream.native_handle(), SHUT_RDWR);
}

struct TcpListener::Socket {
  /// The descriptor of the next connection.
  int Accept(const std::stop_token& stop) {
    while (true) {
      ThrowIfStopped(stop);
      const int descriptor = accept4(Acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
      if (descriptor >= 0) return descriptor;
      // No connection pending, a signal, or a client that gave up before it was accepted: after
      // these the listener still works, so it waits and tries again.
      if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED)
        throw std::system_error(LastError());
      Await(Loop, Acceptor, kNever, stop,
            [&](auto done) { Acceptor.async_wait(tcp::acceptor::wait_read, done); });
    }
  }

  asio::io_context Loop;
  tcp::acceptor Acceptor{Loop};
  int Port = 0;
};

TcpListener::TcpListener(int port) {
  WithIoErrors([&] {
    socket_ = std::make_unique<Socket>();
    tcp::acceptor& acceptor = socket_->Acceptor;
    Open(acceptor, tcp::v4());
    acceptor.non_blocking(true);
    // Has to come before `bind` to affect it: a port on which old connections still linger can
    // then be bound again.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind({asio::ip::address_v4::loopback(), CheckedPort(port)});
    acceptor.listen();
    // With port 0 the system picks a free one, so the number is known only after binding.
    socket_->Port = acceptor.local_endpoint().port();
  });
}

TcpListener::~TcpListener() = default;

int TcpListener::Port() const { return socket_->Port; }

TcpStream TcpListener::Accept(std::stop_token stop) {
  return WithIoErrors([&] {
    auto accepted = std::make_unique<TcpStream::Socket>();
    accepted->Stream.assign(tcp::v4(), socket_->Accept(stop));
    return TcpStream(std::move(accepted));
  });
}

}  // namespace quennath
