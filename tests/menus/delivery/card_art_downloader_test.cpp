/*
 * Drives the card art downloader through whole passes against in-memory fronts and a temporary
 * folder, and checks the files, states, counters and log lines that come of it. Publish puts faces
 * and their manifest on the Front; Run brings a tier, drains the main queue until the task ends
 * and returns the states it saw. Gathering and Holding wrap the Front to decide when a face's
 * request is answered. Requests may come from several threads, so each transport guards its state
 * with a mutex. A replaced operator new, or a sanitizer's hook, records the largest allocation
 * while a test watches.
 */
#include "menus/delivery/card_art_downloader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

#include "core/dispatch.h"
#include "core/json.h"
#include "platform/render/image.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using Manifest = CardArtDownloader::Manifest;

constexpr std::string_view Base = "http://front.test";

// Drains the main queue on the calling thread while it waits, so that work the task posts there
// can run; merely blocking would leave that work queued. After 60 seconds the loop gives up, and
// Get is called whether or not the task has ended.
template <class T>
T Await(const Task<T>& task) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
    MainQueue::Drain();
    std::this_thread::yield();
  }
  return task.Get();
}

// Binary mode keeps the bytes as they are on platforms that translate line endings. A file that
// cannot be opened reads as an empty string, so a missing file fails the comparison instead of
// throwing.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The parent folder has to exist already: a stream that fails to
// open drops the text without an error.
void Put(const fs::path& file, std::string_view contents) {
  std::ofstream(file, std::ios::binary) << contents;
}

// Another shade gives other pixels, and so another hash. The same shade has to encode to the same
// bytes each time, because a test compares a file on disk with the result of a second call.
std::string Picture(std::uint8_t shade) {
  return render::EncodePng(render::Image::Filled({8, 8}, {shade, 40, 20, 255}));
}

/// A delivery front of the test's own: each object's answer, and what was asked of it.
class Front final : public HttpTransport {
 public:
  struct Answer {
    int Status = 200;
    std::string Body;
  };

  // A request that is already stopped throws before it is noted, while an unreachable one is noted
  // first and then throws, so Asked counts attempts that failed on the way. A path that nobody
  // served answers 404 with no body.
  HttpResponse Send(const HttpRequest& request, Seconds, std::stop_token stop) override {
    if (stop.stop_requested()) throw CancelledError();
    const std::string path = request.Url.substr(Base.size() + 1);
    const std::lock_guard hold(lock_);
    asked_.push_back(path);
    if (unreachable_.contains(path)) throw HttpUnreachableError("the front went away");
    const auto answer = answers_.find(path);
    if (answer == answers_.end()) return {.Status = 404};
    return {.Status = answer->second.Status, .Body = answer->second.Body};
  }

