/*
 * Checks the timing of a program's start: frames and operations of a second or more are logged,
 * the longest frame is kept with the step under way, and one summary line ends the timing.
 * FirstFrame opens the timing and Report closes it; outside that span Frame and Took have no
 * effect. In between, Doing names the current step and Built notes when the menus were done. The
 * tests move the clock by hand, so the expected figures are exact.
 */
#include "menus/kit/startup_clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/clock.h"
#include "platform/scene/frame.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A start-up whose first frame was drawn 2 s in, on a clock that only the test moves.
class Startup : public testing::Test {
 protected:
  Startup() {
    time.Advance(Seconds{2});
    StartupClock::FirstFrame();
  }

  /// A summary line for a first frame and a build's end in seconds after the driven clock began.
  std::string Summary(double firstFrame, double built, std::string_view rest) const {
    return fmt::format("Quennath startup: first frame {:.2f} s, menus built {:.2f} s, {}",
                       began + firstFrame, began + built, rest);
  }

  /// The scene's next frame, as the frame loop would begin it.
  void NextFrame() { scene::BeginFrame(); }

  // Has to be declared before began: members are initialised in order, so began is read from this
  // clock, and before the constructor's body moves it on by 2 s.
  DrivenClock time;
  /// The driven clock goes on from where the process's clock stood.
  double began = Clock::Now().count();
  LogCapture log;
};

TEST_F(Startup, LogsAFrameOfASecondOrMoreWithWhatWasGoingOn) {
  StartupClock::Doing("build: store");
  NextFrame();
  // Rounded, this would also be 1000 ms, yet it is not logged: the limit is compared with the
  // seconds, not with the rounded figure.
  StartupClock::Frame(0.9999);
  NextFrame();
  StartupClock::Frame(1.0);
  NextFrame();
  // Halves round up: 1234.5 ms is written as 1235, and 1000.5 further down as 1001, where rounding
  // to even would give 1234 and 1000.
  StartupClock::Frame(1.2345);
  NextFrame();
  StartupClock::Frame(1.0005);
  EXPECT_THAT(log.Lines(), ElementsAre("Quennath startup: a frame of 1000 ms (build: store)",
                                       "Quennath startup: a frame of 1235 ms (build: store)",
                                       "Quennath startup: a frame of 1001 ms (build: store)"));
}

TEST_F(Startup, CountsAFrameOnceHoweverManyReportIt) {
  StartupClock::Doing("boot");
  NextFrame();
  StartupClock::Frame(1.5);
  // No new scene frame has begun since the last report, so this one is dropped although it is
  // longer: it is neither logged nor kept as the longest.
  StartupClock::Frame(2.5);
  EXPECT_THAT(log.Lines(), ElementsAre("Quennath startup: a frame of 1500 ms (boot)"));
  EXPECT_EQ(StartupClock::Longest(), 1500);
}

TEST_F(Startup, KeepsTheLongestFrameAndTheEarlierOfATie) {
  const struct {
    // The two frames of 0.5 s tie. Only a longer frame replaces the one kept, so the step of the
    // first stays.
    const char* Doing;
    double Seconds;
  } frames[] = {{"boot", 0.2}, {"build: login", 0.5}, {"build: store", 0.5}, {"warm-up", 0.1}};
  for (const auto& frame : frames) {
    StartupClock::Doing(frame.Doing);
    NextFrame();
    StartupClock::Frame(frame.Seconds);
  }
  EXPECT_EQ(StartupClock::Longest(), 500);
  EXPECT_EQ(StartupClock::LongestStep(), "build: login");
}

TEST_F(Startup, LogsASlowOperationFromWhenItBegan) {
  // Hides the fixture's member of the same name: this is the time after the constructor's 2 s.
  const double began = Clock::Now().count();
  time.Advance(Seconds{0.9995});
  StartupClock::Took("the guide's check", began);
  // Brings the time since began from 0.9995 s to a full second, the least that is logged.
  time.Advance(Seconds{0.0005});
  StartupClock::Took("the opening", began);
  EXPECT_THAT(log.Lines(), ElementsAre("Quennath startup: the opening took 1000 ms"));
}

