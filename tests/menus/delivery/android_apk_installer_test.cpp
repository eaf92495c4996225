/*
 * Checks that the installer hands its calls to a static Java plug-in class and reads its status
 * back, with a fake Java environment standing where a device would. The fixture defines that class
 * with two static methods. The status lambda reads the fixture's field when it is called, so a
 * test changes the next answer by changing the field. A last test leaves the fake out and expects
 * both calls to throw.
 */
#include "menus/delivery/android_apk_installer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/errors.h"
#include "platform/host/java_bridge.h"
#include "support/java/fake_java.h"

namespace quennath::menus {
namespace {

using host::JavaRef;
using host::JavaValue;

/// The plug-in as the application ships it, with the status the test sets.
class ApkPlugIn : public testing::Test {
 protected:
  ApkPlugIn() {
    java.Define("android.app.Activity");
    activity = java.New("android.app.Activity");
    java.SetActivity(activity);
    auto plugIn = java.Define(std::string(AndroidApkInstaller::PlugIn));
    plugIn.StaticMethod("install", "(Landroid/app/Activity;Ljava/lang/String;)Ljava/lang/String;",
                        [](const JavaRef&, auto) { return JavaValue::String("ok"); });
    plugIn.StaticMethod("status", "()Ljava/lang/String;",
                        [this](const JavaRef&, auto) { return JavaValue::String(status); });
  }

  // Declared first so that it is destroyed last, after the reference kept in `activity`.
  FakeJava java;
  JavaRef activity;
  std::optional<std::string> status = "pending";
  AndroidApkInstaller installer;
};

TEST_F(ApkPlugIn, HandsTheActivityAndThePathToInstallAndReleasesWhatItTook) {
  const int held = java.Held();
  installer.Install("/cache/Update/QuennathTCG.apk");
  const auto calls = java.CallsOf("install");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].Arguments.size(), 2u);
  EXPECT_TRUE(calls[0].Arguments[0].AsObject().Is(activity));
  EXPECT_EQ(calls[0].Arguments[1].AsString(), "/cache/Update/QuennathTCG.apk");
  // The count was read before the call, so a reference that Install took and did not give back
  // would show as a difference here.
  EXPECT_EQ(java.Held(), held);
}

TEST_F(ApkPlugIn, ReadsTheStatusAndANullAsEmpty) {
  EXPECT_EQ(installer.Status(), "pending");
  status = "installed";
  EXPECT_EQ(installer.Status(), "installed");
  status = std::nullopt;
  EXPECT_EQ(installer.Status(), "");
}

TEST(ApkPlugInAbsent, FailsAsTheBridgeDoesOffAndroid) {
  AndroidApkInstaller installer;
  EXPECT_THROW(installer.Install("/x.apk"), host::JavaError);
  EXPECT_THROW(installer.Status(), host::JavaError);
}

}  // namespace
}  // namespace quennath::menus