  /// Hands the body on from where it is kept, a piece at a time, so that what a reader allocates
  /// can be counted apart from the answer itself.
  void Stream(const HttpRequest& request, Seconds, std::stop_token stop,
              const std::function<bool(const HttpResponse&)>& head,
              const std::function<bool(std::string_view)>& piece) override {
    if (stop.stop_requested()) throw CancelledError();
    const std::string path = request.Url.substr(Base.size() + 1);
    const Answer* answer = nullptr;
    {
      // The lock covers the lookup alone, so several bodies can be streamed at once and the
      // callbacks run without it. The pointer stays good after the lock is dropped because a
      // std::map does not move its elements, but the same path must not be served anew while its
      // body is being read.
      const std::lock_guard hold(lock_);
      asked_.push_back(path);
      if (unreachable_.contains(path)) throw HttpUnreachableError("the front went away");
      if (const auto found = answers_.find(path); found != answers_.end()) answer = &found->second;
    }
    // The reader hears the status even for an unknown path, as a 404, and the stream ends there.
    // It also ends when the reader turns the head down.
    if (!head({.Status = answer ? answer->Status : 404}) || !answer) return;
    // A view and not a copy: a copied body would itself be the largest allocation and spoil the
    // tests that watch for one.
    const std::string_view body = answer->Body;
    // substr cuts the last piece to what is left. A body of 8 MiB, 8,388,608 bytes, goes out as
    // 102 full pieces and one of 32,768 bytes. An empty body calls `piece` not at all.
    for (std::size_t at = 0; at < body.size(); at += 81'920)
      if (!piece(body.substr(at, 81'920))) return;
  }

  void Serve(const std::string& path, Answer answer) {
    const std::lock_guard hold(lock_);
    answers_[path] = std::move(answer);
  }
  // Kept apart from the answers, so a path that becomes reachable again answers with what was
  // served for it before.
  void Unreachable(const std::string& path, bool is = true) {
    const std::lock_guard hold(lock_);
    if (is)
      unreachable_.insert(path);
    else
      unreachable_.erase(path);
  }
  // Hands out the list and empties it, so each call covers the requests since the one before.
  // Tests also call it just to start a fresh count.
  std::vector<std::string> Asked() {
    const std::lock_guard hold(lock_);
    return std::exchange(asked_, {});
  }
  // Goes through Asked and therefore clears the manifest requests along with the face requests; a
  // second call straight after gives 0.
  int FacesAsked() {
    int count = 0;
    for (const std::string& path : Asked()) count += path.starts_with("faces/");
    return count;
  }

 private:
  // Guards the three containers below, which the test's thread fills while the fetchers read.
  std::mutex lock_;
  std::map<std::string, Answer> answers_;
  std::set<std::string> unreachable_;
  std::vector<std::string> asked_;
};

/// Holds each face's download until `Together` of them are under way at once (or the last ones
/// of the tier are), and remembers the most that ever were.
class Gathering final : public HttpTransport {
 public:
  Gathering(std::shared_ptr<Front> front, int together, int faces)
      : front_(std::move(front)), together_(together), faces_(faces) {}

  HttpResponse Send(const HttpRequest& request, Seconds limit, std::stop_token stop) override {
    // The manifest and other objects pass straight through. They come alone, so holding them back
    // for company would cost the full time-out.
    if (request.Url.find("/faces/") == std::string::npos) return front_->Send(request, limit, stop);
    {
      std::unique_lock hold(lock_);
      // `started_` counts up for good, while `running_` falls as requests end. With ten faces and
      // four together, the first three requests wait for the fourth; once the tenth has started,
      // the rest are let through even if fewer than four are left.
      ++started_;
      most_ = std::max(most_, ++running_);
      // Wakes the requests that already wait, since this arrival may be the one that completes
      // their number.
      joined_.notify_all();
      // A real time-out, so that too few fetchers fail the test slowly rather than hang it.
      joined_.wait_for(hold, std::chrono::seconds(10),
                       [&] { return running_ >= together_ || started_ >= faces_; });
    }
    // Called without the lock, so that the gathered requests can be answered side by side.
    HttpResponse answer = front_->Send(request, limit, stop);
    const std::lock_guard hold(lock_);
    --running_;
    return answer;
  }

  int Most() {
    const std::lock_guard hold(lock_);
    return most_;
  }

 private:
  std::shared_ptr<Front> front_;
  const int together_;
  const int faces_;
  std::mutex lock_;
  std::condition_variable joined_;
  int started_ = 0;
  int running_ = 0;
  int most_ = 0;
};

/// Keeps one object's answer back until it is let go or its request is stopped, and says when it
/// is being held.
class Holding final : public HttpTransport {
 public:
  Holding(std::shared_ptr<Front> front, std::string held)
      : front_(std::move(front)), held_(std::move(held)) {}

  HttpResponse Send(const HttpRequest& request, Seconds limit, std::stop_token stop) override {
    // The slash in front makes the match cover whole path parts, so an object whose name merely
    // ends in the same letters is not held.
    if (!request.Url.ends_with("/" + held_)) return front_->Send(request, limit, stop);
    {
      std::unique_lock hold(lock_);
      // Stays set once the request has come, so AwaitHolding also succeeds when it is called after
      // the request was let go.
      holding_ = true;
      moved_.notify_all();
      // With a stop token, wait returns the predicate's value: true after LetGo, false when the
      // request is stopped first. A token stopped beforehand returns false at once, so the request
      // cannot hang.
      if (!moved_.wait(hold, stop, [&] { return lettingGo_; })) throw CancelledError();
    }
    return front_->Send(request, limit, stop);
  }

  /// Answers the held request as the front does.
  void LetGo() {
    // The flag is set under the lock so that a request about to wait cannot miss the notification.
    // It stays set, so a later request for the same object is not held.
    const std::lock_guard hold(lock_);
    lettingGo_ = true;
    moved_.notify_all();
  }

  /// Whether the held request has come, the main thread going on meanwhile, within a generous
  /// real time.
  bool AwaitHolding() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      {
        // The inner scope gives the lock back before the queue is drained. Work run by Drain on
        // this thread could otherwise reach Send or LetGo and block on a mutex its own thread
        // holds.
        std::unique_lock hold(lock_);
        if (moved_.wait_for(hold, std::chrono::milliseconds(1), [&] { return holding_; }))
          return true;
      }
      // Returns false instead of throwing, which lets the calling test stop at its own
      // ASSERT_TRUE.
      if (std::chrono::steady_clock::now() > deadline) return false;
      MainQueue::Drain();
    }
  }

 private:
  std::shared_ptr<Front> front_;
  const std::string held_;
  std::mutex lock_;
  // The `_any` kind is needed because std::condition_variable has no wait that takes a stop token.
  std::condition_variable_any moved_;
  bool holding_ = false;
  bool lettingGo_ = false;
};

/// The largest single allocation made through `operator new` while one is being watched.
std::atomic<bool> watchingAllocations{false};
// Set to 0 before watching is switched on, or an earlier test's peak would count. Both atomics are
// constant-initialised, so an allocation made while other globals are still being set up already
// finds watching off.
std::atomic<std::size_t> largestAllocation{0};

/// A face as the front publishes it.
struct Face {
  std::string Name;
  std::string Png;
  /// What the manifest says of it, when that is not the truth.
  std::optional<std::string> Sha = std::nullopt;
  std::optional<std::int64_t> Bytes = std::nullopt;
};

class CardArtPass : public testing::Test {
 protected:
  // Serves each picture under a path made of its name and then replaces the whole manifest. The
  // path does not change with the version, so publishing s2-low again replaces its picture. Faces
  // published earlier stay on the front, though the new manifest no longer lists them. Names go
  // into the JSON unescaped and must hold no quotes or backslashes.
  void Publish(int version, const std::vector<Face>& faces) {
    std::string list;
    for (const Face& face : faces) {
      if (!list.empty()) list += ',';
      list +=
          fmt::format(R"({{"name":"{}","object":"faces/{}.png","sha256":"{}","bytes":{}}})",
                      face.Name, face.Name, face.Sha.value_or(CardArtDownloader::Sha256(face.Png)),
                      face.Bytes.value_or(static_cast<std::int64_t>(face.Png.size())));
      front->Serve("faces/" + face.Name + ".png", {200, face.Png});
    }
    // Served after the faces, so that whoever reads the new manifest finds its pictures in place.
    front->Serve("art/manifest.json",
                 {200, fmt::format(R"({{"format":1,"version":{},"faces":[{}]}})", version, list)});
  }

  /// Brings `tier` and records every state the pass went through.
  std::vector<CardArtPassState> Run(std::string_view tier) {
    std::vector<CardArtPassState> states;
    // The signal also comes for progress inside one state, so a state is noted only when it
    // differs from the last one. Ten signals while downloading add a single entry.
    sigc::connection following = downloader->Changed().connect([&] {
      if (states.empty() || states.back() != downloader->State())
        states.push_back(downloader->State());
    });
    Await(downloader->Bring(tier));
    // The lambda refers to the local vector, so it has to be cut off before the function returns;
    // a later pass would otherwise write through a dead reference.
    following.disconnect();
    return states;
  }

  fs::path Art(std::string_view file) const { return downloader->Folder() / file; }

  // Declared ahead of the downloader so that the folder outlives it when the fixture is torn down.
  TemporaryFolder data;
  std::shared_ptr<Front> front = std::make_shared<Front>();
  std::unique_ptr<CardArtDownloader> downloader = std::make_unique<CardArtDownloader>(
      data / "Art", front, CardArtDownloader::ShippedFaces{{"s1-low", "feed"}},
      std::string(Base) + "//");
  LogCapture log;

  // The end of the name puts a face in its tier. Tests pick from these by index: threeLow[1] is
  // s2-low and threeLow[2] is s3-low.
  const std::vector<Face> threeLow{
      {"s1-low", Picture(10)}, {"s2-low", Picture(20)}, {"s3-low", Picture(30)}};
};

using States = std::vector<CardArtPassState>;
constexpr auto Fetching = CardArtPassState::FetchingManifest;
constexpr auto Downloading = CardArtPassState::Downloading;
constexpr auto Ready = CardArtPassState::Ready;
constexpr auto Failed = CardArtPassState::Failed;

TEST(CardArtManifest, ReadsOnlyItsOwnFormatAndRefusesAManifestWithoutVersionOrFaces) {
  // A manifest of another format is no error but an empty result: a number other than 1, a 1 given
  // as text, no format at all, or an array at the top. Once the format is 1, the faults in the
  // next list throw.
  for (const char* other : {R"({"format":2,"version":1,"faces":[]})",
                            R"({"format":"1","version":1,"faces":[]})", R"({"version":1})", "[]"})
    EXPECT_FALSE(Manifest::Parse(other)) << other;
  for (const char* bare :
       {R"({"format":1,"version":0,"faces":[]})", R"({"format":1,"version":3})",
        R"({"format":1,"version":1.5,"faces":[]})", R"({"format":1,"version":1,"faces":{}})"}) {
    try {
      Manifest::Parse(bare);
      ADD_FAILURE() << bare;
    } catch (const CardArtDataError& e) {
      EXPECT_STREQ(e.what(), "the manifest has no positive version or no faces") << bare;
    }
  }
  // Text that is not valid JSON, here because of a trailing comma, throws the parser's own error
  // and not a CardArtDataError.
  EXPECT_THROW(Manifest::Parse(R"({"format":1,"version":1,"faces":[],})"), json::JsonError);
  // An empty list of faces is valid, so the "no faces" of the message above means a list that is
  // absent or not an array.
  const auto empty = Manifest::Parse(R"({"format":1,"version":4,"faces":[]})");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Version, 4);
  EXPECT_TRUE(empty->Faces.empty());
}

TEST(CardArtManifest, OneMalformedFaceRefusesTheWholeManifest) {
  // Written without its braces, which are added where the manifest is put together; the bad faces
  // below bring their own.
  const std::string good = R"("name":"a-low","object":"o","sha256":"x","bytes":3)";
  // A name becomes a file name in the art folder, so a slash or a leading ../ could lead out of
  // it, and 10,000 letters are more than common file systems take. The other cases are a leading
  // dot, a negative or textual size, a missing object, a name that is a number, and a face that is
  // a bare string.
  for (const std::string& face : std::vector<std::string>{
           R"({"name":".a-low","object":"o","sha256":"x","bytes":3})",
           R"({"name":"../a-low","object":"o","sha256":"x","bytes":3})",
           R"({"name":"a/b-low","object":"o","sha256":"x","bytes":3})",
           R"({"name":"a-low","object":"o","sha256":"x","bytes":-1})",
           R"({"name":"a-low","object":"o","sha256":"x","bytes":"3"})",
           R"({"name":"a-low","sha256":"x","bytes":3})",
           R"({"name":7,"object":"o","sha256":"x","bytes":3})", std::string(R"("a-low")"),
           R"({"name":")" + std::string(10'000, 'a') +
               R"(-low","object":"o","sha256":"x","bytes":3})"}) {
    // The bad face comes second, after a good one, so a parser that skipped bad entries or looked
    // at the first alone would return a manifest and fail here.
    const std::string text = R"({"format":1,"version":1,"faces":[{)" + good + "}," + face + "]}";
    try {
      Manifest::Parse(text);
      ADD_FAILURE() << face.substr(0, 80);
    } catch (const CardArtDataError& e) {
      EXPECT_STREQ(e.what(), "a manifest face is malformed") << face.substr(0, 80);
    }
  }
  // The counterpart of the loop: the good face alone, in the same frame, parses, so the refusals
  // above come from the second face.
  const auto manifest = Manifest::Parse(R"({"format":1,"version":1,"faces":[{)" + good + "}]}");
  ASSERT_TRUE(manifest);
  EXPECT_THAT(manifest->Faces, ElementsAre(CardArtDownloader::Entry{"a-low", "o", "x", 3}));
}

