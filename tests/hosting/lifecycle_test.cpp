/*
 * Tests what the client does when its window or device goes to the background and comes back.
 * BackgroundPacing chooses a frame pace from the settings and the window's state and applies it to
 * the frame loop, while ClientLifecycle feeds it focus changes and reports how long each pause
 * lasted. A driven clock stands in for real time, so pauses are exact. Smaller tests cover host
 * hooks that throw, the country read from a locale, and the mapping of a cursor position into a
 * letterboxed picture.
 */
#include <chrono>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "hosting/background_pacing.h"
#include "hosting/client_lifecycle.h"
#include "hosting/device_country.h"
#include "hosting/kept_link.h"
#include "platform/host/application.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/java_bridge.h"
#include "platform/host/simulation.h"
#include "platform/scene/frame.h"
#include "session/scripted_server.h"
#include "support/java/fake_java.h"
#include "support/log_capture.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using host::Platform;
using testing::ElementsAre;

constexpr auto kAskedSeats = R"({"version":19,"request":{"type":"MatchSeats"}})";
constexpr auto kSeating = R"({"type":"Seating","match":3,"one":"ada","two":"bo",)"
                          R"("oneSleeve":null,"twoSleeve":null})";

// Reads the pace the frame loop really has, and not what BackgroundPacing believes it applied.
host::FramePace Engine() { return host::FramePacer::Current(); }

TEST(BackgroundPacing, SlowsOnlyADesktopWindowInTheBackgroundWhenTheSettingsAsk) {
  // A pace lists frames per second, vSync and how many frames go by for each one drawn. {10, 0,
  // 10} therefore runs ten frames a second and draws about one of them. With the limit off, or on
  // a phone, the settings' 144 and 1 come through unchanged.
  const std::tuple<bool, Platform, WindowState, Pace> cases[] = {
      {true, Platform::Linux, WindowState::Focused, {144, 1, 1}},
      {true, Platform::Windows, WindowState::Unfocused, {10, 0, 1}},
      {true, Platform::MacOs, WindowState::Hidden, {10, 0, 10}},
      {false, Platform::Linux, WindowState::Unfocused, {144, 1, 1}},
      {false, Platform::Linux, WindowState::Hidden, {144, 1, 1}},
      {true, Platform::Android, WindowState::Unfocused, {144, 1, 1}},
      {true, Platform::Ios, WindowState::Hidden, {144, 1, 1}},
  };
  for (const auto& [limit, platform, window, pace] : cases)
    EXPECT_EQ(BackgroundPacing::For(144, 1, limit, platform, window), pace)
        << limit << " " << static_cast<int>(platform) << " " << static_cast<int>(window);
}

TEST(BackgroundPacing, ALostFocusDropsToTheBackgroundPaceAndItsReturnRestoresTheSettings) {
  // Pushes the settings in. The window counts as focused until told otherwise, so they take effect
  // at once.
  BackgroundPacing::Foreground(75, 2, true, Platform::Linux);
  EXPECT_EQ(Engine(), (host::FramePace{75, 2, 1}));

  BackgroundPacing::Report(WindowState::Unfocused);
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 1}));
  BackgroundPacing::Report(WindowState::Hidden);
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 10}));
  EXPECT_EQ(BackgroundPacing::Applied()->Text(), "10 fps, vSync 0, every 10 frame(s) drawn");

  // Only the window state is reported here; 75 and 2 come back because the settings were
  // remembered while the slower pace ran.
  BackgroundPacing::Report(WindowState::Focused);
  EXPECT_EQ(Engine(), (host::FramePace{75, 2, 1}));
  EXPECT_EQ(BackgroundPacing::Window(), WindowState::Focused);
}

