/*
 * Warms shader variants in batches spread over frames. `Begin` picks the recording that matches
 * the device and asks for the first batch; a later `Step` polls the job in flight and, once it is
 * done, sizes and asks for the next in the same call. The cost of the ask and the time and frames
 * the batch took feed `NextBatch`, unless a dear ask or frame has pinned the batch at one. With
 * nothing found or nothing left the source is finished, and further steps do nothing.
 */
#include "menus/shell/warmup_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/host/resources.h"
#include "platform/host/window.h"
#include "platform/render/shader_warmup.h"
#include "platform/scene/frame.h"
#include "presentation/cards/live/live_card_foil.h"

namespace quennath::menus {
namespace {

/// The renderer's compilation of a collection's variants.
class Compiling final : public CollectionWarmup::IWarmupJob {
 public:
  explicit Compiling(render::ShaderWarmup& warmup) : warmup_(warmup) {}
  bool IsCompleted() const override { return warmup_.IsBatchReady(); }
  void Complete() override { warmup_.Complete(); }

 private:
  // Refers into the `Recorded` that made the job, so the job must go first. `CollectionWarmup`
  // declares `warmable_` before `job_`, and members are destroyed in reverse.
  render::ShaderWarmup& warmup_;
};

/// A recorded collection as the renderer warms it. Its states are the variants that this program
/// can still compile, so that the count reaches its total.
class Recorded final : public CollectionWarmup::IWarmable {
 public:
  Recorded(const render::WarmupCollection& collection, std::string interface)
      : name_(collection.Name + " on " + std::move(interface)), warmup_(collection.Variants) {}

  std::string Name() const override { return name_; }
  int Total() const override { return warmup_.Total(); }
  int Warmed() const override { return warmup_.Warmed(); }
  bool Done() const override { return warmup_.Done(); }
  std::unique_ptr<CollectionWarmup::IWarmupJob> Ask(int states) override {
    warmup_.Ask(states);
    return std::make_unique<Compiling>(warmup_);
  }

 private:
  std::string name_;
  render::ShaderWarmup warmup_;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct ProcessWarmup {
  std::shared_ptr<IWarmupSource> Source;
};

}  // namespace

CollectionWarmup::CollectionWarmup()
    : CollectionWarmup(
          nullptr, [] { return Clock::Now().count(); }, [] { return scene::Time::FrameNumber(); }) {
}

CollectionWarmup::CollectionWarmup(std::unique_ptr<IWarmable> warmable, SecondsClock seconds,
                                   FrameCounter frames)
    : clock_(std::move(seconds)), frame_(std::move(frames)), warmable_(std::move(warmable)) {}

CollectionWarmup::~CollectionWarmup() = default;

std::span<const CollectionWarmup::WarmupFrame> CollectionWarmup::Frames() const {
  if (!record_) return {};
  return *record_;
}

std::string CollectionWarmup::PlatformName() {
  switch (host::Device::Platform()) {
    case host::Platform::Linux: return "linux";
    case host::Platform::Windows: return "windows";
    case host::Platform::MacOs: return "macos";
    case host::Platform::Android: return "android";
    case host::Platform::Ios: return "ios";
  }
  return "linux";
}

std::string CollectionWarmup::InterfaceName() {
  return host::Window::Api() == host::GraphicsApi::OpenGl33 ? "gl33" : "gles3";
}

std::optional<std::size_t> CollectionWarmup::Matching(std::span<const render::WarmupCollection> all,
                                                      std::string_view platform,
                                                      std::string_view interface) {
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].Platform == platform && all[i].Interface == interface) return i;
  return std::nullopt;
}