TEST(CardArtDownloader, RefusesWhatIsNotATierAndAConstructionWithoutItsParts) {
  TemporaryFolder data;
  CardArtDownloader downloader(data / "Art", std::make_shared<Front>(), std::nullopt,
                               std::string(Base));
  // The task is not awaited, so the exception has to come out of the call itself. Tier names are
  // matched with their case: low is a tier and Low is not.
  try {
    (void)downloader.Bring("Low");
    ADD_FAILURE();
  } catch (const ArgumentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Low is not a card art tier"));
  }
  EXPECT_THROW(CardArtDownloader("", std::make_shared<Front>()), ArgumentError);
  EXPECT_THROW(CardArtDownloader(data / "Art", nullptr), ArgumentError);
  // The slash at the start of the path does not double the one that joins it to the base.
  EXPECT_EQ(downloader.Url("/art/x.png"), "http://front.test/art/x.png");
}

TEST(CardArtDownloader, ShareIsTheFacesDoneClampedToOne) {
  struct Progress final : ICardArtProgress {
    std::int32_t done = 0, toFetch = 0;
    const std::optional<std::string>& Tier() const override { return tier; }
    CardArtPassState State() const override { return CardArtPassState::Downloading; }
    std::int32_t FacesDone() const override { return done; }
    std::int32_t FacesToFetch() const override { return toFetch; }
    std::int64_t BytesDone() const override { return 0; }
    std::int64_t BytesToFetch() const override { return 0; }
    Signal<>& Changed() override { return changed; }
    std::optional<std::string> tier;
    Signal<> changed;
  } progress;
  // Each row gives faces done, faces to fetch and the share expected. Nothing to fetch gives 0 and
  // not a division by zero, 3 of 4 gives 0.75, and 5 of 4 and -1 of 4 are held to 1 and 0.
  for (const auto [done, toFetch, share] :
       {std::tuple{0, 0, 0.F}, {3, 0, 0.F}, {3, 4, 0.75F}, {5, 4, 1.F}, {-1, 4, 0.F}}) {
    progress.done = done;
    progress.toFetch = toFetch;
    EXPECT_FLOAT_EQ(CardArtDownloader::Share(progress), share) << done << "/" << toFetch;
  }
}

