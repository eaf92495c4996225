#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "core/clock.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/device.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/card_art_arrivals.h"
#include "presentation/cards/face_codec.h"
#include "presentation/cards/face_file.h"

namespace quennath::presentation {
namespace {

using TexturePtr = std::shared_ptr<render::Texture>;
using Arrived = std::function<void(CardFace)>;

struct Reading;

// The content of one face file in memory.
struct Levels {
  int Width = 0;
  int Height = 0;
  int Count = 0;
  bool Rgba = false;
  Bytes Data;
  // Pixels or blocks occupy `Length` bytes from `Offset`. A pooled `Data` may be longer than that,
  // so its own size says nothing about the content.
  std::size_t Offset = 0;
  std::size_t Length = 0;
  bool Pooled = false;
  std::shared_ptr<Reading> From;  // when pooled
};

// What a read gives: none when the file could not be read now, unsound when it broke the format.
struct ReadResult {
  // The two fields make three cases: sound with levels, unsound with empty levels for a broken
  // file, and unsound with none for a read worth trying again.
  bool Sound = false;
  std::optional<Levels> Found;
};

struct ReadTask {
  // Set last by the worker. Until the main thread sees it true, it must not touch `Result` or
  // `Fault`.
  std::atomic<bool> Finished = false;
  ReadResult Result;
  std::exception_ptr Fault;
};

struct Prepared;

struct Arrival {
  std::shared_ptr<Prepared> Known;
  std::shared_ptr<ReadTask> Read;
  // One entry for each request made while the read is under way, so that many faces asking for one
  // file share one read.
  std::vector<std::pair<std::string, Arrived>> Waiting;
};

// The memo of one face file on disk.
struct Prepared {
  std::string Name;
  std::filesystem::file_time_type Written;
  std::uintmax_t Length = 0;  // read by workers; never changes
  // False means the file is known to be broken, and it stays so until its time or length changes
  // and a new memo replaces this one.
  bool Sound = false;
  TexturePtr Texture;
  // How many handed-out faces have not yet been released. Zero does not free the texture at once;
  // that waits for the next `Pump`.
  int Holds = 0;
  // The store's list of arrivals owns them; an arrival owns its memo, so the memo only looks.
  std::weak_ptr<Arrival> Arrival;
};

struct Reading;
using Read = std::function<void(const std::shared_ptr<Reading>&)>;

// Shared with the read-ahead workers, which keep it alive while they run.
struct Reading {
  std::mutex Lock;
  // Buffers kept for later reads, at most four of them.
  std::vector<Bytes> Spare;
  // A read holds a permit from its start until its texture is made. Reads beyond the permits
  // wait here, not on a worker, so that no pool thread is parked and the pool can always stop.
  int Permits = CardArt::ReadAhead;
  std::deque<Read> Queued;
};

// Called without the lock held, since the posted read takes the same lock when it asks for a
// buffer.
void Start(std::shared_ptr<Reading> reads, Read read) {
  ThreadPool::Post([reads = std::move(reads), read = std::move(read)] { read(reads); });
}

// Starts `read` on the pool once a permit is free; it must give the permit back with `Vacate`.
void Enter(const std::shared_ptr<Reading>& reads, Read read) {
  {
    const std::lock_guard held(reads->Lock);
    if (reads->Permits == 0) {
      reads->Queued.push_back(std::move(read));
      return;
    }
    --reads->Permits;
  }
  Start(reads, std::move(read));
}

// Hands the permit to the read that waited longest, or frees it.
void Vacate(const std::shared_ptr<Reading>& reads) {
  Read next;
  {
    const std::lock_guard held(reads->Lock);
    if (reads->Queued.empty()) {
      ++reads->Permits;
      return;
    }
    // The permit passes straight to the next read, so `Permits` stays at zero and a newcomer in
    // `Enter` cannot overtake the queue.
    next = std::move(reads->Queued.front());
    reads->Queued.pop_front();
  }
  Start(reads, std::move(next));
}

// Main thread only, but for `Reads`.
struct Store {
  // Keyed by the path of the face file. An entry goes when its file can no longer be examined.
  std::map<std::string, std::shared_ptr<Prepared>> Read;
  /// Built-in art that ships prepared, shared while anything shows it; none for a broken file.
  std::map<std::string, std::optional<std::weak_ptr<render::Texture>>, std::less<>> BuiltInFaces;
  // Textures with counted holds. Each memo here keeps its `Texture`, so the address used as key
  // cannot be reused by another texture while the entry stands.
  std::map<const render::Texture*, std::shared_ptr<Prepared>> Made;
  // Textures whose last hold was dropped since the last pump. The shared pointers keep them alive
  // until then.
  std::vector<TexturePtr> LetGo;
  std::vector<std::shared_ptr<Arrival>> Arriving;
  // When set, overrides the device's answer: true decodes to RGBA in the read, false passes the
  // blocks on as they are.
  std::optional<bool> DecodeOnWorker;
  std::optional<bool> Bc3Drawn;
  bool PlaceholderArt = true;
  std::shared_ptr<Reading> Reads = std::make_shared<Reading>();
};

Store& S() { return ProcessState::Get<Store>(); }

// Hands out the smallest spare buffer that is long enough, or a new one. With spares of 300, 500
// and 900 bytes, a request for 400 gets the 500, so callers must keep to the length they asked
// for.
Bytes Take(Reading& reads, std::size_t length) {
  {
    const std::scoped_lock lock(reads.Lock);
    auto& spare = reads.Spare;
    auto best = spare.end();
    for (auto it = spare.begin(); it != spare.end(); ++it)
      if (it->size() >= length && (best == spare.end() || it->size() < best->size())) best = it;
    if (best != spare.end()) {
      Bytes taken = std::move(*best);
      spare.erase(best);
      return taken;
    }
  }
  return Bytes(length);
}

void Give(Reading& reads, Bytes buffer) {
  const std::scoped_lock lock(reads.Lock);
  // A fifth buffer is dropped, which bounds the memory that lies idle.
  if (reads.Spare.size() <= 3) reads.Spare.push_back(std::move(buffer));
}

bool GpuDrawsBc3() {
  Store& store = S();
  if (store.DecodeOnWorker) return !*store.DecodeOnWorker;
  // The device is asked once; its answer is kept for the life of the store.
  if (!store.Bc3Drawn) store.Bc3Drawn = render::Device::Supports(render::TextureFormat::Bc3);
  return *store.Bc3Drawn;
}

// Gives the face file for a resource, or none unless an art folder is set, the resource lies in
// the card-art folder, and its name is a plain file name ending in a dash and a tier. Hidden art
// and sleeves therefore go to the built-in art.
std::optional<std::filesystem::path> PreparedPath(std::string_view resource) {
  const auto& folder = CardArt::ArtFolder();
  const std::string prefix = fmt::format("{}/", CardArt::Folder);
  if (!folder || !resource.starts_with(prefix)) return std::nullopt;
  const std::string_view name = resource.substr(prefix.size());
  if (!CardArt::IsFileName(name)) return std::nullopt;
  for (const std::string_view tier : CardArt::Tiers)
    if (name.ends_with(fmt::format("-{}", tier))) return CardArt::PreparedFile(*folder, name);
  return std::nullopt;
}

// Checks the file on disk at every call, so a file replaced by a new download is noticed. An
// unchanged time and length give the old memo with its texture; a change gives a new one. The old
// memo lives on in `Made` while its texture is held, so faces that show it are undisturbed.
std::shared_ptr<Prepared> Known(const std::filesystem::path& path) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  const auto written =
      error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
  const std::string key = path.string();
  auto& read = S().Read;
  if (error) {
    read.erase(key);
    return nullptr;
  }
  if (const auto found = read.find(key);
      found != read.end() && found->second->Written == written && found->second->Length == length)
    return found->second;
  auto memo = std::make_shared<Prepared>();
  memo->Name = path.stem().string();
  memo->Written = written;
  memo->Length = length;
  // A file no longer than its header holds no picture, so it is ruled out without being opened.
  memo->Sound = length > FaceHeader::kLength;
  read[key] = memo;
  return memo;
}

// Any thread. Reads only the memo's length.
ReadResult ReadLevels(const std::filesystem::path& path, std::uintmax_t knownLength, bool decode,
                      const std::shared_ptr<Reading>& pool) {
  const bool pooled = pool != nullptr;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const auto length = static_cast<std::uintmax_t>(in.tellg());
  // A different length means the file was replaced after the memo was made, and the next ask will
  // see the new one. A failed `tellg` gives -1, which turns into a huge number and is refused here
  // too.
  if (length != knownLength || length >= (std::uintmax_t{1} << 31)) return {};
  Bytes file = pooled ? Take(*pool, length) : Bytes(length);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(length));
  auto giveBack = [&] {
    if (pooled) Give(*pool, std::move(file));
  };
  if (!in || static_cast<std::uintmax_t>(in.gcount()) != length) {
    giveBack();
    return {};
  }
  // The span is cut to `length` because a pooled buffer may carry leftover bytes of an earlier
  // file behind it.
  const auto header = FaceHeader::Read(std::span(file).first(length));
  if (!header) {
    giveBack();
    // Empty levels with `Sound` false tell the caller that the file itself is bad, unlike the
    // plain `{}` above.
    return {false, Levels{}};
  }
  Levels levels{header->Width, header->Height, header->Levels, false, {}, 0, 0, pooled, pool};
  if (decode) {
    levels.Rgba = true;
    levels.Length = FaceCodec::RgbaSize(header->Width, header->Height);
    levels.Data = pooled ? Take(*pool, levels.Length) : Bytes(levels.Length);
    FaceCodec::FromBc3WithMips(std::span(file).first(length), FaceHeader::kLength, header->Width,
                               header->Height, levels.Data);
    // Decoding has filled a second buffer, so the file's own can serve another read at once.
    giveBack();
  } else {
    // The blocks stay where they were read; `Offset` skips the header instead of copying them.
    levels.Data = std::move(file);
    levels.Offset = FaceHeader::kLength;
    levels.Length = length - FaceHeader::kLength;
  }
  return {true, std::move(levels)};
}