TEST(BackgroundPacing, WaitsForTheSettingsBeforeTouchingTheFrameLoop) {
  // The pace is compared with whatever it was before, so the test does not depend on the loop's
  // starting values.
  const host::FramePace untouched = Engine();
  // With no settings known there is nothing to return to later, so the state is only remembered
  // and no pace is applied.
  BackgroundPacing::Report(WindowState::Hidden);
  EXPECT_EQ(Engine(), untouched);
  EXPECT_EQ(BackgroundPacing::Applied(), std::nullopt);
  EXPECT_EQ(BackgroundPacing::Window(), WindowState::Hidden);

  BackgroundPacing::Foreground(60, 1, true, Platform::Linux);
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 10})) << "the state reported first";

  // Pushing again applies even when nothing changed, so a pace set behind its back is mended.
  host::FramePacer::Set({30, 1, 1});
  BackgroundPacing::Foreground(60, 1, true, Platform::Linux);
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 10}));
}

TEST(BackgroundPacing, RestoresASavedStateAndHookWithoutApplyingThem) {
  BackgroundPacing::Foreground(60, 1, true, Platform::Linux);
  BackgroundPacing::HiddenWindow() = [] { return true; };
  const auto saved = BackgroundPacing::Save();

  // Both the hook and the state are changed after saving, so that Restore has something to undo.
  BackgroundPacing::HiddenWindow() = nullptr;
  BackgroundPacing::Report(WindowState::Unfocused);
  BackgroundPacing::Restore(saved);
  // Restore brings back the remembered state but leaves the frame loop alone: the engine keeps the
  // unfocused pace although the window reads as focused again.
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 1}));
  EXPECT_EQ(BackgroundPacing::Window(), WindowState::Focused);
  EXPECT_TRUE(BackgroundPacing::ReadHidden());
}

TEST(HostHooks, OneThatThrowsIsDroppedAfterOneWarning) {
  LogCapture log;
  int asked = 0;
  // Both hooks add to one counter. Three rounds with two hooks could make six calls, so a total of
  // two means each ran once and was then dropped.
  BackgroundPacing::HiddenWindow() = [&]() -> bool {
    ++asked;
    throw std::runtime_error("no compositor");
  };
  WindowAttention::Host() = [&] {
    ++asked;
    throw std::runtime_error("no raise");
  };
  for (int time = 0; time < 3; ++time) {
    // A hook that failed, or is no longer there, answers false, so the window is treated as not
    // hidden.
    EXPECT_FALSE(BackgroundPacing::ReadHidden());
    WindowAttention::Ask();
  }
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(BackgroundPacing::HiddenWindow());
  const auto warnings = log.Lines(log::Level::Warning);
  // The size is asserted before the lines are indexed. Their order follows the loop, which asks
  // about the hidden window first.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], testing::StartsWith(
                               "the window's host could not say whether the window is hidden, so a "
                               "hidden window runs at the unfocused pace for the rest of this "
                               "session: "));
  EXPECT_THAT(warnings[0], testing::HasSubstr("no compositor"));
  EXPECT_THAT(warnings[1], testing::StartsWith(
                               "the window could not be brought to the front, so a match offer in "
                               "another window is only heard for the rest of this session: "));
  EXPECT_THAT(warnings[1], testing::HasSubstr("no raise"));
}

TEST(HostHooks, AttentionRunsTheHostsHook) {
  WindowAttention::Ask();  // none installed
  int raised = 0;
  WindowAttention::Host() = [&] { ++raised; };
  WindowAttention::Ask();
  EXPECT_EQ(raised, 1);
}

class LifecycleTest : public testing::Test {
 protected:
  LifecycleTest() {
    // Focus and settings are put in place before Install, because the lifecycle takes up the
    // application's focus when it wakes and would otherwise start from whatever an earlier test
    // left.
    host::Application::ReportFocus(true);
    BackgroundPacing::Foreground(60, 1, true, Platform::Linux);
    lifecycle = ClientLifecycle::Install();
    // Records each pause in place of acting on it, so the tests can compare the lengths in
    // seconds.
    lifecycle->Resumed = [this](Seconds paused) { resumes.push_back(paused.count()); };
  }

  // Runs one round of component updates. No time passes in it; the clock moves only when a test
  // advances it.
  void Frame() { scene::UpdateComponents(); }