TEST(CardArtDownloader, OpensTheFrontToAConnectionForEachFaceFetchedAtOnce) {
  CardArtDownloader::OpenConnections("https://art.front.test/");
  // The address was given with a slash at its end and is looked up without one, so both have to
  // lead to the same host's limit.
  EXPECT_GE(HttpConnections::LimitFor("https://art.front.test"), CardArtDownloader::Parallel);
  // A host already opened further keeps its limit; an address no request could take is left alone.
  HttpConnections::AtLeast("https://wide.front.test", 12);
  CardArtDownloader::OpenConnections("https://wide.front.test");
  EXPECT_EQ(HttpConnections::LimitFor("https://wide.front.test"), 12);
  EXPECT_NO_THROW(CardArtDownloader::OpenConnections("not an address"));
}

TEST(CardArtDownloader, ReadsOnlyWholeNumbersFromTheVersionsFile) {
  TemporaryFolder data;
  CardArtDownloader downloader(data.Path(), std::make_shared<Front>(), std::nullopt,
                               std::string(Base));
  // Each of these files counts as naming no tier: a number given as text, an array around the
  // object, text that is not JSON, and a fraction.
  for (const char* text : {R"({"low":"3"})", R"([{"low":3}])", "not json", R"({"low":3.5})"}) {
    Put(data / "versions.json", text);
    EXPECT_TRUE(downloader.CompletedVersions().empty()) << text;
  }
  // One unusable entry is dropped by itself and the others stay. The result keeps the order of the
  // file, medium before low, and is not sorted.
  Put(data / "versions.json", R"({"medium":2,"low":3,"odd":true})");
  EXPECT_THAT(downloader.CompletedVersions(),
              ElementsAre(std::pair<std::string, std::int32_t>{"medium", 2},
                          std::pair<std::string, std::int32_t>{"low", 3}));
  // A recorded medium tier is Ready and an unrecorded high tier has an update available. The low
  // tier is told as Current instead of Ready; a later test finds it Current with no readable
  // record at all.
  EXPECT_EQ(downloader.StatusOf("medium"), CardArtTierStatus::Ready);
  EXPECT_EQ(downloader.StatusOf("high"), CardArtTierStatus::UpdateAvailable);
  EXPECT_EQ(downloader.StatusOf("low"), CardArtTierStatus::Current);
}

TEST(CardArtDownloader, WritesBackTheNamesOfAVersionsFileThatItCarries) {
  // The name holds a quote and a backslash. It is ten characters in memory and twelve in the file,
  // where both are escaped, so writing it back as it is would break the JSON.
  const auto versions = CardArtDownloader::ReadVersions(R"({"low":4,"odd \"tier\\":2})");
  ASSERT_EQ(versions.size(), 2U);
  EXPECT_EQ(versions[1].first, "odd \"tier\\");
  EXPECT_EQ(CardArtDownloader::VersionsText(versions), R"({"low":4,"odd \"tier\\":2})");
  // Reading what was written gives the same pairs in the same order, so a rewrite of the file
  // loses no name it does not know.
  EXPECT_EQ(CardArtDownloader::ReadVersions(CardArtDownloader::VersionsText(versions)), versions);
}

TEST_F(CardArtPass, BringsATierWholeAndRecordsItsVersion) {
  // Two low faces and one medium face: the counts of 2 below show that a pass counts and fetches
  // the faces of its own tier and leaves the others.
  Publish(7, {threeLow[1], threeLow[2], {"s2-medium", Picture(99)}});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  EXPECT_EQ(Contents(Art("versions.json")), R"({"low":7})");
  EXPECT_EQ(downloader->FacesToFetch(), 2);
  EXPECT_EQ(downloader->FacesDone(), 2);
  EXPECT_EQ(downloader->BytesDone(), downloader->BytesToFetch());
  for (const char* file : {"s2-low.png", "s2-low.face", "s3-low.png", "s3-low.face"})
    EXPECT_TRUE(fs::exists(Art(file))) << file;
  EXPECT_FALSE(fs::exists(Art("s2-medium.png")));
  // This also empties the front's list, so the 0 after the next run speaks for that run alone.
  EXPECT_EQ(front->FacesAsked(), 2);

  // Nothing changed: straight to ready, nothing fetched, the versions untouched.
  const auto written = fs::last_write_time(Art("versions.json"));
  EXPECT_EQ(Run("low"), (States{Fetching, Ready}));
  EXPECT_EQ(front->FacesAsked(), 0);
  // The text would be the same either way, so the write time is what shows that the file was not
  // written again.
  EXPECT_EQ(fs::last_write_time(Art("versions.json")), written);

  EXPECT_EQ(Run("medium"), (States{Fetching, Downloading, Ready}));
  // The second tier is added behind the first, whose entry is carried over.
  EXPECT_EQ(Contents(Art("versions.json")), R"({"low":7,"medium":7})");
  EXPECT_EQ(downloader->StatusOf("medium"), CardArtTierStatus::Ready);
}

TEST_F(CardArtPass, IsFollowedAndLeftFromAnyThreadAndHeardOnTheMainThread) {
  Publish(1, threeLow);
  std::atomic<int> heard = 0;
  std::atomic<bool> offMain = false;
  PostedConnection following;
  // The thread is joined before the pass starts, so `following` is fully written before anyone
  // else touches it, and the pass cannot begin ahead of the subscription.
  std::thread([&] {
    following = downloader->Follow([&] {
      // Atomic because the test does not take for granted which thread calls; the check on the
      // next line is what finds out.
      ++heard;
      if (!MainQueue::IsMainThread()) offMain = true;
    });
  }).join();
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  const int heardOfOnePass = heard;
  EXPECT_GE(heardOfOnePass, 2) << "at least the download and its end";
  EXPECT_FALSE(offMain);

  // Ended before version 2 is published, so the second pass has changes to tell of and the
  // unchanged count shows that none reached the ended connection.
  std::thread([&] { following.End(); }).join();
  Publish(2, threeLow);
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  EXPECT_EQ(heard, heardOfOnePass);
}

TEST_F(CardArtPass, LeavesOutTheShippedFacesAndRemovesTheirOldDownloads) {
  fs::create_directories(downloader->Folder());
  Put(Art("s1-low.png"), "old");
  Put(Art("s1-low.face"), "old");
  // The hash feed is the one the fixture's shipped table gives for s1-low, so this face counts as
  // shipped. It is not the picture's real hash: had the face been fetched, it would not match and
  // the pass would fail.
  Publish(1, {{"s1-low", Picture(10), "feed"}, {"s1-medium", Picture(11)}});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  EXPECT_FALSE(fs::exists(Art("s1-low.png")));
  EXPECT_FALSE(fs::exists(Art("s1-low.face")));
  // The pass still went through the downloading state, as a tier without a recorded version does
  // even with nothing to fetch.
  EXPECT_EQ(downloader->FacesToFetch(), 0);
  // The shipped table speaks only for the low tier.
  EXPECT_EQ(Run("medium"), (States{Fetching, Downloading, Ready}));
  EXPECT_TRUE(fs::exists(Art("s1-medium.face")));
}