// Main thread.
TexturePtr Make(const Levels& levels, const std::string& called,
                render::Filter filter = render::Filter::Bilinear) {
  render::TextureOptions options;
  options.Name = called;
  options.Size = {levels.Width, levels.Height};
  options.Format = levels.Rgba ? render::TextureFormat::Rgba8 : render::TextureFormat::Bc3;
  options.Srgb = true;
  options.Mips = levels.Count;
  options.Filter = filter;
  auto texture = render::Texture::Create(options);
  // Compares what the texture will take with what the file holds before any upload. A BC3 face of
  // 8 by 8 has levels of 8, 4, 2 and 1 pixels, taking 64 + 16 + 16 + 16 = 112 bytes; another
  // total, or another mip count from the device, gives null.
  std::size_t total = 0;
  for (int mip = 0; mip < texture->Options().Mips; ++mip)
    total += render::ByteCount(options.Format, render::MipSize(options.Size, mip));
  if (texture->Options().Mips != levels.Count || total != levels.Length) {
    texture->Release();
    return nullptr;
  }
  std::size_t at = levels.Offset;
  for (int mip = 0; mip < levels.Count; ++mip) {
    const std::size_t bytes = render::ByteCount(options.Format, render::MipSize(options.Size, mip));
    texture->Upload(std::as_bytes(std::span(levels.Data).subspan(at, bytes)), mip);
    at += bytes;
  }
  return texture;
}

