#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <utility>

#include "core/crypto.h"
#include "core/dispatch.h"
#include "core/files.h"
#include "core/json.h"
#include "core/log.h"
#include "core/process_state.h"
#include "menus/delivery/card_art_downloader.h"
#include "presentation/cards/card_art.h"

// One pass of a tier: the manifest, the work it leaves, the transfer on the thread pool and the
// main thread's poll of its counters.

namespace quennath::menus {
namespace {

namespace fs = std::filesystem;
using presentation::CardArt;

std::int64_t SaturatingAdd(std::int64_t sum, std::int64_t more) {
  if (more > 0 && sum > std::numeric_limits<std::int64_t>::max() - more)
    return std::numeric_limits<std::int64_t>::max();
  return sum + more;
}

void AddBytes(std::atomic<std::int64_t>& counter, std::int64_t more) {
  std::int64_t was = counter.load(std::memory_order_relaxed);
  while (!counter.compare_exchange_weak(was, SaturatingAdd(was, more), std::memory_order_acq_rel)) {
  }
}

std::string FreshGuid() {
  std::string hex;
  for (const std::uint8_t byte : crypto::RandomBytes(16)) hex += fmt::format("{:02x}", byte);
  return hex;
}

std::string Reason(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CardArtStatusError& e) {
    return fmt::format("HttpStatusError: {}", e.what());
  } catch (const TimeoutError& e) {
    return fmt::format("TimeoutError: {}", e.what());
  } catch (const HttpUnreachableError& e) {
    return fmt::format("HttpUnreachableError: {}", e.what());
  } catch (const CardArtDataError& e) {
    return fmt::format("InvalidDataError: {}", e.what());
  } catch (const CancelledError& e) {
    return fmt::format("CancelledError: {}", e.what());
  } catch (const fs::filesystem_error& e) {
    return fmt::format("FileSystemError: {}", e.what());
  } catch (const IoError& e) {
    return fmt::format("IoError: {}", e.what());
  } catch (const json::JsonError& e) {
    return fmt::format("JsonError: {}", e.what());
  } catch (const std::exception& e) {
    return fmt::format("Error: {}", e.what());
  } catch (...) {
    return "Error: an unknown failure";
  }
}

}  // namespace

struct CardArtDownloader::Worker {
  std::shared_ptr<HttpTransport> Web;
  std::string BaseUrl;
  fs::path Folder;
  std::shared_ptr<std::atomic<std::int64_t>> BytesDone;
};

/// What one transfer's fetchers and preparations share.
struct CardArtDownloader::Transferring {
  explicit Transferring(std::vector<Work> items) : Items(std::move(items)) {}

  /// The first failure wins; the cancellations that it causes are dropped.
  void Failed(std::exception_ptr problem) {
    {
      const std::lock_guard hold(FirstLock);
      if (!First) First = std::move(problem);
    }
    Stop.request_stop();
  }

  /// Runs `job` on the pool once a preparer's permit is free; the job gives it back by `Vacate`.
  void Enter(std::function<void()> job) {
    {
      const std::lock_guard hold(PermitLock);
      if (Permits == 0) {
        Queued.push_back(std::move(job));
        return;
      }
      --Permits;
    }
    ThreadPool::Post(std::move(job));
  }

  /// Hands the permit to the preparation that waited longest, or frees it.
  void Vacate() {
    std::function<void()> next;
    {
      const std::lock_guard hold(PermitLock);
      if (Queued.empty()) {
        ++Permits;
        return;
      }
      next = std::move(Queued.front());
      Queued.pop_front();
    }
    ThreadPool::Post(std::move(next));
  }

  const std::vector<Work> Items;
  std::atomic<int> Next{-1};
  std::atomic<bool> AllKept{true};
  std::mutex FirstLock;
  std::exception_ptr First;
  std::stop_source Stop;
  // Preparations beyond the permits wait in this queue and not on a pool thread: the pool starts a
  // thread for every job that finds none idle, so parked waits would each keep one for good.
  std::mutex PermitLock;
  int Permits = std::max(1, CardArtDownloader::Preparers());
  std::deque<std::function<void()>> Queued;
  std::mutex PreparingLock;
  std::vector<Task<>> Preparing;
};