TEST_F(CardArtPass, AFaceThatDoesNotMatchIsLeftOutAndTheTierIsNotRecorded) {
  std::string longer = threeLow[2].Png + "!";
  // Two kinds of mismatch beside one good face. s3-low is served one byte longer than the size its
  // entry gives, and s4-low has the right size but another picture's hash.
  Publish(3, {threeLow[1],
              {"s3-low", longer, CardArtDownloader::Sha256(threeLow[2].Png),
               static_cast<std::int64_t>(threeLow[2].Png.size())},
              {"s4-low", Picture(40), std::string(64, '0')}});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Failed}));
  EXPECT_TRUE(log.Contains(fmt::format(
      "faces/s3-low.png did not match its manifest entry ({} bytes against {}), so it was not kept",
      longer.size(), threeLow[2].Png.size())));
  EXPECT_TRUE(log.Contains("faces/s4-low.png did not match its manifest entry"));
  EXPECT_TRUE(
      log.Contains(fmt::format("the low card art pass failed: {}", CardArtDownloader::NotKept)));
  EXPECT_TRUE(fs::exists(Art("s2-low.face")));
  EXPECT_FALSE(fs::exists(Art("s3-low.png")));
  EXPECT_FALSE(fs::exists(Art("s4-low.png")));
  // One refused face is enough to leave the version unrecorded, although s2-low was kept. The
  // record stands for a whole tier.
  EXPECT_FALSE(fs::exists(Art("versions.json")));
  // Counts faces that are finished with, kept or not: one kept and two refused make 3.
  EXPECT_EQ(downloader->FacesDone(), 3);
  EXPECT_EQ(downloader->StatusOf("low"), CardArtTierStatus::Failed);

  // Mended on the front: the next pass fetches only what it lacks.
  front->Asked();
  // The version is still 3. It was not recorded, so the pass does not stop at the version number,
  // and s2-low, already held, is not asked for again.
  Publish(3, {threeLow[1], threeLow[2]});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  EXPECT_EQ(front->FacesAsked(), 1);
  EXPECT_EQ(downloader->StatusOf("low"), CardArtTierStatus::Current);
}

TEST_F(CardArtPass, ACutPassResumesWithWhatItLacks) {
  Publish(4, {threeLow[1]});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  Publish(5, {threeLow[1], threeLow[2]});
  front->Unreachable("faces/s3-low.png");
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Failed}));
  EXPECT_TRUE(
      log.Contains("the low card art pass failed: HttpUnreachableError: the front went away"));
  // A failed pass leaves the earlier record standing: version 4 stays although version 5 was
  // begun.
  EXPECT_EQ(Contents(Art("versions.json")), R"({"low":4})");
  EXPECT_EQ(downloader->StatusOf("low"), CardArtTierStatus::Failed);
  // What a killed process leaves behind is swept by the next pass.
  Put(Art(".s3-low.0123456789abcdef0123456789abcdef.part"), "half");
  Put(Art(".s2-low.0123456789abcdef0123456789abcdef.preparing"), "half");
  // The picture stays and its prepared file goes, which leaves the next pass something to prepare
  // without anything to download.
  fs::remove(Art("s2-low.face"));

  front->Unreachable("faces/s3-low.png", false);
  front->Asked();
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  // The one held face whose prepared file went is prepared again without a download.
  EXPECT_EQ(front->FacesAsked(), 1);
  EXPECT_EQ(downloader->FacesToFetch(), 1);
  EXPECT_TRUE(fs::exists(Art("s2-low.face")));
  EXPECT_EQ(Contents(Art("versions.json")), R"({"low":5})");
  // Looks through the whole folder and not just for the two names put there, so temporary files of
  // the pass itself would be found as well.
  for (const auto& file : fs::directory_iterator(downloader->Folder())) {
    EXPECT_FALSE(file.path().extension() == ".part") << file.path();
    EXPECT_FALSE(file.path().extension() == ".preparing") << file.path();
  }
}

TEST_F(CardArtPass, RunsAsManyDownloadsAtOnceAsItHasFacesUpToFour) {
  // Two faces can have at most two downloads under way, and ten must have exactly four. The count
  // of faces also serves as the manifest's version.
  for (const auto [faces, together] : {std::pair{2, 2}, std::pair{10, 4}}) {
    SCOPED_TRACE(faces);
    std::vector<Face> published;
    for (int i = 0; i < faces; ++i)
      published.push_back({fmt::format("g{}-low", i), Picture(static_cast<std::uint8_t>(i))});
    Publish(faces, published);
    const auto gathering = std::make_shared<Gathering>(front, together, faces);
    // Each round has a folder and a downloader of its own, so nothing kept in the first round
    // shortens the second. The empty table means that no face is left out as shipped.
    CardArtDownloader own(data / fmt::format("Art{}", faces), gathering,
                          CardArtDownloader::ShippedFaces{}, std::string(Base));
    Await(own.Bring("low"));
    EXPECT_EQ(own.State(), Ready);
    // Equality checks both ends: a higher number would mean too many at once, and a lower one that
    // the requests did not overlap.
    EXPECT_EQ(gathering->Most(), together);
  }
}

TEST_F(CardArtPass, OnlyTheFirstOfTwoFailuresIsReported) {
  Publish(2, threeLow);
  // Served after Publish, which had put a good answer at the same path and would have replaced
  // this one.
  front->Serve("faces/s2-low.png", {404, ""});
  front->Unreachable("faces/s3-low.png");
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Failed}));
  std::vector<std::string> failures;
  for (const std::string& line : log.Lines())
    if (line.find("the low card art pass failed") != std::string::npos) failures.push_back(line);
  ASSERT_EQ(failures.size(), 1U);
  const bool status = failures[0].ends_with("HttpStatusError: faces/s2-low.png answered 404");
  const bool away = failures[0].ends_with("HttpUnreachableError: the front went away");
  // Which face fails first depends on the threads, so either reason will do. The inequality of the
  // two flags asks for exactly one of them.
  EXPECT_TRUE(status != away) << failures[0];
}