TEST_F(Startup, WritesTheSummaryOnceAndThenStops) {
  StartupClock::Doing("build: store");
  NextFrame();
  // Under a second, so it gets no line of its own, but it is still the longest frame in the
  // summary.
  StartupClock::Frame(0.84);
  time.Advance(Seconds{1.5});
  StartupClock::Built();
  time.Advance(Seconds{4});
  // Comes at 7.5 s, and the summary still shows 2 + 1.5 = 3.5 s: the first call counts.
  StartupClock::Built();
  StartupClock::Report("standard", "OpenGL 3.3");
  StartupClock::Report("low", "OpenGL 3.3");
  EXPECT_THAT(log.Lines(),
              ElementsAre(Summary(
                  2, 3.5, "longest frame 840 ms (build: store), tier standard, api OpenGL 3.3")));
  EXPECT_FALSE(StartupClock::Timing());

  // Once it has stopped, nothing more is timed.
  const double began = Clock::Now().count();
  time.Advance(Seconds{3});
  NextFrame();
  StartupClock::Frame(2);
  StartupClock::Took("the opening", began);
  // The one line is the summary. The 2 s frame and the 3 s operation add nothing, and the longest
  // frame stays at 840 ms.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(StartupClock::Longest(), 840);
}

TEST_F(Startup, ASummaryWithoutTheBuildsEndShowsTheTimeNow) {
  // The summary is written at 2 + 1.256 = 3.256 s, and that time stands in for the build's end.
  // With no frame reported, the longest is 0 ms and its step is none.
  time.Advance(Seconds{1.256});
  StartupClock::Report("low", "OpenGL ES 3");
  EXPECT_THAT(log.Lines(), ElementsAre(Summary(
                               2, 3.256, "longest frame 0 ms (none), tier low, api OpenGL ES 3")));
  EXPECT_EQ(StartupClock::BuiltAt(), -1) << "the time of the summary is not stored";
}

// Does without the fixture, whose constructor would already have started the timing.
TEST(StartupBeforeTheFirstFrame, TimesNothing) {
  DrivenClock time;
  const double began = Clock::Now().count();
  LogCapture log;
  EXPECT_FALSE(StartupClock::Timing());
  EXPECT_EQ(StartupClock::Doing(), "start");
  scene::BeginFrame();
  StartupClock::Frame(5);
  time.Advance(Seconds{2});
  StartupClock::Took("the opening", began);
  StartupClock::Report("standard", "OpenGL 3.3");
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(StartupClock::Longest(), 0);
  // A report made too early writes nothing and does not count as the one summary.
  EXPECT_FALSE(StartupClock::Reported());

  // The first frame and the build's end keep their first values.
  StartupClock::FirstFrame();
  time.Advance(Seconds{1});
  StartupClock::FirstFrame();
  // The clock stood at 2 s for the first call and at 3 s for the second, which changes nothing.
  EXPECT_EQ(StartupClock::FirstFrameAt(), began + 2);
  EXPECT_TRUE(StartupClock::Timing());
}

TEST(StartupLine, WritesWholeMillisecondsAndTwoDecimalsWithoutSeparators) {
  // The first two figures are in seconds and the third in milliseconds: 0.004 becomes 0.00,
  // 12345.678 becomes 12345.68 and 1234567.4 loses its fraction.
  EXPECT_EQ(StartupClock::Line(0.004, 12345.678, 1234567.4, "warm-up", "standard", "Vulkan"),
            "Quennath startup: first frame 0.00 s, menus built 12345.68 s, longest frame 1234567 "
            "ms (warm-up), tier standard, api Vulkan");
}

}  // namespace
}  // namespace quennath::menus
