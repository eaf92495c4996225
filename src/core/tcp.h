#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace quennath {

/// One blocking TCP connection whose every wait can be ended from outside.
///
/// One thread sends or receives at a time; `Shutdown` comes from any. Calls throw `TimeoutError`
/// when nothing moved for `timeout` on the `Clock`, `CancelledError` when stopped, and `IoError`
/// with the system's own words otherwise.
class TcpStream {
 public:
  /// `timeout` and `stop` cover resolving the name too.
  static TcpStream Connect(const std::string& host, int port, Seconds timeout,
                           std::stop_token stop = {});

  TcpStream(TcpStream&&) noexcept;
  TcpStream& operator=(TcpStream&&) noexcept;
  ~TcpStream();

  void Send(std::string_view bytes, Seconds timeout, std::stop_token stop = {});
  /// Waits for at least one byte. Gives 0 once the peer has closed.
  std::size_t Receive(std::span<char> into, Seconds timeout, std::stop_token stop = {});
  /// What has arrived already, without waiting: 0 when nothing has, or when the peer has closed.
  std::size_t ReceiveArrived(std::span<char> into);

  /// Ends the connection, and fails a blocked or later call with `IoError`. The descriptor stays
  /// open until destruction, so that no other connection can take its number under a reader.
  void Shutdown() noexcept;

 private:
  friend class TcpListener;
  struct Socket;
  explicit TcpStream(std::unique_ptr<Socket> socket);

  std::unique_ptr<Socket> socket_;
};

/// Accepts connections on the loopback address.
class TcpListener {
 public:
  /// Port 0 takes a free one.
  explicit TcpListener(int port = 0);
  ~TcpListener();

  int Port() const;
  /// Throws `CancelledError` when stopped.
  TcpStream Accept(std::stop_token stop);

 private:
  struct Socket;
  std::unique_ptr<Socket> socket_;
};

}  // namespace quennath
