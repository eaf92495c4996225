/*
 * Checks the hook that tells the keyboard's Done key from the back key, against a fake Java and a
 * scripted activity. Keep looks for the activity's input connection and puts a forwarder in place
 * of its listener; the forwarder counts Done presses and passes each call on to the listener it
 * replaced. Under tells whether the activity is taken for a GameActivity, Hooked whether the
 * forwarder is in place. The later tests make the lookup fail at different points and check that
 * it gives up with a single warning.
 */
#include "platform/host/game_activity_done.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/java_bridge.h"
#include "platform/host/simulation.h"
#include "support/java/fake_java.h"
#include "support/java/game_activity_script.h"
#include "support/log_capture.h"

namespace quennath::host {
namespace {

// The warnings end with the reason, which the tests append to this.
constexpr const char* kWarning =
    "Quennath: the keyboard's Done key cannot be told from the back key, so Done only puts the "
    "keyboard away: ";

// An Android device with Java and a running GameActivity. The order of the members matters: the
// script is built on the fake Java.
class UnderAGameActivity : public ::testing::Test {
 protected:
  SimulatedDevice android{DeviceProfile::Of(Platform::Android)};
  FakeJava java;
  GameActivityScript app{java};
};

TEST_F(UnderAGameActivity, CountsDonePressesAndStillPassesEveryKeyOn) {
  GameActivityDone::Keep();
  ASSERT_TRUE(GameActivityDone::Under());
  ASSERT_TRUE(GameActivityDone::Hooked());

  // 6 is the one action that counts as Done. The others must reach the listener as well but leave
  // the count alone.
  app.Press(6);
  EXPECT_EQ(GameActivityDone::Dones(), 1);
  app.Press(5);  // Next
  app.Press(0);
  EXPECT_EQ(GameActivityDone::Dones(), 1);
  EXPECT_EQ(app.Heard,
            (std::vector<std::string>{"onEditorAction", "onEditorAction", "onEditorAction"}));
}

TEST_F(UnderAGameActivity, CountsAPressThatComesFromJavasOwnThread) {
  GameActivityDone::Keep();
  std::thread javaThread([this] { app.Press(6); });
  // Joined before the count is read, so the press has been handled in full by then.
  javaThread.join();
  EXPECT_EQ(GameActivityDone::Dones(), 1);
}

TEST_F(UnderAGameActivity, WrapsEachConnectionOnce) {
  GameActivityDone::Keep();
  // The forwarder that the first Keep put in place. Later calls must recognise it and leave it
  // there.
  const JavaRef wrapped = app.Listener();
  GameActivityDone::Keep();
  GameActivityDone::Keep();
  EXPECT_TRUE(app.Listener().Is(wrapped));
  app.Press(6);
  EXPECT_EQ(GameActivityDone::Dones(), 1) << "a second forwarder would count the press again";

  // The keyboard opens on a new connection, which gets a forwarder of its own.
  app.Reconnect();
  GameActivityDone::Keep();
  EXPECT_TRUE(GameActivityDone::Hooked());
  app.Press(6);
  // The count runs on across connections: one press on the old and one on the new.
  EXPECT_EQ(GameActivityDone::Dones(), 2);
}

TEST_F(UnderAGameActivity, IsNotHookedWhileThereIsNoConnectionOrListener) {
  // An empty value is Java's null, so there is no connection to hook. This is still a
  // GameActivity, which a later Keep may hook, hence Under stays true.
  java.Set(app.Surface, "mInputConnection", JavaValue());
  GameActivityDone::Keep();
  EXPECT_TRUE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());

