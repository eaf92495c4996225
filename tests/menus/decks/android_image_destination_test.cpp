/*
 * Runs AndroidImageDestination against a fake Java runtime and checks what reaches the plug-in's
 * static methods and how each outcome becomes an ImageHandoff. Save calls `share` and Copy calls
 * `copy`. The fixture's plug-in returns whatever `answer` holds, while the plain tests build their
 * own FakeJava to leave the plug-in out, change what it takes or make it throw. A false answer is
 * a quiet failure, whereas a call that cannot be completed also logs a warning naming the method.
 */
#include "menus/decks/android_image_destination.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/java_bridge.h"
#include "support/java/fake_java.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using host::JavaRef;
using host::JavaValue;

// Nothing here decodes the picture, so five bytes are enough. 0x89 and 0xFF lie above 0x7F and are
// negative as Java's signed bytes, so a conversion that loses the top bit shows in the comparison.
const std::vector<std::byte> kPng = {std::byte{0x89}, std::byte{'P'}, std::byte{'N'},
                                     std::byte{'G'}, std::byte{0xFF}};

// The tests append the method's name and "): ", which pins the method but leaves the reason after
// it free.
constexpr const char* kWarning = "The deck's picture was not handed on (";
/// What "share" and "copy" take and answer.
constexpr const char* kTakes = "(Landroid/app/Activity;[BLjava/lang/String;)Z";

/// The plug-in as the application ships it, answering as the test says.
class ImageShare : public testing::Test {
 protected:
  ImageShare() {
    java.Define("android.app.Activity");
    activity = java.New("android.app.Activity");
    java.SetActivity(activity);
    auto plugIn = java.Define("com.quennath.share.ImageShare");
    // The lambda reads `answer` through `this` at each call, so a test may change it after the
    // constructor has run.
    for (const char* method : {"share", "copy"})
      plugIn.StaticMethod(method, kTakes,
                          [this](const JavaRef&, auto) { return JavaValue::Boolean(answer); });
  }

  /// The file name the plug-in was last given with `method`.
  std::optional<std::string> NameGiven(const char* method) const {
    // Arguments follow the order in kTakes: activity at 0, bytes at 1, name at 2. No value means
    // that the method was not called.
    const auto calls = java.CallsOf(method);
    if (calls.empty()) return std::nullopt;
    return calls.back().Arguments.at(2).AsString();
  }

  // Members are destroyed in reverse order, so the fake runtime must stay first to outlive the
  // activity reference and the destination.
  FakeJava java;
  JavaRef activity;
  bool answer = true;
  AndroidImageDestination destination;
};

TEST_F(ImageShare, HandsTheActivityTheBytesAndTheNameAndTakesTrueForDone) {
  // The fixture keeps its own reference to the activity, so the count is compared with this
  // earlier value and not with zero.
  const int held = java.Held();
  EXPECT_EQ(destination.Save(kPng, "Ember Rush.png"), ImageHandoff::Done);
  const auto calls = java.CallsOf("share");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].Arguments.size(), 3u);
  EXPECT_TRUE(calls[0].Arguments[0].AsObject().Is(activity));
  const auto bytes = calls[0].Arguments[1].AsBytes();
  EXPECT_EQ(std::vector<std::byte>(bytes.begin(), bytes.end()), kPng);
  EXPECT_EQ(calls[0].Arguments[2].AsString(), "Ember Rush.png");
  EXPECT_EQ(java.Held(), held) << "every reference is released";
}

TEST_F(ImageShare, NamesThePictureAsTheCallerSuggestsElseByDefault) {
  const struct {
    std::optional<std::string> Suggested;
    const char* Given;
  } cases[] = {{std::nullopt, "deck.png"}, {"", "deck.png"}, {"My deck.png", "My deck.png"}};
  for (const auto& c : cases) {
    destination.Save(kPng, c.Suggested);
    EXPECT_EQ(NameGiven("share"), c.Given) << c.Suggested.value_or("(none)");
  }
  // Copy takes no name from its caller; the plug-in gets a fixed one that differs from Save's
  // default.
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Done);
  EXPECT_EQ(NameGiven("copy"), "deck-image.png");
}

TEST_F(ImageShare, APictureNotHandedOnFailsQuietly) {
  const LogCapture log;
  answer = false;
  EXPECT_EQ(destination.Save(kPng, "deck.png"), ImageHandoff::Failed);
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Failed);
  EXPECT_EQ(destination.Copy({}), ImageHandoff::Failed);
  EXPECT_EQ(destination.Save({}, std::nullopt), ImageHandoff::Failed);
  // Four hand-offs were tried, but only the first Save and the first Copy carried bytes, hence two
  // calls.
  EXPECT_EQ(java.Calls().size(), 2u) << "an empty picture reaches no plug-in";
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());
}

TEST(AndroidImageDestination, AMissingPlugInFailsWithAWarningNamingTheMethod) {
  FakeJava java;
  java.Define("android.app.Activity");
  java.SetActivity(java.New("android.app.Activity"));
  const LogCapture log;
  AndroidImageDestination destination;
  const int held = java.Held();
  EXPECT_EQ(destination.Save(kPng, std::nullopt), ImageHandoff::Failed);
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Failed);
  EXPECT_EQ(java.Held(), held) << "the activity taken before the failure is released";
  EXPECT_TRUE(log.Contains(std::string(kWarning) + "share): ")) << log.Lines().size();
  EXPECT_TRUE(log.Contains(std::string(kWarning) + "copy): "));
}

TEST(AndroidImageDestination, APlugInThatTakesOtherArgumentsIsNotReached) {
  // The plug-in of an older application took the picture as a string: Java refuses the call.
  FakeJava java;
  java.Define("android.app.Activity");
  java.SetActivity(java.New("android.app.Activity"));
  java.Define("com.quennath.share.ImageShare")
      .StaticMethod("share", "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)Z",
                    [](const JavaRef&, auto) { return JavaValue::Boolean(true); });
  const LogCapture log;
  // The method's name matches but its descriptor has a string where kTakes has a byte array. The
  // lambda would answer true, so Done here would mean that the mismatch went unnoticed.
  EXPECT_EQ(AndroidImageDestination().Save(kPng, std::nullopt), ImageHandoff::Failed);
  EXPECT_TRUE(java.CallsOf("share").empty());
  EXPECT_TRUE(log.Contains(std::string(kWarning) + "share): "));
}

TEST(AndroidImageDestination, AThrowingPlugInOrNoJavaAtAllIsAFailureToo) {
  const LogCapture log;
  {
    // This block ends the fake runtime before the last Copy, which then runs with no Java to call.
    // The log is outside it and spans both halves.
    FakeJava java;
    java.Define("android.app.Activity");
    java.SetActivity(java.New("android.app.Activity"));
    java.Define("com.quennath.share.ImageShare")
        .StaticMethod("share", kTakes, [](const JavaRef&, auto) -> JavaValue {
          FakeJava::Throw("java.lang.SecurityException", "no storage for pictures");
        });
    const int held = java.Held();
    EXPECT_EQ(AndroidImageDestination().Save(kPng, std::nullopt), ImageHandoff::Failed);
    EXPECT_TRUE(log.Contains(std::string(kWarning) + "share): no storage for pictures"));
    EXPECT_EQ(java.Held(), held) << "every reference is released when the plug-in throws";
  }
  EXPECT_EQ(AndroidImageDestination().Copy(kPng), ImageHandoff::Failed);
}

}  // namespace
}  // namespace quennath::menus
