/*
 * Checks how a link that arrives while the program starts is held until something can handle it.
 * Once Listen has been called, a link delivered through DeepLinks replaces the one held before.
 * HandOver gives the held link to a handler, forgets it and stops listening, so that later links
 * reach only the others connected to the signal.
 */
#include "menus/kit/startup_links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signal.h"
#include "platform/host/deep_links.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void Arrive(std::string link) {
  host::DeepLinks::Inject(std::move(link));
  host::DeepLinks::Deliver();
}

TEST(StartupLinks, HandsOverOnlyTheLatestLinkOnce) {
  StartupLinks::Listen();
  // Listening twice must not get the link handed over twice, nor keep the listening alive after
  // the hand-over.
  StartupLinks::Listen();
  Arrive("quennathtcg://signin?attempt=1");
  Arrive("quennathtcg://signin?attempt=2");

  std::vector<std::string> handed;
  const auto handle = [&](const std::string& link) { handed.push_back(link); };
  StartupLinks::HandOver(handle);
  StartupLinks::HandOver(handle);
  EXPECT_THAT(handed, ElementsAre("quennathtcg://signin?attempt=2"));
  EXPECT_FALSE(StartupLinks::Listening());
}

TEST(StartupLinks, HoldsTheLinkThatLaunchedTheProgram) {
  // The scheme is recognised in another case, and the link is held as it was written.
  const std::vector<std::string> arguments{"--windowed", "QuennathTCG://signin?attempt=7"};
  // An injected link waits until Deliver, so listening may begin after the injection as long as it
  // comes before the delivery.
  host::DeepLinks::Inject(*host::DeepLinks::Among(arguments));
  StartupLinks::Listen();
  host::DeepLinks::Deliver();
  EXPECT_EQ(StartupLinks::Held(), "QuennathTCG://signin?attempt=7");
}

TEST(StartupLinks, LeavesLaterLinksToWhoeverTookOver) {
  StartupLinks::Listen();
  std::vector<std::string> shell;
  Connections connections;
  // A second receiver on the same signal gets both links: holding one does not keep it from the
  // others.
  connections.Add(host::DeepLinks::Activated(),
                  [&](const std::string& link) { shell.push_back(link); });
  Arrive("quennathtcg://early");

  std::vector<std::string> handed;
  StartupLinks::HandOver([&](const std::string& link) { handed.push_back(link); });
  Arrive("quennathtcg://late");
  EXPECT_THAT(handed, ElementsAre("quennathtcg://early"));
  EXPECT_THAT(shell, ElementsAre("quennathtcg://early", "quennathtcg://late"));
  EXPECT_EQ(StartupLinks::Held(), std::nullopt);
}

TEST(StartupLinks, HandsNothingWhenNothingIsHeld) {
  int calls = 0;
  // Called before anything listens, then again while listening with no link held; neither may call
  // the handler.
  StartupLinks::HandOver([&](const std::string&) { ++calls; });
  StartupLinks::Listen();
  StartupLinks::HandOver([&](const std::string&) { ++calls; });
  EXPECT_EQ(calls, 0);
  // Handing over without a handler lets the held link go.
  StartupLinks::Keep("quennathtcg://dropped");
  StartupLinks::HandOver(nullptr);
  EXPECT_EQ(StartupLinks::Held(), std::nullopt);
}

}  // namespace
}  // namespace quennath::menus
