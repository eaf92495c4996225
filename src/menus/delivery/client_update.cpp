/*
 * Decides whether the running client is behind a published release and puts the matching offer on
 * the bound plate. Start picks the platform's check; a check fetches a manifest on the thread
 * pool, parses it, waits for start-up to settle and then offers an update or stays silent.
 * Accepting an offer stores a running task in installing_, which later offers consult so that a
 * second install does not begin. A staged macOS update waits in ready_ until the player restarts
 * or AtQuit places it. Failed fetches, parses and installer queries mostly end in no offer, so the
 * player can keep playing.
 */
#include "menus/delivery/client_update.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "core/crypto.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/http.h"
#include "core/json.h"
#include "core/log.h"
#include "core/process_state.h"
#include "core/signal.h"
#include "menus/delivery/android_apk_installer.h"
#include "menus/delivery/update_plate.h"
#include "platform/host/application.h"
#include "platform/host/browser.h"
#include "platform/host/child_process.h"
#include "words/menus/menu_words.h"

#ifndef QUENNATH_RELEASE_ORIGIN
// A fallback for builds that do not define the macro themselves; the same pattern serves the
// delivery front below.
#define QUENNATH_RELEASE_ORIGIN "http://127.0.0.1:9000"
#endif
#ifndef QUENNATH_RELEASE_CDN
#define QUENNATH_RELEASE_CDN "http://127.0.0.1:9000"
#endif

namespace quennath::menus {
namespace fs = std::filesystem;
using words::MenuWords;

namespace {

// Strips a whole run of slashes, because FetchAsync joins origin and object with its own "/". An
// address that consists only of slashes becomes empty.
std::string WithoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// The view borrows the bytes, so they must outlive it and whatever still reads through it.
std::string_view TextOf(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Whether an address reaches this machine only, where there is no channel to secure: its host is
/// "localhost", the IPv6 loopback or a literal IPv4 address of 127.0.0.0/8, read from the address
/// itself and not from how it begins.
bool Loopback(std::string_view address) {
  constexpr std::string_view scheme = "http://";
  if (!address.starts_with(scheme)) return false;
  std::string_view authority = address.substr(scheme.size());
  // The authority ends at the first slash, question mark or hash, so a loopback name that appears
  // later in a path or query cannot count as the host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // With user information present, the text before the "@" could look like the host while the real
  // host follows it, so such an address is refused outright.
  if (authority.find('@') != std::string_view::npos) return false;
  if (authority.starts_with("[")) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // After the closing bracket only nothing or a port may follow; any other trailing text makes
    // the host something else.
    const std::string_view rest = authority.substr(close + 1);
    return authority.substr(0, close + 1) == "[::1]" && (rest.empty() || rest.starts_with(':'));
  }
  const std::string_view host = authority.substr(0, authority.find(':'));
  if (host == "localhost") return true;
  int parts = 0;
  std::size_t at = 0;
  // The bound is inclusive so that a trailing dot yields one last empty part, which is refused.
  // After the final part, at becomes size + 1 and the loop ends before substr could be called out
  // of range.
  while (at <= host.size()) {
    const std::size_t end = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, end - at);
    // The length and digit tests come first, so std::stoi sees one to three digits and can neither
    // throw nor overflow. A part of "256" passes both and fails on the value.
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(part)) > 255)
      return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    at = end + 1;
  }
  // Short forms are refused: "127.1" passes each part test but ends with parts at 2.
  return parts == 4;
}

/// A value of the payload, or a throw that the reader turns into no release.
const json::Value& Member(const json::Value& object, std::string_view name) {
  // A value that is not an object is treated like an object without the member, so both Parse and
  // ParseMac leave through their catch when the JSON has another shape.
  const json::Value* value = object.IsObject() ? object.Find(name) : nullptr;
  if (!value) throw InvalidOperationError("no member " + std::string(name));
  return *value;
}

// Turns the empty optional of a typed read, such as Int32 on a string, into the exception that the
// parsers catch. That lets them read fields in a row without a test after each one.
template <class T>
T Required(std::optional<T> value) {
  if (!value) throw InvalidOperationError("a member of another kind");
  return *value;
}

