#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "menus/delivery/apk_installer.h"
#include "menus/delivery/mac_installer.h"
#include "menus/delivery/release_key.h"
#include "platform/host/device.h"

namespace quennath {
class HttpTransport;
}

namespace quennath::menus {

class UpdatePlate;

/// One Android release, as its manifest describes it.
struct AndroidRelease {
  std::string Build;
  /// Carried; the decision compares builds.
  std::int32_t VersionCode = 0;
  /// The package's object name on the delivery front.
  std::string ApkObject;
  /// Lower-case hexadecimal.
  std::string Sha256;
  std::int64_t Bytes = 0;

  bool operator==(const AndroidRelease&) const = default;
};

/// What the client update is made of; what it may do to the process comes in from outside, so
/// that every branch runs on any system.
struct ClientUpdateSetup {
  host::Platform Platform = host::Platform::Linux;
  std::string Version;
  std::vector<std::string> Arguments;
  /// Required; kept, not owned alone.
  std::shared_ptr<HttpTransport> Transport;
  /// Where packages are downloaded.
  std::string Folder;
  std::shared_ptr<IApkInstaller> Installer;
  /// The Windows launcher's whole path; empty, or a bare name, starts nothing.
  std::string Launcher;
  /// Starts a program by path and lets it go; throws when it cannot. Required.
  std::function<void(const std::string&)> StartProcess;
  /// Quits the application. Required.
  std::function<void()> Quit;
  /// The release origin and the delivery front; empty for the defaults.
  std::string Origin;
  std::string Cdn;
  /// None off macOS.
  std::shared_ptr<IMacInstaller> Mac;
  /// Opens an address in the system browser; none for the host's own.
  std::function<void(const std::string&)> OpenUrl;
  /// The marker that records a declined move into the Applications folder; none for no marker.
  std::optional<std::string> Declined;
  /// None for `ReleaseKey::Embedded`.
  std::optional<ReleaseKey> Key;
};

/// Keeps the installed client up to date where it updates itself: on Android a new package for
/// the system's installer, on macOS a signed archive staged and swapped in by the macOS installer,
/// on Windows a restart through the launcher. It reads its platform's release manifest, offers
/// what is newer on the update plate, downloads, checks and installs, and answers a server that
/// says the client is out of date. Elsewhere it does nothing.
///
/// There is one in a process (`ForThePlayer`): a download or a staged update outlives the menu
/// scene that began it. Each load of the menus binds its plate with `Start` and checks again; only
/// the first start cleans what earlier runs left. Main thread, but for the transfer, which runs on
/// the thread pool and shares only `Downloaded`.
class ClientUpdate {
 public:
  /// What the update says, in English: menu phrases said in the interface language.
  static constexpr std::string_view AvailableTitle = "UPDATE AVAILABLE";
  static constexpr std::string_view AvailableSentence =
      "A new version of Quennath TCG is ready. Download and install it now?";
  static constexpr std::string_view UpdateWord = "UPDATE";
  static constexpr std::string_view NotNowWord = "NOT NOW";
  static constexpr std::string_view ReadyTitle = "UPDATE READY";
  static constexpr std::string_view ReadySentence =
      "The update is ready. Restart Quennath TCG to finish installing it, or it will be installed "
      "when you quit.";
  static constexpr std::string_view RestartWord = "RESTART";
  static constexpr std::string_view LaterWord = "LATER";
  static constexpr std::string_view OutOfDateTitle = "OUT OF DATE";
  static constexpr std::string_view RestartSentence =
      "Restart Quennath TCG to bring it up to date.";
  static constexpr std::string_view FailedTitle = "UPDATE FAILED";
  static constexpr std::string_view FailedSentence =
      "Quennath TCG couldn't update itself. You can play on, and it will try again the next time "
      "it starts.";
  static constexpr std::string_view MoveTitle = "MOVE TO APPLICATIONS";
  static constexpr std::string_view MoveSentence =
      "Quennath TCG isn't in your Applications folder. Move it there so it can keep itself up to "
      "date?";
  static constexpr std::string_view MoveWord = "MOVE";
  static constexpr std::string_view AlreadyTitle = "ALREADY IN APPLICATIONS";
  static constexpr std::string_view AlreadySentence =
      "Your Applications folder already holds this version of Quennath TCG or a newer one. Open "
      "that one instead?";
  static constexpr std::string_view OpenWord = "OPEN";
  static constexpr std::string_view UpdatingTitle = "UPDATING";
  static constexpr std::string_view DownloadingSentence = "Downloading the update: {0}%";
  static constexpr std::string_view InstallingSentence =
      "Opening Android's installer. If Android asks, allow Quennath TCG to install apps.";
  static constexpr std::string_view NotDownloadedSentence =
      "The update didn't download correctly. Try again later.";
  static constexpr std::string_view NotInstalledSentence =
      "Android didn't install the update. Try again later.";
  static constexpr std::string_view CheckingSentence = "Unpacking and checking the update.";
  static constexpr std::string_view RefusedSentence =
      "The update didn't pass its checks, so nothing was changed. You can play on, and it will be "
      "offered again the next time Quennath TCG starts.";
  static constexpr std::string_view PlacingSentence = "Installing the update.";
  static constexpr std::string_view NotPlacedSentence =
      "The update couldn't be installed, so nothing was changed. You can play on, and it will be "
      "offered again the next time Quennath TCG starts.";
  static constexpr std::string_view MovingSentence =
      "Moving Quennath TCG to your Applications folder.";
  static constexpr std::string_view NotMovedSentence =
      "Quennath TCG couldn't be moved to your Applications folder. You can play on from here.";
  static constexpr std::string_view NotOpenedSentence =
      "The copy in your Applications folder couldn't be opened. You can play on from here.";
  static constexpr std::string_view CantUpdateTitle = "CAN'T UPDATE HERE";
  static constexpr std::string_view CantUpdateSentence =
      "This account can't change the folder Quennath TCG is in. Download the new version to "
      "replace it by hand.";
  static constexpr std::string_view DownloadWord = "DOWNLOAD";
  static constexpr std::string_view CloseWord = "CLOSE";
  static constexpr std::string_view AdministratorPrompt =
      "Quennath TCG wants to install its update.";