// Gives the pooled buffer and the read's permit back.
void Done(Levels& levels) {
  if (!levels.Pooled) return;
  Give(*levels.From, std::move(levels.Data));
  Vacate(levels.From);
}

// Adds a hold for one receiver. Built-in textures are not in `Made`, so they are not counted, and
// `Release` ignores them in the same way.
void Hand(const TexturePtr& texture) {
  if (!texture) return;
  auto& made = S().Made;
  if (const auto found = made.find(texture.get()); found != made.end()) ++found->second->Holds;
}

// The built-in art that ships as a face file, read here and now: its blocks go to the device as
// they are, where its PNG would be inflated and given a chain of mips. Filtered as a PNG resource
// is, so that art looks the same whichever form it shipped in. None when there is no such file, or
// when it cannot be read or is broken; a broken one is not read again.
TexturePtr BuiltInFace(std::string_view resource) {
  auto& known = S().BuiltInFaces;
  const auto found = known.find(resource);
  if (found != known.end()) {
    // An entry without a value marks a broken file, so neither the read nor the warning is
    // repeated.
    if (!found->second) return nullptr;
    // A texture that nobody holds any more, or that reports itself lost, is made afresh and
    // replaces the entry below.
    if (auto alive = found->second->lock(); alive && !alive->Lost()) return alive;
  }
  const auto asset = host::Resources::Find(resource, CardArt::PreparedExtension);
  if (!asset) return nullptr;
  std::error_code error;
  const auto length = std::filesystem::file_size(asset->File, error);
  if (error) return nullptr;
  // No pool is passed, so this read takes no permit and owes none back.
  ReadResult result = ReadLevels(asset->File, length, !GpuDrawsBc3(), nullptr);
  if (!result.Found) return nullptr;
  TexturePtr texture = result.Sound
                           ? Make(*result.Found, std::string(resource), render::Filter::Trilinear)
                           : nullptr;
  if (!texture) {
    log::Warning("the built-in card art {} is a broken face file; its picture stands in",
                 asset->Path);
    known.insert_or_assign(std::string(resource), std::nullopt);
    return nullptr;
  }
  known.insert_or_assign(std::string(resource), texture);
  return texture;
}

