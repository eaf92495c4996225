#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "menus/kit/card_art_stage.h"
#include "menus/shell/warmup_source.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// The loading screen that covers the menus the first time they come up in a process, while the
/// process's warm-up source compiles what the first screens will draw: a fill that follows the
/// work, over flying card art, or the boot's sweeping bar on a low-tier device. It shows one frame
/// before any work, closes once the source is finished or has made no progress for
/// `StallSeconds`, logs one line and runs `closed`; a source is shown once per process.
///
/// Main thread; made by the shell's "overlays" step over the overlay "WarmupLoading", advanced by
/// the shell's upkeep with the unscaled frame time, and disposed at the shell's teardown.
class WarmupLoadingScreen {
 public:
  using Printings = std::function<std::vector<wire::CatalogueEntry>()>;

  static constexpr std::string_view Title = "LOADING";
  static constexpr double StallSeconds = 10;

  /// Throws `ArgumentError` naming "root" without one, and `InvalidOperationError` when the root
  /// lacks "stage" or "fill". The screen starts hidden.
  WarmupLoadingScreen(ui::Ref<> root, Printings printings, std::function<void()> closed);
  WarmupLoadingScreen(const WarmupLoadingScreen&) = delete;
  WarmupLoadingScreen& operator=(const WarmupLoadingScreen&) = delete;
  ~WarmupLoadingScreen();

  /// Whether `Show` would open for `source`: it exists and has not been shown in this process.
  static bool Opens(const std::shared_ptr<IWarmupSource>& source);
  /// Throws `ArgumentError` naming "warming" without a source; false when the screen is open or
  /// has shown `source` before.
  bool Show(std::shared_ptr<IWarmupSource> source);
  /// Makes the card-art stage ahead of `Show`, hidden, so that its first frames, which are the
  /// dearest (the cards are made and the renderer meets their draw states), are drawn while the
  /// menus are still being built rather than while the warm-up's first batch is in flight, whose
  /// frames tell the source how much it may ask. `Show` takes the stage when its picture is still
  /// the size it wants. Does nothing while open, on a low-tier device, or with a stage made.
  void SetTheStage();
  void Advance(double elapsed);
  /// Tears the screen down with no log line and no `closed`.
  void Dispose();

  bool Open() const { return open_; }
  const ui::Ref<>& Root() const { return root_; }
  /// The fill's fraction, from 0 to 1.
  float Filled() const { return filled_; }
  CardArtStage* Scene() const { return stage_.get(); }

  /// Seconds; real time by default.
  std::function<double()> Clock;
  /// For the stage; seeded from the time by default.
  CardArtStage::Randomness Random;
  /// The stage's picture in pixels; by default the window's.
  std::optional<Int2> PictureSize;

 private:
  void Draw();
  Int2 StageSize() const;
  void MakeTheStage();
  void DropTheStage();
  void Close(std::string_view outcome);
  void TearDown();

  Printings printings_;
  std::function<void()> closed_;
  std::shared_ptr<IWarmupSource> source_;
  bool drawn_ = false;
  bool begun_ = false;
  int warmed_ = 0;
  double begunAt_ = 0;
  double quiet_ = 0;
  double moved_ = 0;
  ui::Ref<> root_;
  ui::Ref<> stageElement_;
  ui::Ref<> fill_;
  ui::Ref<> indicator_;
  ui::Ref<> spot_;
  bool open_ = false;
  float filled_ = 0;
  std::unique_ptr<CardArtStage> stage_;
};

}  // namespace quennath::menus