  enum class MacRoute : std::int32_t { InPlace = 0, Destination = 1, Administrator = 2 };

  /// A staged macOS update waiting to be put in place.
  struct Prepared {
    MacPrepared Update;
    menus::MacRelease Release;
    MacRoute Route;
  };

  static const std::string_view Origin;
  static const std::string_view CdnBaseUrl;
  static constexpr std::string_view AndroidReleaseObject = "releases/android/release.json";
  static constexpr std::string_view MacReleaseObject = "releases/macos/release.json";
  static constexpr std::string_view MacZipFolder = "releases/macos/";
  static constexpr int Format = 1;
  static constexpr std::string_view LauncherExecutable = "QuennathLauncher.exe";
  static constexpr std::string_view UpdateFailedFlag = "--update-failed";
  static constexpr std::string_view UpdateFolder = "Update";
  static constexpr std::string_view DeclinedFile = "applications-offer-declined";
  static constexpr std::string_view ApkFile = "QuennathTCG.apk";
  static constexpr std::string_view MacZipFile = "QuennathTCG-macOS.zip";
  static constexpr std::string_view MacDownloadObject = "downloads/QuennathTCG-macOS.zip";
  static constexpr std::string_view BundleIdentifier = "com.quennath.duel";

  static constexpr int ProgressMilliseconds = 100;
  static constexpr int PollMilliseconds = 500;
  static constexpr int PollLimit = 7200;
  static constexpr std::int64_t Megabyte = 1'000'000;
  static constexpr std::size_t ReadBuffer = 81'920;
  /// A transfer that moves nothing for this long has failed.
  static constexpr double StallSeconds = 100;

  /// A missing transport, start of a process or quit is an `ArgumentError` naming it.
  explicit ClientUpdate(ClientUpdateSetup setup);
  ~ClientUpdate();
  ClientUpdate(const ClientUpdate&) = delete;
  ClientUpdate& operator=(const ClientUpdate&) = delete;

  /// The process's client update, made for the running platform on first use; it installs a
  /// staged macOS update when the application quits.
  static std::shared_ptr<ClientUpdate> ForThePlayer();