TEST_F(CardArtPass, AFaceWhosePictureCouldNotBeReplacedIsPreparedAgainNotKeptAsCurrent) {
  Publish(1, {threeLow[1]});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  ASSERT_TRUE(fs::exists(Art("s2-low.face")));

  // The new picture cannot take the old one's place: a folder that is not empty stands there.
  Publish(2, {{"s2-low", Picture(21)}});
  // A file cannot be renamed over a folder, and a folder with something in it cannot be removed as
  // an empty one could, so the new picture is kept out for certain.
  fs::remove(Art("s2-low.png"));
  fs::create_directories(Art("s2-low.png"));
  Put(Art("s2-low.png") / "in the way", "x");
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Failed}));
  // The prepared file was made from version 1's picture. Left in place, it would pass for the face
  // of version 2.
  EXPECT_FALSE(fs::exists(Art("s2-low.face")));
  EXPECT_EQ(Contents(Art("versions.json")), R"({"low":1})");

  fs::remove_all(Art("s2-low.png"));
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Ready}));
  // The bytes on disk are those of the new shade, so the pass after the obstacle is gone fetched
  // the replacement and did not settle for the old picture.
  EXPECT_EQ(Contents(Art("s2-low.png")), Picture(21));
  EXPECT_TRUE(fs::exists(Art("s2-low.face")));
}

TEST_F(CardArtPass, PreparationsWaitingTheirTurnHoldNoThreadOfTheirOwn) {
  // Linux lists one entry for each thread of the process in this folder, so the number of entries
  // is the number of threads.
  const auto threads = [] {
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
  };
  // Faces that arrive at once and take far longer to prepare than to download.
  constexpr int Faces = 48;
  std::vector<Face> published;
  const std::string large = render::EncodePng(render::Image::Filled({512, 512}, {90, 40, 20, 255}));
  for (int i = 0; i < Faces; ++i) published.push_back({fmt::format("t{}-high", i), large});
  Publish(1, published);
  // Counted after the pictures are made and published, so threads started by that work are not
  // charged to the pass.
  const auto before = threads();
  EXPECT_EQ(Run("high"), (States{Fetching, Downloading, Ready}));
  // The pool grows by a thread whenever work is posted while all of its threads are busy, so on a
  // loaded machine the fetchers' and preparers' own hops may each add one; a thread held by every
  // face that waits its turn would add all of them.
  const int held = 2 * (CardArtDownloader::Parallel + CardArtDownloader::Preparers()) + 2;
  // Guards the test itself: with four fetchers and two preparers the bound is 2 * (4 + 2) + 2 =
  // 14, far below 48. With nineteen preparers it would come to 48, and a thread for each face
  // could no longer be told apart.
  ASSERT_LT(held, Faces) << "too few faces to tell a thread for each from the pool's own";
  EXPECT_LE(threads() - before, held);
}

TEST_F(CardArtPass, FailuresOfTheFrontEndThePassWithTheirReason) {
  // Nothing has been published yet, so the manifest itself answers 404 and the pass ends before it
  // reaches the downloading state.
  EXPECT_EQ(Run("low"), (States{Fetching, Failed}));
  EXPECT_TRUE(log.Contains(
      "the low card art pass failed: HttpStatusError: art/manifest.json answered 404"));

  // A manifest that parses to no result also ends the pass while it is still fetching, with a
  // message of its own and no exception type in it.
  front->Serve("art/manifest.json", {200, R"({"format":2})"});
  EXPECT_EQ(Run("low"), (States{Fetching, Failed}));
  EXPECT_TRUE(log.Contains(
      "the low card art pass failed: the CDN's manifest is not format 1, so art is unavailable"));

  Publish(2, threeLow);
  // Here the manifest is good and a single face is missing, so the failure comes one state later
  // than in the two cases above.
  front->Serve("faces/s2-low.png", {404, ""});
  EXPECT_EQ(Run("low"), (States{Fetching, Downloading, Failed}));
  EXPECT_TRUE(log.Contains("HttpStatusError: faces/s2-low.png answered 404"));
  EXPECT_EQ(downloader->StatusOf("low"), CardArtTierStatus::Failed);
}

TEST_F(CardArtPass, SizesPastWhatTheCountersHoldNeitherWrapNorAreReadToTheEnd) {
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // Each face claims the largest 64-bit value, so adding the two claims would overflow. The total
  // has to stop at that largest value, which is what BytesToFetch is compared with.
  Publish(1, {{"s1-high", Picture(1), std::nullopt, most},
              {"s2-high", Picture(2), std::nullopt, most}});
  EXPECT_EQ(Run("high"), (States{Fetching, Downloading, Failed}));
  EXPECT_EQ(downloader->BytesToFetch(), most);
  EXPECT_EQ(downloader->FacesToFetch(), 2);
  EXPECT_GE(downloader->BytesDone(), 0);
  EXPECT_TRUE(log.Contains(fmt::format(
      "faces/s1-high.png claims {} bytes, more than any card's picture, so it was not fetched",
      most)));
  // The claim alone rules the faces out, before any request is made for them.
  EXPECT_EQ(front->FacesAsked(), 0) << "the manifest alone was asked for";
}

TEST_F(CardArtPass, ATransferEndedFromOutsideFailsAsCancelledAndRecordsNothing) {
  Publish(3, threeLow);
  // Ended while a face is on its way, and ended before the transfer began: neither leaves the
  // faces it did not bring taken for a whole tier.
  for (const bool atOnce : {false, true}) {
    const auto holding = std::make_shared<Holding>(front, "faces/s2-low.png");
    // fmt writes a bool as a word, so the two rounds get the folders Endedfalse and Endedtrue and
    // cannot find each other's faces.
    CardArtDownloader own(data / fmt::format("Ended{}", atOnce), holding,
                          CardArtDownloader::ShippedFaces{}, std::string(Base));
    std::stop_source ending;
    // Handed over before Bring, so the pass has the token from its very beginning.
    own.EndTransfersWith(ending.get_token());
    if (atOnce) ending.request_stop();
    const Task<> pass = own.Bring("low");
    if (!atOnce) {
      // Waits until the face's request is really under way. A stop before that point would repeat
      // the other round and test nothing new.
      ASSERT_TRUE(holding->AwaitHolding());
      // Wakes the held request, whose wait then returns false and throws CancelledError.
      ending.request_stop();
    }
    Await(pass);
    EXPECT_EQ(own.State(), Failed) << atOnce;
    EXPECT_FALSE(fs::exists(own.Folder() / "versions.json")) << atOnce;
    EXPECT_FALSE(fs::exists(own.Folder() / "s2-low.png")) << atOnce;
  }
  const auto lines = log.Lines(log::Level::Warning);
  // Both rounds write to the same log, so two lines mean one report from each.
  EXPECT_EQ(std::ranges::count_if(lines,
                                  [](const std::string& line) {
                                    return line.find(
                                               "the low card art pass failed: "
                                               "CancelledError") != std::string::npos;
                                  }),
            2);
}