  java.Set(app.Connection, "mListener", JavaValue());
  // Now there is a connection, but its listener is null, and a forwarder would have nothing to
  // pass calls on to.
  java.Set(app.Surface, "mInputConnection", JavaValue::Object(app.Connection));
  GameActivityDone::Keep();
  EXPECT_FALSE(GameActivityDone::Hooked());
}

TEST_F(UnderAGameActivity, ForwardsAnOverloadedNameToTheOverloadThatTakesItsArguments) {
  GameActivityDone::Keep();
  const LogCapture log;
  // The last one listed is tried first; Java refuses it an int, and the earlier one takes it.
  java.CallProxy(app.Listener(), "stateChanged", {JavaValue::Boolean(true)});
  java.CallProxy(app.Listener(), "stateChanged", {JavaValue::Int(1)});
  EXPECT_EQ(app.Heard, (std::vector<std::string>{"stateChanged(Z)", "stateChanged(I)"}));
  // A refusal by one overload is part of the search and not worth a warning.
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());
}

TEST_F(UnderAGameActivity, AListenerThatFailsIsAnsweredWithNothingAndSaidOfOnce) {
  const std::string listener(GameActivityDone::ListenerClass);
  const auto failing = [](const JavaRef&, auto) -> JavaValue {
    FakeJava::Throw("java.lang.IllegalStateException", "the editor has gone");
  };
  // The methods have to be there before the reconnect and the Keep below, so that the new
  // forwarder covers them. They return a boolean, an int and an object, one for each kind of empty
  // answer.
  java.DefineInterface(listener)
      .Method("accepts", "(I)Z")
      .Method("count", "()I")
      .Method("label", "()Ljava/lang/String;");
  java.Define("test.Listener")
      .Method("accepts", "(I)Z", failing)
      .Method("count", "()I", failing)
      .Method("label", "()Ljava/lang/String;", failing);
  app.Reconnect();
  GameActivityDone::Keep();
  ASSERT_TRUE(GameActivityDone::Hooked());
  // Begins after the hook is in place, so that only the failing calls can add warnings.
  const LogCapture log;

  // Java's caller is answered as if nothing had happened, and no C++ exception reaches it.
  JavaValue answer;
  ASSERT_NO_THROW(answer = java.CallProxy(app.Listener(), "accepts", {JavaValue::Int(6)}));
  EXPECT_FALSE(answer.AsBoolean());
  ASSERT_NO_THROW(answer = java.CallProxy(app.Listener(), "count"));
  EXPECT_EQ(answer.AsInt(), 0);
  ASSERT_NO_THROW(answer = java.CallProxy(app.Listener(), "label"));
  EXPECT_TRUE(answer.IsNull());
  const auto warnings = log.Lines(log::Level::Warning);
  // Three calls failed, but only the first is reported.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the editor has gone"), std::string::npos) << warnings[0];

  // The Done key still counts, and still reaches the listener.
  app.Press(6);
  EXPECT_EQ(GameActivityDone::Dones(), 1);
  EXPECT_EQ(app.Heard, (std::vector<std::string>{"onEditorAction"}));
}

TEST_F(UnderAGameActivity, HoldsNoMoreReferencesForEachKeepOrKeyPress) {
  GameActivityDone::Keep();
  // Measured after the first Keep, since the hook itself holds references for as long as it is in
  // place.
  const int held = java.Held();
  for (int i = 0; i < 3; ++i) {
    GameActivityDone::Keep();
    app.Press(6);
    // Goes through the search among overloads, so that references taken there are counted too.
    java.CallProxy(app.Listener(), "stateChanged", {JavaValue::Int(i)});
  }
  EXPECT_EQ(GameActivityDone::Dones(), 3);
  EXPECT_EQ(java.Held(), held);
}

TEST_F(UnderAGameActivity, LeavesWhatTheListenerDoesNotDeclareToTheBridge) {
  GameActivityDone::Keep();
  const JavaRef listener = app.Listener();
  // The listener's interface does not declare equals, so the bridge answers for the forwarder
  // itself. Passed on, the question would be put to the wrapped listener, which is another object.
  EXPECT_TRUE(java.CallProxy(listener, "equals", {JavaValue::Object(listener)}).AsBoolean());
  EXPECT_TRUE(app.Heard.empty());
}

