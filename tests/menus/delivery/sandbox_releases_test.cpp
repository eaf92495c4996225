#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/crypto.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/http.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/update_plate.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "sandbox/web/release_store.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

using sandbox::Answered;

// Spelled with ClientUpdate's own Hex, so that it can be compared with a manifest's Sha256 as
// text.
std::string Digest(std::string_view bytes) {
  return ClientUpdate::Hex(crypto::Sha256(crypto::BytesOf(bytes)));
}

/// The release key that the sandbox wrote beside its signing key, as a build would take it up.
std::optional<ReleaseKey> PublishedKey(const std::filesystem::path& data) {
  const auto text = files::ReadIfPresent(data / "release-signing-key.txt");
  if (!text) return std::nullopt;
  // Takes what follows the name up to the end of its line and decodes it. On a last line without a
  // newline the count runs past the text, and substr stops at its end.
  const auto value = [&](std::string_view name) {
    const std::size_t at = text->find(name);
    const std::size_t end = text->find('\n', at);
    return crypto::FromBase64(text->substr(at + name.size(), end - at - name.size()));
  };
  const auto modulus = value("QUENNATH_RELEASE_MODULUS=");
  const auto exponent = value("QUENNATH_RELEASE_EXPONENT=");
  if (!modulus || !exponent) return std::nullopt;
  return ReleaseKey(*modulus, *exponent);
}

class SandboxReleasesTest : public sandbox::WebApiTest {
 protected:
  // Started here, so the server is already answering when a test's body begins.
  SandboxReleasesTest() { Start(); }
};

TEST(SandboxReleaseStore, AnyBuildNameMakesManifestsThatReadBack) {
  const TemporaryFolder data;
  // Written unescaped into a JSON string, the quote, the backslash and the newline would break the
  // manifest or change the name.
  const std::string name = "1.4 \"beta\" \\ \u00e9\n";
  sandbox::ReleaseStore store(data.Path(), name, 104);
  const auto android =
      ClientUpdate::Parse(crypto::BytesOf(*store.Object("releases/android/release.json")));
  ASSERT_TRUE(android);
  EXPECT_EQ(android->Build, name);
  const auto signedManifest = store.Object("releases/macos/release.json");
  // Read after the store has been made, because it is the sandbox that writes the key's file.
  const auto key = PublishedKey(data.Path());
  ASSERT_TRUE(signedManifest && key);
  const auto mac = ClientUpdate::ParseMac(crypto::BytesOf(*signedManifest), &*key);
  ASSERT_TRUE(mac);
  EXPECT_EQ(mac->Build, name);
  EXPECT_EQ(mac->VersionCode, 104);
}

TEST_F(SandboxReleasesTest, PublishesAnAndroidPackageThatItsManifestDescribes) {
  const Answered manifest = Send("GET", "/releases/android/release.json");
  ASSERT_EQ(manifest.Status, 200);
  const auto release = ClientUpdate::Parse(crypto::BytesOf(manifest.Body));
  ASSERT_TRUE(release);
  EXPECT_EQ(release->ApkObject, "releases/android/QuennathTCG.apk");
  const Answered package = Send("GET", "/" + release->ApkObject);
  ASSERT_EQ(package.Status, 200);
  EXPECT_EQ(static_cast<std::int64_t>(package.Body.size()), release->Bytes);
  EXPECT_EQ(Digest(package.Body), release->Sha256);
}

TEST_F(SandboxReleasesTest, SignsTheMacManifestWithAKeyOfItsOwnThatNoBuildHoldsUnasked) {
  const Answered manifest = Send("GET", "/releases/macos/release.json");
  ASSERT_EQ(manifest.Status, 200);
  // The same bytes parse below once the published key is passed, so what is lacking here is the
  // key and not a well-formed manifest.
  EXPECT_FALSE(ClientUpdate::ParseMac(crypto::BytesOf(manifest.Body)));

  const auto key = PublishedKey(data_.Path());
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Length(), 384u);
  const auto release = ClientUpdate::ParseMac(crypto::BytesOf(manifest.Body), &*key);
  ASSERT_TRUE(release);
  const Answered archive = Send("GET", "/" + release->ZipObject);
  ASSERT_EQ(archive.Status, 200);
  EXPECT_EQ(Digest(archive.Body), release->Sha256);
  EXPECT_EQ(Send("GET", "/downloads/QuennathTCG-macOS.zip").Body, archive.Body);

  // The same key signs again after a restart.
  Restart();
  // The key was read before the restart, so this holds only if the sandbox kept its signing key
  // and did not make a new one.
  EXPECT_TRUE(ClientUpdate::ParseMac(
      crypto::BytesOf(Send("GET", "/releases/macos/release.json").Body), &*key));
  EXPECT_EQ(Send("GET", "/releases/macos/other.zip").Status, 404);
}

