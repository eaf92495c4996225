/*
 * Takes the client's updater from its first check to the installation on Android, Windows and
 * macOS, with the world around it played by fakes. FileStore answers the requests, Apk and Mac
 * play the installers, and small lambdas note launched programs, opened addresses and quits.
 * ClientUpdateTest::Make wires them into a ClientUpdate, Begin starts it on a real UpdatePlate,
 * and Settle runs the main queue until check and installation are done. Tests then press the
 * plate's buttons and compare its words, the files on disk and the calls noted. Work also runs off
 * the test thread, so FileStore and Mac note their calls under a lock.
 */
#include "menus/delivery/client_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/clock.h"
#include "core/crypto.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/http.h"
#include "menus/delivery/update_plate.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "release_signer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {
namespace fs = std::filesystem;
using crypto::Base64;
using crypto::BytesOf;

// Both are this machine's own, so plain HTTP is accepted. The two ports keep manifests, asked of
// the origin, apart from packages, asked of the CDN.
constexpr std::string_view kOrigin = "http://127.0.0.1:9";
constexpr std::string_view kCdn = "http://127.0.0.1:8";

/// The file store, played by the test: whole answers by address, and bodies streamed in pieces of
/// 1,000 bytes whose reads it counts; one address may be held after its first piece, until let go.
/// Any thread.
class FileStore final : public HttpTransport {
 public:
  // A second Put for the same address replaces the first, which is how tests spoil or withdraw a
  // release partway.
  void Put(std::string address, int status, std::string body) {
    const std::lock_guard hold(lock_);
    answers_[std::move(address)] = {.Status = status, .Body = std::move(body)};
  }
  std::vector<std::string> Asked() const {
    const std::lock_guard hold(lock_);
    return asked_;
  }
  int PiecesRead() const { return pieces_; }
  void Hold(std::string address) {
    const std::lock_guard hold(lock_);
    held_ = std::move(address);
  }
  bool Holding() const {
    const std::lock_guard hold(lock_);
    return holding_;
  }
  // Clearing the address is what makes the wait in Stream true; the notification just wakes it.
  void LetGo() {
    const std::lock_guard hold(lock_);
    held_.clear();
    moved_.notify_all();
  }

  // The address is noted before the lookup, so a request that finds nobody counts as asked too.
  // The answer is copied out under the lock, so a later Put cannot change one already being
  // streamed.
  HttpResponse Send(const HttpRequest& request, Seconds, std::stop_token) override {
    const std::lock_guard hold(lock_);
    asked_.push_back(request.Url);
    const auto found = answers_.find(request.Url);
    if (found == answers_.end()) throw HttpUnreachableError("nobody is there");
    return found->second;
  }

  // Send has given up the lock before head and piece are called, so the receiver's work does not
  // block the test. A body of 5,500 bytes makes six pieces, the last of 500.
  void Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
              const std::function<bool(const HttpResponse&)>& head,
              const std::function<bool(std::string_view)>& piece) override {
    const HttpResponse answer = Send(request, stall, stop);
    pieces_ = 0;
    // A receiver that turns down the head gets no piece, and the count stays at 0.
    if (!head({.Status = answer.Status, .Headers = answer.Headers})) return;
    for (std::string_view rest = answer.Body; !rest.empty();) {
      const std::string_view part = rest.substr(0, 1000);
      // Counted before it is offered, so the piece at which the receiver stops is included.
      ++pieces_;
      if (!piece(part)) return;
      rest.remove_prefix(part.size());
      // The hold comes after a piece is delivered, so a held download already has its first 1,000
      // bytes and can show progress.
      std::unique_lock hold(lock_);
      if (request.Url != held_) continue;
      holding_ = true;
      // A real time-out, so that a test that fails before letting go ends rather than hangs.
      moved_.wait_for(hold, std::chrono::seconds(10), [&] { return held_ != request.Url; });
      holding_ = false;
    }
  }

 private:
  mutable std::mutex lock_;
  std::map<std::string, HttpResponse> answers_;
  std::vector<std::string> asked_;
  // Atomic because it is written while streaming and read by the test without the lock.
  std::atomic<int> pieces_{0};
  std::string held_;
  bool holding_ = false;
  std::condition_variable moved_;
};

// Plays Android's installer. Its statuses are handed out in turn and the last one repeats, so a
// test can script a wait of several reads and then count them in read.
class Apk final : public IApkInstaller {
 public:
  void Install(const std::string& path) override {
    // Thrown before the path is noted, so an unreachable installer leaves installed empty.
    if (unreachable) throw IoError("no plug-in");
    installed.push_back(path);
  }
  std::string Status() override {
    ++read;
    if (statuses.size() > 1) {
      std::string next = statuses.front();
      statuses.pop_front();
      return next;
    }
    return statuses.empty() ? "" : statuses.front();
  }
  std::deque<std::string> statuses = {"installed"};
  std::vector<std::string> installed;
  int read = 0;
  bool unreachable = false;
};

/// The macOS installer's answers, set by the test; what it was asked, in order.
class Mac final : public IMacInstaller {
 public:
  // The comma operator notes the call first and then yields the answer; the same form is used in
  // the queries below.
  bool InApplications() override { return Heard("InApplications"), inApplications; }
  bool CanReplace() override { return Heard("CanReplace"), canReplace; }
  std::string Destination() override { return "/Applications"; }
  std::optional<std::int32_t> DestinationVersionCode() override {
    return Heard("DestinationVersionCode"), destination;
  }
  // Neither this nor Destination() is noted, so Calls() says nothing about them.
  std::int32_t VersionCode() override {
    if (throws) throw IoError("no plist");
    return version;
  }
  // Only the file name is noted, because the folder is a temporary one and differs from run to
  // run.
  MacPrepared Prepare(const std::string& zip, const MacRelease&, MacPlacement placement) override {
    Heard("Prepare " + fs::path(zip).filename().string() + Of(placement));
    return refusal ? MacPrepared::Refused(*refusal)
                   : MacPrepared::Ready("/staged/Quennath TCG.app");
  }
  // Noted whether or not it then succeeds, so tests can also count failed attempts.
  bool Install(const MacPrepared* prepared, MacPlacement placement, bool relaunch) override {
    Heard("Install " + prepared->Bundle().value_or("") + Of(placement) +
          (relaunch ? " relaunch" : " stay"));
    return installs;
  }
  MacAdministratorInstall InstallAsAdministrator(const MacPrepared*, std::string_view prompt,
                                                 bool relaunch) override {
    Heard("InstallAsAdministrator " + std::string(prompt) + (relaunch ? " relaunch" : " stay"));
    return administrator;
  }
  bool Move() override { return Heard("Move"), moves; }
  bool Open() override { return Heard("Open"), opens; }
  // Heard before the callback runs, so a test can wait for "Clean" and find the cleaning still
  // going on.
  void Clean() override {
    Heard("Clean");
    if (cleaning) cleaning();
  }