/// Lower case that no culture changes.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Upper-case digits are refused and not converted, since ParseMac also compares the hash with the
// archive's object name character by character.
bool IsLowerHex64(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

/// The one client update of the process, with its quit handler.
struct TheUpdate {
  std::shared_ptr<ClientUpdate> Update;
  Connections Heard;
};

}  // namespace

const std::string_view ClientUpdate::Origin = QUENNATH_RELEASE_ORIGIN;
const std::string_view ClientUpdate::CdnBaseUrl = QUENNATH_RELEASE_CDN;

ClientUpdate::ClientUpdate(ClientUpdateSetup setup) : setup_(std::move(setup)) {
  if (!setup_.Transport) {
    throw ArgumentError("transport",
                        "the update has no transport of its own: hand it one, as ForThePlayer "
                        "does");
  }
  if (!setup_.StartProcess) throw ArgumentError("startProcess", "the update needs to start one");
  if (!setup_.Quit) throw ArgumentError("quit", "the update needs to quit the application");
  // The default is chosen before the slashes are stripped, so a configured and a built-in address
  // end in the same form.
  setup_.Origin = WithoutTrailingSlashes(setup_.Origin.empty() ? std::string(Origin)
                                                               : std::move(setup_.Origin));
  setup_.Cdn =
      WithoutTrailingSlashes(setup_.Cdn.empty() ? std::string(CdnBaseUrl) : std::move(setup_.Cdn));
  if (!setup_.OpenUrl)
    setup_.OpenUrl = [](const std::string& address) { host::Browser::Open(address); };
  // The pointer may refer into setup_.Key, which lives as long as this object. Replacing or
  // resetting that optional later would leave releaseKey_ pointing at a key that is gone.
  releaseKey_ = setup_.Key ? &*setup_.Key : &ReleaseKey::Embedded();
  // Both tasks begin as completed ones, so that IsDone on installing_ reads as "nothing runs"
  // before any install was started.
  checked_ = CompletedTask();
  installing_ = CompletedTask();
}

ClientUpdate::~ClientUpdate() = default;

std::shared_ptr<ClientUpdate> ClientUpdate::ForThePlayer() {
  TheUpdate& the = ProcessState::Get<TheUpdate>();
  if (the.Update) return the.Update;

  const host::Platform platform = host::Device::Platform();
  const fs::path cache = host::Folders::Cache();
  // The launcher lies in the game's own folder, beside the running executable; without that
  // folder there is no launcher to start.
  fs::path programs;
  // A failure here leaves programs empty, which makes the launcher path empty; Restart then
  // reports a failure to the player and does not quit.
  try {
    programs = host::Folders::Program();
  } catch (const std::exception& failure) {
    log::Warning("The game's own folder is unknown, so there is no launcher: {}", failure.what());
  }
  ClientUpdateSetup setup{
      .Platform = platform,
      .Version = std::string(host::Application::Version()),
      .Arguments = {host::Application::Arguments().begin(), host::Application::Arguments().end()},
      .Transport = MakeHttpTransport(),
      .Folder = (cache / UpdateFolder).string(),
      .Installer = std::make_shared<AndroidApkInstaller>(),
      .Launcher = programs.empty() ? std::string() : (programs / LauncherExecutable).string(),
      .StartProcess =
          [](const std::string& path) { host::ChildProcess::Launch({.Program = path}); },
      .Quit = [] { host::Application::Quit(); },
      .Declined = (host::Folders::Data() / DeclinedFile).string(),
  };
  // In development the file store is the web server's, wherever that runs.
  if (const char* development = std::getenv("QUENNATH_WEB"); development && *development) {
    setup.Origin = setup.Cdn = development;
  }
  if (platform == host::Platform::MacOs) {
    setup.Mac = MacInstaller::ForThePlayer(std::string(BundleIdentifier));
  }
  the.Update = std::make_shared<ClientUpdate>(std::move(setup));
  // The handler holds the update weakly, so the subscription does not extend its life, and a quit
  // after it has gone does nothing.
  the.Heard.Add(host::Application::Quitting(), [update = std::weak_ptr(the.Update)] {
    if (const auto alive = update.lock()) alive->AtQuit();
  });
  return the.Update;
}