TEST_F(UnderAGameActivity, AnActivityThatIsNoGameActivityLooksUpNoField) {
  java.Define("android.app.Activity");
  // Replaces the activity that the fixture set up, before the first Keep looks at it.
  java.SetActivity(java.New("android.app.Activity"));
  GameActivityDone::Keep();
  EXPECT_FALSE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());
  // The class is settled first; the search through fields is only for a GameActivity.
  EXPECT_TRUE(java.CallsOf("getDeclaredFields").empty());
  app.Press(6);
  EXPECT_EQ(GameActivityDone::Dones(), 0) << "nothing was wrapped";
}

TEST(GameActivityDone, WithoutAConnectionFieldGivesUpOnceAndTakesEveryDoneForBack) {
  const SimulatedDevice android(DeviceProfile::Of(Platform::Android));
  FakeJava java;
  // The script leaves out the field that the hook looks for, so the lookup fails partway.
  const GameActivityScript app(java, {.ConnectionField = false});
  const LogCapture log;
  GameActivityDone::Keep();
  // The second call must neither search nor warn again.
  GameActivityDone::Keep();
  // Still true without a hook: the activity is a GameActivity whose Done cannot be told apart.
  EXPECT_TRUE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());
  const auto warnings = log.Lines(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(std::string(kWarning) +
                             "GameActivity's text input has no input connection field"),
            std::string::npos)
      << warnings[0];
}

TEST(GameActivityDone, AJavaFailureGivesUpForTheProcess) {
  const SimulatedDevice android(DeviceProfile::Of(Platform::Android));
  FakeJava java;
  java.Define(std::string(GameActivityDone::GameActivityClass));
  // The activity is of the right class but fails when asked for it, so the error comes from Java
  // and not from a missing field.
  java.Define(GameActivityScript::Activity)
      .Extends(std::string(GameActivityDone::GameActivityClass))
      .Method("getClass", "()Ljava/lang/Class;", [](const JavaRef&, auto) -> JavaValue {
        FakeJava::Throw("java.lang.SecurityException", "the activity hides its class");
      });
  java.SetActivity(java.New(GameActivityScript::Activity));
  const LogCapture log;
  GameActivityDone::Keep();
  GameActivityDone::Keep();
  EXPECT_TRUE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());
  // Two Keeps made one call, so the first failure is remembered.
  EXPECT_EQ(java.CallsOf("getClass").size(), 1u) << "nothing is tried again";
  EXPECT_TRUE(log.Contains(std::string(kWarning) + "the activity hides its class"));
}

TEST(GameActivityDone, OnlyAMissingClassSaysThereIsNoGameActivity) {
  // With no activity yet, loading the class fails otherwise than by its absence: the hook cannot
  // tell, and takes every Done for the back key rather than guess.
  const SimulatedDevice android(DeviceProfile::Of(Platform::Android));
  FakeJava java;
  java.Define(std::string(GameActivityDone::GameActivityClass));
  const LogCapture log;
  GameActivityDone::Keep();
  EXPECT_TRUE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());
  EXPECT_EQ(log.Lines(log::Level::Warning).size(), 1u);
}

TEST(GameActivityDone, DoesNothingOffAndroidOrWithoutJava) {
  {
    FakeJava java;  // Java is there, but the device is a desktop.
    GameActivityDone::Keep();
    EXPECT_FALSE(GameActivityDone::Under());
    // Off Android the hook must not even call into Java.
    EXPECT_TRUE(java.Calls().empty());
  }
  // The fake Java ended with the block above, so now the device is Android but there is no Java to
  // ask. That is no failure either, and nothing is logged.
  const SimulatedDevice android(DeviceProfile::Of(Platform::Android));
  const LogCapture log;
  GameActivityDone::Keep();
  EXPECT_FALSE(GameActivityDone::Under());
  EXPECT_FALSE(GameActivityDone::Hooked());
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());
}

}  // namespace
}  // namespace quennath::host