  int Count(std::string_view call) const {
    const std::lock_guard hold(lock_);
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  std::vector<std::string> Calls() const {
    const std::lock_guard hold(lock_);
    return calls;
  }

  // These answers are read without the lock, so a test sets them before the step that asks for
  // them. By default the copy runs outside Applications and none is there yet.
  bool inApplications = false, canReplace = true, installs = true, moves = true, opens = true;
  bool throws = false;
  // One below the 413 that the published releases carry, so they count as newer.
  std::int32_t version = 412;
  std::optional<std::int32_t> destination;
  std::optional<std::string> refusal;
  MacAdministratorInstall administrator = MacAdministratorInstall::Installed;
  /// What the cleaning does besides being heard; on the thread pool.
  std::function<void()> cleaning;

 private:
  static std::string Of(MacPlacement placement) {
    return placement == MacPlacement::InPlace ? " in place" : " to destination";
  }
  void Heard(std::string call) {
    const std::lock_guard hold(lock_);
    calls.push_back(std::move(call));
  }
  mutable std::mutex lock_;
  std::vector<std::string> calls;
};

// Runs the main queue on the test thread until the condition holds, and gives false after 30 s of
// real time. The condition is tried first, so one that already holds drains nothing. It is tried
// on each turn and so should be cheap.
bool Until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MainQueue::Drain();
    std::this_thread::yield();
  }
  return true;
}

std::string Sha256Hex(std::string_view bytes) {
  return ClientUpdate::Hex(crypto::Sha256(BytesOf(bytes)));
}

// An envelope without a signature: the payload goes in as Base64 text. The extra part is pasted in
// right after it and so must begin with its own comma.
std::string AndroidManifest(std::string_view payload, std::string_view extra = "") {
  return R"({"payload":")" + Base64(BytesOf(payload)) + "\"" + std::string(extra) + "}";
}

// The version code and the format come in through the last parameter, so a test can replace both
// with wrong ones. The object's name follows from the build: "1.4.0" gives
// apk/QuennathTCG-1.4.0.apk.
std::string AndroidPayload(std::string_view build, std::string_view sha256, std::int64_t bytes,
                           std::string_view more = R"("versionCode":413,"format":1)") {
  return R"({)" + std::string(more) + R"(,"build":")" + std::string(build) +
         R"(","apk":{"object":"apk/QuennathTCG-)" + std::string(build) + R"(.apk","sha256":")" +
         std::string(sha256) + R"(","bytes":)" + std::to_string(bytes) + "}}";
}

// With no object given, the archive is named after its digest, as the strict reading demands. The
// default size of 9 is the length of "zip bytes", the archive most tests publish.
std::string MacPayload(std::string_view sha256, std::int64_t bytes = 9, int code = 413,
                       std::string_view object = "", int format = 1) {
  const std::string named =
      object.empty() ? "releases/macos/" + std::string(sha256) + ".zip" : std::string(object);
  return "{\"format\":" + std::to_string(format) + R"(,"build":"1.4.0","versionCode":)" +
         std::to_string(code) + R"(,"zip":{"object":")" + named + R"(","sha256":")" +
         std::string(sha256) + R"(","bytes":)" + std::to_string(bytes) + "}}";
}

class ClientUpdateTest : public testing::Test {
 protected:
  ClientUpdateTest() {
    overlay = ui::Instantiate("components/UpdatePlate.xml");
    panel.Root().Add(overlay);
    plate = std::make_unique<UpdatePlate>(overlay.get());
  }
  // The updater must let go of the plate while both still exist, hence here and not among the
  // members' own destruction.
  ~ClientUpdateTest() override {
    if (update) update->Unbind(*plate);
  }

  // Replaces the updater but keeps the folder and the fakes, so a second call is like starting the
  // client again on the same disk. What the fakes have noted adds up over both.
  ClientUpdate& Make(host::Platform platform, std::vector<std::string> arguments = {},
                     std::string origin = std::string(kOrigin)) {
    // The origin is given with two slashes too many. The store matches whole addresses, so the
    // tests find their manifests only if the updater trims them.
    update = std::make_unique<ClientUpdate>(ClientUpdateSetup{
        .Platform = platform,
        .Version = "1.3.0",
        .Arguments = std::move(arguments),
        .Transport = store,
        .Folder = (folder / "Update").string(),
        .Installer = apk,
        .Launcher = launcher.value_or((folder / "QuennathLauncher.exe").string()),
        .StartProcess =
            [this](const std::string& path) {
              // Thrown before the path is noted: started lists just the launches that worked.
              if (!launcherStarts) throw IoError("no such file");
              started.push_back(path);
            },
        .Quit = [this] { ++quits; },
        .Origin = origin + "//",
        .Cdn = std::string(kCdn),
        .Mac = platform == host::Platform::MacOs ? mac : nullptr,
        .OpenUrl = [this](const std::string& address) { opened.push_back(address); },
        .Declined = (folder / "offer" / "declined").string(),
        .Key = signer->Key(),
    });
    return *update;
  }

  // Starts with a start-up that has already settled, so whatever the check finds may show at once.
  void Begin(host::Platform platform, std::vector<std::string> arguments = {}) {
    Make(platform, std::move(arguments)).Start(plate.get(), CompletedTask());
    Settle();
  }
  // Waits for both tasks, so it cannot be used while a test holds a download or has yet to move
  // the clock. Its ASSERT leaves just this helper.
  void Settle() {
    ASSERT_TRUE(Until([&] { return update->Checked().IsDone() && update->Installing().IsDone(); }));
  }