TexturePtr BuiltIn(std::string_view resource) {
  if (TexturePtr prepared = BuiltInFace(resource)) return prepared;
  return render::Texture::Load(resource);
}

bool BuiltInExists(std::string_view resource) {
  const auto& known = S().BuiltInFaces;
  const auto found = known.find(resource);
  // A face file known to be broken does not count, but a PNG of the same name still does. This
  // matches `BuiltIn`, which falls back the same way.
  const bool broken = found != known.end() && !found->second;
  return (!broken && host::Resources::Find(resource, CardArt::PreparedExtension)) ||
         host::Resources::Find(resource, CardArt::LocalExtension);
}

// Reads on the calling thread and leaves the hold to the caller. If a background read of the same
// file is under way, `Pump` later finds this texture in the memo and delivers it instead of making
// a second.
TexturePtr ReadNow(const std::filesystem::path& path) {
  const auto memo = Known(path);
  if (!memo || !memo->Sound) return nullptr;
  if (memo->Texture) return memo->Texture;
  ReadResult result = ReadLevels(path, memo->Length, !GpuDrawsBc3(), nullptr);
  if (!result.Found) return nullptr;
  if (result.Sound) {
    if (auto texture = Make(*result.Found, memo->Name)) {
      memo->Texture = texture;
      S().Made[texture.get()] = memo;
      return texture;
    }
  }
  // Reached when the format is broken or the device's sizes disagree with the file. A file that
  // merely could not be read returned earlier and may be tried again.
  memo->Sound = false;
  return nullptr;
}

int TierIndex(std::string_view tier) {
  const auto found = std::find(CardArt::Tiers.begin(), CardArt::Tiers.end(), tier);
  return found == CardArt::Tiers.end() ? -1 : static_cast<int>(found - CardArt::Tiers.begin());
}

// The asked tier, the lower ones nearest first, then the higher ones nearest first.
std::vector<int> TierOrder(int k) {
  std::vector<int> order;
  for (int i = k; i >= 0; --i) order.push_back(i);
  for (int i = k + 1; i < static_cast<int>(CardArt::Tiers.size()); ++i) order.push_back(i);
  return order;
}

bool IsDownloaded(std::string_view resource) {
  const auto path = PreparedPath(resource);
  if (!path) return false;
  const auto memo = Known(*path);
  return memo && memo->Sound;
}

// Picks what to show while a read is under way. It considers downloaded art only if its texture is
// already in memory, so it never reads a second downloaded file on the main thread.
TexturePtr Substitute(std::string_view resource) {
  const std::string_view name = resource.substr(CardArt::Folder.size() + 1);
  // The last dash is the one to split at, since the serial may contain dashes. `PreparedPath` has
  // accepted the resource before this is called, so there is one.
  const auto dash = name.rfind('-');
  const std::string_view serial = name.substr(0, dash);
  const int k = TierIndex(name.substr(dash + 1));
  for (const int i : TierOrder(k)) {
    const std::string candidate = CardArt::TierResource(serial, CardArt::Tiers[i]);
    // The asked tier's downloaded file is the one being waited for, so only its built-in form is
    // of use here.
    if (i != k)
      if (const auto path = PreparedPath(candidate))
        if (const auto found = S().Read.find(path->string());
            found != S().Read.end() && found->second->Texture)
          return found->second->Texture;
    if (BuiltInExists(candidate)) return BuiltIn(candidate);
  }
  return nullptr;
}