/// The client update against the sandbox over real HTTP: an out-of-date refusal offers the
/// published package, which downloads whole, or fails when the store cuts it short.
class SandboxUpdateTest : public SandboxReleasesTest {
 protected:
  // Installs nothing and records the path it was given, so a test can tell whether a download got
  // as far as installation and can read the file.
  class Installer final : public IApkInstaller {
   public:
    void Install(const std::string& path) override { installed.push_back(path); }
    std::string Status() override { return "installed"; }
    std::vector<std::string> installed;
  };

  // Goes through the whole update as a player would: check, offer, accept, install. Version 0.0.1
  // is the out-of-date one, and the sandbox serves as both origin and CDN. Any fault must be
  // posted before this call, since the download is over when it returns. A title other than the
  // expected one ends this helper before Accept.
  void Update() {
    overlay = ui::Instantiate("components/UpdatePlate.xml");
    panel.Root().Add(overlay);
    plate = std::make_unique<UpdatePlate>(overlay.get());
    update =
        std::make_unique<ClientUpdate>(ClientUpdateSetup{.Platform = host::Platform::Android,
                                                         .Version = "0.0.1",
                                                         .Transport = MakeHttpTransport(),
                                                         .Folder = (folder / "Update").string(),
                                                         .Installer = installer,
                                                         .StartProcess = [](const std::string&) {},
                                                         .Quit = [] {},
                                                         .Origin = web_->Url(),
                                                         .Cdn = web_->Url()});
    update->Start(plate.get(), CompletedTask());
    Settle();
    ASSERT_EQ(plate->Title()->Text(), "UPDATE AVAILABLE");
    plate->Accept();
    Settle();
  }
  // Runs the main queue on the test's own thread until the check and the installation are both
  // done. After 60 seconds it gives up without failing, and leaves the verdict to the caller's
  // expectations.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(update->Checked().IsDone() && update->Installing().IsDone()) &&
           std::chrono::steady_clock::now() < deadline) {
      MainQueue::Drain();
      std::this_thread::yield();
    }
  }
  // The update is null if a test never got as far as making it. Update makes the plate first, so a
  // non-null update implies a plate to unbind.
  ~SandboxUpdateTest() override {
    if (update) update->Unbind(*plate);
  }

  TemporaryFolder folder;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> overlay;
  std::unique_ptr<UpdatePlate> plate;
  std::shared_ptr<Installer> installer = std::make_shared<Installer>();
  // Declared last and so destroyed first, while the plate, the installer and the folder it was
  // given still exist.
  std::unique_ptr<ClientUpdate> update;
};

TEST_F(SandboxUpdateTest, DownloadsThePublishedPackageWhole) {
  Update();
  ASSERT_EQ(installer->installed.size(), 1u) << plate->Text()->Text();
  // Digests the file at the path handed to the installer, so this covers what reached the disk and
  // not just what was received.
  EXPECT_EQ(Digest(files::Read(installer->installed[0])), update->Release()->Sha256);
  EXPECT_EQ(update->Downloaded(), update->Release()->Bytes);
}

TEST_F(SandboxUpdateTest, APackageCutShortIsNeverInstalled) {
  // Posted before Update so that the fault is waiting when the package is requested.
  ASSERT_EQ(Send("POST", "/sandbox/faults",
                 R"({"kind":"drop","path":"/releases/android/QuennathTCG.apk"})")
                .Status,
            204);
  Update();
  EXPECT_TRUE(installer->installed.empty());
  EXPECT_EQ(plate->Title()->Text(), "UPDATE FAILED");
  EXPECT_EQ(plate->Text()->Text(), "The update didn't download correctly. Try again later.");
}

TEST_F(SandboxReleasesTest, APackageThatStopsMovingFailsRatherThanWaitingForEver) {
  ASSERT_EQ(Send("POST", "/sandbox/faults",
                 R"({"kind":"stall","path":"/releases/android/QuennathTCG.apk"})")
                .Status,
            204);
  const auto transport = MakeHttpTransport();
  std::size_t heard = 0;
  // Both callbacks return true, so neither of them ends the transfer; the one-second limit has to.
  EXPECT_THROW(transport->Stream(
                   {.Url = web_->Url() + "/releases/android/QuennathTCG.apk"}, Seconds{1}, {},
                   [](const HttpResponse&) { return true; },
                   [&](std::string_view bytes) {
                     heard += bytes.size();
                     return true;
                   }),
               TimeoutError);
  // The stall sets in before the first byte of the body, so the timeout must not depend on data
  // having begun to arrive.
  EXPECT_EQ(heard, 0u);
}

}  // namespace
}  // namespace quennath::menus