  // The digest and the size are taken in one statement and the package is moved into the store in
  // the next; the other way round the manifest would describe an empty string.
  void PublishAndroid(std::string build, std::string package) {
    store->Put(std::string(kOrigin) + "/releases/android/release.json", 200,
               AndroidManifest(AndroidPayload(build, Sha256Hex(package),
                                              static_cast<std::int64_t>(package.size()))));
    store->Put(std::string(kCdn) + "/apk/QuennathTCG-" + build + ".apk", 200, std::move(package));
  }
  // The digest is needed twice, in the payload and as the archive's address, and is taken before
  // the archive is moved away.
  void PublishMac(std::string zip) {
    const std::string sha = Sha256Hex(zip);
    store->Put(std::string(kOrigin) + "/releases/macos/release.json", 200,
               signer->Envelope(MacPayload(sha, static_cast<std::int64_t>(zip.size()))));
    store->Put(std::string(kCdn) + "/releases/macos/" + sha + ".zip", 200, std::move(zip));
  }

  // A plate folded to its pill counts as hidden too. Body() makes no such check and gives the last
  // words even when nothing shows.
  std::string Title() const { return plate->Showing() ? plate->Title()->Text() : "(hidden)"; }
  std::string Body() const { return plate->Text()->Text(); }
  std::string AcceptWord() const {
    return plate->AcceptButton()->FindByClass<ui::Label>("btn__label")->Text();
  }
  std::string DeclineWord() const {
    return plate->DeclineButton()->FindByClass<ui::Label>("btn__label")->Text();
  }
  // For tests that can let the work run to its end. Those that stop a download or drive the clock
  // press the plate's own Accept and settle later.
  void Accept() {
    plate->Accept();
    Settle();
  }

  // One signer serves the whole suite and has to exist before Make(), which hands its key to the
  // updater.
  static void SetUpTestSuite() { signer = std::make_unique<ReleaseSigner>(2048); }
  static void TearDownTestSuite() { signer.reset(); }
  static inline std::unique_ptr<ReleaseSigner> signer;

  // Declared first and so destroyed last, after the updater that writes into it.
  TemporaryFolder folder;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> overlay;
  std::unique_ptr<UpdatePlate> plate;
  // Shared with the updater, so a test may put a new fake in the place of the old one before the
  // next Make() while the earlier updater keeps its own.
  std::shared_ptr<FileStore> store = std::make_shared<FileStore>();
  std::shared_ptr<Apk> apk = std::make_shared<Apk>();
  std::shared_ptr<Mac> mac = std::make_shared<Mac>();
  std::unique_ptr<ClientUpdate> update;
  std::vector<std::string> started, opened;
  // Left empty, it means a launcher inside the test's folder. An empty string is a value of its
  // own and is passed on as it is.
  std::optional<std::string> launcher;
  bool launcherStarts = true;
  int quits = 0;
};

// ---- The manifests -------------------------------------------------------------------------

TEST(AndroidManifest, ReadsAReleaseAndLowersItsDigest) {
  // The Android reading is lenient: a version code of 0, a negative size and a field it does not
  // know all pass, and "ABCDEF01" comes out in lower case.
  const auto release = ClientUpdate::Parse(BytesOf(
      AndroidManifest(AndroidPayload("1.4.0", "ABCDEF01", -5, R"("format":1,"versionCode":0)"),
                      R"(,"signature":"x")")));
  ASSERT_TRUE(release);
  EXPECT_EQ(*release, (AndroidRelease{"1.4.0", 0, "apk/QuennathTCG-1.4.0.apk", "abcdef01", -5}));
}

TEST(AndroidManifest, RefusesWhatIsNotTheFormat) {
  // Each entry spoils one thing: the format, an empty build or digest, a version code that is text
  // or, at 4,294,967,296, too large for 32 bits, a payload with no package, and then text that is
  // not JSON, not Base64, not a string or not an object.
  for (const std::string& envelope : {
           AndroidManifest(AndroidPayload("1.4.0", "ab", 1, R"("format":2,"versionCode":1)")),
           AndroidManifest(AndroidPayload("", "ab", 1)),
           AndroidManifest(AndroidPayload("1.4.0", "", 1)),
           AndroidManifest(AndroidPayload("1.4.0", "ab", 1, R"("format":1,"versionCode":"1")")),
           AndroidManifest(
               AndroidPayload("1.4.0", "ab", 1, R"("format":1,"versionCode":4294967296)")),
           AndroidManifest(R"({"format":1,"build":"1.4.0","versionCode":1})"),
           AndroidManifest("not json"),
           std::string(R"({"payload":"%%"})"),
           std::string(R"({"payload":12})"),
           std::string("[]"),
       }) {
    EXPECT_FALSE(ClientUpdate::Parse(BytesOf(envelope))) << envelope;
  }
}

TEST(MacManifest, ReadsOnlyWhatTheSignerSignedInTheStrictForm) {
  const ReleaseSigner signer(2048);
  const ReleaseKey key = signer.Key();
  const std::string sha(64, 'c');
  const auto release = ClientUpdate::ParseMac(BytesOf(signer.Envelope(MacPayload(sha))), &key);
  ASSERT_TRUE(release);
  EXPECT_EQ(*release, (MacRelease{"1.4.0", 413, "releases/macos/" + sha + ".zip", sha, 9}));

  // Of the right length, so only its capital letter can be the reason for refusing it.
  const std::string upper = "C" + std::string(63, 'c');
  // Each differs in one respect from the payload accepted above: the digest's case, a size or
  // version code of 0, an object not named exactly after the digest, a digest of 63 characters, or
  // another format.
  for (const std::string& payload : {
           MacPayload(upper),
           MacPayload(sha, 0),
           MacPayload(sha, 9, 0),
           MacPayload(sha, 9, 413, "releases/macos/other.zip"),
           MacPayload(sha, 9, 413, "releases/macos/" + sha + ".ZIP"),
           MacPayload(std::string(63, 'c')),
           MacPayload(sha, 9, 413, "", 2),
       }) {
    EXPECT_FALSE(ClientUpdate::ParseMac(BytesOf(signer.Envelope(payload)), &key)) << payload;
  }
  // The same good payload fails when another key signed it, and again when it comes with no
  // signature.
  const ReleaseSigner stranger(2048);
  EXPECT_FALSE(ClientUpdate::ParseMac(BytesOf(stranger.Envelope(MacPayload(sha))), &key));
  EXPECT_FALSE(ClientUpdate::ParseMac(BytesOf(AndroidManifest(MacPayload(sha))), &key));
}