// Freeing waits for the pump so that a face released and loaded again in the same frame keeps its
// texture instead of reading the file anew.
void FreeWhatNothingTookAgain() {
  // `std::tie` makes both names refer to the store's own containers, not to copies.
  auto [made, letGo] = std::tie(S().Made, S().LetGo);
  for (const TexturePtr& texture : letGo) {
    const auto found = made.find(texture.get());
    if (found == made.end() || found->second->Holds > 0) continue;
    // Keeps the memo alive past the erase, which drops the map's share of it.
    const auto memo = found->second;
    made.erase(found);
    if (memo->Texture == texture) memo->Texture = nullptr;
    texture->Release();
  }
  letGo.clear();
}

void Deliver(Arrival& arrival, const TexturePtr& texture) {
  for (auto& [resource, arrived] : arrival.Waiting) {
    // Each requester gets a hold of its own, added before its callback so that a callback may
    // release the face at once.
    Hand(texture);
    try {
      arrived(CardFace::OfImage(texture, resource));
    } catch (...) {
      log::Failure(fmt::format("the card art \"{}\" arrived, but showing it", resource),
                   std::current_exception());
    }
  }
}

}  // namespace

void CardArt::SetDecodeOnWorker(std::optional<bool> decode) { S().DecodeOnWorker = decode; }

bool CardArt::Arriving() { return !S().Arriving.empty(); }

std::string CardArt::ArtResource(std::string_view serial, std::string_view at) {
  int k = TierIndex(at);
  if (k < 0) k = TierIndex(Tier());
  for (const int i : TierOrder(k)) {
    std::string candidate = TierResource(serial, Tiers[i]);
    if (IsDownloaded(candidate) || BuiltInExists(candidate)) return candidate;
  }
  // Nothing exists in any tier, so the name as asked is returned, and loading it decides what is
  // shown.
  return TierResource(serial, at);
}

std::string CardArt::ArtResource(std::string_view serial) { return ArtResource(serial, Tier()); }

bool CardArt::PlaceholderArt() { return S().PlaceholderArt; }

void CardArt::SetPlaceholderArt(bool shown) { S().PlaceholderArt = shown; }

bool CardArt::Hides(const wire::CatalogueEntry& printing) {
  return !S().PlaceholderArt && printing.Metadata.Artist == PlaceholderArtist;
}

std::string CardArt::ArtResource(const wire::CatalogueEntry& printing) {
  return Hides(printing) ? HiddenResource(printing.Metadata.Serial)
                         : ArtResource(printing.Metadata.Serial);
}

std::string CardArt::ArtResource(const wire::CatalogueEntry& printing, std::string_view at) {
  return Hides(printing) ? HiddenResource(printing.Metadata.Serial)
                         : ArtResource(printing.Metadata.Serial, at);
}

bool CardArt::Has(std::string_view resource) {
  return IsDownloaded(resource) || BuiltInExists(resource);
}

// Reads at once if need be. The caller owes one `Release` for the returned texture, which has no
// effect on built-in art.
CardFace CardArt::Load(std::string_view resource) {
  const auto path = PreparedPath(resource);
  TexturePtr texture = path ? ReadNow(*path) : nullptr;
  if (texture)
    Hand(texture);
  else
    texture = BuiltIn(resource);
  return CardFace::OfImage(std::move(texture), std::string(resource));
}

