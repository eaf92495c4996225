/*
 * Tests how a host and port are parsed from text, and what is refused.
 */
#include "session/server/server_address.h"

#include <gtest/gtest.h>

namespace quennath::session {
namespace {

TEST(ServerAddress, RefusesWhatIsNotHostAndPort) {
  // The last port is 2^32 + 9001, which would pass as 9001 if it wrapped at 32 bits.
  for (auto text : {"", "host", "host:", ":9001", "host:port", "host:0", "host:-1", "host:65536",
                    "host:90.1", "host:9,001", "host:0x50", "host:4294976297"})
    EXPECT_FALSE(ServerAddress::Parse(text)) << text;
}

TEST(ServerAddress, KeepsTheHostAsItStandsAndReadsThePortLeniently) {
  EXPECT_EQ(ServerAddress::Parse("host:65535"), (ServerAddress{"host", 65535}));
  // The last colon separates the port, so a host may contain colons itself.
  EXPECT_EQ(ServerAddress::Parse("::1:1"), (ServerAddress{"::1", 1}));
  EXPECT_EQ(ServerAddress::Parse(" host : +080 ").value().ToString(), " host :80");
}

}  // namespace
}  // namespace quennath::session