void ClientUpdate::Start(UpdatePlate* over, AnyTask startup) {
  if (!over) throw ArgumentError("over", "the update speaks through a plate");
  plate_ = over;
  // Runs after plate_ is set, because it draws on that plate, and before the new check, which may
  // put an offer there later.
  ShowWhatRuns();
  switch (setup_.Platform) {
    case host::Platform::Windows:
      if (Has(UpdateFailedFlag)) checked_ = SayFailedAsync(std::move(startup));
      break;
    case host::Platform::Android: checked_ = CheckAsync(std::move(startup)); break;
    case host::Platform::MacOs:
      if (setup_.Mac) {
        // The flag is read and then set before the coroutine is made, so a later load of the menus
        // passes false even while the first clean is still running.
        const bool clean = !cleaned_;
        cleaned_ = true;
        checked_ = CheckMacAsync(std::move(startup), true, clean);
      }
      break;
    default: break;
  }
}

void ClientUpdate::Unbind(const UpdatePlate& plate) {
  // A new menu scene may bind its plate before the old one goes. The late Unbind of the old plate
  // must then leave the new binding alone.
  if (plate_ != &plate) return;
  toldOpen_ = plate.Showing();
  plate_ = nullptr;
}

void ClientUpdate::ShowWhatRuns() {
  // Only a running install is shown again. Text left in told_ by a finished step stays there but
  // is not repeated on the next plate.
  if (installing_.IsDone() || told_.Title.empty()) return;
  if (told_.Downloading) {
    if (toldOpen_)
      plate_->Downloading(told_.Title);
    else
      plate_->Folded(told_.Title);
    ShowProgress(*plate_, Downloaded(), told_.Bytes);
  } else if (toldOpen_) {
    plate_->Reading(told_.Title, told_.Body);
  }
}

// Waits for start-up without passing on its outcome. An empty task counts as settled already, and
// a failed one does not stop the check that waits here.
Task<> ClientUpdate::Settled(AnyTask startup) {
  if (!startup) co_return;
  try {
    co_await WhenAll(std::vector<AnyTask>{std::move(startup)});
  } catch (...) {
    // A start-up that failed has still settled; what it says is its own business.
  }
}

