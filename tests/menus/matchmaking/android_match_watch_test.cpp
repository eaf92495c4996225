/*
 * Checks match notifications in two layers. AndroidMatchNotifications runs against a watch that
 * notes its calls, which shows what it passes on and when; AndroidMatchWatch runs against a fake
 * Java side, which shows the plug-in calls, their arguments and the references held. Permission
 * answers come from a separate thread, as the system would give them. The last test joins both
 * layers and needs the main queue drained before the result arrives.
 */
#include "menus/matchmaking/android_match_watch.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/errors.h"
#include "platform/host/java_bridge.h"
#include "support/java/fake_java.h"

namespace quennath::menus {
namespace {

using host::JavaRef;
using host::JavaValue;

class NotedWatch final : public IMatchWatch {
 public:
  Task<> AskAsync() override {
    calls.push_back("ask");
    return CompletedTask();
  }
  void Start(std::shared_ptr<const MatchWatchStart>) override {
    // Noted before the throw, so a failed start still shows up in the calls.
    calls.push_back("start");
    if (failing) throw Error("the plug-in is missing");
  }
  void Background(bool behind) override { calls.push_back(behind ? "behind" : "back"); }
  void OfferEnded() override { calls.push_back("offer ended"); }
  void Stop() override { calls.push_back("stop"); }

  std::vector<std::string> calls;
  bool failing = false;
};

// The texts stand in the order in which the plug-in's start takes them after the activity, so a
// test can compare them by position. Passing std::nullopt makes a search without a session.
std::shared_ptr<const MatchWatchStart> ASearch(std::optional<std::string> bearer = "bearer-1") {
  return std::make_shared<MatchWatchStart>("http://web.test", std::move(bearer), "SEARCHING",
                                           "MATCH FOUND", "Accept it in time.", "Offers", "Search");
}

TEST(AndroidMatchNotifications, TellsTheWatchOnlyOfTheSearchThatRuns) {
  auto watch = std::make_shared<NotedWatch>();
  AndroidMatchNotifications host(watch);
  host.SearchEnded();
  host.Paused(true);
  host.OfferEnded();
  EXPECT_TRUE(watch->calls.empty()) << "nothing runs yet";

  host.SearchStarted(ASearch());
  host.Paused(true);
  // Leaves no entry in the expected calls: the offer's arrival is not passed to the watch, only
  // its end.
  host.Offered(1, "MATCH FOUND", "Accept it in time.");
  host.OfferEnded();
  host.Paused(false);
  host.SearchEnded();
  // The second end finds no search running, so "stop" appears once, and the pause after it is
  // dropped as well.
  host.SearchEnded();
  host.Paused(true);
  EXPECT_EQ(watch->calls,
            (std::vector<std::string>{"start", "behind", "offer ended", "back", "stop"}));
}

TEST(AndroidMatchNotifications, StopsAWatchWhoseStartFailed) {
  auto watch = std::make_shared<NotedWatch>();
  watch->failing = true;
  AndroidMatchNotifications host(watch);
  EXPECT_THROW(host.SearchStarted(ASearch()), Error);
  // The search counts as running even though its start threw. That is what lets SearchEnded send
  // the stop, which clears up whatever a half-done start left.
  EXPECT_TRUE(host.Running());
  host.SearchEnded();
  EXPECT_EQ(watch->calls, (std::vector<std::string>{"start", "stop"}));
}

TEST(AndroidMatchNotifications, AsksOnlyWhenToldToAndHasNoPushToken) {
  auto watch = std::make_shared<NotedWatch>();
  AndroidMatchNotifications host(watch);
  // Without a push token the result is empty either way; the flag decides only whether the watch
  // is asked.
  EXPECT_EQ(host.ReadyAsync(false).Get(), std::nullopt);
  EXPECT_TRUE(watch->calls.empty());
  EXPECT_EQ(host.ReadyAsync(true).Get(), std::nullopt);
  EXPECT_EQ(watch->calls, (std::vector<std::string>{"ask"}));
  EXPECT_THROW(AndroidMatchNotifications(nullptr), ArgumentError);
}

/// The plug-in as the application ships it, scripted to note its calls.
class PlugIn : public testing::Test {
 protected:
  PlugIn() {
    java.Define("android.app.Activity");
    activity = java.New("android.app.Activity");
    java.SetActivity(activity);
    java.SetSdk(34);
    auto service = java.Define(std::string(AndroidMatchWatch::Service));
    // Names and signatures must match what the watch looks up: start takes the activity and seven
    // strings, background a boolean, and all four return nothing.
    const std::pair<const char*, const char*> methods[] = {
        {"start",
         "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"background", "(Z)V"},
        {"offerEnded", "()V"},
        {"stop", "()V"}};
    for (const auto& [method, signature] : methods)
      service.StaticMethod(method, signature, [](const JavaRef&, auto) { return JavaValue(); });
  }

  FakeJava java;
  JavaRef activity;
};

TEST_F(PlugIn, StartsWithTheActivityAndTheSearchsTextsInOrder) {
  // Counted after the fixture has set up its own references, so only those that Start takes and
  // fails to release would make a difference.
  const int held = java.Held();
  AndroidMatchWatch().Start(ASearch());
  const auto calls = java.CallsOf("start");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Class, "com.quennath.notify.MatchWatch");
  const auto& arguments = calls[0].Arguments;
  ASSERT_EQ(arguments.size(), 8u);
  EXPECT_TRUE(arguments[0].AsObject().Is(activity));
  const std::vector<std::string> texts = {"http://web.test", "bearer-1",           "SEARCHING",
                                          "MATCH FOUND",     "Accept it in time.", "Offers",
                                          "Search"};
  // Offset by one, because argument 0 is the activity.
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(arguments[i + 1].AsString(), texts[i]) << i;
  EXPECT_EQ(java.Held(), held) << "every reference is released";
}

TEST_F(PlugIn, HandsANullBearerForASearchWithoutASession) {
  AndroidMatchWatch().Start(ASearch(std::nullopt));
  const auto arguments = java.CallsOf("start").at(0).Arguments;
  // Argument 2 is the bearer, after the activity and the address. The null still has to be typed
  // as a string to fit the signature.
  EXPECT_EQ(arguments.at(2).Type(), host::JavaType::String);
  EXPECT_TRUE(arguments.at(2).IsNull());
}

TEST_F(PlugIn, TellsTheBackgroundTheOfferAndTheStop) {
  AndroidMatchWatch watch;
  watch.Background(true);
  watch.Background(false);
  watch.OfferEnded();
  watch.Stop();
  const auto calls = java.Calls();
  std::vector<std::string> said;
  for (const auto& call : calls) {
    std::string line = call.Method;
    // Printing the arguments makes the two background calls distinguishable by their value.
    for (const auto& argument : call.Arguments) line += " " + argument.Printed();
    said.push_back(line);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"background true", "background false", "offerEnded",
                                            "stop"}));
}