TEST(ClientUpdate, NeedsATransportAStartAndAQuit) {
  const auto transport = std::make_shared<FileStore>();
  EXPECT_THROW(ClientUpdate({.StartProcess = [](auto&) {}, .Quit = [] {}}), ArgumentError);
  EXPECT_THROW(ClientUpdate({.Transport = transport, .Quit = [] {}}), ArgumentError);
  EXPECT_THROW(ClientUpdate({.Transport = transport, .StartProcess = [](auto&) {}}), ArgumentError);
  // With all three given it can be made, and the one thing still demanded is a plate to start on.
  ClientUpdate update({.Transport = transport, .StartProcess = [](auto&) {}, .Quit = [] {}});
  EXPECT_THROW(update.Start(nullptr, CompletedTask()), ArgumentError);
}

// ---- Android ---------------------------------------------------------------------------------

TEST_F(ClientUpdateTest, AnAndroidReleaseOfTheRunningBuildIsOfferedOnlyWhenAServerSaysSo) {
  // 1.3.0 is the version that Make() gives the running client.
  PublishAndroid("1.3.0", "package");
  Begin(host::Platform::Android);
  EXPECT_EQ(Title(), "(hidden)");
  ASSERT_TRUE(update->Release());
  // The server's word outweighs the comparison of builds, and the release kept from the first
  // check is offered without asking for it again.
  update->OutOfDate();
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");
  EXPECT_EQ(AcceptWord(), "UPDATE");
  EXPECT_EQ(DeclineWord(), "NOT NOW");
}