CardFace CardArt::Load(std::string_view resource, std::function<void(CardFace)> arrived) {
  if (!arrived) throw ArgumentError("arrived", "an asynchronous load needs a callback");
  const auto path = PreparedPath(resource);
  const auto memo = path ? Known(*path) : nullptr;
  if (!memo || !memo->Sound) return CardFace::OfImage(BuiltIn(resource), std::string(resource));
  TexturePtr texture = memo->Texture;
  if (!texture) {
    std::shared_ptr<Arrival> arrival = memo->Arrival.lock();
    if (!arrival) {
      auto task = std::make_shared<ReadTask>();
      // Decided here and captured by value, because the question reads the store, which workers
      // must not touch.
      const bool decode = !GpuDrawsBc3();
      const std::shared_ptr<Reading> reads = S().Reads;
      Enter(reads, [task, file = *path, length = memo->Length,
                    decode](const std::shared_ptr<Reading>& reads) {
        try {
          task->Result = ReadLevels(file, length, decode, reads);
        } catch (...) {
          task->Fault = std::current_exception();
        }
        // A sound result keeps its permit until `Pump` has made the texture, which limits how many
        // finished pictures wait in memory. A failed one has nothing to wait for.
        if (!task->Result.Sound) Vacate(reads);
        // Publishes the result. The worker must not touch the task's result after this.
        task->Finished = true;
      });
      arrival = std::make_shared<Arrival>(Arrival{memo, task, {}});
      // Later requests for this file find the read here and join it.
      memo->Arrival = arrival;
      S().Arriving.push_back(arrival);
    }
    arrival->Waiting.emplace_back(std::string(resource), std::move(arrived));
    CardArtArrivals::Run();
    texture = Substitute(resource);
  }
  Hand(texture);
  return CardFace::OfImage(std::move(texture), std::string(resource));
}

CardFace CardArt::LoadSleeve(std::string_view key) {
  if (!key.empty())
    if (CardFace face = Load(SleeveResource(key)); face.Texture) return face;
  return Load(BackResource);
}

void CardArt::Release(const TexturePtr& texture) {
  auto [made, letGo] = std::tie(S().Made, S().LetGo);
  const auto found = texture ? made.find(texture.get()) : made.end();
  if (found == made.end()) return;
  if (--found->second->Holds >= 1) return;
  // The same texture may be released, taken again and released within one frame; listing it once
  // is enough.
  if (std::find(letGo.begin(), letGo.end(), texture) == letGo.end()) letGo.push_back(texture);
  CardArtArrivals::Run();
}

int CardArt::Holders(const TexturePtr& texture) {
  const auto& made = S().Made;
  const auto found = texture ? made.find(texture.get()) : made.end();
  return found == made.end() ? 0 : found->second->Holds;
}

// Frees first, then turns finished reads into textures until the time for this frame is spent.
// Returns how many textures it tried to make.
int CardArt::Pump() {
  FreeWhatNothingTookAgain();
  auto& arriving = S().Arriving;
  const Seconds start = Clock::Now();
  int madeNow = 0;
  for (;;) {
    // Searched from the start each round, because a callback may load more art and so add to the
    // list.
    const auto next = std::find_if(arriving.begin(), arriving.end(), [](const auto& arrival) {
      return arrival->Read->Finished.load();
    });
    if (next == arriving.end()) break;
    // At least one texture is made however slow the frame is, so waiting art always moves forward.
    if (madeNow >= 1 && (Clock::Now() - start).count() * 1000 >= ArrivalMilliseconds) break;
    const std::shared_ptr<Arrival> arrival = *next;
    arriving.erase(next);
    Prepared& memo = *arrival->Known;
    // Cut before the callbacks run, so that a load made by one of them does not join a list that
    // is being walked.
    memo.Arrival.reset();
    ReadResult& result = arrival->Read->Result;
    if (arrival->Read->Fault) {
      log::Failure(fmt::format("reading the card art \"{}\"", memo.Name), arrival->Read->Fault);
      // With no levels left, the memo keeps its state and the next ask tries the file again. The
      // worker has already given back the permit.
      result = {};
    }
    // A direct load may have made the texture while the read ran; it is then delivered even if
    // this read failed.
    TexturePtr texture = memo.Texture;
    if (result.Sound) {
      if (!texture) {
        ++madeNow;
        // A device that throws ends the pump, which the frame's caller logs; the requesters keep
        // what they show, and the memo stays as it was for the next ask.
        try {
          texture = Make(*result.Found, memo.Name);
        } catch (...) {
          Done(*result.Found);
          throw;
        }
        memo.Sound = texture != nullptr;
      }
      Done(*result.Found);
    } else if (result.Found) {
      memo.Sound = false;
    }
    if (!texture) continue;
    memo.Texture = texture;
    S().Made[texture.get()] = arrival->Known;
    Deliver(*arrival, texture);
  }
  if (arriving.empty()) {
    Reading& reads = *S().Reads;
    const std::scoped_lock lock(reads.Lock);
    // With no arrivals left, the spare buffers would only hold memory, so the burst's last pump
    // frees them.
    reads.Spare.clear();
  }
  return madeNow;
}

}  // namespace quennath::presentation
