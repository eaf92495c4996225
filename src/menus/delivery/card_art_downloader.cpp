/*
 * Brings card art of one tier at a time into a folder and tells the menus how each tier stands.
 * Passes for the same folder form a queue kept in the process state, so two downloaders on one
 * folder wait for each other. The state behind `StatusOf` is read and changed on the main thread,
 * while slow file and network work moves to a pool and comes back before it touches that state. A
 * manifest lists the faces with their hashes, and a versions file in the folder records which
 * tiers were completed.
 */
#include "menus/delivery/card_art_downloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <semaphore>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "core/crypto.h"
#include "core/dispatch.h"
#include "core/files.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/host/resources.h"
#include "presentation/cards/card_art.h"

#ifndef QUENNATH_ART_FRONT
// A build may define another address; the environment variables read in `CdnBaseUrl` still go
// before it.
#define QUENNATH_ART_FRONT "http://127.0.0.1:9000"
#endif

namespace quennath::menus {
namespace {

namespace fs = std::filesystem;
using presentation::CardArt;

/// The last pass queued for each art folder, so that passes of one folder never overlap, whichever
/// downloader brought them. Main thread.
struct QueuedPasses {
  // Keyed by `FolderKey`. An entry is the task of the latest pass, which in turn waited for the
  // one before it, so waiting for the entry is enough to wait for all of them.
  std::map<std::string, Task<>, std::less<>> ByFolder;
};

// Holds the downloader that `ForThePlayer` makes on its first call and hands out again afterwards.
struct ThePlayer {
  std::unique_ptr<CardArtDownloader> Downloader;
};

/// Folder paths compare ignoring case, as they would on the devices that do.
std::string FolderKey(const fs::path& folder) {
  // Just the letters A to Z are folded, and other bytes stay as they are. "/Art" and "/art" share
  // a queue; where they are two different folders, that costs no more than some waiting.
  std::string key = folder.string();
  std::ranges::transform(key, key.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return key;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The tier must follow a dash: "knight-low" is of tier "low", but "knightlow" and "low" itself are
// not.
bool OfTier(std::string_view name, std::string_view tier) {
  return name.size() > tier.size() && EndsWith(name, tier) &&
         name[name.size() - tier.size() - 1] == '-';
}

/// The longest face name: with the longest of its files' endings and a temporary's mark beside
/// it, it still fits the 255 bytes that most file systems allow a file name.
constexpr std::size_t kMostNameBytes = 200;

/// What this platform allows as the name of one file: never a separator or a NUL, nor so long
/// that one of its files could not be written.
bool AllowedFileName(std::string_view name) {
  // The length 3 is given because the literal holds a NUL, where a plain C string would end.
  // Refusing a leading dot also refuses "." and "..", which name folders.
  return !name.empty() && name.size() <= kMostNameBytes && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

void CardArtDownloader::PutInPlace(const fs::path& folder, const fs::path& target,
                                   std::string_view temporaryName, std::string_view bytes) {
  // The temporary lies in the art folder under a name the caller picks. `WriteVersions` picks one
  // that ends in `PartialExtension`, so that `SweepPartials` finds it if a run breaks off.
  files::ReplaceThrough(folder / temporaryName, target, bytes);
}

// What the settings screen follows: the same downloader, in the settings' own words.
class CardArtDownloader::SettingsLink final : public CardArtDownloads {
 public:
  // The downloader owns this link through `settings_`, so the reference stays valid as long as the
  // link exists.
  explicit SettingsLink(CardArtDownloader& owner) : owner_(owner) {}

  Status StatusOf(std::string_view tier) const override { return owner_.StatusOf(tier); }
  double Done() const override { return Share(owner_); }
  // The task is dropped on purpose: the settings learn the outcome from `Changed` and `StatusOf`.
  void Bring(std::string_view tier) override { (void)owner_.Bring(tier); }
  Signal<>& Changed() override { return owner_.Changed(); }

 private:
  CardArtDownloader& owner_;
};

CardArtDownloads& CardArtDownloader::ForSettings() { return *settings_; }

std::string CardArtDownloader::CdnBaseUrl() {
  // The first variable that is set and not empty wins, so QUENNATH_ART goes before QUENNATH_WEB.
  for (const char* name : {"QUENNATH_ART", "QUENNATH_WEB"}) {
    if (const char* development = std::getenv(name); development && *development)
      return development;
  }
  return QUENNATH_ART_FRONT;
}

int CardArtDownloader::Preparers() {
  // Half the processor's threads, worked out once: 8 give 4, while 1, or the 0 that stands for an
  // unknown count, gives 1.
  static const int preparers =
      std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
  return preparers;
}

CardArtDownloader::CardArtDownloader(const fs::path& folder,
                                     std::shared_ptr<HttpTransport> transport,
                                     std::optional<ShippedFaces> shippedFaces,
                                     std::optional<std::string> cdn)
    : bytesDone_(std::make_shared<std::atomic<std::int64_t>>(0)),
      facesDone_(std::make_shared<std::atomic<std::int32_t>>(0)),
      settings_(std::make_unique<SettingsLink>(*this)) {
  if (folder.empty()) throw ArgumentError("folder", "a downloader needs a folder");
  if (!transport)
    throw ArgumentError("transport",
                        "the downloader has no transport of its own: hand it one, as ForThePlayer "
                        "does");
  // Made absolute and normal so that different spellings lead to one queue: "/a/../b" and "/b" get
  // the same key.
  folder_ = fs::absolute(folder).lexically_normal();
  web_ = std::move(transport);
  shipped_ = shippedFaces ? std::move(*shippedFaces) : ShippedFaces{};
  // Trailing slashes are cut off below, and `Url` cuts the leading ones from the object's name, so
  // exactly one slash joins the two.
  baseUrl_ = cdn ? std::move(*cdn) : CdnBaseUrl();
  while (baseUrl_.ends_with('/')) baseUrl_.pop_back();
}

// Defined here, where `SettingsLink` is a complete type, which a `std::unique_ptr` needs in order
// to delete one.
CardArtDownloader::~CardArtDownloader() = default;

CardArtDownloader& CardArtDownloader::ForThePlayer() {
  ThePlayer& player = ProcessState::Get<ThePlayer>();
  if (!player.Downloader) {
    // The connections to the art server are raised to `Parallel` before the player's transport is
    // made.
    OpenConnections(CdnBaseUrl());
    player.Downloader = std::make_unique<CardArtDownloader>(
        host::Folders::Data() / FolderName, MakeHttpTransport(), Shipped(), CdnBaseUrl());
  }
  return *player.Downloader;
}

void CardArtDownloader::OpenConnections(std::string_view baseUrl) {
  // An address the transport would refuse anyway is left to fail at the pass, with its reason.
  if (IsWebUrl(baseUrl)) HttpConnections::AtLeast(baseUrl, Parallel);
}

CardArtDownloader::ShippedFaces CardArtDownloader::Shipped() {
  const std::optional<std::string> text = host::Resources::Text(ShippedResource);
  return text ? ParseShipped(*text) : ShippedFaces{};
}

// Text that is no JSON object gives an empty table, and members that are not strings are skipped.
// With an empty table no low face counts as shipped, so all of them are wanted from the server.
CardArtDownloader::ShippedFaces CardArtDownloader::ParseShipped(std::string_view json) {
  ShippedFaces table;
  const std::optional<json::Document> document = json::Document::TryParse(json);
  if (!document || !document->Root().IsObject()) return table;
  for (const json::Value& member : document->Root().Children()) {
    if (const auto sha = member.String()) table[std::string(member.Name())] = std::string(*sha);
  }
  return table;
}

std::string CardArtDownloader::Sha256(std::string_view bytes) {
  return Hex(crypto::Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

std::string CardArtDownloader::Hex(const crypto::Digest& digest) {
  std::string hex;
  hex.reserve(64);
  // Two lowercase digits a byte, so 10 becomes "0a" and a digest of 32 bytes fills the 64 reserved
  // places. `Holds` and `Wanted` compare this form as text, so a hash in capitals would not match.
  for (const std::uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
  return hex;
}

float CardArtDownloader::Share(const ICardArtProgress& progress) {
  const std::int32_t toFetch = progress.FacesToFetch();
  // With nothing to fetch the share is 0, which also avoids a division by zero. Otherwise 3 faces
  // of 12 give 0.25.
  if (toFetch <= 0) return 0;
  return std::clamp(static_cast<float>(progress.FacesDone()) / static_cast<float>(toFetch), 0.F,
                    1.F);
}

// Queueing.

Task<> CardArtDownloader::Launch() {
  // Later calls get the first call's task, so one downloader starts this work once.
  if (launch_) return *launch_;
  Task<> retiring = RetireBakedFaces();
  auto& queued = ProcessState::Get<QueuedPasses>().ByFolder;
  Task<>& entry = queued[FolderKey(folder_)];
  // The removal joins the folder's queue before `Bring` reads it, so the low pass waits both for
  // the removal and for passes queued earlier.
  entry = entry ? WhenAll(entry, retiring) : retiring;
  launch_ = Bring("low");
  return *launch_;
}

// Queues a pass behind the folder's latest one and returns a task that ends with it. An unknown
// tier throws before the queue is touched.
Task<> CardArtDownloader::Bring(std::string_view tier) {
  if (std::ranges::find(Tiers, tier) == Tiers.end())
    throw ArgumentError("tier", fmt::format("{} is not a card art tier", tier));
  Task<>& entry = ProcessState::Get<QueuedPasses>().ByFolder[FolderKey(folder_)];
  // The queue holds the new pass before it begins: with its predecessor done it begins at once,
  // and a `Changed` handler that brings a tier must find it there and queue behind it.
  const Task<> before = entry;
  const Promise<> ended;
  entry = ended.GetTask();
  (void)After(before, std::string(tier), ended);
  return ended.GetTask();
}

Task<> CardArtDownloader::After(Task<> before, std::string tier, Promise<> ended) {
  if (before) {
    try {
      co_await before;
    } catch (...) {
      // A failed predecessor has said so already; it never holds the next pass back.
    }
  }
  // The predecessor may have ended on a pool thread, as `RetireBakedFaces` does, but a pass works
  // with main-thread state.
  co_await ResumeOnMain();
  co_await Pass(std::move(tier));
  // The next pass in the queue waits for this result, so it is set after the pass has ended.
  ended.SetResult();
}

Task<> CardArtDownloader::RetireBakedFaces() {
  // The path is worked out before the switch to the pool, so the work there uses a local copy and
  // no member of the downloader.
  const fs::path baked = BakedFolder();
  co_await ResumeOnPool();
  try {
    // A file system error is logged and goes no further, because old files left behind are no
    // reason to stop the low pass.
    if (fs::exists(baked)) fs::remove_all(baked);
  } catch (const fs::filesystem_error& e) {
    log::Warning("the baked card faces at {} could not be taken away: {}", baked.string(),
                 e.what());
  }
}

// Reading the state.

CardArtTierStatus CardArtDownloader::StatusOf(std::string_view tier) const {
  // The order of these checks decides the answer. A running pass hides an earlier failure, so a
  // retry shows as downloading, and a failure hides whatever is known about versions.
  if (tier_ == tier &&
      (state_ == CardArtPassState::FetchingManifest || state_ == CardArtPassState::Downloading))
    return CardArtTierStatus::Downloading;
  if (const auto failed = failed_.find(tier); failed != failed_.end() && failed->second)
    return CardArtTierStatus::Failed;
  // The low tier shows neither as ready nor as having an update; unless it is running or has
  // failed, it is current.
  if (tier == "low") return CardArtTierStatus::Current;
  if (const auto stale = stale_.find(tier); stale != stale_.end())
    return stale->second ? CardArtTierStatus::UpdateAvailable : CardArtTierStatus::Ready;
  // Reached while neither a manifest nor a finished pass has said anything about this tier, so the
  // versions file has to answer. If it cannot be read, the list stays empty and the tier shows as
  // having an update.
  Versions versions;
  try {
    versions = CompletedVersions();
  } catch (const std::exception& e) {
    // The menus never see a card-art failure; the next pass meets it and fails with its reason.
    if (!std::exchange(statusUnreadableTold_, true))
      log::Warning(
          "the card art versions in {} could not be read, so no tier counts as recorded: {}",
          folder_.string(), e.what());
  }
  // A record of any version is enough here, since there is no manifest yet to compare its number
  // with.
  return std::ranges::any_of(versions, [tier](const auto& done) { return done.first == tier; })
             ? CardArtTierStatus::Ready
             : CardArtTierStatus::UpdateAvailable;
}

// The manifest.

std::optional<CardArtDownloader::Manifest> CardArtDownloader::Manifest::Parse(
    std::string_view body) {
  const json::Document document = json::Document::Parse(body);
  const json::Value& root = document.Root();
  if (!root.IsObject()) return std::nullopt;
  const json::Value* format = root.Find("format");
  // Another format gives none, so the caller can tell it from a broken manifest of the right
  // format, which throws below.
  if (!format || format->Int32() != CardArtDownloader::Format) return std::nullopt;
  const json::Value* version = root.Find("version");
  const json::Value* faces = root.Find("faces");
  if (!version || !version->Int32() || *version->Int32() < 1 || !faces || !faces->IsArray())
    throw CardArtDataError("the manifest has no positive version or no faces");

  Manifest manifest;
  manifest.Version = *version->Int32();
  for (const json::Value& face : faces->Children()) {
    // Gives none for a missing member, for one that is no string, and for a face that is no
    // object, so the check below covers all three.
    auto text = [&face](std::string_view name) -> std::optional<std::string> {
      const json::Value* member = face.IsObject() ? face.Find(name) : nullptr;
      const auto string = member ? member->String() : std::nullopt;
      return string ? std::optional<std::string>(*string) : std::nullopt;
    };
    const json::Value* bytes = face.IsObject() ? face.Find("bytes") : nullptr;
    Entry entry{.Name = text("name").value_or(""),
                .Object = text("object").value_or(""),
                .Sha256 = text("sha256").value_or(""),
                .Bytes = bytes && bytes->Int64() ? *bytes->Int64() : -1};
    // One bad face refuses the whole manifest. The name is checked as well because it goes into
    // the names of files in the art folder.
    if (!text("name") || !text("object") || !text("sha256") || entry.Bytes < 0 ||
        !AllowedFileName(entry.Name))
      throw CardArtDataError("a manifest face is malformed");
    manifest.Faces.push_back(std::move(entry));
  }
  return manifest;
}

std::string CardArtDownloader::Url(std::string_view relative) const {
  while (relative.starts_with('/')) relative.remove_prefix(1);
  return fmt::format("{}/{}", baseUrl_, relative);
}

Task<std::string> CardArtDownloader::ManifestBody() {
  // The address and the transport are copied while still on the main thread, so the part on the
  // pool reads no members.
  const std::string url = Url(ManifestObject);
  const std::shared_ptr<HttpTransport> web = web_;
  co_await ResumeOnPool();
  int status = 0;
  std::string body;
  bool tooLong = false;
  web->Stream(
      HttpRequest{.Url = url}, Stall, ProcessState::ShutdownToken(),
      [&status](const HttpResponse& head) {
        // The status is kept outside the callback because it is judged after the stream has
        // returned. Anything outside 200 to 299 declines the body.
        status = head.Status;
        return status >= 200 && status <= 299;
      },
      [&body, &tooLong](std::string_view piece) {
        // Checked before the piece is added, so the body cannot outgrow the limit. With a limit of
        // 10 bytes, 8 held and 2 more are accepted, while 3 more are refused and the body stays at
        // 8.
        tooLong = body.size() + piece.size() > MostManifestBytes;
        if (!tooLong) body.append(piece);
        return !tooLong;
      });
  // A status still at 0, when no answer's head was seen, fails here too.
  if (status < 200 || status > 299)
    throw CardArtStatusError(fmt::format("{} answered {}", ManifestObject, status));
  if (tooLong)
    throw CardArtDataError(
        fmt::format("{} is longer than {} bytes", ManifestObject, MostManifestBytes));
  co_return body;
}

Task<std::optional<CardArtDownloader::Manifest>> CardArtDownloader::ReadManifest() {
  const std::string body = co_await ManifestBody();
  co_await ResumeOnMain();
  std::optional<Manifest> manifest = Manifest::Parse(body);
  // With a manifest of another format, what was known about the tiers stays as it was.
  if (manifest) {
    const Versions versions = CompletedVersions();
    for (const std::string_view tier : Tiers) {
      const bool matches = std::ranges::any_of(versions, [&](const auto& done) {
        return done.first == tier && done.second == manifest->Version;
      });
      // A tier is up to date when its recorded version equals the manifest's and both files of
      // each wanted face exist. Faces deleted by hand therefore make it stale even though the
      // version matches.
      stale_[std::string(tier)] =
          !(matches && std::ranges::all_of(Wanted(*manifest, tier),
                                           [this](const Entry& entry) { return Present(entry); }));
    }
  }
  co_return manifest;
}

// More than a query: for the low tier it also deletes downloads that the build's own art has
// replaced. `fs::remove` takes a missing file as no error, so repeated calls do no harm.
std::vector<CardArtDownloader::Entry> CardArtDownloader::Wanted(const Manifest& manifest,
                                                                std::string_view tier) const {
  std::vector<Entry> wanted;
  for (const Entry& entry : manifest.Faces) {
    if (!OfTier(entry.Name, tier)) continue;
    if (tier == "low") {
      // The hash must match, not just the name: a face that changed since the build is still
      // fetched.
      if (const auto shipped = shipped_.find(entry.Name);
          shipped != shipped_.end() && shipped->second == entry.Sha256) {
        // The build's own art serves this face: an earlier download of it only takes room.
        fs::remove(FileOf(entry));
        fs::remove(PreparedOf(entry));
        continue;
      }
    }
    wanted.push_back(entry);
  }
  return wanted;
}

// Files of the art folder.

fs::path CardArtDownloader::FileOf(const Entry& entry) const {
  return CardArt::LocalFile(folder_, entry.Name);
}

fs::path CardArtDownloader::PreparedOf(const Entry& entry) const {
  return CardArt::PreparedFile(folder_, entry.Name);
}

bool CardArtDownloader::Holds(const Entry& entry) const { return Holds(folder_, entry); }

bool CardArtDownloader::Holds(const fs::path& folder, const Entry& entry) {
  const fs::path file = CardArt::LocalFile(folder, entry.Name);
  std::error_code error;
  // The error code turns a missing file into a plain no. Comparing sizes first saves reading and
  // hashing a file that cannot match.
  const auto size = fs::file_size(file, error);
  if (error || size != static_cast<std::uintmax_t>(entry.Bytes)) return false;
  const std::optional<std::string> bytes = files::ReadIfPresent(file);
  return bytes && Sha256(*bytes) == entry.Sha256;
}

bool CardArtDownloader::Present(const Entry& entry) const {
  // A cheap look at whether the downloaded and the prepared file both exist. It does not read
  // them, so a damaged file still counts; `Holds` is the check that compares contents.
  return fs::exists(FileOf(entry)) && fs::exists(PreparedOf(entry));
}

CardArtDownloader::Versions CardArtDownloader::CompletedVersions() const {
  const std::optional<std::string> text = files::ReadIfPresent(folder_ / VersionsFile);
  // A folder without the file has simply completed nothing yet.
  return text ? ReadVersions(*text) : Versions{};
}

// Text that is no JSON object gives an empty list, and members that are not integers are skipped.
// A repeated name keeps its first place but takes the last number: low 1, high 2, low 3 becomes
// low 3, high 2.
CardArtDownloader::Versions CardArtDownloader::ReadVersions(std::string_view text) {
  Versions versions;
  const std::optional<json::Document> document = json::Document::TryParse(text);
  if (!document || !document->Root().IsObject()) return versions;
  for (const json::Value& member : document->Root().Children()) {
    const std::optional<std::int32_t> version = member.Int32();
    if (!version) continue;
    const auto known = std::ranges::find(versions, member.Name(), &Versions::value_type::first);
    if (known != versions.end())
      known->second = *version;
    else
      versions.emplace_back(std::string(member.Name()), *version);
  }
  return versions;
}

std::string CardArtDownloader::VersionsText(const Versions& versions) {
  // The names are the file's own, carried along, so they may hold anything that JSON escapes.
  json::Writer writer(json::WriterOptions{.Indented = false, .EscapeForHtml = false});
  writer.BeginObject();
  for (const auto& [tier, version] : versions) writer.Name(tier).Int(version);
  writer.EndObject();
  return writer.Take();
}

void CardArtDownloader::WriteVersions(const Versions& versions) const {
  PutInPlace(folder_, folder_ / VersionsFile, fmt::format("{}{}", VersionsFile, PartialExtension),
             VersionsText(versions));
}

// Takes away temporaries that an interrupted pass left behind. It goes by the ending alone, so it
// must not run while such a file is still being written in this folder. A folder that cannot be
// opened gives an empty walk, and a file that cannot be removed stays.
void CardArtDownloader::SweepPartials() const {
  std::error_code error;
  for (const std::string_view ending : {PartialExtension, PreparingExtension}) {
    for (const fs::directory_entry& file : fs::directory_iterator(folder_, error)) {
      if (file.is_regular_file(error) && EndsWith(file.path().filename().string(), ending))
        fs::remove(file.path(), error);
    }
  }
}

fs::path CardArtDownloader::BakedFolder() const {
  const fs::path parent = folder_.parent_path();
  // The baked faces lie beside the art folder, not in it: for "/data/art" the folder is looked for
  // under "/data".
  return (parent.empty() ? folder_ : parent) / BakedFolderName;
}

// Ends of a pass.

void CardArtDownloader::Raise() { changed_.emit(); }

// The tier's flags and the state are set before `Raise`, because a handler may ask `StatusOf` at
// once and must see the finished pass.
void CardArtDownloader::Finish(const std::string& tier) {
  failed_[tier] = false;
  stale_[tier] = false;
  state_ = CardArtPassState::Ready;
  Raise();
}

void CardArtDownloader::Fail(const std::string& tier, std::string_view why) {
  log::Warning("the {} card art pass failed: {}", tier, why);
  // Marks this tier alone and leaves `stale_` untouched, since `StatusOf` looks at failures first.
  // The mark stays until a later pass of the same tier clears it, as `Finish` does.
  failed_[tier] = true;
  state_ = CardArtPassState::Failed;
  Raise();
}

}  // namespace quennath::menus
