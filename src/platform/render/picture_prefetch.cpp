/*
 * Decodes PNG resources on pool threads and hands each result to the main thread through a future.
 * `Start` files a future under each path and posts decoders that share one batch; `Take` removes a
 * future and waits for its picture. The map and the list of noted paths belong to the main thread,
 * while decoders touch only the batch.
 */
#include "platform/render/picture_prefetch.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <utility>

#include "core/dispatch.h"
#include "core/process_state.h"
#include "platform/host/resources.h"

namespace quennath::render {
namespace {

/// The pictures of one `Start`, taken in order by whichever decoder is free.
struct Batch {
  std::vector<host::Asset> Assets;
  std::vector<std::promise<std::optional<Image>>> Decoded;
  std::atomic<std::size_t> Next = 0;
};

struct Prefetched {
  std::map<std::string, std::future<std::optional<Image>>, std::less<>> Coming;
  std::vector<std::string> Decoded;
};

Prefetched& State() { return ProcessState::Get<Prefetched>(); }

void Decode(const std::shared_ptr<Batch>& batch) {
  // The atomic step gives each index to one decoder. With two pictures and two decoders, they may
  // claim 0 and 1, then draw 2 and 3 and stop.
  for (std::size_t at = batch->Next++; at < batch->Assets.size(); at = batch->Next++) {
    std::optional<Image> image;
    try {
      image = DecodePng(batch->Assets[at].Read());
    } catch (...) {
      // One that cannot be read ahead is read, and its failure reported, where it is loaded.
    }
    // Runs after a failure too, with an empty image, so that `Take` returns none instead of
    // throwing.
    batch->Decoded[at].set_value(std::move(image));
  }
}

}  // namespace

void PicturePrefetch::Start(std::span<const std::string> paths) {
  Prefetched& state = State();
  auto batch = std::make_shared<Batch>();
  for (const std::string& path : paths) {
    // Also skips a path repeated within `paths`, since its first occurrence is already in the map.
    if (state.Coming.contains(path)) continue;
    std::optional<host::Asset> asset = host::Resources::Find(path, ".png");
    if (!asset) continue;
    batch->Assets.push_back(std::move(*asset));
    // The future stays tied to its promise when the vector grows and moves it. Both vectors gain
    // one element here, which keeps their indices matched.
    state.Coming.emplace(path, batch->Decoded.emplace_back().get_future());
  }
  if (batch->Assets.empty()) return;
  const int decoders = std::min<int>(Decoders, static_cast<int>(batch->Assets.size()));
  // Posted only once the batch is full, because decoders read its vectors without a lock. Each
  // task's copy of the pointer keeps the batch alive.
  for (int decoder = 0; decoder < decoders; ++decoder) ThreadPool::Post([batch] { Decode(batch); });
}

std::optional<Image> PicturePrefetch::Take(std::string_view path) {
  Prefetched& state = State();
  const auto found = state.Coming.find(path);
  if (found == state.Coming.end()) return std::nullopt;
  // Moved out before the erase, which would destroy it.
  std::future<std::optional<Image>> coming = std::move(found->second);
  state.Coming.erase(found);
  return coming.get();
}

void PicturePrefetch::Drop() { State().Coming.clear(); }

std::span<const std::string> PicturePrefetch::Decoded() { return State().Decoded; }

void PicturePrefetch::NoteDecoded(std::string_view path) {
  std::vector<std::string>& decoded = State().Decoded;
  if (std::ranges::find(decoded, path) == decoded.end()) decoded.emplace_back(path);
}

}  // namespace quennath::render
