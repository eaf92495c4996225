/*
 * Checks which addresses may be handed to the browser and how a link given at launch reaches its
 * subscribers. Links are queued by DeepLinks::Start and delivered by Input::Pump, so a test hears
 * nothing until it pumps. The simulated device's storage folder decides whether two launches
 * belong together.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/browser.h"
#include "platform/host/deep_links.h"
#include "platform/host/input.h"
#include "platform/host/simulation.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

using testing::ElementsAre;
using Words = std::vector<std::string>;

TEST(Browser, OpensOnlyAbsoluteWebAddresses) {
  Words opened;
  // Puts a recorder in place of the real opener, so no browser starts and the accepted address can
  // be compared unchanged.
  Browser::Replace([&](const std::string& address) { opened.push_back(address); });
  for (const char* address :
       {"", "example.org", "/news", "file:///etc/passwd", "javascript:alert(1)", "--help",
        "https://", "http:///path", "https:example.org", " https://a", "https://a b", "http://a\n"})
    EXPECT_FALSE(Browser::Open(address)) << address;
  EXPECT_TRUE(Browser::Open("HTTPS://example.org/?a=1&b=$x"));
  EXPECT_THAT(opened, ElementsAre("HTTPS://example.org/?a=1&b=$x"));
}

class DeepLinkTest : public testing::Test {
 protected:
  void Subscribe() {
    connections.Add(DeepLinks::Activated(), [this](const auto& link) { heard.push_back(link); });
  }

  // The folder comes before the device that uses its path, so it is created first and removed
  // last.
  TemporaryFolder folder;
  SimulatedDevice device{{.Storage = folder.Path()}};
  Words heard;
  Connections connections;
};

TEST_F(DeepLinkTest, TheLaunchLinkWaitsForASubscriber) {
  EXPECT_TRUE(DeepLinks::Start(Words{"--update-failed", "https://a", "Quennath://Ab3"}));
  Input::Pump();
  Subscribe();
  Input::Pump();
  // The second pump shows that a delivered link is not repeated.
  Input::Pump();
  EXPECT_THAT(heard, ElementsAre("Quennath://Ab3"));
}

TEST_F(DeepLinkTest, ALaterLaunchHandsItsLinkOverUnlessItsDataIsElsewhere) {
  ASSERT_TRUE(DeepLinks::Start({}));
  Subscribe();
  // False means that a running instance with the same storage took the link; with other storage
  // the launch goes on by itself.
  EXPECT_FALSE(DeepLinks::Start(Words{"quennathtcg:done"}));
  Input::Pump();
  EXPECT_THAT(heard, ElementsAre("quennathtcg:done"));

  device.Change({.Storage = folder / "other"});
  EXPECT_TRUE(DeepLinks::Start(Words{"quennathtcg:done"}));
}

}  // namespace
}  // namespace quennath::host