Task<> CardArtDownloader::Pass(std::string tier) {
  tier_ = tier;
  state_ = CardArtPassState::FetchingManifest;
  facesDone_->exchange(0);
  bytesDone_->exchange(0);
  facesToFetch_ = 0;
  bytesToFetch_ = 0;
  Raise();

  std::exception_ptr failure;
  try {
    fs::create_directories(folder_);
    SweepPartials();
    const std::optional<Manifest> manifest = co_await ReadManifest();
    if (!manifest) {
      Fail(tier, fmt::format("the CDN's manifest is not format {}, so art is unavailable", Format));
      co_return;
    }
    const std::vector<Entry> wanted = Wanted(*manifest, tier);
    Versions versions = CompletedVersions();
    const auto done = std::ranges::find(versions, tier, &Versions::value_type::first);
    if (done != versions.end() && done->second == manifest->Version &&
        std::ranges::all_of(wanted, [this](const Entry& entry) { return Present(entry); })) {
      Finish(tier);
      co_return;
    }

    std::vector<Work> work = co_await RunOnPool([folder = folder_, wanted] {
      std::vector<Work> items;
      items.reserve(wanted.size());
      for (const Entry& entry : wanted) items.push_back({entry, !Holds(folder, entry)});
      return items;
    });
    co_await ResumeOnMain();
    std::erase_if(work, [this](const Work& each) {
      return !each.Fetch && fs::exists(PreparedOf(each.Entry));
    });
    for (const Work& each : work) {
      if (!each.Fetch) continue;
      if (facesToFetch_ < std::numeric_limits<std::int32_t>::max()) ++facesToFetch_;
      bytesToFetch_ = SaturatingAdd(bytesToFetch_, each.Entry.Bytes);
    }
    state_ = CardArtPassState::Downloading;
    Raise();

    const Task<bool> transfer = Transfer(std::move(work));
    std::int64_t bytesSeen = BytesDone();
    std::int32_t facesSeen = FacesDone();
    while (!transfer.IsDone()) {
      co_await WhenAny(transfer, Delay(Seconds{ProgressMilliseconds / 1000.0}));
      co_await ResumeOnMain();
      if (BytesDone() != bytesSeen || FacesDone() != facesSeen) {
        bytesSeen = BytesDone();
        facesSeen = FacesDone();
        Raise();
      }
    }
    if (transfer.Get()) {
      if (done != versions.end())
        done->second = manifest->Version;
      else
        versions.emplace_back(tier, manifest->Version);
      WriteVersions(versions);
      Finish(tier);
    } else {
      Fail(tier, NotKept);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) Fail(tier, Reason(failure));
}

Task<bool> CardArtDownloader::Transfer(std::vector<Work> work) {
  const std::stop_token ending = ending_.value_or(ProcessState::ShutdownToken());
  co_await ResumeOnPool();
  const auto shared = std::make_shared<Transferring>(std::move(work));
  // The end stops a transfer as a failure does, so that what it left undone is never taken for a
  // whole tier.
  const std::stop_callback atEnd(
      ending, [shared] { shared->Failed(std::make_exception_ptr(CancelledError())); });
  const std::shared_ptr<std::atomic<std::int32_t>> facesDone = facesDone_;
  const auto worker = std::make_shared<const Worker>(Worker{web_, baseUrl_, folder_, bytesDone_});

  auto prepare = [worker, shared, facesDone](Work each) {
    const Promise<> ended;
    // Weak, so that a queue which the pool never empties does not keep itself alive; the transfer
    // holds its state until every preparation has ended.
    shared->Enter([worker, weak = std::weak_ptr(shared), facesDone, each, ended] {
      const std::shared_ptr<Transferring> shared = weak.lock();
      if (!shared) return;
      try {
        if (!Ready(worker->Folder, each.Entry)) shared->AllKept = false;
        // A downloaded face counts as done once its preparation has ended, kept or not.
        if (each.Fetch) facesDone->fetch_add(1, std::memory_order_acq_rel);
      } catch (...) {
        shared->Failed(std::current_exception());
      }
      shared->Vacate();
      ended.SetResult();
    });
    return ended.GetTask();
  };
  auto fetcher = [worker, shared, facesDone, prepare] {
    const std::stop_token stop = shared->Stop.get_token();
    for (;;) {
      const int index = shared->Next.fetch_add(1, std::memory_order_acq_rel) + 1;
      if (index >= static_cast<int>(shared->Items.size()) || stop.stop_requested()) return;
      const Work& each = shared->Items[static_cast<std::size_t>(index)];
      try {
        if (each.Fetch && !Fetch(*worker, each.Entry, stop)) {
          shared->AllKept = false;
          facesDone->fetch_add(1, std::memory_order_acq_rel);
          continue;
        }
        const std::lock_guard hold(shared->PreparingLock);
        shared->Preparing.push_back(prepare(each));
      } catch (...) {
        shared->Failed(std::current_exception());
        return;
      }
    }
  };

  const int count = std::min(Parallel, std::max(1, static_cast<int>(shared->Items.size())));
  std::vector<Task<>> fetchers;
  for (int i = 0; i < count; ++i) fetchers.push_back(RunOnPool(fetcher));
  co_await WhenAll(fetchers);
  std::vector<Task<>> preparing;
  {
    const std::lock_guard hold(shared->PreparingLock);
    preparing = shared->Preparing;
  }
  co_await WhenAll(preparing);
  std::exception_ptr first;
  {
    // The process's end may still be reporting itself through `Failed`.
    const std::lock_guard hold(shared->FirstLock);
    first = shared->First;
  }
  if (first) std::rethrow_exception(first);
  co_return shared->AllKept.load();
}

bool CardArtDownloader::Fetch(const Worker& worker, const Entry& entry, std::stop_token stop) {
  if (entry.Bytes < 0 || entry.Bytes > MostFaceBytes) {
    log::Warning("{} claims {} bytes, more than any card's picture, so it was not fetched",
                 entry.Object, entry.Bytes);
    return false;
  }
  // What arrives goes to disk as it comes, hashed on its way, so that no face is held whole.
  const fs::path local = CardArt::LocalFile(worker.Folder, entry.Name);
  std::optional<files::Replacement> written;
  crypto::Sha256Stream hashed;
  int status = 0;
  std::int64_t received = 0;
  std::string_view object = entry.Object;
  while (object.starts_with('/')) object.remove_prefix(1);
  worker.Web->Stream(
      HttpRequest{.Url = fmt::format("{}/{}", worker.BaseUrl, object)}, Stall, stop,
      [&](const HttpResponse& head) {
        status = head.Status;
        if (status < 200 || status > 299) return false;
        written.emplace(
            worker.Folder / fmt::format(".{}.{}{}", entry.Name, FreshGuid(), PartialExtension),
            local);
        return true;
      },
      [&](std::string_view piece) {
        received = SaturatingAdd(received, static_cast<std::int64_t>(piece.size()));
        // What runs past the entry's size cannot match: it is not kept, nor read further.
        if (received > entry.Bytes) return false;
        written->Write(piece);
        hashed.Add({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
        AddBytes(*worker.BytesDone, static_cast<std::int64_t>(piece.size()));
        return true;
      });
  if (stop.stop_requested()) throw CancelledError();
  if (status < 200 || status > 299)
    throw CardArtStatusError(fmt::format("{} answered {}", entry.Object, status));
  if (received != entry.Bytes || !written || Hex(hashed.Finish()) != entry.Sha256) {
    log::Warning("{} did not match its manifest entry ({} bytes against {}), so it was not kept",
                 entry.Object, received, entry.Bytes);
    return false;
  }

  // The old prepared file goes first, so that a quit between the two steps below leaves the face
  // to be prepared again rather than old art recorded as current.
  fs::remove(CardArt::PreparedFile(worker.Folder, entry.Name));
  written->Keep();
  return true;
}

bool CardArtDownloader::Ready(const fs::path& folder, const Entry& entry) {
  const bool prepared = CardArt::Prepare(folder, entry.Name);
  if (!prepared)
    log::Warning("{} is not a PNG this client can prepare, so it is not drawn", entry.Object);
  return prepared;
}

}  // namespace quennath::menus