TEST_F(CardArtPass, APollThatSeesNothingArriveTellsNothingAndTheTierShowsAsDownloading) {
  Publish(1, {{"s1-medium", Picture(1)}});
  const auto holding = std::make_shared<Holding>(front, "faces/s1-medium.png");
  CardArtDownloader own(data / "Quiet", holding, CardArtDownloader::ShippedFaces{},
                        std::string(Base));
  std::stop_source ending;
  own.EndTransfersWith(ending.get_token());
  int told = 0;
  sigc::connection following = own.Changed().connect([&] { ++told; });
  const Task<> pass = own.Bring("medium");
  ASSERT_TRUE(holding->AwaitHolding());
  EXPECT_EQ(own.State(), Downloading);
  EXPECT_EQ(own.StatusOf("medium"), CardArtTierStatus::Downloading);
  // The baseline is taken after the face is held, once the signals of the pass's beginning have
  // come.
  const int heard = told;
  // Several polls go by while the face sends nothing.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  // The queue is drained about every 5 ms for 600 ms, at most some 120 times, so whatever a poll
  // posts gets its chance to be heard. A wait without draining would pass for the wrong reason.
  while (std::chrono::steady_clock::now() < until) {
    MainQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(told, heard);
  // The held request does not end by itself, so without the stop Await would run into its time
  // limit.
  ending.request_stop();
  Await(pass);
  following.disconnect();
  EXPECT_EQ(own.State(), Failed);
  EXPECT_EQ(own.StatusOf("medium"), CardArtTierStatus::Failed);
}

TEST_F(CardArtPass, AFacesBufferGrowsWithWhatArrivesNotWithWhatTheManifestClaims) {
  // The manifest claims 48 MB; 1 KB comes. Nothing near the claim may be set aside for it.
  constexpr std::int64_t Claimed = std::int64_t{48} << 20;
  // The hash is that of the 1,024 bytes served and the claim is 50,331,648, so the size is what
  // fails.
  Publish(1, {{"s4-high", std::string(1024, 'x'), std::nullopt, Claimed}});
  // The order counts: clear the old peak, then watch, then stop watching before the checks. In
  // between, allocations made through the counted path on any thread are noted, so the limit
  // covers the whole pass.
  largestAllocation = 0;
  watchingAllocations = true;
  EXPECT_EQ(Run("high"), (States{Fetching, Downloading, Failed}));
  watchingAllocations = false;
  EXPECT_TRUE(log.Contains(fmt::format(
      "faces/s4-high.png did not match its manifest entry (1024 bytes against {})", Claimed)));
  // The limit is 1,048,576 bytes, a forty-eighth of the claim, which leaves room for the pieces
  // and the pass's ordinary needs.
  EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20);
}

// A face goes to disk as it arrives, hashed on its way: however large, it is never held whole,
// and one that does not match leaves nothing behind.
TEST_F(CardArtPass, AFaceIsWrittenAsItArrivesNotHeldWhole) {
  const std::string large(std::size_t{8} << 20, 'y');
  // The size is true and the hash is not, so the face can be refused only after its last byte has
  // been read. That is why the log line below gives the same number twice.
  Publish(1, {{"s5-high", large, std::string(64, '0')}});
  largestAllocation = 0;
  watchingAllocations = true;
  EXPECT_EQ(Run("high"), (States{Fetching, Downloading, Failed}));
  watchingAllocations = false;
  // The body of 8 MiB was made before watching began and the front streams views of it, so an
  // allocation of that size would have to come from the reader.
  EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20);
  EXPECT_TRUE(log.Contains(
      fmt::format("faces/s5-high.png did not match its manifest entry ({} bytes against {})",
                  large.size(), large.size())));
  EXPECT_FALSE(fs::exists(Art("s5-high.png")));
  // The refused face was partly on disk while it arrived; its temporary file has to be gone too.
  for (const auto& entry : fs::directory_iterator(data / "Art"))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();

  // The same bytes with their true hash now match and are kept. They are no picture, so how the
  // pass ends is beside the point and its states are dropped.
  Publish(2, {{"s5-high", large}});
  (void)Run("high");
  ASSERT_TRUE(fs::exists(Art("s5-high.png")));
  EXPECT_EQ(fs::file_size(Art("s5-high.png")), large.size());
}

TEST_F(CardArtPass, AFaceThePictureStoreCannotReadIsKeptButNotPrepared) {
  const std::string notAPicture = "these bytes are no picture";
  // The bytes match their entry in size and hash, so the download is in order and the preparing
  // step is what fails.
  Publish(1, {{"s9-medium", notAPicture}, {"s8-medium", Picture(8)}});
  EXPECT_EQ(Run("medium"), (States{Fetching, Downloading, Failed}));
  EXPECT_TRUE(
      log.Contains("faces/s9-medium.png is not a PNG this client can prepare, so it is not drawn"));
  EXPECT_TRUE(fs::exists(Art("s9-medium.png")));
  EXPECT_FALSE(fs::exists(Art("s9-medium.face")));
  // The unreadable neighbour does not keep a good face from being prepared, though the tier as a
  // whole is told as failed.
  EXPECT_TRUE(fs::exists(Art("s8-medium.face")));
  EXPECT_EQ(downloader->StatusOf("medium"), CardArtTierStatus::Failed);
}

