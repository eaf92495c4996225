// Passes against the sandbox's file store over the platform's own transport: what a real front
// does to a download, on demand.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/dispatch.h"
#include "menus/delivery/card_art_downloader.h"
#include "platform/render/image.h"
#include "support/log_capture.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of six real PNG faces behind a live sandbox server and a downloader with
// its own empty folder. A test plants a fault with Fault(), drives one pass with Run(), and then
// reads the downloader's folder, its counters and the log. The downloader is made last because it
// takes its address from web_.
class CardArtFront : public sandbox::WebApiTest {
 protected:
  CardArtFront() {
    art_ = store.Path();
    for (int i = 0; i < 6; ++i) {
      fs::create_directories(store / "medium");
      // The red channel is 40 * i, from 0 to 200, so it fits a byte and no two of the six pictures
      // are alike.
      const std::string png = render::EncodePng(
          render::Image::Filled({96, 128}, {static_cast<std::uint8_t>(40 * i), 60, 90, 255}));
      std::ofstream(store / "medium" / fmt::format("q{}-medium.png", i), std::ios::binary) << png;
    }
    Start();
    downloader = std::make_unique<CardArtDownloader>(data / "Art", MakeHttpTransport(),
                                                     std::nullopt, web_->Url() + "/");
  }

  // The test thread plays the main loop: what the pass posts to MainQueue runs in this loop's
  // Drain(). A failed pass is reported through the returned state, and 60 s of real time bound the
  // wait.
  CardArtPassState Run(std::string_view tier) {
    const Task<> pass = downloader->Bring(tier);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pass.IsDone() && std::chrono::steady_clock::now() < deadline) {
      MainQueue::Drain();
      std::this_thread::yield();
    }
    pass.Get();
    return downloader->State();
  }

  // A fault the sandbox turns down is a fatal failure, but ASSERT leaves just this helper and the
  // test itself runs on.
  void Fault(const std::string& body) {
    ASSERT_LT(Send("POST", "/sandbox/faults", body).Status, 300);
  }

  // Counts finished faces by extension, each comparison adding 0 or 1, so versions.json and .part
  // files do not count.
  int Prepared() const {
    int count = 0;
    for (const auto& file : fs::directory_iterator(downloader->Folder()))
      count += file.path().extension() == ".face";
    return count;
  }

  // Members go in reverse order, so the downloader is gone before the folders it was given.
  TemporaryFolder store;
  TemporaryFolder data;
  std::unique_ptr<CardArtDownloader> downloader;
  LogCapture log;
};

// One bad face does not stop the others: five of six are kept. The missing versions.json goes with
// a pass that did not complete.
TEST_F(CardArtFront, AWrongHashIsLeftOutAndTheNextPassBringsOnlyIt) {
  Fault(R"({"kind":"corrupt","path":"/art/medium/q2-medium.png","times":1})");
  EXPECT_EQ(Run("medium"), CardArtPassState::Failed);
  EXPECT_TRUE(log.Contains("art/medium/q2-medium.png did not match its manifest entry"));
  EXPECT_EQ(Prepared(), 5);
  EXPECT_FALSE(fs::exists(downloader->Folder() / "versions.json"));

  EXPECT_EQ(Run("medium"), CardArtPassState::Ready);
  // Six faces in the manifest less the five already prepared leave one to fetch.
  EXPECT_EQ(downloader->FacesToFetch(), 1);
  EXPECT_EQ(Prepared(), 6);
  EXPECT_EQ(downloader->StatusOf("medium"), CardArtTierStatus::Ready);
}

