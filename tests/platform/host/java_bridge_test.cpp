/*
 * Checks how calls into Java are matched to methods, how they fail and what their values carry,
 * with FakeJava standing in for the virtual machine. While a FakeJava object lives the static Java
 * functions answer from the classes defined on it; before and after, they fail with NoBridge.
 * Tests define classes with JNI signatures, call them through Java, and pass calls that must fail
 * to FailureOf, which turns the exception into a comparable kind. The JavaValue tests at the end
 * need no world at all.
 */
#include "platform/host/java_bridge.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/java/fake_java.h"

namespace quennath::host {
namespace {

// Runs the call and returns the kind of the JavaError it throws; other exceptions pass through. If
// the call returns normally the test is marked as failed, so the WrongType handed back then is a
// mere filler and cannot make a test that expects WrongType pass.
JavaFailure FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const JavaError& error) {
    return error.Kind();
  }
  ADD_FAILURE() << "the call went through";
  return JavaFailure::WrongType;
}

// No FakeJava is alive here, so the empty references and arguments are not what makes the calls
// fail: the absence of a bridge has to be noticed first.
TEST(JavaBridge, WithoutJavaEveryCallFailsAsNoBridge) {
  EXPECT_FALSE(Java::Available());
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"class", [] { Java::Class("com.quennath.share.ImageShare"); }},
      {"raw class", [] { Java::FindClass("java/lang/reflect/Field"); }},
      {"static field", [] { Java::GetStatic({}, "SDK_INT", JavaType::Int); }},
      {"static call", [] { Java::CallStatic({}, "stop", JavaType::Void); }},
      {"call", [] { Java::Call({}, "getClass", JavaType::Object); }},
      {"method id", [] { Java::Method({}, "get", "(Ljava/lang/Object;)Ljava/lang/Object;"); }},
      {"activity", [] { Java::CurrentActivity(); }},
      {"permission", [] { AndroidPermissions::Granted("android.permission.POST_NOTIFICATIONS"); }},
      {"request", [] { AndroidPermissions::Request("android.permission.CAMERA", {}); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(FailureOf(call), JavaFailure::NoBridge) << name;
}

TEST(JavaBridge, AnInstalledWorldAnswersUntilItEnds) {
  {
    FakeJava world;
    EXPECT_TRUE(Java::Available());
    world.Define("com.quennath.Answers").StaticMethod("six", "()I", [](const JavaRef&, auto) {
      return JavaValue::Int(6);
    });
    const JavaRef type = Java::Class("com.quennath.Answers");
    EXPECT_EQ(Java::CallStatic(type, "six", JavaType::Int).AsInt(), 6);
    // The method is found by name and arguments but answers an int, hence WrongType; an unknown
    // name gives NoMember instead.
    EXPECT_EQ(FailureOf([&] { Java::CallStatic(type, "six", JavaType::String); }),
              JavaFailure::WrongType);
    EXPECT_EQ(FailureOf([&] { Java::CallStatic(type, "seven", JavaType::Int); }),
              JavaFailure::NoMember);
    EXPECT_EQ(FailureOf([] { Java::Class("com.quennath.Missing"); }), JavaFailure::NoClass);
  }
  // The world's destructor has run at the closing brace and has taken the bridge away with it.
  EXPECT_FALSE(Java::Available());
}

TEST(JavaBridge, ACallReachesOnlyAMethodWhoseParametersTakeItsArguments) {
  FakeJava world;
  world.Define("android.app.Activity");
  world.Define("com.quennath.app.QuennathActivity").Extends("android.app.Activity");
  world.Define("java.util.Date");
  // Two overloads share one name and differ in their answer, true for the three-parameter one and
  // false for the int one, so the result tells which was reached.
  world.Define("com.quennath.Share")
      .StaticMethod("share", "(Landroid/app/Activity;[BLjava/lang/String;)Z",
                    [](const JavaRef&, auto) { return JavaValue::Boolean(true); })
      .StaticMethod("share", "(I)Z",
                    [](const JavaRef&, auto) { return JavaValue::Boolean(false); });
  const JavaRef share = Java::Class("com.quennath.Share");
  const JavaValue activity = JavaValue::Object(world.New("com.quennath.app.QuennathActivity"));
  const JavaValue date = JavaValue::Object(world.New("java.util.Date"));
  const std::array png{std::byte{0x89}};
  const JavaValue bytes = JavaValue::Bytes(png);
  const JavaValue name = JavaValue::String("deck.png");

  // An activity of the application's own class goes where an activity is wanted; null anywhere.
  EXPECT_TRUE(
      Java::CallStatic(share, "share", JavaType::Boolean, {activity, bytes, name}).AsBoolean());
  EXPECT_TRUE(Java::CallStatic(share, "share", JavaType::Boolean,
                               {JavaValue(), JavaValue::Bytes({}), JavaValue::String(std::nullopt)})
                  .AsBoolean());
  EXPECT_FALSE(
      Java::CallStatic(share, "share", JavaType::Boolean, {JavaValue::Int(3)}).AsBoolean());

  // Each row differs from a fitting call in its argument types or their number. No conversion is
  // made to rescue it, not even from a long to an int, so the lookup finds no overload and reports
  // NoMember.
  const struct {
    const char* Case;
    std::vector<JavaValue> Arguments;
  } refused[] = {
      {"an object of another class", {date, bytes, name}},
      {"a string for the bytes", {activity, name, name}},
      {"bytes for the string", {activity, bytes, bytes}},
      {"too few arguments", {activity, bytes}},
      {"too many arguments", {activity, bytes, name, name}},
      {"a long for an int", {JavaValue::Long(3)}},
      {"a boolean for an object", {JavaValue::Boolean(true), bytes, name}},
  };
  for (const auto& [what, arguments] : refused)
    EXPECT_EQ(FailureOf([&] { Java::CallStatic(share, "share", JavaType::Boolean, arguments); }),
              JavaFailure::NoMember)
        << what;
  // A boolean method called as a void one or as answering an object is refused too.
  for (JavaType returns : {JavaType::Void, JavaType::Object, JavaType::Int})
    EXPECT_EQ(
        FailureOf([&] { Java::CallStatic(share, "share", returns, {activity, bytes, name}); }),
        JavaFailure::WrongType);
  // The three are the two accepted three-argument calls and the one with an int. The calls with a
  // wrong return type are missing from the count as well, so that type is checked before the
  // method's body runs.
  EXPECT_EQ(world.CallsOf("share").size(), 3u) << "no refused call reached the method";
}

TEST(JavaBridge, TheCurrentActivityLeavesNoReferenceToThePlayerBehind) {
  FakeJava world;
  world.Define("android.app.Activity");
  JavaRef activity = world.New("android.app.Activity");
  world.SetActivity(activity);
  // Counted after the activity is installed, so the references held by the test and the world are
  // already in it.
  const int before = world.Held();

  const JavaRef read = Java::CurrentActivity();
  EXPECT_TRUE(read.Is(activity));
  // The one extra reference is the one that read owns. Any other taken on the way to the activity
  // must have been released by now, or the count would be higher.
  EXPECT_EQ(world.Held(), before + 1);
}

TEST(JavaValue, KeepsItsTypeAndRefusesToBeReadAsAnother) {
  EXPECT_TRUE(JavaValue::Boolean(true).AsBoolean());
  EXPECT_EQ(JavaValue::Long(-5).AsLong(), -5);
  // Reading does not convert: neither a boolean nor a string of digits can be taken as an int.
  EXPECT_EQ(FailureOf([] { (void)JavaValue::Boolean(true).AsInt(); }), JavaFailure::WrongType);
  EXPECT_EQ(FailureOf([] { (void)JavaValue::String("6").AsInt(); }), JavaFailure::WrongType);

  // A null string is a string, and a null object is any null reference.
  EXPECT_EQ(JavaValue::String(std::nullopt).Type(), JavaType::String);
  EXPECT_TRUE(JavaValue::String(std::nullopt).IsNull());
  // A default value is a null reference and can be read as a null string, which differs from the
  // empty string below.
  EXPECT_EQ(JavaValue().AsString(), std::nullopt);
  EXPECT_EQ(JavaValue::String("").AsString(), "");
  EXPECT_FALSE(JavaValue().AsObject());
}

TEST(JavaValue, CarriesACopyOfTheBytesWithTheirBitsUnchanged) {
  std::array bytes{std::byte{0x89}, std::byte{0x50}, std::byte{0xFF}};
  const JavaValue value = JavaValue::Bytes(bytes);
  // Changing the source after the value was made shows that the value does not refer to the
  // caller's array.
  bytes[0] = std::byte{0};
  ASSERT_EQ(value.AsBytes().size(), 3u);
  EXPECT_EQ(value.AsBytes()[0], std::byte{0x89});
  // Java's bytes are signed, so a value with the top bit set shows that the sign does not disturb
  // it.
  EXPECT_EQ(value.AsBytes()[2], std::byte{0xFF});
  EXPECT_EQ(value.Printed(), "byte[3]");
}

}  // namespace
}  // namespace quennath::host
