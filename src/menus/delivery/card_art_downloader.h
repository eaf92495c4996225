#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/http.h"
#include "core/task.h"
#include "menus/delivery/card_art_progress.h"

namespace quennath::menus {

/// The front answered a status outside 200 to 299.
class CardArtStatusError : public IoError {
 public:
  using IoError::IoError;
};

/// The manifest is JSON but not a manifest this client can read.
class CardArtDataError : public Error {
 public:
  using Error::Error;
};

/// Keeps one art folder in step with the card-art delivery front, one quality tier at a time: it
/// reads the front's manifest, downloads the tier's faces that are missing or out of date, has the
/// card-art store prepare each one, and records in "versions.json" which manifest version each
/// tier completed. The card-art store draws from the same folder.
///
/// One per process (`ForThePlayer`), made and driven on the main thread; the transfer of a pass
/// runs on the thread pool and reports only through counters that the main thread polls.
class CardArtDownloader final : public ICardArtProgress {
 public:
  static constexpr std::string_view ManifestObject = "art/manifest.json";
  static constexpr int Format = 1;
  static constexpr std::string_view FolderName = "Art";
  static constexpr std::string_view BakedFolderName = "CardArt";
  static constexpr std::string_view ShippedResource = "ArtShipped";
  static constexpr std::string_view VersionsFile = "versions.json";
  static constexpr std::string_view PartialExtension = ".part";
  static constexpr std::string_view PreparingExtension = ".preparing";
  static constexpr int Parallel = 4;
  /// How often a pass polls its transfer's counters and reports what moved.
  static constexpr int ProgressMilliseconds = 100;
  /// A request that moves no byte for this long fails.
  static constexpr Seconds Stall{100};
  static constexpr std::size_t ReadSize = 81'920;
  /// A manifest longer than this is refused rather than held.
  static constexpr std::size_t MostManifestBytes = std::size_t{8} << 20;
  /// A face whose entry claims more than this is not fetched: no picture of a card is so large.
  static constexpr std::int64_t MostFaceBytes = std::int64_t{64} << 20;
  static constexpr std::array<std::string_view, 3> Tiers{"low", "medium", "high"};
  static constexpr std::string_view NotKept =
      "a face did not match its manifest entry or could not be prepared, and was not kept";

  /// The delivery front of this build: `QUENNATH_ART`, else `QUENNATH_WEB` (the sandbox serves
  /// both), else the build's setting.
  static std::string CdnBaseUrl();
  /// The larger of 1 and half the processors.
  static int Preparers();

  /// One face of the manifest.
  struct Entry {
    std::string Name;
    /// Its path on the front, relative to the base address.
    std::string Object;
    std::string Sha256;
    std::int64_t Bytes = 0;
    bool operator==(const Entry&) const = default;
  };

  /// One item of a pass's work: a face to download, or one held whose prepared file is missing.
  struct Work {
    Entry Entry;
    bool Fetch = false;
  };

  struct Manifest {
    std::int32_t Version = 0;
    std::vector<Entry> Faces;

    /// None for a manifest of another format. Throws `JsonError` for text that is not JSON and
    /// `InvalidDataError` for a manifest without a positive version or faces, or with a malformed
    /// face.
    static std::optional<Manifest> Parse(std::string_view body);
  };

  /// Face name to the SHA-256 of the art the build carries for it.
  using ShippedFaces = std::map<std::string, std::string, std::less<>>;
  using Versions = std::vector<std::pair<std::string, std::int32_t>>;

  /// Throws `ArgumentError` naming "folder" for an empty folder and naming "transport" without
  /// one. The folder is not made here.
  CardArtDownloader(const std::filesystem::path& folder, std::shared_ptr<HttpTransport> transport,
                    std::optional<ShippedFaces> shippedFaces = std::nullopt,
                    std::optional<std::string> cdn = std::nullopt);
  CardArtDownloader(const CardArtDownloader&) = delete;
  CardArtDownloader& operator=(const CardArtDownloader&) = delete;
  ~CardArtDownloader() override;

  /// The process's downloader, over the data folder's "Art" and the platform's transport.
  static CardArtDownloader& ForThePlayer();
  /// Lets the platform's transport open at least `Parallel` connections to the host of `baseUrl`
  /// at once, one for each face fetched together; a higher limit stays.
  static void OpenConnections(std::string_view baseUrl);
  static ShippedFaces Shipped();
  static ShippedFaces ParseShipped(std::string_view json);
  /// The tiers that a versions file records, each with the version it last completed; a name given
  /// twice keeps its last version. Empty for a text that is not a JSON object.
  static Versions ReadVersions(std::string_view text);
  /// The versions file that `ReadVersions` reads back to `versions`.
  static std::string VersionsText(const Versions& versions);
  /// 64 lower-case hexadecimal digits.
  static std::string Sha256(std::string_view bytes);
  /// A digest in lower-case hexadecimal, as a manifest writes it.
  static std::string Hex(const std::array<std::uint8_t, 32>& digest);
  /// `FacesDone` over `FacesToFetch`, clamped to 0..1; 0 with nothing to fetch.
  static float Share(const ICardArtProgress& progress);

