/*
 * Fetches an update package into a folder, checks its size and SHA-256, and hands it to the
 * Android or the macOS installer. InstallAsync and InstallMacAsync both begin with
 * DownloadedAsync, which starts DownloadAsync and redraws the progress from a counter the two
 * share. On macOS the checked bundle then waits in `ready_` until PlaceAsync takes it, so
 * preparing has to come before placing. The installer's slower calls run on the pool, and their
 * exceptions are turned there into plain results, which become a sentence for the player or a call
 * to Quit.
 */
#include <filesystem>
#include <fstream>
#include <limits>

#include <openssl/evp.h>

#include "core/dispatch.h"
#include "core/http.h"
#include "core/log.h"
#include "core/process_state.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/update_plate.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace fs = std::filesystem;
using words::MenuWords;

namespace {

// Lets a unique_ptr own the OpenSSL context, so that it is freed even when the constructor below
// throws after making it.
struct FreeDigest {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

/// SHA-256 as the bytes arrive, so that no package is ever held whole.
class RunningSha256 {
 public:
  RunningSha256() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) {
      throw Error("the digest library could not start a SHA-256");
    }
  }
  void Add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
  // Ends the hash, so it is called once, after the last Add: OpenSSL takes no more bytes into a
  // finished context until it is started again.
  std::array<std::uint8_t, 32> Finish() {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, FreeDigest> context_;
};

/// `a` + `b`, held at the largest count rather than wrapping.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  // Tested by subtracting from the maximum, since a signed sum that overflows is undefined. Only
  // the upper end is guarded; a negative `b` goes straight to the plain sum.
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return a + b;
}

}  // namespace

std::string ClientUpdate::Hex(std::span<const std::uint8_t> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High half first, in lower case: the byte 0xA7 becomes "a7". DownloadAsync compares this text
    // exactly, so the expected hash has to be in lower case too.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
  return text;
}

void ClientUpdate::ShowProgress(UpdatePlate& plate, std::int64_t done, std::int64_t bytes) {
  // A body that runs past its announced size still shows as complete, not as more than 100
  // percent.
  const std::int64_t shown = std::min(done, bytes);
  // shown × 100 could pass the 64-bit range for an absurd size: divide first where it would.
  std::int64_t percent = 0;
  if (bytes >= 1) {
    // 50 of 200 bytes gives 5000 / 200 = 25. In the second form `bytes` is at least as large as
    // `shown`, hence far above 100, and its divisor cannot be zero.
    percent = shown <= std::numeric_limits<std::int64_t>::max() / 100 ? shown * 100 / bytes
                                                                      : shown / (bytes / 100);
  }
  const std::string sentence = MenuWords::Format(ClientUpdate::DownloadingSentence, percent);
  // The total is rounded up and the part done is rounded down: one and a half of two and a half
  // megabytes reads "1 / 3 MB".
  const std::int64_t total = SaturatingAdd(bytes, Megabyte - 1) / Megabyte;
  const std::string count =
      MenuWords::Number(shown / Megabyte) + " / " + MenuWords::Number(total) + " MB";
  plate.Progress(shown, bytes, sentence, count);
}

