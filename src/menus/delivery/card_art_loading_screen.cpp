/*
 * Turns the signals of one card-art pass into an overlay that opens, fills and closes. `Watch`
 * connects `Moved` to the progress, and `Moved` picks between `Show`, `Close` and the failure
 * sentence by the pass's state, then redraws the bar if the overlay is open. Time comes in
 * separately through `Advance`, which moves the scene and counts down a failure, so a failed pass
 * closes only while frames keep arriving.
 */
#include "menus/delivery/card_art_loading_screen.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "menus/delivery/card_art_downloader.h"
#include "menus/delivery/device_tier.h"
#include "menus/kit/loading_indicator.h"
#include "platform/host/window.h"
#include "platform/ui/inline_style.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

CardArtLoadingScreen::CardArtLoadingScreen(ui::Ref<> root, Printings printings)
    : Random(CardArtStage::TimeSeeded()), printings_(std::move(printings)), root_(std::move(root)) {
  if (!root_) throw ArgumentError("root", "the card art loading screen needs a root");
  // Calling an empty function would throw in `Show`, so a missing source becomes one that yields
  // no cards.
  if (!printings_) printings_ = [] { return std::vector<wire::CatalogueEntry>{}; };
  stageElement_ = root_->Find("stage");
  fill_ = root_->Find("fill");
  count_ = root_->Find<ui::TextElement>("count");
  failure_ = root_->Find<ui::TextElement>("failure");
  leave_ = root_->Find<ui::Button>("leave");
  indicator_ = root_->Find("indicator");
  spot_ = root_->Find("spot");
  if (!stageElement_ || !fill_ || !count_ || !failure_ || !leave_)
    throw InvalidOperationError(
        "components/CardArtLoading.xml names stage, fill, count, failure and leave, and one of "
        "them is missing");
  const ui::Ref<ui::TextElement> title = root_->Find<ui::TextElement>("title");
  if (!title) throw ArgumentError("element", "components/CardArtLoading.xml has no title");
  words::MenuWords::Put(*title, Title);
  words::MenuWords::Put(*failure_, FailureSentence);
  connections_.Add(leave_->Clicked(), [this] { Dismiss(); });
  root_->Style().Set(ui::style::Display, ui::Display::None);
  failure_->Style().Set(ui::style::Display, ui::Display::None);
}

CardArtLoadingScreen::~CardArtLoadingScreen() { Dispose(); }

void CardArtLoadingScreen::Watch(ICardArtProgress* progress) {
  // The old connection goes first, so that only one progress ever drives `Moved`.
  following_.disconnect();
  progress_ = progress;
  dismissed_ = false;
  if (!progress_) return;
  following_ = progress_->Changed().connect([this] { Moved(); });
  Moved();
}

void CardArtLoadingScreen::SetWithheld(bool withheld) {
  withheld_ = withheld;
  // Withholding only bars `Show`; an overlay already open stays open.
  if (!withheld_ && progress_) Moved();
}

void CardArtLoadingScreen::Moved() {
  switch (progress_->State()) {
    // A new pass starts here, so an earlier dismissal no longer counts.
    case CardArtPassState::FetchingManifest: dismissed_ = false; break;
    case CardArtPassState::Downloading:
      if (!open_ && !dismissed_ && !withheld_ && progress_->FacesToFetch() > 0) Show();
      break;
    case CardArtPassState::Ready: Close(); break;
    case CardArtPassState::Failed:
      // A closed overlay does not open to say that a download it never showed has failed.
      if (open_ && failingFor_ < 0) {
        // Negative means no countdown runs; the test above keeps a repeated failure signal from
        // restarting it.
        failingFor_ = 0;
        failure_->Style().Set(ui::style::Display, ui::Display::Flex);
      }
      break;
    case CardArtPassState::Idle: break;
  }
  if (open_) Draw();
}

void CardArtLoadingScreen::Show() {
  open_ = true;
  failingFor_ = -1;
  failure_->Style().Set(ui::style::Display, ui::Display::None);
  moved_ = 0;
  // On a low tier `stage_` stays null, which the lines below and `Advance` read as the still
  // screen.
  if (!DeviceTier::Low()) {
    const Int2 size = PictureSize.value_or(host::Window::PixelSize());
    stage_ = std::make_unique<CardArtStage>(size.x, size.y, printings_(), Random);
    stageElement_->Style().Set(ui::style::BackgroundImage, ui::Picture{stage_->Picture()});
  }
  // Without the flying cards the screen stands still: the sheet shows the crest over the ground.
  root_->SetClass(StillClass, !stage_);
  if (indicator_) {
    indicator_->Style().Set(ui::style::Display, stage_ ? ui::Display::None : ui::Display::Flex);
    LoadingIndicator::Move(spot_.get(), moved_);
  }
  root_->Style().Set(ui::style::Display, ui::Display::Flex);
  root_->BringToFront();
}

void CardArtLoadingScreen::Close() {
  open_ = false;
  failingFor_ = -1;
  if (root_) root_->Style().Set(ui::style::Display, ui::Display::None);
  // The element lets go of the picture before the stage that owns it is disposed.
  if (stageElement_) stageElement_->Style().Clear(ui::style::BackgroundImage);
  if (stage_) {
    stage_->Dispose();
    stage_.reset();
  }
}

void CardArtLoadingScreen::Draw() {
  filled_ = CardArtDownloader::Share(*progress_);
  // With 30 of 120 faces done the share is 0.25, so the bar is 25 percent wide and the count reads
  // 30 / 120.
  fill_->Style().Set(ui::style::Width, ui::Length::Percent(filled_ * 100));
  const std::int32_t done = progress_->FacesDone();
  const std::int32_t toFetch = progress_->FacesToFetch();
  words::MenuWords::Put(*count_, [done, toFetch] {
    return words::MenuWords::Number(done) + " / " + words::MenuWords::Number(toFetch);
  });
}

void CardArtLoadingScreen::Advance(double seconds) {
  if (!open_) return;
  if (stage_) stage_->Advance(static_cast<float>(seconds));
  moved_ += seconds;
  LoadingIndicator::Move(spot_.get(), moved_);
  if (failingFor_ >= 0) {
    failingFor_ += seconds;
    // With frames of 0.5 seconds, the eighth after the failure reaches 4 and closes.
    if (failingFor_ >= FailureSeconds) Close();
  }
}

void CardArtLoadingScreen::Dismiss() {
  // Keeps later `Downloading` signals of this pass from reopening the overlay.
  dismissed_ = true;
  Close();
}

void CardArtLoadingScreen::Dispose() {
  // Disconnected before the pointer is cleared, since `Moved` reads it unchecked. A second call,
  // as from the destructor, finds nothing left to undo.
  following_.disconnect();
  progress_ = nullptr;
  Close();
}

}  // namespace quennath::menus