// Unlike a wrong hash, a cut connection or a refusal ends the pass early. Each fault gets a new
// folder, so all six faces are due again, and the address comes without the trailing slash the
// fixture gives it.
TEST_F(CardArtFront, ATruncatedOrRefusedFaceCutsThePassWhichResumes) {
  for (const char* fault :
       {R"({"kind":"drop","path":"/art/medium/q4-medium.png","times":1})",
        R"({"kind":"refuse","status":404,"path":"/art/medium/q1-medium.png","times":1})"}) {
    SCOPED_TRACE(fault);
    TemporaryFolder fresh;
    downloader = std::make_unique<CardArtDownloader>(fresh / "Art", MakeHttpTransport(),
                                                     std::nullopt, web_->Url());
    Fault(fault);
    EXPECT_EQ(Run("medium"), CardArtPassState::Failed);
    EXPECT_FALSE(fs::exists(downloader->Folder() / "versions.json"));
    // Not exactly five: how many faces were finished before the cut depends on timing.
    EXPECT_LT(Prepared(), 6);
    EXPECT_EQ(Run("medium"), CardArtPassState::Ready);
    EXPECT_EQ(Prepared(), 6);
    EXPECT_EQ(downloader->FacesDone(), downloader->FacesToFetch());
    EXPECT_EQ(downloader->BytesDone(), downloader->BytesToFetch());
    // A half-written face must not outlive the pass that resumes it.
    for (const auto& file : fs::directory_iterator(downloader->Folder()))
      EXPECT_NE(file.path().extension(), ".part") << file.path();
    // The downloader is a member and would outlive the folder of this turn, so it is released
    // first.
    downloader.reset();
  }
  EXPECT_TRUE(log.Contains(
      "the medium card art pass failed: HttpStatusError: art/medium/q1-medium.png answered 404"));
}

TEST_F(CardArtFront, AFaceLongerThanItsEntryIsNotReadToItsEnd) {
  // Some 200 KB in place of a picture of a few hundred bytes: more than one read of the transport.
  Fault(fmt::format(
      R"({{"kind":"malformed","path":"/art/medium/q5-medium.png","times":1,"body":"{}"}})",
      std::string(200'000, 'x')));
  EXPECT_EQ(Run("medium"), CardArtPassState::Failed);
  EXPECT_TRUE(log.Contains("art/medium/q5-medium.png did not match its manifest entry ("));
  // Had the whole body been read, the count would have reached 200,000.
  EXPECT_LT(downloader->BytesDone(), 200'000);
  EXPECT_FALSE(fs::exists(downloader->Folder() / "q5-medium.png"));
  EXPECT_EQ(Prepared(), 5);
  EXPECT_EQ(Run("medium"), CardArtPassState::Ready);
  EXPECT_EQ(Prepared(), 6);
}

/// The clock is driven here, so that a front that sends nothing is given up after 100 s of it.
class CardArtStall : public CardArtFront {
 protected:
  CardArtStall() = default;
};

TEST_F(CardArtStall, AFrontThatSendsNothingFor100SecondsFailsThePass) {
  DrivenClock clock;
  // The log gathers over both turns, so the expected count is 1 after the first and 2 after the
  // second.
  const auto timedOut = [&] {
    return std::ranges::count_if(log.Lines(), [](const std::string& line) {
      return line.find(
                 "the medium card art pass failed: TimeoutError: too little arrived for 100 s") !=
             std::string::npos;
    });
  };
  // The manifest, then one face while the others arrive.
  long failures = 0;
  for (const std::string path : {"/art/manifest.json", "/art/medium/q3-medium.png"}) {
    SCOPED_TRACE(path);
    Fault(fmt::format(R"({{"kind":"stall","path":"{}","times":1}})", path));
    const Task<> pass = downloader->Bring("medium");
    // Time may move only once something waits for it; an earlier advance would ring nothing.
    clock.AwaitWaiter(CardArtDownloader::Stall);
    clock.Advance(CardArtDownloader::Stall);
    // The wait that rang may have been another face's, still arriving when the stalled one had
    // not yet begun its own: time goes on again, a while after, until the pass ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto again = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (!pass.IsDone() && std::chrono::steady_clock::now() < deadline) {
      MainQueue::Drain();
      std::this_thread::yield();
      if (std::chrono::steady_clock::now() > again) {
        clock.Advance(CardArtDownloader::Stall);
        again = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
      }
    }
    Send("DELETE", "/sandbox/faults");
    EXPECT_EQ(downloader->State(), CardArtPassState::Failed);
    // Exactly one more: the repeated advances must not report the same pass twice.
    EXPECT_EQ(timedOut(), ++failures);
    EXPECT_FALSE(fs::exists(downloader->Folder() / "q3-medium.face"));
    EXPECT_FALSE(fs::exists(downloader->Folder() / "versions.json"));
  }
}

}  // namespace
}  // namespace quennath::menus