  DrivenClock clock;
  ClientLifecycle* lifecycle = nullptr;
  std::vector<double> resumes;
};

TEST_F(LifecycleTest, PacesByFocusAndAsksTheHiddenHookEachFrameInTheBackground) {
  int asked = 0;
  bool hidden = false;
  BackgroundPacing::HiddenWindow() = [&] {
    ++asked;
    return hidden;
  };
  Frame();
  EXPECT_EQ(asked, 0) << "a focused window is not asked about";

  // Losing focus asks the hook at once, without waiting for a frame. That is the first of the
  // three asks counted below; the two frames that follow make the others.
  host::Application::ReportFocus(false);
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 1}));
  hidden = true;
  Frame();
  EXPECT_EQ(Engine(), (host::FramePace{10, 0, 10}));
  Frame();
  EXPECT_EQ(asked, 3);

  host::Application::ReportFocus(true);
  EXPECT_EQ(Engine(), (host::FramePace{60, 1, 1}));
  Frame();
  EXPECT_EQ(asked, 3);
}

// Does not use the fixture, whose constructor reports the application as focused before it
// installs the lifecycle.
TEST(ClientLifecycle, WakesWithTheApplicationsFocus) {
  host::Application::ReportFocus(false);
  BackgroundPacing::Foreground(60, 1, true, Platform::Linux);
  ClientLifecycle::Install();
  EXPECT_EQ(BackgroundPacing::Window(), WindowState::Unfocused);
}

TEST_F(LifecycleTest, AResumeHandsOverHowLongThePauseLasted) {
  Frame();
  host::Application::ReportPause(false);
  EXPECT_THAT(resumes, ElementsAre()) << "a resume without a pause";

  host::Application::ReportPause(true);
  clock.Advance(20s);
  host::Application::ReportPause(false);
  // The clock has jumped 20 seconds since the last frame. This frame must not take that jump for a
  // second pause, or 20 would be recorded twice.
  Frame();
  host::Application::ReportPause(true);
  clock.Advance(3s);
  host::Application::ReportPause(false);
  Frame();
  // A second resume with no new pause before it adds nothing.
  host::Application::ReportPause(false);
  EXPECT_THAT(resumes, ElementsAre(20, 3));
}

TEST_F(LifecycleTest, AGapInTheClockBetweenFramesIsAPause) {
  Frame();
  // Just short of what counts as a pause, and the frame after it starts the measurement anew. The
  // next gap is therefore reported as 40 seconds and not as 44.9.
  clock.Advance(4.9s);
  Frame();
  EXPECT_THAT(resumes, ElementsAre()) << "a slow frame";
  clock.Advance(40s);
  Frame();
  Frame();
  EXPECT_THAT(resumes, ElementsAre(40));
}

TEST_F(LifecycleTest, AResumeProbesEveryLiveLink) {
  // Puts the real rule in place of the fixture's recorder.
  lifecycle->Resumed = ResumeRule::Resumed;
  session::ScriptedServer servers[2];
  std::vector<std::shared_ptr<KeptLink>> kept;
  // A shared pointer runs its deleter even when it holds null, so this acts as a guard that
  // disposes the links on every way out, a failed assertion included. It is declared after the
  // list and so runs before the list is destroyed.
  const auto disposeAll = std::shared_ptr<void>(nullptr, [&](void*) {
    for (const auto& link : kept) link->Dispose();
  });
  for (auto& server : servers) {
    kept.push_back(KeptLink::Make([] {}));
    ASSERT_TRUE(kept.back()->Hold(server.Connect()));
    ASSERT_EQ(server.NextRequest(), kAskedSeats);
    server.Answer(kSeating);
  }
  clock.AwaitWaiter(2s);

  // The clock does not move between the two reports, so the pause lasts 0 seconds, which is short
  // enough for a probe and not a new link.
  host::Application::ReportPause(true);
  host::Application::ReportPause(false);
  for (auto& server : servers)
    EXPECT_EQ(server.NextRequest(), kAskedSeats) << "asked again without waiting out the interval";
}