// Gives the path of the finished file, or nothing when the transfer or a check fails. The
// parameters are taken by value because a coroutine outlives the call that started it, and
// references to the caller's temporaries would dangle.
Task<std::optional<std::string>> ClientUpdate::DownloadAsync(Transfer transfer, std::string sha256,
                                                             std::int64_t bytes, std::string name) {
  co_await ResumeOnPool();
  try {
    const fs::path target = fs::path(transfer.Folder) / name;
    // Unfinished bytes stay under this other name; the real name appears only once size and hash
    // have both matched.
    const fs::path partial = fs::path(target.string() + ".part");
    fs::create_directories(transfer.Folder);

    // The partial file is made only once the answer says that a package follows.
    std::ofstream file;
    RunningSha256 hash;
    // Stays 0 when no answer arrives, which the test for 200 after the stream then counts as a
    // failure.
    int status = 0;
    std::int64_t received = 0;
    bool tooLong = false;
    bool broken = false;
    transfer.Transport->Stream(
        {.Url = transfer.Address}, Seconds{StallSeconds}, ProcessState::ShutdownToken(),
        [&](const HttpResponse& head) {
          status = head.Status;
          if (status != 200) return false;
          // Truncated because the hash starts from nothing: bytes left by an earlier attempt would
          // be in the file but not in the digest.
          file.open(partial, std::ios::binary | std::ios::trunc);
          broken = !file;
          return !broken;
        },
        [&](std::string_view piece) {
          file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
          if (!file) {
            broken = true;
            return false;
          }
          hash.Add(piece);
          received = SaturatingAdd(received, static_cast<std::int64_t>(piece.size()));
          // Publishes the count to the loop in DownloadedAsync, which reads it while this transfer
          // is still running.
          transfer.Received->exchange(received);
          // Ends an overlong body early instead of filling the disk. With 1000 bytes announced and
          // pieces of 600, the second piece brings the count to 1200 and stops it.
          if (received > bytes) {
            tooLong = true;
            return false;
          }
          return true;
        });
    if (status != 200 || tooLong || broken) co_return std::nullopt;
    // Closing writes out what is still buffered, so a full disk may show only here; the stream is
    // therefore tested once more.
    file.close();
    if (!file) co_return std::nullopt;
    if (received != bytes || Hex(hash.Finish()) != sha256) co_return std::nullopt;

    std::error_code ignored;
    fs::remove(target, ignored);
    // Unlike the removal before it, this throws when it fails, and the handler below turns that
    // into an empty result.
    fs::rename(partial, target);
    co_return target.string();
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

Task<std::optional<std::string>> ClientUpdate::DownloadedAsync(std::string object,
                                                               std::string sha256,
                                                               std::int64_t bytes,
                                                               std::string file) {
  told_ = {.Downloading = true,
           .Title = std::string(MenuWords::Say(ClientUpdate::UpdatingTitle)),
           .Bytes = bytes};
  if (plate_) plate_->Downloading(told_.Title);
  // Reset before the transfer starts, or a second attempt would open with the first one's count.
  downloaded_->store(0);
  if (plate_) ShowProgress(*plate_, Downloaded(), bytes);
  const Task<std::optional<std::string>> downloading = DownloadAsync(
      Transfer{setup_.Transport, setup_.Folder, setup_.Cdn + "/" + object, downloaded_}, sha256,
      bytes, file);
  while (!downloading.IsDone()) {
    // Wakes at the end of the download or after one interval, whichever comes first. The plate is
    // tested again after each wait, since it may have gone in the meantime.
    co_await WhenAny(downloading, Delay(Seconds{ProgressMilliseconds / 1000.0}));
    if (plate_) ShowProgress(*plate_, Downloaded(), bytes);
  }
  co_return downloading.Result();
}

Task<> ClientUpdate::InstallAsync(AndroidRelease release) {
  const auto path = co_await DownloadedAsync(release.ApkObject, release.Sha256, release.Bytes,
                                             std::string(ApkFile));
  if (!path)
    co_return Read(MenuWords::Say(ClientUpdate::FailedTitle),
                   MenuWords::Say(ClientUpdate::NotDownloadedSentence));
  Read(MenuWords::Say(ClientUpdate::UpdatingTitle),
       MenuWords::Say(ClientUpdate::InstallingSentence));
  std::string status = "failed";
  try {
    // Thrown so that a device with no installer takes the same path as an installer that fails: a
    // warning in the log and the failure sentence.
    if (!setup_.Installer) throw InvalidOperationError("there is no package installer");
    setup_.Installer->Install(*path);
    status = co_await Watched();
  } catch (const std::exception& failure) {
    log::Warning("Android's installer could not be reached: {}", failure.what());
    status = "failed";
  }
  // The prefix also catches a status that carries a reason after "failed". Any other status, such
  // as one still pending when the polling ran out, leaves the installing sentence standing.
  if (status == "denied" || status.starts_with("failed")) {
    Read(MenuWords::Say(ClientUpdate::FailedTitle),
         MenuWords::Say(ClientUpdate::NotInstalledSentence));
  }
}

// Reads the status before the first wait and gives back the last one at the limit. A limit of 3
// would mean at most four reads with three waits between them.
Task<std::string> ClientUpdate::Watched() {
  for (int polled = 0;; ++polled) {
    const std::string status = setup_.Installer->Status();
    if (status == "installed" || status == "denied" || status.starts_with("failed") ||
        polled >= PollLimit) {
      co_return status;
    }
    co_await Delay(Seconds{PollMilliseconds / 1000.0});
  }
}

Task<> ClientUpdate::InstallMacAsync(menus::MacRelease release, MacRoute route) {
  const auto zip = co_await DownloadedAsync(release.ZipObject, release.Sha256, release.Bytes,
                                            std::string(MacZipFile));
  if (!zip)
    co_return Read(MenuWords::Say(ClientUpdate::FailedTitle),
                   MenuWords::Say(ClientUpdate::NotDownloadedSentence));
  Read(MenuWords::Say(ClientUpdate::UpdatingTitle), MenuWords::Say(ClientUpdate::CheckingSentence));
  // The administrator route is prepared in place as well, since it replaces the running bundle and
  // differs only in who does the swap.
  const MacPlacement placement =
      route == MacRoute::Destination ? MacPlacement::Destination : MacPlacement::InPlace;
  // The job holds its own share of the installer, so it does not depend on this object while it
  // runs on the pool.
  const std::shared_ptr<IMacInstaller> mac = setup_.Mac;
  const MacPrepared prepared = co_await RunOnPool([mac, zip = *zip, release, placement] {
    try {
      return mac->Prepare(zip, release, placement);
    } catch (const std::exception& failure) {
      return MacPrepared::Refused(failure.what());
    }
  });
  if (prepared.IsReady()) {
    ready_ = Prepared{prepared, release, route};
    co_return OfferReady();
  }
  log::Warning("The macOS update was refused: {}", prepared.Refusal().value_or("no answer"));
  Read(MenuWords::Say(ClientUpdate::FailedTitle), MenuWords::Say(ClientUpdate::RefusedSentence));
}

Task<> ClientUpdate::PlaceAsync() {
  // Moving out of an optional leaves it engaged, hence the reset. Emptied before the first wait,
  // it makes a second call return without placing the update twice.
  std::optional<Prepared> placing = std::move(ready_);
  ready_.reset();
  if (!placing) co_return;
  Read(MenuWords::Say(ClientUpdate::UpdatingTitle), MenuWords::Say(ClientUpdate::PlacingSentence));
  const std::shared_ptr<IMacInstaller> mac = setup_.Mac;
  const MacPrepared update = placing->Update;

  if (placing->Route == MacRoute::Administrator) {
    const std::string prompt(MenuWords::Say(ClientUpdate::AdministratorPrompt));
    const MacAdministratorInstall outcome = co_await RunOnPool([mac, update, prompt] {
      try {
        return mac->InstallAsAdministrator(&update, prompt, true);
      } catch (const std::exception&) {
        return MacAdministratorInstall::Failed;
      }
    });
    if (outcome == MacAdministratorInstall::Installed) co_return setup_.Quit();
    // A cancelled password dialog and a failed swap end alike: the player is offered the download
    // to install by hand.
    if (!plate_) co_return;
    plate_->Offering(
        MenuWords::Say(ClientUpdate::CantUpdateTitle),
        MenuWords::Say(ClientUpdate::CantUpdateSentence), ClientUpdate::DownloadWord,
        ClientUpdate::CloseWord,
        [this] { setup_.OpenUrl(setup_.Cdn + "/" + std::string(MacDownloadObject)); }, [] {});
    co_return;
  }

  MacPlacement placement = MacPlacement::InPlace;
  if (placing->Route == MacRoute::Destination) {
    // MacInstaller::Install turns down a bundle that is no newer than the one at the destination,
    // so a release already there is opened instead.
    if (AtDestination(placing->Release)) co_return OpenDestination();
    placement = MacPlacement::Destination;
  }
  const bool placed = co_await RunOnPool([mac, update, placement] {
    try {
      return mac->Install(&update, placement, true);
    } catch (const std::exception&) {
      return false;
    }
  });
  // With MacInstaller, true means only that the waiter was started. It makes the exchange after
  // this process has ended, so quitting is part of the installation.
  if (placed) co_return setup_.Quit();
  Read(MenuWords::Say(ClientUpdate::FailedTitle), MenuWords::Say(ClientUpdate::NotPlacedSentence));
}

Task<> ClientUpdate::MoveAsync() {
  Read(MenuWords::Say(ClientUpdate::MoveTitle), MenuWords::Say(ClientUpdate::MovingSentence));
  const std::shared_ptr<IMacInstaller> mac = setup_.Mac;
  const bool moved = co_await RunOnPool([mac] {
    try {
      return mac->Move();
    } catch (const std::exception&) {
      return false;
    }
  });
  // The copy in its new place has been opened by now, and this one makes way for it.
  if (moved) co_return setup_.Quit();
  Read(MenuWords::Say(ClientUpdate::MoveTitle), MenuWords::Say(ClientUpdate::NotMovedSentence));
}

void ClientUpdate::OpenDestination() {
  bool opened = false;
  try {
    opened = setup_.Mac->Open();
  } catch (const std::exception&) {
    opened = false;
  }
  if (opened) return setup_.Quit();
  Read(MenuWords::Say(ClientUpdate::AlreadyTitle), MenuWords::Say(ClientUpdate::NotOpenedSentence));
}

}  // namespace quennath::menus
