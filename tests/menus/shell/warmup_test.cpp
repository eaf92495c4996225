/*
 * Drives a collection warm-up and its loading screen by hand, with settable engines and clocks in
 * place of real frames. One group runs CollectionWarmup over a FakeWarmable: Begin asks for the
 * first batch, and a later Step completes it once its job is ready and asks for the next, sized by
 * what the last one cost. The other group feeds sources to WarmupLoadingScreen through Show and
 * Advance, where the first Advance leaves a frame to be seen, the second begins the source and
 * later ones step it. An Engine is shared by reference between a test, its fake and its jobs, so a
 * test can change the outcome between two frames.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/delivery/device_tier.h"
#include "menus/kit/startup_clock.h"
#include "menus/shell/warmup_loading_screen.h"
#include "menus/shell/warmup_source.h"
#include "platform/host/resources.h"
#include "platform/host/simulation.h"
#include "platform/host/window.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/frame.h"
#include "platform/ui/inline_style.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "support/graphics/graphics_test.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A warmable whose jobs finish when the test says, and whose asks cost what the test says.
struct Engine {
  int total = 0;
  int warmed = 0;
  /// Reported warmed beyond what was asked, as an engine may.
  int extra = 0;
  // Read when a job is polled, so clearing it also holds up a batch that is already in flight.
  bool ready = true;
  double askMilliseconds = 0;
  // The size of each batch asked for, in order, which is how the tests see the batch grow and
  // shrink.
  std::vector<int> asks;
  double now = 0;
  // Starts at 1, so the batch asked at Begin belongs to frame 1 and the first call of Frame steps
  // frame 2.
  std::int64_t frame = 1;
};

class FakeWarmable final : public CollectionWarmup::IWarmable {
 public:
  explicit FakeWarmable(Engine& engine) : engine_(engine) {}
  std::string Name() const override { return "menus on gles3"; }
  int Total() const override { return engine_.total; }
  int Warmed() const override { return engine_.warmed + engine_.extra; }
  // Leaves out the extra states, so a warm-up over this fake ends by states really completed and
  // not by an inflated count.
  bool Done() const override { return engine_.warmed >= engine_.total; }
  std::unique_ptr<CollectionWarmup::IWarmupJob> Ask(int states) override {
    engine_.asks.push_back(states);
    // The ask's cost is seen on the real clock the source times it with.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double, std::milli>(engine_.askMilliseconds);
    // Spins so that the cost falls inside the call to Ask. With the default cost of 0 the loop
    // ends at once.
    while (std::chrono::steady_clock::now() < until) {
    }
    return std::make_unique<Job>(engine_, states);
  }

 private:
  // Asking changes no count. The states are added when the warm-up calls Complete, so a batch
  // still in flight shows as not yet warmed.
  class Job final : public CollectionWarmup::IWarmupJob {
   public:
    Job(Engine& engine, int states) : engine_(engine), states_(states) {}
    bool IsCompleted() const override { return engine_.ready; }
    void Complete() override { engine_.warmed += states_; }

   private:
    Engine& engine_;
    int states_;
  };

  Engine& engine_;
};

// The clock and frame counter are read through references to the engine, so the engine has to
// outlive the warm-up. The tests declare it first for that reason.
std::unique_ptr<CollectionWarmup> Over(Engine& engine) {
  return std::make_unique<CollectionWarmup>(
      std::make_unique<FakeWarmable>(engine), [&engine] { return engine.now; },
      [&engine] { return engine.frame; });
}

/// Steps once a frame, a sixtieth of a second apart.
void Frame(CollectionWarmup& warmup, Engine& engine) {
  // Frame number and time move on before Step, so a batch asked in the previous frame is seen as
  // one frame and about 16.7 ms old.
  ++engine.frame;
  engine.now += 1.0 / 60;
  warmup.Step();
}

TEST(CollectionWarmup, CheapBatchesThatFinishWithinAFrameGrowFourfoldToTheMost) {
  Engine engine{.total = 5000};
  auto warmup = Over(engine);
  warmup->Begin();
  while (!warmup->Finished()) Frame(*warmup, engine);
  // The sizes grow fourfold up to 1024. The first five batches make 341 states and four full ones
  // bring that to 4437, so the last ask is the remaining 563 and not another 1024.
  EXPECT_THAT(engine.asks, ElementsAre(1, 4, 16, 64, 256, 1024, 1024, 1024, 1024, 563));
  EXPECT_EQ(warmup->Warmed(), 5000);
  EXPECT_EQ(warmup->Collection(), "menus on gles3");
}

TEST(CollectionWarmup, TheNextBatchFollowsWhatTheLastCost) {
  // The inputs are the last batch's size, the milliseconds its ask took, and the frames and
  // seconds until it was done. The last field is the size expected next.
  struct Case {
    int batch;
    double call;
    std::int64_t frames;
    double seconds;
    int next;
  };
  // The ask has a budget of 8 ms, and the batch scales by budget over cost, at most fourfold. At
  // 0.5 ms the ratio is 16, so 1 grows to 4; at 16 ms it is a half, so 100 becomes 50. The last
  // two rows reach the limits: 1000 would pass 1024 and is held there, and 1 at 80 ms would fall
  // below one state and stays at 1.
  for (const Case c : {
           Case{1, 0.5, 1, 0.01, 4},    // cheap and within a frame
           Case{3, 3, 1, 0.01, 8},      // 3 x 8/3
           Case{100, 16, 1, 0.01, 50},  // a dear ask shrinks it to the budget
           Case{100, 1, 90, 1.5, 50},   // a long batch halves it
           Case{100, 1, 5, 0.2, 100},   // over several frames it stays
           Case{1000, 0.1, 1, 0.01, 1024},
           Case{1, 80, 1, 0.01, 1},
       })
    EXPECT_EQ(CollectionWarmup::NextBatch(c.batch, c.call, c.frames, c.seconds), c.next)
        << c.batch << " " << c.call;
}

TEST(CollectionWarmup, OneLongFramePinsTheBatchAtOneStateForGood) {
  Engine engine{.total = 100};
  auto warmup = Over(engine);
  warmup->Begin();
  Frame(*warmup, engine);  // 1 done, 4 asked
  engine.ready = false;
  // Frame adds its own sixtieth of a second, so the step sees a gap of about 217 ms.
  engine.now += 0.2;  // a frame of 200 ms while the batch is in flight
  Frame(*warmup, engine);
  engine.ready = true;
  // The first of these frames completes the batch of 4, and all four ask for one state. Without
  // the pin, a cheap batch of 1 done within a frame would grow to 4 again.
  for (int i = 0; i < 4; ++i) Frame(*warmup, engine);
  EXPECT_THAT(engine.asks, ElementsAre(1, 4, 1, 1, 1, 1));
  EXPECT_EQ(warmup->Batch(), 1);
}

TEST(CollectionWarmup, ADearAskPinsTheBatchToo) {
  Engine engine{.total = 100, .askMilliseconds = 12};
  auto warmup = Over(engine);
  warmup->Begin();
  // Begin asks once and each of the three frames once more. An ask of 12 ms is over the 8 ms
  // budget, and 1 x 8/12 is held at one state.
  for (int i = 0; i < 3; ++i) Frame(*warmup, engine);
  EXPECT_THAT(engine.asks, ElementsAre(1, 1, 1, 1));
}

TEST(CollectionWarmup, NoFrameWaitsForABatchAndTheRecordShowsEachStep) {
  Engine engine{.total = 3, .ready = false};
  auto warmup = Over(engine);
  // Recording is switched on before Begin, so that the ask made there is the first entry.
  warmup->Record();
  warmup->Begin();
  // The job is not ready in these two frames, so each step returns with nothing completed and
  // nothing asked. They are entries 2 and 3 of the record.
  Frame(*warmup, engine);
  Frame(*warmup, engine);
  EXPECT_EQ(warmup->Warmed(), 0);
  engine.ready = true;
  while (!warmup->Finished()) Frame(*warmup, engine);
  const auto frames = warmup->Frames();
  // The first batch spanned three frames, so the next does not grow.
  using Noted = CollectionWarmup::WarmupFrame;
  // The ask times come from the real clock and differ from run to run, so they are compared with
  // themselves; the frames without an ask must show exactly 0. The batch asked in frame 4 is done
  // within a frame and could grow to 4, but one of the three states is left, so frame 5 asks for
  // 1.
  EXPECT_THAT(frames,
              ElementsAre(Noted{1, 1, frames[0].CallMilliseconds, 0, 1}, Noted{2, 0, 0, 0, 1},
                          Noted{3, 0, 0, 0, 1}, Noted{4, 1, frames[3].CallMilliseconds, 1, 1},
                          Noted{5, 1, frames[4].CallMilliseconds, 2, 1}, Noted{6, 0, 0, 3, 0}));
}

TEST(CollectionWarmup, WarmedNeverPassesTheTotal) {
  // The fake reports 50 states too many from the start, so the warm-up has to cap the count at 4
  // in every frame, not just at the end.
  Engine engine{.total = 4, .extra = 50};
  auto warmup = Over(engine);
  warmup->Begin();
  while (!warmup->Finished()) {
    Frame(*warmup, engine);
    EXPECT_LE(warmup->Warmed(), 4);
  }
  EXPECT_EQ(warmup->Warmed(), 4);
}

TEST(CollectionWarmup, WithoutARecordingForThisDeviceItFinishesAtBegin) {
  // The simulated platform is in force while this object lives, so it is made before the warm-up
  // looks for a recording.
  const host::SimulatedDevice phone(host::DeviceProfile{.Platform = host::Platform::Ios});
  CollectionWarmup warmup;
  warmup.Begin();
  // No Step is needed: with no recording found there is nothing to ask for, and the total stays 0.
  EXPECT_TRUE(warmup.Finished());
  EXPECT_EQ(warmup.Collection(), std::nullopt);
  EXPECT_EQ(warmup.Total(), 0);
}

TEST(CollectionWarmup, TheFirstRecordingOfThisPlatformAndInterfaceIsChosen) {
  std::vector<render::WarmupCollection> all{
      {.Name = "a", .Platform = "android", .Interface = "gles3"},
      {.Name = "b", .Platform = "linux", .Interface = "gl33"},
      {.Name = "c", .Platform = "linux", .Interface = "gles3"},
      {.Name = "d", .Platform = "linux", .Interface = "gles3"}};
  // Entry 0 has the wrong platform and entry 1 the wrong interface. Entries 2 and 3 both fit, and
  // the earlier index is returned.
  EXPECT_EQ(CollectionWarmup::Matching(all, "linux", "gles3"), 2u);
  EXPECT_EQ(CollectionWarmup::Matching(all, "ios", "gles3"), std::nullopt);
  EXPECT_THROW(CollectionWarmup::Prepare(nullptr, Tier::Standard), ArgumentError);
}

class ShippedWarmup : public GraphicsTest {
 protected:
  /// Ships a recording that sorts ahead of the build's own.
  void Ship(const render::WarmupCollection& collection) {
    std::filesystem::create_directories(folder_ / "Resources/Warmup");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the folder is mounted.
    std::ofstream(folder_ / "Resources/Warmup/0-test.json") << collection.Write();
    host::Assets::Mount(folder_.Path());
  }

 private:
  // A member and not a local of Ship, so the mounted files are still there while the test body
  // reads them.
  TemporaryFolder folder_;
};

TEST_F(ShippedWarmup, TheRecordingOfThisDeviceIsWarmedFrameByFrameAndHeld) {
  const auto unlit = render::Shader::Find("Quennath/Unlit");
  ASSERT_TRUE(unlit);
  render::WarmupCollection collection{.Name = "menus", .Platform = "linux", .Interface = "gles3"};
  collection.Variants.Add({.Owner = unlit, .Pass = 0});
  Ship(collection);

  CollectionWarmup warmup;
  warmup.Begin();
  EXPECT_EQ(warmup.Collection(), "menus on gles3");
  // The later lines read through Held, so the test stops here if nothing is held.
  ASSERT_TRUE(warmup.Held());
  EXPECT_EQ(warmup.Held()->Name, "menus");
  EXPECT_EQ(warmup.Total(), 1);
  // The variant compiles beside this thread, and the steps only look whether it is in.
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!warmup.Finished() && std::chrono::steady_clock::now() < patience) warmup.Step();
  // The loop above also ends when its 20 seconds run out, and this check tells the two endings
  // apart.
  EXPECT_TRUE(warmup.Finished());
  EXPECT_EQ(warmup.Warmed(), warmup.Total());
}

TEST(NothingToWarm, FinishesOnlyOnceBegun) {
  NothingToWarm nothing;
  EXPECT_FALSE(nothing.Finished());
  nothing.Begin();
  EXPECT_TRUE(nothing.Finished());
  EXPECT_EQ(nothing.Total(), 0);
}

TEST(WarmupSource, TheProcessHasOne) {
  EXPECT_EQ(WarmupSource::ForTheProcess(), WarmupSource::ForTheProcess());
}

/// A source that warms `total` states, `perStep` each step, and may finish at `Begin`.
class CountingSource final : public IWarmupSource {
 public:
  CountingSource(int total, int perStep) : total_(total), perStep_(perStep) {}
  std::optional<std::string> Collection() const override { return "menus on gles3"; }
  int Warmed() const override { return warmed_; }
  int Total() const override { return total_; }
  // A total of 0 counts as finished as soon as Begin has run, but not before it.
  bool Finished() const override { return begun_ && warmed_ >= total_; }
  void Begin() override { begun_ = true; }
  void Step() override {
    ++steps;
    // The cap keeps a last uneven step from passing the total. With perStep 0 the count never
    // moves, which is how a stalled source is made.
    warmed_ = std::min(total_, warmed_ + perStep_);
  }
  int steps = 0;

 private:
  int total_;
  int perStep_;
  int warmed_ = 0;
  bool begun_ = false;
};

// Gives each test a fresh copy of the real loading layout and starts it on the low tier, where no
// card stage is built. Tests that want the stage set the standard tier themselves before they make
// a screen.
class WarmupScreenTest : public GraphicsTest {
 protected:
  WarmupScreenTest() {
    const auto document = ui::LayoutDocument::Load("components/WarmupLoading.xml");
    root = ui::Make<ui::Element>();
    document->InstantiateInto(*root);
    DeviceTier::SetOverride(Tier::Low);
  }
  // Scene objects let go by a screen are destroyed later, not on the spot. By now the screens of
  // the test body are gone, so this clears what they left.
  ~WarmupScreenTest() override { scene::DestroyDoomed(); }

  bool Hidden() const {
    // An unset display style is an empty optional and compares unequal, so it counts as shown.
    return root->Style().Get(ui::style::Display) == std::optional(ui::Display::None);
  }

  ui::Ref<> root;
  int closed = 0;
  // Moved by the tests by hand and read through the screen's Clock. It is separate from the delta
  // passed to Advance.
  double now = 100;
};

TEST_F(WarmupScreenTest, ItShowsAFrameBeforeWorkBeginsAndClosesOnceFinished) {
  WarmupLoadingScreen screen(root, {}, [this] { ++closed; });
  screen.Clock = [this] { return now; };
  EXPECT_TRUE(Hidden());
  const auto source = std::make_shared<CountingSource>(4, 2);
  ASSERT_TRUE(screen.Show(source));
  EXPECT_FALSE(Hidden());
  EXPECT_FLOAT_EQ(screen.Filled(), 0);
  // The first Advance neither begins nor steps the source, so the empty bar gets a frame on screen
  // before work that may block.
  screen.Advance(0.016);
  EXPECT_EQ(source->steps, 0);
  EXPECT_NE(StartupClock::Doing(), "warm-up begin");
  // The second Advance calls Begin but does not step yet.
  screen.Advance(0.016);
  EXPECT_EQ(StartupClock::Doing(), "warm-up begin");
  EXPECT_EQ(source->steps, 0);
  now += 0.5;
  // The first step brings 2 of 4 states, hence a fill of 0.5 and a width of 50 percent.
  screen.Advance(0.016);
  EXPECT_EQ(StartupClock::Doing(), "warm-up");
  EXPECT_FLOAT_EQ(screen.Filled(), 0.5f);
  EXPECT_EQ(root->Find("fill")->Style().Get(ui::style::Width),
            std::optional(ui::Length::Percent(50)));
  EXPECT_EQ(closed, 0);
  now += 0.75;
  screen.Advance(0.016);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(screen.Open());
  EXPECT_TRUE(Hidden());
  // The time logged comes from Clock: 0.5 and 0.75 seconds were added, which makes 1.25, whatever
  // the deltas of Advance add up to.
  EXPECT_THAT(Log().Lines(),
              testing::Contains(
                  HasSubstr("Quennath warm-up: menus on gles3, 4/4 states, 1.25 s, finished")));
}

TEST_F(WarmupScreenTest, ASourceThatFinishesAtBeginClosesOnTheSecondFrameWithAFullBar) {
  WarmupLoadingScreen screen(root, {}, [this] { ++closed; });
  screen.Clock = [this] { return now; };
  ASSERT_TRUE(screen.Show(std::make_shared<NothingToWarm>()));
  // With a total of 0 the bar counts as full, where dividing 0 by 0 would give no usable width.
  EXPECT_FLOAT_EQ(screen.Filled(), 1);
  screen.Advance(0.016);
  EXPECT_EQ(closed, 0);
  screen.Advance(0.016);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(Log().Lines(),
              testing::Contains(HasSubstr("Quennath warm-up: none, 0/0 states, 0.00 s, finished")));
}

TEST_F(WarmupScreenTest, TenSecondsWithoutProgressCloseItAsStalled) {
  WarmupLoadingScreen screen(root, {}, [this] { ++closed; });
  screen.Clock = [this] { return now; };
  const auto source = std::make_shared<CountingSource>(10, 0);
  screen.Show(source);
  screen.Advance(0.25);
  screen.Advance(0.25);
  // The two calls before this show the screen and begin the source. These 39 add up to 9.75
  // seconds without progress, and the next one reaches 10. A quarter is exact in binary, so the
  // sum does not drift.
  for (int i = 0; i < 39; ++i) screen.Advance(0.25);
  EXPECT_EQ(closed, 0);
  screen.Advance(0.25);
  EXPECT_EQ(closed, 1);
  // The stall is counted in the deltas given to Advance. Clock stands still in this test, so the
  // line reads 0.00 s.
  EXPECT_THAT(Log().Lines(), testing::Contains(HasSubstr("0/10 states, 0.00 s, stalled")));
  const int steps = source->steps;
  screen.Advance(0.25);
  EXPECT_EQ(source->steps, steps) << "a closed screen steps nothing";
}

TEST_F(WarmupScreenTest, ASourceShowsOncePerProcess) {
  WarmupLoadingScreen screen(root, {}, [] {});
  const auto source = std::make_shared<NothingToWarm>();
  EXPECT_FALSE(WarmupLoadingScreen::Opens(nullptr));
  // Opens merely asks: the same source can still be shown afterwards, and it is Show that uses it
  // up.
  EXPECT_TRUE(WarmupLoadingScreen::Opens(source));
  ASSERT_TRUE(screen.Show(source));
  EXPECT_FALSE(WarmupLoadingScreen::Opens(source));
  EXPECT_FALSE(screen.Show(std::make_shared<NothingToWarm>())) << "it is open";
  screen.Dispose();
  // Disposing does not give the source back, so it cannot be shown a second time.
  EXPECT_FALSE(screen.Show(source));
  EXPECT_FALSE(screen.Open());
  EXPECT_THROW(screen.Show(nullptr), ArgumentError);
}

TEST_F(WarmupScreenTest, DisposingClosesWithoutALineOrTheCallback) {
  WarmupLoadingScreen screen(root, {}, [this] { ++closed; });
  screen.Show(std::make_shared<CountingSource>(3, 1));
  // A single Advance leaves the source not yet begun when the screen is disposed.
  screen.Advance(0.016);
  screen.Dispose();
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(closed, 0);
  EXPECT_THAT(Log().Lines(), testing::Not(testing::Contains(HasSubstr("Quennath warm-up"))));
}

TEST_F(WarmupScreenTest, OnAStandardDeviceCardArtFliesInPlaceOfTheSweep) {
  DeviceTier::SetOverride(Tier::Standard);
  std::vector<wire::CatalogueEntry> printings(3);
  for (int i = 0; i < 3; ++i) printings[i].Metadata.Serial = "Q-" + std::to_string(i);
  WarmupLoadingScreen screen(root, [printings] { return printings; }, [this] { ++closed; });
  screen.PictureSize = Int2(64, 36);
  screen.Show(std::make_shared<CountingSource>(2, 1));
  ASSERT_TRUE(screen.Scene());
  // The stage has 15 cards although the catalogue gives three printings.
  EXPECT_EQ(screen.Scene()->Cards().size(), 15u);
  EXPECT_EQ(screen.Scene()->Picture()->Size(), Int2(64, 36));
  const ui::Ref<> stage = root->Find("stage");
  EXPECT_EQ(stage->Style().Get(ui::style::BackgroundImage),
            std::optional(ui::Picture{screen.Scene()->Picture()}));
  EXPECT_EQ(root->Find("indicator")->Style().Get(ui::style::Display),
            std::optional(ui::Display::None));
  // Two calls show and begin, and the next two warm one state each, so the fourth closes the
  // screen. That also drops the stage and takes its picture off the element.
  for (int i = 0; i < 4; ++i) screen.Advance(0.016);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(screen.Scene());
  EXPECT_FALSE(stage->Style().Get(ui::style::BackgroundImage));
}

TEST_F(WarmupScreenTest, TheFlyingCardsAreDrawnAtTheScreensOwnSize) {
  DeviceTier::SetOverride(Tier::Standard);
  std::vector<wire::CatalogueEntry> printings(3);
  for (int i = 0; i < 3; ++i) printings[i].Metadata.Serial = "Q-" + std::to_string(i);
  WarmupLoadingScreen screen(root, [printings] { return printings; }, [] {});
  ASSERT_TRUE(screen.Show(std::make_shared<CountingSource>(2, 1)));
  ASSERT_TRUE(screen.Scene());
  // PictureSize is left unset here, so the picture takes the window's size in pixels, which is 256
  // by 256 in this test.
  EXPECT_EQ(screen.Scene()->Picture()->Size(), host::Window::PixelSize());
  EXPECT_EQ(screen.Scene()->Picture()->Size(), Int2(256, 256));
  screen.Dispose();
}

TEST_F(WarmupScreenTest, AStageSetAheadStaysHiddenAndIsTakenByShowWhileItsSizeStillFits) {
  DeviceTier::SetOverride(Tier::Standard);
  std::vector<wire::CatalogueEntry> printings(3);
  for (int i = 0; i < 3; ++i) printings[i].Metadata.Serial = "Q-" + std::to_string(i);
  WarmupLoadingScreen screen(root, [printings] { return printings; }, [] {});
  screen.PictureSize = Int2(64, 36);
  screen.SetTheStage();
  CardArtStage* ahead = screen.Scene();
  ASSERT_TRUE(ahead);
  EXPECT_TRUE(Hidden());
  // The picture is put on the element by Show. Until then the stage is built but nothing displays
  // it.
  EXPECT_FALSE(root->Find("stage")->Style().Get(ui::style::BackgroundImage));
  // Asking again keeps the stage already built instead of making a second one.
  screen.SetTheStage();
  EXPECT_EQ(screen.Scene(), ahead);

  ASSERT_TRUE(screen.Show(std::make_shared<CountingSource>(2, 1)));
  EXPECT_EQ(screen.Scene(), ahead);
  EXPECT_EQ(root->Find("stage")->Style().Get(ui::style::BackgroundImage),
            std::optional(ui::Picture{ahead->Picture()}));
  screen.Dispose();
  EXPECT_FALSE(screen.Scene());

  // Set ahead for a window that then changed size, it is made again at the size shown.
  WarmupLoadingScreen resized(root, [printings] { return printings; }, [] {});
  resized.PictureSize = Int2(64, 36);
  resized.SetTheStage();
  ASSERT_TRUE(resized.Scene());
  // A handle that turns false once the object is destroyed, so the test can see the outgrown stage
  // go.
  scene::Handle<scene::Object> small = *resized.Scene()->Root();
  resized.PictureSize = Int2(80, 45);
  ASSERT_TRUE(resized.Show(std::make_shared<CountingSource>(2, 1)));
  ASSERT_TRUE(resized.Scene());
  EXPECT_EQ(resized.Scene()->Picture()->Size(), Int2(80, 45));
  // Replacing the stage only marks the old root for destruction, so the handle is checked after
  // this call.
  scene::DestroyDoomed();
  EXPECT_FALSE(small);
}

TEST_F(WarmupScreenTest, NoStageIsSetAheadOnALowTierDevice) {
  // The low tier comes from the fixture, and no source of printings is given.
  WarmupLoadingScreen screen(root, {}, [] {});
  screen.SetTheStage();
  EXPECT_FALSE(screen.Scene());
}

TEST_F(WarmupScreenTest, OnALowTierDeviceOnlyTheSweepShows) {
  WarmupLoadingScreen screen(root, {}, [] {});
  screen.Show(std::make_shared<CountingSource>(2, 1));
  EXPECT_FALSE(screen.Scene());
  EXPECT_EQ(root->Find("indicator")->Style().Get(ui::style::Display),
            std::optional(ui::Display::Flex));
}

TEST_F(WarmupScreenTest, ItRefusesARootWithoutStageOrFill) {
  EXPECT_THROW(WarmupLoadingScreen(nullptr, {}, {}), ArgumentError);
  const ui::Ref<> bare = ui::Make<ui::Element>();
  try {
    WarmupLoadingScreen screen(bare, {}, {});
    // Reached when the constructor accepts the bare element. The try block is used because the
    // message is checked as well as the type.
    FAIL();
  } catch (const InvalidOperationError& failure) {
    EXPECT_STREQ(failure.what(),
                 "components/WarmupLoading.xml names stage and fill, and one of them is missing");
  }
}

}  // namespace
}  // namespace quennath::menus
