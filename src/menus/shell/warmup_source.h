#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "menus/delivery/device_tier.h"
#include "platform/render/warmup_recording.h"

namespace quennath::menus {

/// What the start-up warm-up screen warms, a frame at a time. Main thread.
class IWarmupSource {
 public:
  virtual ~IWarmupSource() = default;
  /// What is warmed, for the log; none when nothing is.
  virtual std::optional<std::string> Collection() const = 0;
  virtual int Warmed() const = 0;
  virtual int Total() const = 0;
  virtual bool Finished() const = 0;
  virtual void Begin() = 0;
  /// One frame's share of the work.
  virtual void Step() = 0;
};

/// A source with nothing to warm, for where one is required: it finishes as soon as it begins.
class NothingToWarm final : public IWarmupSource {
 public:
  std::optional<std::string> Collection() const override { return std::nullopt; }
  int Warmed() const override { return 0; }
  int Total() const override { return 0; }
  bool Finished() const override { return finished_; }
  void Begin() override { finished_ = true; }
  void Step() override {}

 private:
  bool finished_ = false;
};

/// Compiles the shader variants that the build recorded for this platform and graphics interface
/// (the collections beneath "Warmup/") ahead of their first use. One batch is in flight at a time
/// and only polled once a frame; the batch grows fourfold while asking stays cheap and batches
/// finish within a frame, and one dear ask or long frame pins it at one variant for good.
///
/// Main thread; the process keeps one (`WarmupSource::ForTheProcess`).
class CollectionWarmup final : public IWarmupSource {
 public:
  static constexpr std::string_view Folder = "Warmup";
  static constexpr int FirstBatch = 1;
  static constexpr int MostBatch = 1024;
  static constexpr int Growth = 4;
  static constexpr double BudgetMilliseconds = 8.0;
  static constexpr double LongestBatchSeconds = 1.0;
  static constexpr double DearFrameMilliseconds = 50.0;

  class IWarmupJob {
   public:
    virtual ~IWarmupJob() = default;
    virtual bool IsCompleted() const = 0;
    /// Waits for what is left of the batch.
    virtual void Complete() = 0;
  };

  class IWarmable {
   public:
    virtual ~IWarmable() = default;
    virtual std::string Name() const = 0;
    virtual int Total() const = 0;
    virtual int Warmed() const = 0;
    virtual bool Done() const = 0;
    /// Starts the next `states`.
    virtual std::unique_ptr<IWarmupJob> Ask(int states) = 0;
  };

  /// One `Step`, for the diagnostic record.
  struct WarmupFrame {
    std::int64_t Frame;
    int Asked;
    double CallMilliseconds;
    int Warmed;
    int InFlight;

    bool operator==(const WarmupFrame&) const = default;
  };

  using SecondsClock = std::function<double()>;
  using FrameCounter = std::function<std::int64_t()>;

  /// Real time since start-up and the frame loop's count; the collection is found at `Begin`.
  CollectionWarmup();
  /// Warms `warmable` (none: the one found at `Begin`) on these clocks.
  CollectionWarmup(std::unique_ptr<IWarmable> warmable, SecondsClock seconds, FrameCounter frames);
  ~CollectionWarmup() override;

  std::optional<std::string> Collection() const override { return collection_; }
  int Warmed() const override { return warmed_; }
  int Total() const override { return total_; }
  bool Finished() const override { return finished_; }
  void Begin() override;
  void Step() override;

  /// States asked per batch.
  int Batch() const { return batch_; }
  /// The collection that `Begin` chose, kept for the process.
  const std::optional<render::WarmupCollection>& Held() const { return held_; }
  /// Keeps a record of every `Step` from now on.
  void Record() { record_.emplace(); }
  std::span<const WarmupFrame> Frames() const;

  /// The first collection recorded on this platform and graphics interface.
  static std::optional<std::size_t> Matching(std::span<const render::WarmupCollection> all,
                                             std::string_view platform, std::string_view interface);
  /// The size of the next batch, from how long the last one took to ask and to finish.
  static int NextBatch(int batch, double callMilliseconds, std::int64_t frames, double seconds);
  /// Adds the foil's variants of every signature, except on a low-tier device. Throws
  /// `ArgumentError` naming "collection" without one.
  static void Prepare(render::WarmupCollection* collection, Tier tier);
  /// This device's names, as the recordings are keyed.
  static std::string PlatformName();
  static std::string InterfaceName();

 private:
  void Note(int asked, double callMilliseconds);

  SecondsClock clock_;
  FrameCounter frame_;
  std::unique_ptr<IWarmable> warmable_;
  std::unique_ptr<IWarmupJob> job_;
  bool running_ = false;
  std::int64_t askedAt_ = 0;
  double askedAtSeconds_ = 0;
  double askCost_ = 0;
  double steppedAt_ = 0;
  double longestFrame_ = 0;
  bool dear_ = false;
  int inFlight_ = 0;
  std::optional<std::vector<WarmupFrame>> record_;
  std::optional<render::WarmupCollection> held_;
  int batch_ = FirstBatch;
  std::optional<std::string> collection_;
  int warmed_ = 0;
  int total_ = 0;
  bool finished_ = false;
};

/// The process's one warm-up source. Main thread.
class WarmupSource {
 public:
  /// Made on the first call, with its default clocks.
  static std::shared_ptr<IWarmupSource> ForTheProcess();
};

}  // namespace quennath::menus