  /// Binds the plate, which must outlive the binding, and begins the platform's check; every check
  /// shows nothing before `startup` has settled.
  void Start(UpdatePlate* over, AnyTask startup);
  /// The plate is going: nothing is shown on it any more, though a download goes on.
  void Unbind(const UpdatePlate& plate);
  /// A server said that the client is out of date.
  void OutOfDate();
  /// Puts a staged macOS update in place as the application quits, without relaunching.
  void AtQuit();

  static std::optional<AndroidRelease> Parse(std::span<const std::uint8_t> envelope);
  static std::optional<menus::MacRelease> ParseMac(std::span<const std::uint8_t> envelope,
                                                   const ReleaseKey* key = nullptr);

  const std::optional<AndroidRelease>& Release() const { return release_; }
  const std::optional<menus::MacRelease>& MacRelease() const { return macRelease_; }
  UpdatePlate* Plate() const { return plate_; }
  const Task<>& Checked() const { return checked_; }
  const Task<>& Installing() const { return installing_; }
  bool HasStaged() const { return ready_.has_value(); }
  /// The bytes that the running download has received.
  std::int64_t Downloaded() const { return downloaded_->load(); }

  /// One state of a download's progress on the plate.
  static void ShowProgress(UpdatePlate& plate, std::int64_t done, std::int64_t bytes);
  static std::string Hex(std::span<const std::uint8_t> digest);

  /// The scope of its own coroutines, which take it up through this: none resumes into an update
  /// that has gone.
  TaskScope& Scope() { return scope_; }

 private:
  Task<> CheckAsync(AnyTask startup);
  Task<> CheckMacAsync(AnyTask startup, bool atStart, bool clean);
  Task<> SayFailedAsync(AnyTask startup);
  static Task<> Settled(AnyTask startup);
  Task<std::optional<AndroidRelease>> ReadAsync();
  Task<std::optional<menus::MacRelease>> ReadMacAsync();
  Task<std::optional<std::string>> FetchAsync(std::string object, bool secureOnly);
  bool Has(std::string_view flag) const;
  bool Newer(const std::optional<menus::MacRelease>& release);
  bool AtDestination(const menus::MacRelease& release);
  std::optional<MacRoute> Route();
  void Offer();
  void OfferMac();
  void OfferReady();
  bool OfferApplications();
  bool WasDeclined() const;
  void DeclineApplications();
  void Restart();
  void Read(std::string_view title, std::string_view body);
  /// On a plate bound while a download or an install runs: what the plate before it showed.
  void ShowWhatRuns();

  Task<std::optional<std::string>> DownloadedAsync(std::string object, std::string sha256,
                                                   std::int64_t bytes, std::string file);
  /// The transfer itself, run on the thread pool, which none of its waits leaves. It takes what it
  /// needs by value, since the update may go while a package is still arriving.
  struct Transfer {
    std::shared_ptr<HttpTransport> Transport;
    std::string Folder;
    std::string Address;
    std::shared_ptr<std::atomic<std::int64_t>> Received;
  };
  static Task<std::optional<std::string>> DownloadAsync(Transfer transfer, std::string sha256,
                                                        std::int64_t bytes, std::string name);
  Task<> InstallAsync(AndroidRelease release);
  Task<std::string> Watched();
  Task<> InstallMacAsync(menus::MacRelease release, MacRoute route);
  Task<> PlaceAsync();
  Task<> MoveAsync();
  void OpenDestination();

  ClientUpdateSetup setup_;
  const ReleaseKey* releaseKey_;
  UpdatePlate* plate_ = nullptr;
  /// What the running step last put on the plate, for a plate bound while it runs.
  struct Told {
    bool Downloading = false;
    std::string Title;
    std::string Body;
    std::int64_t Bytes = 0;
  };
  Told told_;
  /// Whether the plate last unbound was open, rather than folded into its pill or closed.
  bool toldOpen_ = true;
  bool cleaned_ = false;
  std::shared_ptr<std::atomic<std::int64_t>> downloaded_ =
      std::make_shared<std::atomic<std::int64_t>>(0);
  std::optional<Prepared> ready_;
  std::optional<AndroidRelease> release_;
  std::optional<menus::MacRelease> macRelease_;
  Task<> checked_;
  Task<> installing_;
  TaskScope scope_;
};

}  // namespace quennath::menus