// Uses a bare FakeJava instead of the fixture, so the activity exists but the plug-in's class was
// never defined and both calls fail.
TEST(AndroidMatchWatch, AMissingPlugInReachesTheCallerAndLeavesNoReference) {
  FakeJava java;
  java.Define("android.app.Activity");
  java.SetActivity(java.New("android.app.Activity"));
  const int held = java.Held();
  AndroidMatchWatch watch;
  EXPECT_THROW(watch.Start(ASearch()), host::JavaError);
  EXPECT_THROW(watch.Stop(), host::JavaError);
  EXPECT_EQ(java.Held(), held);
}

TEST_F(PlugIn, AsksForThePermissionOnlyFromSdk33AndOnlyWhenNotGranted) {
  java.SetSdk(32);
  // Nothing is granted at this point, so it is the SDK level alone that finishes the task without
  // a request.
  EXPECT_TRUE(AndroidMatchWatch().AskAsync().IsDone());
  java.SetSdk(33);
  java.Grant(std::string(AndroidMatchWatch::PostNotifications));
  EXPECT_TRUE(AndroidMatchWatch().AskAsync().IsDone());
  EXPECT_TRUE(java.Requests().empty());
}

TEST_F(PlugIn, WaitsForAnyAnswerThatComesFromTheSystemsThread) {
  // 0 grants, 1 denies and 2 dismisses. Each round has its own FakeJava, so exactly one request is
  // expected every time.
  for (const int which : {0, 1, 2}) {
    FakeJava fresh;
    fresh.SetSdk(33);
    const Task<> asked = AndroidMatchWatch().AskAsync();
    const auto requests = fresh.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Permission, "android.permission.POST_NOTIFICATIONS");
    EXPECT_FALSE(asked.IsDone());
    const auto& answers = requests[0].Answers;
    std::thread system([&] {
      (which == 0 ? answers.Granted : which == 1 ? answers.Denied : answers.Dismissed)();
      answers.Granted();  // A late second answer changes nothing.
    });
    // Joined before the checks, so the answer has been given in full when the task is read.
    system.join();
    EXPECT_TRUE(asked.IsDone()) << which;
    // A refusal or a dismissal also completes the task normally; callers cannot tell the answers
    // apart by failure.
    EXPECT_FALSE(asked.IsFailed()) << which;
  }
}

TEST_F(PlugIn, ReadyGoesOnOnTheMainThreadOnceThePlayerAnswered) {
  java.SetSdk(33);
  AndroidMatchNotifications host(std::make_shared<AndroidMatchWatch>());
  const Task<std::optional<std::string>> ready = host.ReadyAsync(true);
  const auto denied = java.Requests().at(0).Answers.Denied;
  std::thread system(denied);
  system.join();
  // AskAsync's own task is done as soon as the answer comes, on whichever thread; ReadyAsync
  // continues only through the main queue, so it stays open until the drain.
  EXPECT_FALSE(ready.IsDone()) << "it goes on in the main thread's next round";
  MainQueue::Drain();
  ASSERT_TRUE(ready.IsDone());
  EXPECT_EQ(ready.Result(), std::nullopt);
}

}  // namespace
}  // namespace quennath::menus