TEST(DeviceCountry, TakesTheCountryFromALocale) {
  // The country must be two letters. A lone "US" is accepted, while a lone "us" reads as a
  // language. After a language, small letters are raised, so "pt-br" gives BR. An encoding such as
  // ".UTF-8" or a modifier such as "@latin" is ignored, and a script such as "Hans" is passed
  // over. "en_1A" fails on its digit.
  const std::tuple<const char*, std::optional<std::string>> cases[] = {
      {"en_US", "US"},         {"pt-br", "BR"},      {"US", "US"},          {"de_DE.UTF-8", "DE"},
      {"sr_RS@latin", "RS"},   {"us", std::nullopt}, {"USA", std::nullopt}, {"", std::nullopt},
      {"en_1A", std::nullopt}, {"zh-Hans-CN", "CN"},
  };
  for (const auto& [locale, country] : cases)
    EXPECT_EQ(DeviceCountry::Region(locale), country) << locale;
}

TEST(DeviceCountry, OnAndroidIsTheCountryOfJavasDefaultLocale) {
  // The simulated device's own locale says US while the Java one says BR, so the answer shows
  // which of them was read.
  const host::SimulatedDevice android({.Platform = host::Platform::Android, .Locale = "en_US"});
  FakeJava java;
  bool failing = false;
  java.Define("java.util.Locale")
      .Method("toString", "()Ljava/lang/String;",
              [](const host::JavaRef&, auto) {
                return host::JavaValue::String("pt_BR_#u-fw-mon-mu-celsius");
              })
      .Method("getCountry", "()Ljava/lang/String;",
              [](const host::JavaRef&, auto) { return host::JavaValue::String("BR"); })
      .StaticMethod("getDefault", "()Ljava/util/Locale;", [&](const host::JavaRef&, auto) {
        if (failing) FakeJava::Throw("java.lang.IllegalStateException", "no locale yet");
        return host::JavaValue::Object(java.New("java.util.Locale"));
      });
  EXPECT_EQ(DeviceCountry::Read(), "BR");

  // The static method captured this flag by reference, so the same definition throws from now on.
  failing = true;
  const LogCapture log;
  // A Java exception becomes a missing country and a log line carrying the exception's message; it
  // does not reach the caller.
  EXPECT_EQ(DeviceCountry::Read(), std::nullopt);
  EXPECT_TRUE(log.Contains("the device's country could not be read: no locale yet"));
}

TEST(WindowsCursor, MapsIntoTheLetterboxedFrame) {
  // The frame is scaled by the smaller of 2000/1600 and 1080/900, which is 1.2, and so covers 1920
  // by 1080 with a bar of 40 on each side. The point (1000, 540) becomes (960/1.2, 540/1.2), that
  // is (800, 450).
  const Vec2 window{2000, 1080};
  const Vec2 frame{1600, 900};
  EXPECT_EQ(WindowsCursor::OnScreen({1000, 540}, window, frame), (Vec2{800, 450}));
  // The picture's lower left corner in the window. Window y grows downwards and frame y upwards,
  // so 1080 maps to 0; the centre point above could not show this.
  EXPECT_EQ(WindowsCursor::OnScreen({40, 1080}, window, frame), (Vec2{0, 0}));
  // These lie in the bars: 20 is left of 40, and 1990 is right of 1960.
  for (const Vec2 outside : {Vec2{20, 540}, Vec2{1990, 540}})
    EXPECT_EQ(WindowsCursor::OnScreen(outside, window, frame), std::nullopt) << outside.x;
  // A window or frame without width or height has no scale, so there is no position to give.
  EXPECT_EQ(WindowsCursor::OnScreen({10, 10}, {0, 1080}, frame), std::nullopt);
  EXPECT_EQ(WindowsCursor::OnScreen({10, 10}, window, {1600, 0}), std::nullopt);
}

}  // namespace
}  // namespace quennath::hosting
