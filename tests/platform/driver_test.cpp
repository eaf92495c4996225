/*
 * Checks the order of work within a frame and how the Driver runs, restarts and ends a program
 * under test. The Runtime tests write hooks into a Diary and compare its lines; each Take also
 * empties it, so that only what follows is judged. The Driver tests cover logged errors, files and
 * state across launches, and waits. Waiting goes by a clock that the Driver moves, which has to
 * stand still while a worker thread is busy.
 */
#include "support/driver/driver.h"

#include <array>
#include <atomic>
#include <chrono>
#include <stop_token>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/files.h"
#include "core/log.h"
#include "core/process_state.h"
#include "core/tcp.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"
#include "scene/probe.h"

namespace quennath {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The pictures compared with Int2(64) below take their size from this profile.
const host::DeviceProfile kSmallScreen{.ScreenSize = {64, 64}};

TEST(Runtime, HooksSeeTheFramesInputAndPostedWork) {
  Driver game(kSmallScreen);
  scene::Diary diary;
  scene::Scenes::Add("probe").Add<scene::Probe>(diary).On["update"] = [&] {
    if (host::Input::WentDown(host::Key::Escape)) diary.Note("escape");
  };
  // Drops what adding the probe wrote, leaving one frame's lines to compare.
  diary.Take();
  MainQueue::Post([&] { diary.Note("posted"); });
  // Runs a frame with the key down. Posted work comes first, and "escape" follows the probe's own
  // "update" line because the hook runs after that is written.
  game.HoldKey(host::Key::Escape);
  EXPECT_EQ(diary.Take(),
            (scene::Lines{"posted", "probe first", "probe update", "escape", "probe late"}));
}

TEST(Runtime, WhatATimerOfTheInterfaceDestroysIsGoneBeforeThePicture) {
  Driver game(kSmallScreen);
  scene::Diary diary;
  // A handle turns false once its object is gone, which is what the last line checks.
  const scene::Handle<scene::Object> stage = scene::Scenes::Add("stage");
  ui::Element& root = scene::Scenes::Add("screen").Add<ui::PanelHost>().Root();
  root.Add(ui::Make<ui::Label>("Loading"));
  // The panel is then drawn with changes that it has not laid out.
  stage->Add<scene::Probe>(diary).On["destroy"] = [&] {
    root.Clear();
    root.Add(ui::Make<ui::Label>("Done"));
  };
  // The first picture lays out "Loading", so the change made by the hook afterwards is one that
  // the panel has not yet seen.
  game.StepAndDraw();

  ui::NextUpdate(root, [&] { stage->Destroy(); });
  game.StepAndDraw();
  EXPECT_FALSE(stage);
}

TEST(Runtime, RunsUntilAQuitAndAnnouncesItBeforeTheScenesEnd) {
  // Outlives the runtime in the block below, whose end still writes to it.
  scene::Diary diary;
  {
    Runtime runtime({.Size = Int2{64}, .Headless = true});
    host::Application::Quitting().connect([&] { diary.Note("quitting"); });
    scene::Scenes::Add("a").Add<scene::Probe>(diary).On["late"] = [] {
      host::Application::Quit(3);
    };
    // Run returns the code given to Quit. Taking the lines here leaves only those written as the
    // runtime is destroyed.
    EXPECT_EQ(runtime.Run(), 3);
    diary.Take();
  }
  EXPECT_EQ(diary.Take(), (scene::Lines{"quitting", "a disable", "a destroy"}));
}

TEST(Driver, FailsOnALoggedErrorThatWasNotAllowed) {
  Driver game(kSmallScreen);
  // Part of the message is enough to allow it. An error that was not allowed is thrown from the
  // next Step, or from Quit itself if it is logged while quitting.
  game.AllowError("link dropped");
  log::Error("The link dropped.");
  game.Step();
  log::Error("The deck is torn.");
  EXPECT_THAT([&] { game.Step(); }, ThrowsMessage<DriverError>(HasSubstr("The deck is torn.")));
  host::Application::Quitting().connect([] { log::Error("Nothing was saved."); });
  EXPECT_THAT([&] { game.Quit(); }, ThrowsMessage<DriverError>(HasSubstr("Nothing was saved.")));
}

TEST(Driver, ARestartKeepsTheFilesAndNothingElse) {
  struct Visits {
    int Count = 0;
  };
  Driver game(kSmallScreen);
  game.Launch([] {
    const auto file = host::Folders::Data() / "visits";
    // Adds one letter for each launch; the first finds no file and starts from nothing.
    files::Replace(file, files::ReadIfPresent(file).value_or("") + "x");
    ++ProcessState::Get<Visits>().Count;
  });
  game.Restart();

  // Two launches left two letters in the file, but the count is 1 because the process state began
  // afresh.
  EXPECT_EQ(files::Read(host::Folders::Data() / "visits"), "xx");
  EXPECT_EQ(ProcessState::Get<Visits>().Count, 1);
  EXPECT_EQ(game.Picture().Size, Int2(64));
}

TEST(Driver, AProgramThatQuitRefusesToPlayOnUntilItIsLaunchedAgain) {
  struct Launches {
    int Count = 0;
  };
  const auto start = [] {
    const auto file = host::Folders::Data() / "launches";
    files::Replace(file, files::ReadIfPresent(file).value_or("") + "x");
    ++ProcessState::Get<Launches>().Count;
  };
  Driver game(kSmallScreen);
  game.Launch(start);
  game.Quit();
  // Stepping on after a quit is refused until Launch starts the program again.
  EXPECT_THAT([&] { game.Step(); }, ThrowsMessage<DriverError>(HasSubstr("has quit")));

  game.Launch(start);
  EXPECT_EQ(files::Read(host::Folders::Data() / "launches"), "xx");
  EXPECT_EQ(ProcessState::Get<Launches>().Count, 1);
  EXPECT_EQ(game.Picture().Size, Int2(64));
}

/// Pauses on the clock, then works for far longer than stepping past its client's time-out takes.
void ServeSlowly(TcpListener& listener, const std::stop_token& stop) {
  TcpStream client = listener.Accept(stop);
  // This sleep goes by the Driver's clock and passes only when the Driver moves it.
  Clock::Sleep(Seconds{0.25}, stop);
  // The work is measured in real time, which the Driver cannot skip. If its clock ran on
  // meanwhile, the client's one second would be used up before the answer is sent.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end) continue;
  client.Send("!", Seconds{1}, stop);
}

TEST(Driver, TheClockWaitsForAServerThatWorksButNotForOneThatWaits) {
  Driver game(kSmallScreen);
  // The Driver keeps the listener and the flag below, because the workers refer to them and locals
  // declared here would be destroyed before it.
  auto& listener = game.Keep<TcpListener>();
  ProcessState::StartWorker("server", [&](std::stop_token stop) { ServeSlowly(listener, stop); });
  // Atomic, as the client's thread sets it while the wait below reads it.
  auto& answered = game.Keep<std::atomic<bool>>();
  ProcessState::StartWorker("client", [&](std::stop_token stop) {
    std::array<char, 1> answer;
    TcpStream server = TcpStream::Connect("127.0.0.1", listener.Port(), Seconds{1}, stop);
    answered = server.Receive(answer, Seconds{1}, stop) == 1;
  });
  game.WaitUntil("the answer", [&] { return answered.load(); });

  // A condition that never holds ends in an error that names it, not in a test that hangs.
  EXPECT_THAT([&] { game.WaitUntil("rain", [] { return false; }, Seconds{1}); },
              ThrowsMessage<DriverError>(HasSubstr("Gave up waiting for rain")));
}

TEST(Driver, AWaitForSomethingToGoSaysWhatItStillShows) {
  Driver game(kSmallScreen);
  ui::Element& root = scene::Scenes::Add("screen").Add<ui::PanelHost>().Root();
  const ui::Ref<> notice = ui::Make();
  notice->SetName("notice");
  notice->Add(ui::Make<ui::Label>("Welcome"));
  const ui::Ref<ui::Label> gone = ui::Make<ui::Label>("Unseen");
  // A hidden label is left out of the message, which joins the visible ones with a bar.
  gone->SetShown(false);
  notice->Add(gone);
  notice->Add(ui::Make<ui::Label>("Close"));
  root.Add(notice);
  game.Step();

  EXPECT_THAT([&] { game.WaitUntilHidden("notice", Seconds{1}); },
              ThrowsMessage<DriverError>(
                  HasSubstr("Gave up waiting for \"notice\" to go after 1 s; it still says "
                            "\"Welcome | Close\".")));
  notice->SetShown(false);
  game.WaitUntilHidden("notice", Seconds{1});
}

}  // namespace
}  // namespace quennath