int CollectionWarmup::NextBatch(int batch, double callMilliseconds, std::int64_t frames,
                                double seconds) {
  // Worked cases for a batch of 64: a 16 ms ask gives 32, as 8 / 16 of it would fit the budget; a
  // cheap ask that took over a second to finish also gives 32; a 4 ms ask ready on the next frame
  // gives 128, and one of 2 ms or less gives 256. A batch that took two frames or more, but no
  // more than a second, leaves the size alone.
  double next = batch;
  if (callMilliseconds > BudgetMilliseconds)
    next = batch * BudgetMilliseconds / callMilliseconds;
  else if (seconds > LongestBatchSeconds)
    next = batch / 2.0;
  else if (frames < 2)
    next = batch * std::min<double>(Growth, BudgetMilliseconds / std::max(callMilliseconds, 2.0));
  // Half of a batch of one floors to 0, which would ask for nothing, so the result is raised to 1.
  return std::clamp(static_cast<int>(std::floor(next)), 1, MostBatch);
}

void CollectionWarmup::Prepare(render::WarmupCollection* collection, Tier tier) {
  if (!collection) throw ArgumentError("collection", "there is no collection to prepare");
  if (tier != Tier::Low) presentation::LiveCardFoil::AddSignatures(&collection->Variants);
}

void CollectionWarmup::Begin() {
  if (!warmable_) {
    std::vector<render::WarmupCollection> all;
    for (const host::Asset& asset : host::Assets::Under("Resources/" + std::string(Folder)))
      if (std::optional<render::WarmupCollection> read =
              render::WarmupCollection::Read(asset.Read()))
        all.push_back(std::move(*read));
    // Only the chosen one stays loaded.
    if (const auto chosen = Matching(all, PlatformName(), InterfaceName())) {
      held_ = std::move(all[*chosen]);
      // The foil's variants go in before `Recorded` is built over the list.
      Prepare(&*held_, DeviceTier::Current());
      warmable_ = std::make_unique<Recorded>(*held_, InterfaceName());
    }
  }
  // Finding no recording is not an error: the source ends with a total of 0 and no name, which the
  // loading screen draws as full and logs as "none".
  if (!warmable_) {
    finished_ = true;
    return;
  }
  collection_ = warmable_->Name();
  total_ = warmable_->Total();
  Step();
}

void CollectionWarmup::Step() {
  if (!warmable_ || finished_) return;
  const double now = clock_();
  if (running_) {
    // Measures the gap since the previous step, in milliseconds. The time is read before the ask,
    // so a batch's first gap includes the ask itself: steps at 2.00 s and 2.06 s give 60, over the
    // 50 allowed.
    longestFrame_ = std::max(longestFrame_, (now - steppedAt_) * 1000);
    steppedAt_ = now;
    if (!job_->IsCompleted()) {
      Note(0, 0);
      return;
    }
    job_->Complete();
    job_.reset();
    running_ = false;
    warmed_ = std::min(total_, warmable_->Warmed());
    inFlight_ = 0;
    if (askCost_ > BudgetMilliseconds || longestFrame_ > DearFrameMilliseconds) dear_ = true;
    batch_ = dear_ ? 1 : NextBatch(batch_, askCost_, frame_() - askedAt_, now - askedAtSeconds_);
  } else {
    steppedAt_ = now;
  }
  if (warmed_ < total_ && !warmable_->Done()) {
    // The last batch is cut to what is left: with 10 states, 7 warmed and a batch of 4, it asks
    // for 3.
    const int asked = std::min(batch_, total_ - warmed_);
    const auto start = std::chrono::steady_clock::now();
    job_ = warmable_->Ask(asked);
    askCost_ = MillisecondsSince(start);
    longestFrame_ = 0;
    inFlight_ = asked;
    running_ = true;
    askedAt_ = frame_();
    askedAtSeconds_ = now;
    Note(asked, askCost_);
    return;
  }
  // `Done` may come while the count is short of the total, so the count is raised to let the fill
  // reach its end.
  warmed_ = total_;
  finished_ = true;
  Note(0, 0);
}

void CollectionWarmup::Note(int asked, double callMilliseconds) {
  if (record_)
    record_->push_back({frame_(), asked, callMilliseconds, warmed_, running_ ? inFlight_ : 0});
}

std::shared_ptr<IWarmupSource> WarmupSource::ForTheProcess() {
  std::shared_ptr<IWarmupSource>& source = ProcessState::Get<ProcessWarmup>().Source;
  if (!source) source = std::make_shared<CollectionWarmup>();
  return source;
}

}  // namespace quennath::menus