TEST_F(ClientUpdateTest, AnAcceptedAndroidUpdateIsDownloadedCheckedAndHandedToTheInstaller) {
  const std::string package(2'500, 'p');
  PublishAndroid("1.4.0", package);
  // A package left from an earlier update lies where the new one will go and has to be replaced,
  // not installed.
  files::Replace(folder / "Update" / "QuennathTCG.apk", "an older package");
  Begin(host::Platform::Android);
  ASSERT_EQ(Title(), "UPDATE AVAILABLE");
  EXPECT_EQ(Body(), "A new version of Quennath TCG is ready. Download and install it now?");
  Accept();
  const fs::path apkFile = folder / "Update" / "QuennathTCG.apk";
  EXPECT_EQ(apk->installed, std::vector{apkFile.string()});
  EXPECT_EQ(files::Read(apkFile), package);
  // The partial file must be gone once the checked package has taken its final name.
  EXPECT_FALSE(fs::exists(apkFile.string() + ".part"));
  EXPECT_EQ(Title(), "UPDATING");
  EXPECT_EQ(Body(),
            "Opening Android's installer. If Android asks, allow Quennath TCG to install apps.");
  EXPECT_EQ(update->Downloaded(), 2'500);
}

TEST_F(ClientUpdateTest, AndroidsRefusalOrFailureSaysSoAndAnyOtherStatusIsWatched) {
  struct Case {
    std::deque<std::string> statuses;
    bool unreachable;
    std::string body;
    int reads;
  };
  const std::string installing =
      "Opening Android's installer. If Android asks, allow Quennath TCG to install apps.";
  const std::string failed = "Android didn't install the update. Try again later.";
  // "denied" and a status beginning with "failed" end the wait on the first read. "Failed" with a
  // capital does not match, so it is watched like "pending" until "installed" comes on the third.
  // An installer that cannot be reached is never asked for a status.
  for (const Case& test :
       std::vector<Case>{{{"denied"}, false, failed, 1},
                         {{"failed: no space left"}, false, failed, 1},
                         {{"pending", "Failed", "installed"}, false, installing, 3},
                         {{"installed"}, true, failed, 0}}) {
    DrivenClock clock;
    apk = std::make_shared<Apk>();
    apk->statuses = test.statuses;
    apk->unreachable = test.unreachable;
    PublishAndroid("1.4.0", "package");
    Begin(host::Platform::Android);
    // Not the fixture's Accept(), which would wait for an installation that cannot end before the
    // clock is moved.
    plate->Accept();
    for (int wait = 1; wait < test.reads; ++wait) {
      // Three reads have two waits of half a second between them. Each advance comes after the
      // read is counted and the updater is waiting, or the step would be lost.
      ASSERT_TRUE(Until([&] { return apk->read == wait; }));
      clock.AwaitWaiter(Seconds{0.5});
      clock.Advance(Seconds{0.5});
    }
    Settle();
    EXPECT_EQ(Body(), test.body) << test.statuses.front();
    EXPECT_EQ(apk->read, test.reads) << test.statuses.front();
    // The next turn makes a new updater for the same plate, so this one lets go of it first.
    update->Unbind(*plate);
  }
}

TEST_F(ClientUpdateTest, APackageThatIsNotTheReleasesIsNeverInstalled) {
  const std::string package(5'500, 'p');
  struct Case {
    std::string_view name;
    int status;
    std::string served;
    int pieces;
  };
  // The release is 5,500 bytes long. Served 8,500, the download stops at the sixth piece, where
  // 6,000 passes the size, instead of the ninth. The changed body has the right length and is read
  // to its end, so the digest alone tells it apart.
  for (const Case& test : std::vector<Case>{{"missing", 404, "", 0},
                                            {"too long", 200, package + std::string(3'000, 'x'), 6},
                                            {"cut short", 200, package.substr(0, 4'000), 4},
                                            {"changed", 200, std::string(5'500, 'q'), 6}}) {
    // The true release is published first and just the package is then replaced, so the manifest
    // still names the right size and digest.
    PublishAndroid("1.4.0", package);
    store->Put(std::string(kCdn) + "/apk/QuennathTCG-1.4.0.apk", test.status, test.served);
    Begin(host::Platform::Android);
    Accept();
    EXPECT_EQ(Title(), "UPDATE FAILED") << test.name;
    EXPECT_EQ(Body(), "The update didn't download correctly. Try again later.") << test.name;
    EXPECT_TRUE(apk->installed.empty()) << test.name;
    EXPECT_FALSE(fs::exists(folder / "Update" / "QuennathTCG.apk")) << test.name;
    // A body longer than the release stops with the read that carried it past the size.
    EXPECT_EQ(store->PiecesRead(), test.pieces) << test.name;
    update->Unbind(*plate);
  }
}

TEST_F(ClientUpdateTest, TheUnsignedAndroidManifestIsReadOnlyOverAVerifiedChannel) {
  // Plain HTTP is refused unless its host is this machine's own, whatever the address begins with.
  for (const std::string_view origin :
       {"http://releases.example", "http://127.example.com", "http://127.0.0.1.example.com",
        "http://localhost.example.com", "http://127.0.0.1@releases.example", "http://[::1].example",
        "http://128.0.0.1"}) {
    // The manifest is there to be had, so an empty list of requests means that the updater refused
    // before sending one.
    store->Put(std::string(origin) + "/releases/android/release.json", 200,
               AndroidManifest(AndroidPayload("1.4.0", "ab", 1)));
    Make(host::Platform::Android, {}, std::string(origin)).Start(plate.get(), CompletedTask());
    Settle();
    EXPECT_TRUE(store->Asked().empty()) << origin;
    EXPECT_FALSE(update->Release()) << origin;
    update->Unbind(*plate);
  }
}

TEST_F(ClientUpdateTest, NothingShowsBeforeTheStartUpHasSettledEvenIfItFailed) {
  PublishAndroid("1.4.0", "package");
  const Promise<> startup;
  Make(host::Platform::Android).Start(plate.get(), startup.GetTask());
  // The manifest is asked for without waiting for the start-up; it is the offer that waits.
  ASSERT_TRUE(Until([&] { return store->Asked().size() == 1; }));
  // Twenty drains give an offer that did not wait the chance to show itself.
  for (int frame = 0; frame < 20; ++frame) MainQueue::Drain();
  EXPECT_EQ(Title(), "(hidden)");
  // A start-up that failed has settled as well, so the offer comes all the same.
  startup.SetFailure(std::make_exception_ptr(IoError("signed out")));
  Settle();
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");
}

TEST_F(ClientUpdateTest, AnOutOfDateRefusalDuringADownloadBringsTheProgressBack) {
  PublishAndroid("1.4.0", std::string(2'500, 'p'));
  store->Hold(std::string(kCdn) + "/apk/QuennathTCG-1.4.0.apk");
  Begin(host::Platform::Android);
  plate->Accept();
  // From here the first 1,000 bytes have arrived and the rest waits for LetGo().
  ASSERT_TRUE(Until([&] { return store->Holding(); }));
  // Declining during a download folds the plate away and does not stop the download.
  plate->Decline();
  ASSERT_TRUE(plate->IsCollapsed());
  // With a download under way the refusal reopens its progress instead of offering the update
  // anew, so the package is installed once.
  update->OutOfDate();
  EXPECT_TRUE(plate->Showing());
  EXPECT_EQ(plate->Mode(), UpdatePlateMode::Downloading);
  EXPECT_EQ(Title(), "UPDATING");
  store->LetGo();
  Settle();
  EXPECT_EQ(apk->installed.size(), 1u);
}

TEST_F(ClientUpdateTest, APlateBoundDuringADownloadShowsItAsThePlayerLeftIt) {
  PublishAndroid("1.4.0", std::string(2'500, 'p'));
  store->Hold(std::string(kCdn) + "/apk/QuennathTCG-1.4.0.apk");
  Begin(host::Platform::Android);
  plate->Accept();
  ASSERT_TRUE(Until([&] { return store->Holding(); }));
  // The menus' checks from here on find no manifest, so only the download speaks.
  store->Put(std::string(kOrigin) + "/releases/android/release.json", 404, "");
  std::vector<ui::Ref<>> layers;
  std::vector<std::unique_ptr<UpdatePlate>> plates;
  // Plays the player's way to the next menus: the old plate is unbound and the same updater is
  // started on a new one. The plates are held by pointer, so the references returned stay good as
  // the vector grows, and layers keeps the elements they were built on.
  const auto bindAnother = [&](UpdatePlate& was) -> UpdatePlate& {
    update->Unbind(was);
    layers.push_back(ui::Instantiate("components/UpdatePlate.xml"));
    panel.Root().Add(layers.back());
    plates.push_back(std::make_unique<UpdatePlate>(layers.back().get()));
    update->Start(plates.back().get(), CompletedTask());
    return *plates.back();
  };

  // Left open: the next menus open it, and the progress goes on there.
  UpdatePlate& open = bindAnother(*plate);
  EXPECT_TRUE(open.Showing());
  EXPECT_EQ(open.Mode(), UpdatePlateMode::Downloading);
  EXPECT_EQ(open.Title()->Text(), "UPDATING");
  // 1,000 of 2,500 bytes have arrived, which is 40%.
  EXPECT_TRUE(Until([&] { return open.Text()->Text() == "Downloading the update: 40%"; }));
  // What has arrived is rounded down to whole megabytes and the total up, so 2,500 bytes read as 0
  // of 1.
  EXPECT_EQ(open.Count()->Text(), "0 / 1 MB");

  // Folded away: the next menus show only the pill, which opens the plate.
  open.Decline();
  UpdatePlate& folded = bindAnother(open);
  // Just the check is awaited, since the installation cannot end while the download is held.
  ASSERT_TRUE(Until([&] { return update->Checked().IsDone(); }));
  EXPECT_FALSE(folded.Showing());
  EXPECT_TRUE(folded.IsCollapsed());
  EXPECT_EQ(folded.CollapsedCount()->Text(), "40%");
  update->OutOfDate();
  EXPECT_TRUE(folded.Showing());
  EXPECT_EQ(folded.Title()->Text(), "UPDATING");
  EXPECT_EQ(folded.Text()->Text(), "Downloading the update: 40%");

  store->LetGo();
  ASSERT_TRUE(Until([&] { return update->Installing().IsDone(); }));
  EXPECT_EQ(folded.Text()->Text(),
            "Opening Android's installer. If Android asks, allow Quennath TCG to install apps.");
  // The first plate was unbound long ago and must not receive the words meant for the current one.
  EXPECT_FALSE(plate->Showing() && plate->Text()->Text().starts_with("Opening"));
  // The fixture's destructor knows only its own plate, and these go with the test, so the last one
  // bound is let go here.
  update->Unbind(folded);
}

TEST_F(ClientUpdateTest, AnAndroidRefusalWithNoReleaseKnownChecksAgain) {
  Begin(host::Platform::Android);
  ASSERT_FALSE(update->Release());
  // Published after the first check has already failed, so it can be found only by asking again.
  PublishAndroid("1.4.0", "package");
  update->OutOfDate();
  Settle();
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");
  EXPECT_EQ(store->Asked().size(), 2u);
}

TEST(ShowProgress, CountsWholeMegabytesAndNeverPassesTheTotal) {
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  const ui::Ref<> overlay = ui::Instantiate("components/UpdatePlate.xml");
  panel.Root().Add(overlay);
  UpdatePlate plate(overlay.get());
  struct Case {
    std::int64_t done, bytes;
    std::string sentence, count;
  };
  // 1,499,999 of 2,000,001 is just under 75%, so it reads 74%, with 1 MB done and the total
  // rounded up to 3. A total of 0 must not be divided by, and 9,000,000 of 2,000,000 is held to
  // the total. The largest 64-bit value would show an overflow in either sum.
  for (const Case& test : std::vector<Case>{
           {1'499'999, 2'000'001, "Downloading the update: 74%", "1 / 3 MB"},
           {5, 0, "Downloading the update: 0%", "0 / 0 MB"},
           {9'000'000, 2'000'000, "Downloading the update: 100%", "2 / 2 MB"},
           {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
            "Downloading the update: 100%", "9,223,372,036,854 / 9,223,372,036,854 MB"},
       }) {
    ClientUpdate::ShowProgress(plate, test.done, test.bytes);
    EXPECT_EQ(plate.Text()->Text(), test.sentence) << test.done;
    EXPECT_EQ(plate.Count()->Text(), test.count) << test.done;
  }
}

// ---- Windows ---------------------------------------------------------------------------------

TEST_F(ClientUpdateTest, WindowsSaysAFailedUpdateOnlyForTheExactFlag) {
  // The flag has to match a whole argument, letter case included. A value after an equals sign
  // makes it another argument.
  for (const auto& [argument, title] :
       {std::pair{"--update-failed", "UPDATE FAILED"}, std::pair{"--Update-Failed", "(hidden)"},
        std::pair{"--update-failed=1", "(hidden)"}}) {
    Begin(host::Platform::Windows, {"--windowed", argument});
    EXPECT_EQ(Title(), title) << argument;
    // Hides the plate, so that "(hidden)" in the next turn speaks of that start and not of this
    // one.
    plate->Decline();
  }
  // On Windows none of the three starts sent a request.
  EXPECT_TRUE(store->Asked().empty());
}

TEST_F(ClientUpdateTest, WindowsRestartsThroughTheLauncherOrSaysWhyItCannot) {
  const LogCapture log;
  Begin(host::Platform::Windows);
  update->OutOfDate();
  ASSERT_EQ(Title(), "OUT OF DATE");
  EXPECT_EQ(Body(), "Restart Quennath TCG to bring it up to date.");
  EXPECT_EQ(AcceptWord(), "RESTART");
  // Changed after the plate has offered the restart, so the failure comes on pressing the button.
  launcherStarts = false;
  plate->Accept();
  EXPECT_EQ(Title(), "UPDATE FAILED");
  // Nothing will try again by itself: the plate promises no retry.
  EXPECT_EQ(Body(), "");
  EXPECT_TRUE(log.Contains("The launcher did not start: no such file"));
  EXPECT_EQ(quits, 0);

  // The failure is not final: told again that it is out of date, the client offers the restart
  // anew, and this time it quits once the launcher has started.
  launcherStarts = true;
  update->OutOfDate();
  plate->Accept();
  EXPECT_EQ(started, std::vector<std::string>{(folder / "QuennathLauncher.exe").string()});
  EXPECT_EQ(quits, 1);
}

TEST_F(ClientUpdateTest, ALauncherWithoutAWholePathIsNeverLookedForAlongTheSearchPath) {
  // Starting would succeed here, so an empty started means the updater turned the name down before
  // trying. A bare file name and an empty string both lack a whole path.
  for (const std::string name : {"QuennathLauncher.exe", ""}) {
    launcher = name;
    Begin(host::Platform::Windows);
    update->OutOfDate();
    plate->Accept();
    EXPECT_EQ(Title(), "UPDATE FAILED") << name;
    plate->Decline();
    update->Unbind(*plate);
  }
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(quits, 0);
}

// ---- macOS -----------------------------------------------------------------------------------

TEST_F(ClientUpdateTest, ACopyOutsideApplicationsIsOfferedTheMoveAndThenTheUpdate) {
  PublishMac("zip bytes");
  Begin(host::Platform::MacOs);
  ASSERT_EQ(Title(), "MOVE TO APPLICATIONS");
  EXPECT_EQ(AcceptWord(), "MOVE");
  // Declining the move is written to disk and at once makes room for the next offer, the update.
  plate->Decline();
  EXPECT_EQ(files::Read(folder / "offer" / "declined"), "declined\n");
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");

  plate->Decline();
  // A second start on the same folder: the file written above keeps the move from being offered
  // again.
  Begin(host::Platform::MacOs);
  EXPECT_EQ(Title(), "UPDATE AVAILABLE") << "the declined move came again";
}

TEST_F(ClientUpdateTest, ANewerCopyInApplicationsIsOpenedInstead) {
  // Equal to the running copy's version code, which is enough for opening that one instead of
  // moving over it.
  mac->destination = 412;
  Begin(host::Platform::MacOs);
  ASSERT_EQ(Title(), "ALREADY IN APPLICATIONS");
  EXPECT_EQ(AcceptWord(), "OPEN");
  mac->opens = false;
  plate->Accept();
  EXPECT_EQ(Body(),
            "The copy in your Applications folder couldn't be opened. You can play on from here.");
  EXPECT_EQ(quits, 0);
}

TEST_F(ClientUpdateTest, AMoveThatWorksQuitsSoTheCopyThereRuns) {
  // No release is published here, so the move is the one thing there is to offer.
  Begin(host::Platform::MacOs);
  plate->Accept();
  Settle();
  EXPECT_EQ(mac->Count("Move"), 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(ClientUpdateTest, NoUpdateIsOfferedWhenTheApplicationsCopyHoldsTheReleaseAlready) {
  PublishMac("zip bytes");
  // Inside Applications but unable to replace itself: this start takes the administrator route,
  // which does not compare the copy at the destination.
  mac->inApplications = true;
  mac->canReplace = false;
  mac->destination = 413;
  Begin(host::Platform::MacOs);
  EXPECT_EQ(Title(), "UPDATE AVAILABLE") << "the administrator route does not look there";
  plate->Decline();

  mac->inApplications = false;
  // Declined beforehand, since an offer about the copy in Applications would otherwise take the
  // plate and hide what this start decides about the update.
  files::Replace(folder / "offer" / "declined", "declined\n");
  Begin(host::Platform::MacOs);
  EXPECT_EQ(Title(), "(hidden)");
}

TEST_F(ClientUpdateTest, AnAcceptedMacUpdateIsStagedAndPutInPlaceAtQuitAfterLater) {
  PublishMac("zip bytes");
  mac->inApplications = true;
  Begin(host::Platform::MacOs);
  ASSERT_EQ(Title(), "UPDATE AVAILABLE");
  ASSERT_TRUE(update->MacRelease());
  EXPECT_EQ(update->MacRelease()->VersionCode, 413);
  // This first press downloads, checks and stages the archive. Nothing is installed until a
  // restart or a quit.
  Accept();
  EXPECT_EQ(mac->Count("Prepare QuennathTCG-macOS.zip in place"), 1);
  ASSERT_EQ(Title(), "UPDATE READY");
  EXPECT_EQ(AcceptWord(), "RESTART");
  EXPECT_EQ(DeclineWord(), "LATER");
  plate->Decline();
  update->AtQuit();
  // The first call used up what was staged, so the second must find nothing and leave the count at
  // 1.
  update->AtQuit();
  EXPECT_EQ(mac->Count("Install /staged/Quennath TCG.app in place stay"), 1);
  EXPECT_EQ(quits, 0);
}

TEST_F(ClientUpdateTest, QuittingPlacesWhatWasStagedByItsRouteWithoutRelaunching) {
  struct Case {
    std::string_view name;
    bool inApplications, canReplace;
    std::optional<std::int32_t> destinationAtQuit;
    std::vector<std::string> placed;
  };
  const std::string staged = "/staged/Quennath TCG.app";
  // The route follows from two answers: in place when the copy is in Applications and can be
  // replaced, through the administrator when it is there but cannot be, and to the destination
  // when it is elsewhere and cannot be replaced.
  for (const Case& test : std::vector<Case>{
           {"in place", true, true, std::nullopt, {"Install " + staged + " in place stay"}},
           {"destination",
            false,
            false,
            std::nullopt,
            {"Install " + staged + " to destination stay"}},
           {"destination holding the release", false, false, 413, {}},
           {"administrator",
            true,
            false,
            std::nullopt,
            {"InstallAsAdministrator Quennath TCG wants to install its update. stay"}},
       }) {
    mac = std::make_shared<Mac>();
    mac->inApplications = test.inApplications;
    mac->canReplace = test.canReplace;
    files::Replace(folder / "offer" / "declined", "declined\n");
    PublishMac("zip bytes");
    Begin(host::Platform::MacOs);
    ASSERT_EQ(Title(), "UPDATE AVAILABLE") << test.name;
    Accept();
    ASSERT_EQ(Title(), "UPDATE READY") << test.name;
    plate->Decline();
    // Set after the staging, as if the copy in Applications had changed meanwhile. At 413 it holds
    // the release already, so nothing is placed, yet the staged update is still dropped.
    mac->destination = test.destinationAtQuit;
    update->AtQuit();
    std::vector<std::string> placed;
    for (const std::string& call : mac->Calls()) {
      // The prefix catches InstallAsAdministrator as well, so an unexpected route would show up in
      // the comparison.
      if (call.starts_with("Install")) placed.push_back(call);
    }
    EXPECT_EQ(placed, test.placed) << test.name;
    EXPECT_FALSE(update->HasStaged()) << test.name;
    update->Unbind(*plate);
  }
  EXPECT_EQ(quits, 0);

  // Nothing staged: the quit asks the installer for nothing.
  mac = std::make_shared<Mac>();
  // Quits without ever having started, so not even a query may reach the installer.
  Make(host::Platform::MacOs).AtQuit();
  EXPECT_TRUE(mac->Calls().empty());
}

TEST_F(ClientUpdateTest, RestartPlacesTheStagedUpdateAndQuitsOrSaysItCouldNot) {
  PublishMac("zip bytes");
  mac->inApplications = true;
  Begin(host::Platform::MacOs);
  Accept();
  // The first press staged the update and this second one is the restart, which installs with a
  // relaunch and then quits.
  Accept();
  EXPECT_EQ(mac->Count("Install /staged/Quennath TCG.app in place relaunch"), 1);
  EXPECT_EQ(quits, 1);

  mac->installs = false;
  update->OutOfDate();
  Accept();
  Accept();
  EXPECT_EQ(Title(), "UPDATE FAILED");
  EXPECT_EQ(Body(),
            "The update couldn't be installed, so nothing was changed. You can play on, "
            "and it will be offered again the next time Quennath TCG starts.");
  // A failed installation drops what was staged, so quitting does not try it again.
  update->AtQuit();
  EXPECT_EQ(mac->Count("Install /staged/Quennath TCG.app in place stay"), 0);
}

TEST_F(ClientUpdateTest, ACancelledAdministratorPromptOffersTheManualDownload) {
  PublishMac("zip bytes");
  mac->inApplications = true;
  mac->canReplace = false;
  mac->administrator = MacAdministratorInstall::Cancelled;
  Begin(host::Platform::MacOs);
  Accept();
  // The restart brings up the administrator's prompt, and the fake answers that the player
  // cancelled it.
  Accept();
  EXPECT_EQ(mac->Count("InstallAsAdministrator Quennath TCG wants to install its update. relaunch"),
            1);
  ASSERT_EQ(Title(), "CAN'T UPDATE HERE");
  EXPECT_EQ(AcceptWord(), "DOWNLOAD");
  EXPECT_EQ(DeclineWord(), "CLOSE");
  // Opens the fixed download address on the CDN for the player's browser, not the archive named
  // after its digest.
  plate->Accept();
  EXPECT_EQ(opened,
            std::vector<std::string>{std::string(kCdn) + "/downloads/QuennathTCG-macOS.zip"});
}

TEST_F(ClientUpdateTest, ARefusedArchiveIsLoggedAndSaidAndNothingIsStaged) {
  PublishMac("zip bytes");
  mac->inApplications = true;
  mac->refusal = "the zip did not unpack";
  const LogCapture log;
  Begin(host::Platform::MacOs);
  Accept();
  EXPECT_EQ(Title(), "UPDATE FAILED");
  EXPECT_EQ(Body(),
            "The update didn't pass its checks, so nothing was changed. You can play on, "
            "and it will be offered again the next time Quennath TCG starts.");
  // The installer's reason goes to the log, while the player reads just the general sentence.
  EXPECT_TRUE(log.Contains("The macOS update was refused: the zip did not unpack"));
  EXPECT_FALSE(update->HasStaged());
}

TEST_F(ClientUpdateTest, AChangedMacArchiveIsNeverHandedToTheInstaller) {
  PublishMac("zip bytes");
  const std::string sha = Sha256Hex("zip bytes");
  // Same length and same address with one letter changed, so the size passes and the digest has to
  // catch it.
  store->Put(std::string(kCdn) + "/releases/macos/" + sha + ".zip", 200, "zip bytez");
  mac->inApplications = true;
  Begin(host::Platform::MacOs);
  Accept();
  EXPECT_EQ(Body(), "The update didn't download correctly. Try again later.");
  EXPECT_EQ(mac->Count("Prepare QuennathTCG-macOS.zip in place"), 0);
}

TEST_F(ClientUpdateTest, AQueryThatThrowsOffersNothingAndAnUnsignedManifestCountsAsNone) {
  PublishMac("zip bytes");
  mac->inApplications = true;
  // The version query throws during the check; the check must still finish, or Begin() would not
  // settle, and it offers nothing.
  mac->throws = true;
  Begin(host::Platform::MacOs);
  EXPECT_EQ(Title(), "(hidden)");

  mac->throws = false;
  // The content is what PublishMac signs, but it comes in the Android envelope without a
  // signature.
  store->Put(std::string(kOrigin) + "/releases/macos/release.json", 200,
             AndroidManifest(MacPayload(Sha256Hex("zip bytes"), 9)));
  Begin(host::Platform::MacOs);
  EXPECT_EQ(Title(), "(hidden)");
}

TEST_F(ClientUpdateTest, OnlyTheFirstStartOfTheProcessCleans) {
  mac->inApplications = true;
  ClientUpdate& one = Make(host::Platform::MacOs);
  one.Start(plate.get(), CompletedTask());
  Settle();
  // The same updater is started a second time, as when the menus come back: it asks for the
  // manifest again but does not repeat the cleaning.
  one.Start(plate.get(), CompletedTask());
  Settle();
  EXPECT_EQ(mac->Count("Clean"), 1);
  EXPECT_EQ(store->Asked().size(), 2u);
}

TEST_F(ClientUpdateTest, RestartOnTheDestinationRouteOpensAnApplicationsCopyThatHoldsTheRelease) {
  PublishMac("zip bytes");
  // Outside Applications and unable to replace itself, the copy takes the route to the
  // destination. The move is declined beforehand so that the update is what shows.
  mac->canReplace = false;
  files::Replace(folder / "offer" / "declined", "declined\n");
  Begin(host::Platform::MacOs);
  ASSERT_EQ(Title(), "UPDATE AVAILABLE");
  Accept();
  EXPECT_EQ(mac->Count("Prepare QuennathTCG-macOS.zip to destination"), 1);
  ASSERT_EQ(Title(), "UPDATE READY");
  // Meanwhile the copy in Applications was brought up to the release some other way.
  mac->destination = 413;
  // The restart looks at the destination again, finds 413 there, and opens that copy and quits
  // instead of installing over it.
  Accept();
  EXPECT_EQ(mac->Count("Open"), 1);
  EXPECT_EQ(quits, 1);
  for (const std::string& call : mac->Calls()) EXPECT_FALSE(call.starts_with("Install")) << call;
}

TEST_F(ClientUpdateTest, AMacRefusalWithNothingKnownReadsAgainWithoutCleaningOrTheMoveOffer) {
  Begin(host::Platform::MacOs);
  ASSERT_EQ(Title(), "MOVE TO APPLICATIONS");
  plate->Left();
  ASSERT_FALSE(update->MacRelease());
  PublishMac("zip bytes");
  // This second reading goes straight to the manifest. The counts below stay at one cleaning and
  // one look at where the copy runs, while the requests come to two.
  update->OutOfDate();
  Settle();
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");
  EXPECT_EQ(mac->Count("Clean"), 1);
  EXPECT_EQ(mac->Count("InApplications"), 1);
  EXPECT_EQ(store->Asked().size(), 2u);
}

TEST_F(ClientUpdateTest, TheCleaningEndsBeforeTheMacManifestIsAskedFor) {
  mac->inApplications = true;
  PublishMac("zip bytes");
  std::promise<void> letGo;
  // The future is shared because std::function needs a callable that can be copied. Its wait ends
  // after 10 s, so a test that fails early does not hang the cleaning.
  mac->cleaning = [cleaned = letGo.get_future().share()] {
    cleaned.wait_for(std::chrono::seconds(10));
  };
  Make(host::Platform::MacOs).Start(plate.get(), CompletedTask());
  ASSERT_TRUE(Until([&] { return mac->Count("Clean") == 1; }));
  // Gives a request that did not wait for the cleaning the chance to show up in Asked().
  for (int frame = 0; frame < 20; ++frame) MainQueue::Drain();
  EXPECT_TRUE(store->Asked().empty());
  letGo.set_value();
  Settle();
  EXPECT_EQ(store->Asked().size(), 1u);
  EXPECT_EQ(Title(), "UPDATE AVAILABLE");
}

TEST(ClientUpdate, OneUpdaterServesTheWholeProcess) {
  // Both calls must give the same object, so that a download under way is still known when the
  // menus are opened anew.
  const auto first = ClientUpdate::ForThePlayer();
  EXPECT_EQ(ClientUpdate::ForThePlayer(), first);
}

}  // namespace
}  // namespace quennath::menus
