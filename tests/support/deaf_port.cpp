/*
 * Fills the queue of a loopback listener that never accepts, using one connection of its own that
 * stays open until destruction.
 */
#include "support/deaf_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quennath {

DeafPort::DeafPort()
    : listener_(socket(AF_INET, SOCK_STREAM, 0)), queued_(socket(AF_INET, SOCK_STREAM, 0)) {
  // The port stays zero, so the system picks one; `getsockname` writes it into `address` before
  // `connect` needs it.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  EXPECT_EQ(bind(listener_, generic, size), 0);
  EXPECT_EQ(listen(listener_, 0), 0);
  EXPECT_EQ(getsockname(listener_, generic, &size), 0);
  EXPECT_EQ(connect(queued_, generic, size), 0);
  port_ = ntohs(address.sin_port);
}

DeafPort::~DeafPort() {
  close(queued_);
  close(listener_);
}

}  // namespace quennath