  /// The first call retires the baked faces and brings "low"; every call answers that pass.
  Task<> Launch();
  /// Queues a pass of `tier` behind whatever this folder has queued. Throws `ArgumentError` naming
  /// "tier" for a word that is not a tier.
  Task<> Bring(std::string_view tier);
  /// Never fails: a versions file that cannot be read counts as no tier recorded.
  CardArtTierStatus StatusOf(std::string_view tier) const;

  const std::filesystem::path& Folder() const { return folder_; }
  const std::optional<std::string>& Tier() const override { return tier_; }
  CardArtPassState State() const override { return state_; }
  std::int32_t FacesDone() const override { return facesDone_->load(std::memory_order_acquire); }
  std::int32_t FacesToFetch() const override { return facesToFetch_; }
  std::int64_t BytesDone() const override { return bytesDone_->load(std::memory_order_acquire); }
  std::int64_t BytesToFetch() const override { return bytesToFetch_; }
  Signal<>& Changed() override { return changed_; }

  /// The stop that ends a running transfer as a failure, so that a transfer cut short is never
  /// taken for a whole tier: the process's end unless another is given.
  void EndTransfersWith(std::stop_token ending) { ending_ = std::move(ending); }

  /// What the settings screen follows of this downloader.
  CardArtDownloads& ForSettings();

  std::vector<Entry> Wanted(const Manifest& manifest, std::string_view tier) const;
  std::filesystem::path FileOf(const Entry& entry) const;
  std::filesystem::path PreparedOf(const Entry& entry) const;
  /// The PNG is there with the entry's size and hash.
  bool Holds(const Entry& entry) const;
  /// The PNG and the prepared file are both there; neither is read.
  bool Present(const Entry& entry) const;
  Versions CompletedVersions() const;
  void WriteVersions(const Versions& versions) const;
  void SweepPartials() const;
  std::filesystem::path BakedFolder() const;
  std::string Url(std::string_view relative) const;

 private:
  struct Counters;
  struct Transferring;
  class SettingsLink;

  /// Runs the pass of `tier` once `before` has ended, then ends `ended`, which stands in the queue.
  Task<> After(Task<> before, std::string tier, Promise<> ended);
  Task<> Pass(std::string tier);
  Task<std::optional<Manifest>> ReadManifest();
  Task<std::string> ManifestBody();
  Task<bool> Transfer(std::vector<Work> work);
  /// What the transfer's workers use, held apart from the downloader so that a worker still
  /// running as the process ends touches nothing that went with it.
  struct Worker;
  /// Blocking, on a worker: downloads one face into its PNG file; false when what came did not
  /// match the entry, and then no file was touched.
  static bool Fetch(const Worker& worker, const Entry& entry, std::stop_token stop);
  /// Blocking, on a worker: has the card-art store prepare the face.
  static bool Ready(const std::filesystem::path& folder, const Entry& entry);
  static bool Holds(const std::filesystem::path& folder, const Entry& entry);
  /// Writes `bytes` under the temporary name in `folder` and moves it onto `target`; the temporary
  /// file goes on every path.
  static void PutInPlace(const std::filesystem::path& folder, const std::filesystem::path& target,
                         std::string_view temporaryName, std::string_view bytes);
  Task<> RetireBakedFaces();
  void Finish(const std::string& tier);
  void Fail(const std::string& tier, std::string_view why);
  void Raise();

  std::shared_ptr<HttpTransport> web_;
  std::string baseUrl_;
  ShippedFaces shipped_;
  std::map<std::string, bool, std::less<>> failed_;
  std::map<std::string, bool, std::less<>> stale_;
  std::optional<Task<>> launch_;
  std::shared_ptr<std::atomic<std::int64_t>> bytesDone_;
  std::shared_ptr<std::atomic<std::int32_t>> facesDone_;
  std::filesystem::path folder_;
  std::optional<std::string> tier_;
  CardArtPassState state_ = CardArtPassState::Idle;
  std::int32_t facesToFetch_ = 0;
  std::int64_t bytesToFetch_ = 0;
  Signal<> changed_;
  std::optional<std::stop_token> ending_;
  std::unique_ptr<SettingsLink> settings_;
  /// A versions file that cannot be read is told of once, not at every look of the settings.
  mutable bool statusUnreadableTold_ = false;
};

}  // namespace quennath::menus