// Gets one object below the origin as text. A refused channel, a transport exception and a status
// other than 200 all give the same empty result, so callers cannot tell an outage from an absent
// release.
Task<std::optional<std::string>> ClientUpdate::FetchAsync(std::string object, bool secureOnly) {
  const std::string address = setup_.Origin + "/" + object;
  if (secureOnly && !address.starts_with("https://") && !Loopback(address)) co_return std::nullopt;
  const std::shared_ptr<HttpTransport> transport = setup_.Transport;
  // The lambda captures its own transport and address, so the work on the pool touches no member
  // of the update and does not depend on its lifetime.
  const auto body = co_await RunOnPool([transport, address]() -> std::optional<std::string> {
    try {
      HttpResponse response =
          transport->Send({.Url = address}, Seconds{StallSeconds}, ProcessState::ShutdownToken());
      if (response.Status != 200) return std::nullopt;
      return std::move(response.Body);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
  co_return body;
}

Task<std::optional<AndroidRelease>> ClientUpdate::ReadAsync() {
  // The Android manifest carries no signature, so only a verified channel may bring it.
  const auto body = co_await FetchAsync(std::string(AndroidReleaseObject), true);
  if (!body) co_return std::nullopt;
  co_return Parse(crypto::BytesOf(*body));
}

Task<std::optional<menus::MacRelease>> ClientUpdate::ReadMacAsync() {
  // Passes false because ParseMac obtains the payload through a release key, so this manifest does
  // not depend on the channel as the Android one does.
  const auto body = co_await FetchAsync(std::string(MacReleaseObject), false);
  if (!body) co_return std::nullopt;
  co_return ParseMac(crypto::BytesOf(*body), releaseKey_);
}

// Unwraps two layers: the outer JSON holds a Base64 string named "payload", and its decoded bytes
// are a second JSON document with the release. Any missing member, wrong kind or malformed text
// gives no release, never a partly filled one.
std::optional<AndroidRelease> ClientUpdate::Parse(std::span<const std::uint8_t> envelope) {
  try {
    const json::Document outer = json::Document::Parse(TextOf(envelope));
    const auto payload = crypto::FromBase64(Required(Member(outer.Root(), "payload").String()));
    if (!payload) return std::nullopt;
    const json::Document inner = json::Document::Parse(TextOf(*payload));
    const json::Value& root = inner.Root();
    // Tested before the other members are read, so a manifest of another format is refused
    // whatever its remaining layout.
    if (Required(Member(root, "format").Int32()) != Format) return std::nullopt;
    const json::Value& apk = Member(root, "apk");
    AndroidRelease release;
    release.Build = std::string(Required(Member(root, "build").String()));
    release.ApkObject = std::string(Required(Member(apk, "object").String()));
    const std::string_view sha256 = Required(Member(apk, "sha256").String());
    if (release.Build.empty() || release.ApkObject.empty() || sha256.empty()) return std::nullopt;
    release.VersionCode = Required(Member(root, "versionCode").Int32());
    // Brought to the lower case that AndroidRelease promises for this field, so "AB12" is kept as
    // "ab12".
    release.Sha256 = AsciiLower(sha256);
    release.Bytes = Required(Member(apk, "bytes").Int64());
    return release;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<menus::MacRelease> ClientUpdate::ParseMac(std::span<const std::uint8_t> envelope,
                                                        const ReleaseKey* key) {
  try {
    // A null key means the embedded one. The payload is parsed only if Open returns it, so the
    // release fields come from the opened payload and not from the raw envelope.
    const auto payload = (key ? *key : ReleaseKey::Embedded()).Open(envelope);
    if (!payload) return std::nullopt;
    const json::Document document = json::Document::Parse(TextOf(*payload));
    const json::Value& root = document.Root();
    if (Required(Member(root, "format").Int32()) != Format) return std::nullopt;
    const json::Value& zip = Member(root, "zip");
    menus::MacRelease release;
    release.Build = std::string(Required(Member(root, "build").String()));
    release.VersionCode = Required(Member(root, "versionCode").Int32());
    release.ZipObject = std::string(Required(Member(zip, "object").String()));
    release.Sha256 = std::string(Required(Member(zip, "sha256").String()));
    release.Bytes = Required(Member(zip, "bytes").Int64());
    // The object name must follow from the hash: a hash beginning "3f" needs the macOS folder,
    // then that whole hash, then ".zip". A manifest that names any other object is refused, as are
    // a version code or size below 1.
    if (release.VersionCode < 1 || release.Build.empty() || release.Bytes < 1 ||
        !IsLowerHex64(release.Sha256) ||
        release.ZipObject != std::string(MacZipFolder) + release.Sha256 + ".zip") {
      return std::nullopt;
    }
    return release;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Task<> ClientUpdate::CheckAsync(AnyTask startup) {
  // The read is created ahead of the wait for start-up and awaited after it, so the offer cannot
  // appear before start-up has settled, however early the manifest arrives.
  const Task<std::optional<AndroidRelease>> reading = ReadAsync();
  co_await Settled(std::move(startup));
  const std::optional<AndroidRelease> read = co_await reading;
  // A failed read leaves release_ as it was, so a release found by an earlier check remains
  // available to OutOfDate.
  if (!read) co_return;
  release_ = read;
  // Any difference in build leads to an offer; the version code plays no part, so an older build
  // on the server is offered too.
  if (release_->Build != setup_.Version) Offer();
}

Task<> ClientUpdate::CheckMacAsync(AnyTask startup, bool atStart, bool clean) {
  if (clean) {
    const std::shared_ptr<IMacInstaller> mac = setup_.Mac;
    co_await RunOnPool([mac] {
      try {
        mac->Clean();
      } catch (const std::exception&) {
        // What an earlier update left is cleaned again at the next start.
      }
      return 0;
    });
  }
  const Task<std::optional<menus::MacRelease>> reading = ReadMacAsync();
  co_await Settled(std::move(startup));
  if (const std::optional<menus::MacRelease> read = co_await reading) macRelease_ = read;
  // At most one question is on the plate: when the move into Applications is offered, the update
  // offer is held back, and DeclineApplications brings it up afterwards. The move is considered
  // even if no manifest could be read.
  if (atStart && OfferApplications()) co_return;
  OfferMac();
}

Task<> ClientUpdate::SayFailedAsync(AnyTask startup) {
  co_await Settled(std::move(startup));
  Read(MenuWords::Say(ClientUpdate::FailedTitle), MenuWords::Say(ClientUpdate::FailedSentence));
}

void ClientUpdate::Read(std::string_view title, std::string_view body) {
  // Replaces the whole record, which resets Downloading to false and Bytes to 0, so a plate bound
  // later shows text and not a stale progress bar. It is recorded even while no plate is bound.
  told_ = {.Title = std::string(title), .Body = std::string(body)};
  if (plate_) plate_->Reading(title, body);
}

bool ClientUpdate::Has(std::string_view flag) const {
  for (const std::string& argument : setup_.Arguments) {
    if (argument == flag) return true;
  }
  return false;
}

// Strictly newer only: with 41 installed, release 42 is offered and release 41 is not. An
// installer that cannot tell its version counts as up to date.
bool ClientUpdate::Newer(const std::optional<menus::MacRelease>& release) {
  if (!release || !setup_.Mac) return false;
  try {
    return setup_.Mac->VersionCode() < release->VersionCode;
  } catch (const std::exception&) {
    return false;
  }
}

// Having no copy at the destination gives false, and a copy of the same or a higher version gives
// true. A failed query also gives true, which makes both callers leave the destination untouched.
bool ClientUpdate::AtDestination(const menus::MacRelease& release) {
  try {
    const auto there = setup_.Mac->DestinationVersionCode();
    return there && *there >= release.VersionCode;
  } catch (const std::exception&) {
    return true;
  }
}

// The order matters: a replaceable bundle is updated in place wherever it lies, and the
// administrator route is left for one in Applications that cannot be replaced. A failed query
// gives no route, and OfferMac then offers nothing.
std::optional<ClientUpdate::MacRoute> ClientUpdate::Route() {
  try {
    if (setup_.Mac->CanReplace()) return MacRoute::InPlace;
    if (setup_.Mac->InApplications()) return MacRoute::Administrator;
    return MacRoute::Destination;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool ClientUpdate::OfferApplications() {
  bool inApplications = false;
  std::int32_t ours = 0;
  std::optional<std::int32_t> there;
  try {
    inApplications = setup_.Mac->InApplications();
    ours = setup_.Mac->VersionCode();
    there = setup_.Mac->DestinationVersionCode();
  } catch (const std::exception&) {
    return false;
  }
  if (inApplications || WasDeclined() || !plate_) return false;
  const auto declined = [this] { DeclineApplications(); };
  // With version 7 running, a destination copy at 7 or 8 is offered for opening, while one at 6,
  // or none, leads to the move offer.
  if (there && *there >= ours) {
    plate_->Offering(
        MenuWords::Say(ClientUpdate::AlreadyTitle), MenuWords::Say(ClientUpdate::AlreadySentence),
        ClientUpdate::OpenWord, ClientUpdate::NotNowWord, [this] { OpenDestination(); }, declined);
  } else {
    plate_->Offering(
        MenuWords::Say(ClientUpdate::MoveTitle), MenuWords::Say(ClientUpdate::MoveSentence),
        ClientUpdate::MoveWord, ClientUpdate::NotNowWord, [this] { installing_ = MoveAsync(); },
        declined);
  }
  return true;
}

bool ClientUpdate::WasDeclined() const {
  if (!setup_.Declined) return false;
  std::error_code ignored;
  // The overload with an error code does not throw for a failed query; it returns false, so the
  // offer is made as if nothing had been declined.
  return fs::exists(*setup_.Declined, ignored);
}

void ClientUpdate::DeclineApplications() {
  if (setup_.Declined) {
    try {
      files::Replace(*setup_.Declined, "declined\n");
    } catch (const std::exception&) {
      // Without the marker the offer only comes again at the next start.
    }
  }
  OfferMac();
}

void ClientUpdate::OfferMac() {
  if (!plate_) return;
  // A staged update goes first, so the same release is not downloaded again while it waits to be
  // placed.
  if (ready_) return OfferReady();
  if (!Newer(macRelease_)) return;
  if (!installing_.IsDone()) return plate_->Expand();
  const auto route = Route();
  if (!route) return;
  // The button's handler keeps its own copy, so a later check that replaces macRelease_ does not
  // change which release the player accepted.
  const menus::MacRelease release = *macRelease_;
  if (*route == MacRoute::Destination && AtDestination(release)) return;
  plate_->Offering(
      MenuWords::Say(ClientUpdate::AvailableTitle), MenuWords::Say(ClientUpdate::AvailableSentence),
      ClientUpdate::UpdateWord, ClientUpdate::NotNowWord,
      [this, release, route = *route] { installing_ = InstallMacAsync(release, route); }, [] {});
}

void ClientUpdate::OfferReady() {
  if (!plate_) return;
  plate_->Offering(
      MenuWords::Say(ClientUpdate::ReadyTitle), MenuWords::Say(ClientUpdate::ReadySentence),
      ClientUpdate::RestartWord, ClientUpdate::LaterWord, [this] { installing_ = PlaceAsync(); },
      [] {});
}

void ClientUpdate::Offer() {
  if (!plate_ || !release_) return;
  // While an install runs, its plate is brought forward in place of a new offer, whose acceptance
  // would overwrite the running task in installing_.
  if (!installing_.IsDone()) return plate_->Expand();
  plate_->Offering(
      MenuWords::Say(ClientUpdate::AvailableTitle), MenuWords::Say(ClientUpdate::AvailableSentence),
      ClientUpdate::UpdateWord, ClientUpdate::NotNowWord,
      [this, release = *release_] { installing_ = InstallAsync(release); }, [] {});
}

void ClientUpdate::OutOfDate() {
  if (!plate_) return;
  switch (setup_.Platform) {
    case host::Platform::MacOs:
      if (!setup_.Mac) return;
      if (ready_ || Newer(macRelease_)) return OfferMac();
      // No start-up to wait for, no offer to move into Applications and no cleaning: the server's
      // answer came mid-session, and only the update itself is of interest.
      checked_ = CheckMacAsync(CompletedTask(), false, false);
      return;
    case host::Platform::Windows:
      plate_->Offering(
          MenuWords::Say(ClientUpdate::OutOfDateTitle),
          MenuWords::Say(ClientUpdate::RestartSentence), ClientUpdate::RestartWord,
          ClientUpdate::NotNowWord, [this] { Restart(); }, [] {});
      return;
    case host::Platform::Android:
      // A release already read is offered straight away, without the build comparison that
      // CheckAsync makes.
      if (release_) return Offer();
      checked_ = CheckAsync(CompletedTask());
      return;
    default: return;
  }
}

void ClientUpdate::Restart() {
  try {
    // A bare name would be looked for along the search path, where anything may answer to it.
    if (!fs::path(setup_.Launcher).is_absolute())
      throw IoError(fmt::format("the launcher's path \"{}\" is not a whole one", setup_.Launcher));
    // The launcher is started before the quit, so a failure to start it leaves the client running.
    setup_.StartProcess(setup_.Launcher);
  } catch (const std::exception& failure) {
    // The player keeps the running client and hears that it did not restart. No sentence: the
    // failed-update one promises a retry at the next start, which no launcher that failed makes.
    log::Warning("The launcher did not start: {}", failure.what());
    Read(MenuWords::Say(ClientUpdate::FailedTitle), {});
    return;
  }
  setup_.Quit();
}

void ClientUpdate::AtQuit() {
  std::optional<Prepared> placing = std::move(ready_);
  // Moving from an optional leaves it engaged, so the reset is what makes HasStaged false and
  // keeps a second call from placing the update again.
  ready_.reset();
  if (!placing || !setup_.Mac) return;
  try {
    switch (placing->Route) {
      case MacRoute::Destination:
        // Asked again here because the copy at the destination may have changed since the update
        // was offered; one that is as new by now is kept.
        if (!AtDestination(placing->Release)) {
          setup_.Mac->Install(&placing->Update, MacPlacement::Destination, false);
        }
        break;
      case MacRoute::Administrator:
        setup_.Mac->InstallAsAdministrator(&placing->Update, MenuWords::Say(AdministratorPrompt),
                                           false);
        break;
      case MacRoute::InPlace:
        setup_.Mac->Install(&placing->Update, MacPlacement::InPlace, false);
        break;
    }
  } catch (const std::exception&) {
    // The application is ending; the update is offered again at the next start.
  }
}

}  // namespace quennath::menus