TEST_F(CardArtPass, PassesOfOneFolderRunOneAfterAnotherEvenAfterAFailure) {
  Publish(1, {{"s1-medium", Picture(1)}, {"s1-high", Picture(2)}});
  // Set after Publish so that it replaces the good answer. The medium pass has to fail for the
  // test to show that the next one still runs.
  front->Serve("faces/s1-medium.png", {500, ""});
  // The medium face is held until the high tier has been seen waiting behind it: a front that
  // answers at once could otherwise end the whole medium pass before the high tier is brought.
  const auto holding = std::make_shared<Holding>(front, "faces/s1-medium.png");
  CardArtDownloader own(data / "Held", holding, CardArtDownloader::ShippedFaces{},
                        std::string(Base));
  std::vector<std::string> began;
  sigc::connection following = own.Changed().connect([&] {
    // Notes the tier at each signal in the fetching state, so the list below also shows that each
    // pass told of that state once.
    if (own.State() == Fetching) began.push_back(*own.Tier());
  });
  const Task<> medium = own.Bring("medium");
  const Task<> high = own.Bring("high");
  ASSERT_TRUE(holding->AwaitHolding());
  EXPECT_EQ(own.StatusOf("medium"), CardArtTierStatus::Downloading);
  // A tier that waits for its turn is still told as having an update, and not as downloading.
  EXPECT_EQ(own.StatusOf("high"), CardArtTierStatus::UpdateAvailable);
  holding->LetGo();
  Await(high);
  // The high pass alone was awaited. That the medium one is done as well shows that it was not
  // overtaken.
  EXPECT_TRUE(medium.IsDone());
  EXPECT_THAT(began, ElementsAre("medium", "high"));
  EXPECT_EQ(own.StatusOf("medium"), CardArtTierStatus::Failed);
  EXPECT_EQ(own.StatusOf("high"), CardArtTierStatus::Ready);
  following.disconnect();
}

TEST_F(CardArtPass, ATierBroughtWhileAPassBeginsWaitsForThatPass) {
  Publish(1, {{"s1-medium", Picture(1)}, {"s1-high", Picture(2)}});
  std::vector<std::string> heard;
  std::optional<Task<>> high;
  sigc::connection following = downloader->Changed().connect([&] {
    std::string now =
        fmt::format("{} {}", *downloader->Tier(), static_cast<int>(downloader->State()));
    if (heard.empty() || heard.back() != now) heard.push_back(std::move(now));
    // Brings the high tier from inside the medium pass's own signal, the moment at which a second
    // pass could slip in beside the first. `high` is empty just once, so later signals do not
    // bring it again.
    if (!high && downloader->Tier() == "medium") high = downloader->Bring("high");
  });
  // Nothing is queued before it, so the medium pass may begin at once.
  const Task<> medium = downloader->Bring("medium");
  Await(medium);
  ASSERT_TRUE(high);
  Await(*high);
  following.disconnect();
  // The numbers are the enum's values for fetching, downloading and ready. No high entry stands
  // among the medium ones, so the passes did not mix.
  EXPECT_THAT(heard, ElementsAre("medium 1", "medium 2", "medium 3", "high 1", "high 2", "high 3"));
}

TEST_F(CardArtPass, AVersionsFileThatCannotBeReadCountsAsNoTierAndIsToldOnce) {
  // A folder under the file's name exists but cannot be read as a file, which sets this case apart
  // from a file that is simply not there.
  fs::create_directories(Art("versions.json"));
  for (int look = 0; look < 3; ++look)
    EXPECT_EQ(downloader->StatusOf("medium"), CardArtTierStatus::UpdateAvailable);
  EXPECT_EQ(downloader->StatusOf("low"), CardArtTierStatus::Current);
  const auto warnings = log.Lines(log::Level::Warning);
  // Three looks at medium and one at low give a single warning; a status that is asked for again
  // and again must not fill the log.
  EXPECT_EQ(std::ranges::count_if(warnings,
                                  [](const std::string& line) {
                                    return line.find("card art versions") != std::string::npos;
                                  }),
            1);
  // The pass itself still fails with its reason, and the settings keep answering.
  Publish(1, {{"s1-medium", Picture(1)}});
  // The unreadable record ends the pass before the downloading state, although the front has a
  // good manifest.
  EXPECT_EQ(Run("medium"), (States{Fetching, Failed}));
  EXPECT_EQ(downloader->StatusOf("medium"), CardArtTierStatus::Failed);
}

TEST_F(CardArtPass, LaunchRetiresTheBakedFacesAndBringsTheLowTierOnce) {
  // Stands beside the downloader's own folder, Art, and not inside it, so Launch has to look there
  // for the old faces.
  fs::create_directories(data / "CardArt" / "old");
  Put(data / "CardArt" / "old" / "a.face", "baked");
  Publish(1, threeLow);
  const Task<> first = downloader->Launch();
  // A second launch while the first is under way gives back the same task and does not queue
  // another pass.
  EXPECT_EQ(downloader->Launch(), first);
  Await(first);
  EXPECT_FALSE(fs::exists(data / "CardArt"));
  EXPECT_EQ(downloader->State(), Ready);
  EXPECT_EQ(front->Asked().front(), "art/manifest.json");
}

}  // namespace
}  // namespace quennath::menus

namespace {

/// Counts what is allocated, for the test of a face's buffer; every other test allocates as usual.
void NoteAllocation(std::size_t size) {
  // Watching is off in nearly every test, so the usual cost is one relaxed load. Nothing in this
  // function may allocate, since operator new calls it and would call itself again.
  if (!quennath::menus::watchingAllocations.load(std::memory_order_relaxed)) return;
  std::size_t largest = quennath::menus::largestAllocation.load(std::memory_order_relaxed);
  // Raises the maximum without a lock. When another thread gets in first, the exchange fails and
  // loads that thread's value into `largest`: a size of 2,048 that meets a new 4,096 ends the
  // loop, while a larger one tries again.
  while (size > largest &&
         !quennath::menus::largestAllocation.compare_exchange_weak(largest, size)) {
  }
}

}  // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The sanitizers bring an allocator of their own, whose operator new cannot be replaced; it tells
// a hook of every allocation instead.
namespace {
void NoteSanitizedAllocation(const volatile void*, std::size_t size) { NoteAllocation(size); }
// A global whose initialisation is wanted for its side effect: the hook is in place before main
// runs, and the value itself is not read.
[[maybe_unused]] const int hooked =
    __sanitizer_install_malloc_and_free_hooks(NoteSanitizedAllocation, nullptr);
}  // namespace
#else
// Asks malloc for at least one byte, because malloc(0) may return null and that would be taken
// here for a lack of memory. The array form calls this one by default, so its allocations are
// counted too.
void* operator new(std::size_t size) {
  NoteAllocation(size);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// The memory came from malloc and has to go back through free. The sized form is replaced as well,
// so that both ways of deleting match.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
