/*
 * Drives the warm-up screen: `Show` claims a source and reveals the root, `Advance` gives the
 * source one call a frame after the first, and `Close` hides the screen before it reports. The
 * claim lives in state shared by the whole process, so a second screen refuses a source that the
 * first one took. The card-art stage may be made early by `SetTheStage`, is kept or remade in
 * `Show`, and is given up in `TearDown`, which closing, disposal and destruction share.
 */
#include "menus/shell/warmup_loading_screen.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "menus/delivery/device_tier.h"
#include "menus/kit/loading_indicator.h"
#include "menus/kit/startup_clock.h"
#include "platform/host/window.h"
#include "platform/ui/inline_style.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

/// The sources shown in this process, held weakly so that a source's end frees its place.
struct ShownSources {
  std::vector<std::weak_ptr<IWarmupSource>> All;

  // Expired entries go first, so nothing compared here locks to null. A source that
  // `WarmupSource::ForTheProcess` keeps alive stays listed for as long as it is kept.
  bool Holds(const std::shared_ptr<IWarmupSource>& source) {
    std::erase_if(All, [](const auto& shown) { return shown.expired(); });
    return std::ranges::any_of(All, [&](const auto& shown) { return shown.lock() == source; });
  }
};

}  // namespace

WarmupLoadingScreen::WarmupLoadingScreen(ui::Ref<> root, Printings printings,
                                         std::function<void()> closed)
    : Clock([] { return quennath::Clock::Now().count(); }),
      Random(CardArtStage::TimeSeeded()),
      printings_(std::move(printings)),
      closed_(std::move(closed)),
      root_(std::move(root)) {
  if (!root_) throw ArgumentError("root", "the warm-up screen needs a root");
  stageElement_ = root_->Find("stage");
  fill_ = root_->Find("fill");
  indicator_ = root_->Find("indicator");
  spot_ = root_->Find("spot");
  if (!stageElement_ || !fill_)
    throw InvalidOperationError(
        "components/WarmupLoading.xml names stage and fill, and one of them is missing");
  if (const auto title = root_->Find<ui::TextElement>("title"))
    words::MenuWords::Put(*title, Title);
  root_->Style().Set(ui::style::Display, ui::Display::None);
}

WarmupLoadingScreen::~WarmupLoadingScreen() { TearDown(); }

bool WarmupLoadingScreen::Opens(const std::shared_ptr<IWarmupSource>& source) {
  return source && !ProcessState::Get<ShownSources>().Holds(source);
}

bool WarmupLoadingScreen::Show(std::shared_ptr<IWarmupSource> source) {
  if (!source) throw ArgumentError("warming", "the warm-up screen shows a source of work");
  ShownSources& shown = ProcessState::Get<ShownSources>();
  if (open_ || shown.Holds(source)) return false;
  // Listed as soon as it is accepted, so a source whose screen is disposed halfway is still
  // refused next time.
  shown.All.push_back(source);
  source_ = std::move(source);
  drawn_ = begun_ = false;
  warmed_ = 0;
  begunAt_ = quiet_ = moved_ = 0;
  open_ = true;

  if (!DeviceTier::Low()) {
    // A stage set ahead for a window that has since changed size is made again.
    if (stage_ && stage_->Picture()->Size() != StageSize()) DropTheStage();
    if (!stage_) MakeTheStage();
    stageElement_->Style().Set(ui::style::BackgroundImage, ui::Picture{stage_->Picture()});
  } else {
    DropTheStage();
  }
  if (indicator_) {
    indicator_->Style().Set(ui::style::Display, stage_ ? ui::Display::None : ui::Display::Flex);
    LoadingIndicator::Move(spot_.get(), moved_);
  }
  root_->Style().Set(ui::style::Display, ui::Display::Flex);
  root_->BringToFront();
  Draw();
  return true;
}

void WarmupLoadingScreen::SetTheStage() {
  if (!open_ && !stage_ && !DeviceTier::Low()) MakeTheStage();
}

void WarmupLoadingScreen::MakeTheStage() {
  const Int2 size = StageSize();
  const std::vector<wire::CatalogueEntry> printings =
      printings_ ? printings_() : std::vector<wire::CatalogueEntry>{};
  stage_ = std::make_unique<CardArtStage>(size.x, size.y, printings, Random);
}

Int2 WarmupLoadingScreen::StageSize() const {
  return PictureSize.value_or(host::Window::PixelSize());
}

void WarmupLoadingScreen::DropTheStage() {
  if (!stage_) return;
  stage_->Dispose();
  stage_.reset();
}

void WarmupLoadingScreen::Advance(double elapsed) {
  if (!open_) return;
  if (stage_) stage_->Advance(static_cast<float>(elapsed));
  moved_ += elapsed;
  LoadingIndicator::Move(spot_.get(), moved_);
  if (!drawn_) {
    // One frame of the screen is seen before any work.
    drawn_ = true;
    return;
  }
  StartupClock::Doing(begun_ ? "warm-up" : "warm-up begin");
  if (!begun_) {
    begun_ = true;
    begunAt_ = Clock();
    source_->Begin();
    warmed_ = source_->Warmed();
  } else {
    source_->Step();
    // Only a rise in the count resets the stall timer. With frames of 0.5 s, twenty in a row
    // without one reach `StallSeconds`.
    if (source_->Warmed() > warmed_) {
      warmed_ = source_->Warmed();
      quiet_ = 0;
    } else {
      quiet_ += elapsed;
    }
  }
  Draw();
  // Finishing is asked about first, so a source that ends on the very frame the time runs out is
  // logged as finished.
  if (source_->Finished())
    Close("finished");
  else if (quiet_ >= StallSeconds)
    Close("stalled");
}

void WarmupLoadingScreen::Draw() {
  const int total = source_->Total();
  // A total below one counts as full and is never divided by; otherwise 30 of 120 states give
  // 0.25, a width of 25 percent.
  filled_ =
      total >= 1
          ? std::clamp(static_cast<float>(source_->Warmed()) / static_cast<float>(total), 0.f, 1.f)
          : 1.f;
  fill_->Style().Set(ui::style::Width, ui::Length::Percent(filled_ * 100));
}

void WarmupLoadingScreen::Close(std::string_view outcome) {
  // Teardown comes first, so `closed_` runs with the screen hidden and `Open` false. It leaves
  // `source_` in place, which the log line relies on.
  TearDown();
  log::Info("Quennath warm-up: {}, {}/{} states, {:.2f} s, {}",
            source_->Collection().value_or("none"), source_->Warmed(), source_->Total(),
            Clock() - begunAt_, outcome);
  if (closed_) closed_();
}

void WarmupLoadingScreen::Dispose() { TearDown(); }

// May run more than once, as the destructor follows `Dispose`: the flag and styles are set again,
// and `DropTheStage` returns when there is no stage.
void WarmupLoadingScreen::TearDown() {
  open_ = false;
  if (root_) root_->Style().Set(ui::style::Display, ui::Display::None);
  // The style lets go of the picture before the stage behind it is disposed.
  if (stageElement_) stageElement_->Style().Clear(ui::style::BackgroundImage);
  DropTheStage();
}

}  // namespace quennath::menus
