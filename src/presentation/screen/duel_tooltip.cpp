/*
 * Tell asks Explained for a title and lines, then either hides the box or writes, shows and places
 * it. Explained tries the status rows on the seats' plates first, then the sticker on the card,
 * then the card itself, and the first that answers wins. Write keeps the last title and lines, so
 * an unchanged answer leaves the labels alone, while Place still runs to follow the pointer.
 */
#include "presentation/screen/duel_tooltip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "presentation/board/card_entity.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/screen/screen_records.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

using words::Narration;

namespace {

// A width or height that is not a number counts as 0, so that it does not spread through Place's
// sums into the position.
float Measured(float value) { return std::isnan(value) ? 0 : value; }

}  // namespace

DuelTooltip::DuelTooltip(ui::Element& root, const DuelPresenter* board, const TipNeeds& needs)
    : board_(board),
      needs_(needs),
      lines_(board),
      tip_(ScreenElements::Found(root, TipName)),
      tipTitle_(ScreenElements::Found<ui::Label>(root, TipTitleName)),
      tipLines_(ScreenElements::Found(root, TipLinesName)) {}

void DuelTooltip::Tell(float x, float y, CardEntity* card, int sticker) {
  std::string title;
  std::vector<std::string> lines;
  // An explained card whose lines come back empty hides the box too: a title alone is not shown.
  if (!Explained(x, y, card, sticker, title, lines) || lines.empty()) {
    Untip();
    return;
  }
  Write(std::move(title), std::move(lines));
  tip_->Style().Set(ui::style::Display, ui::Display::Flex);
  Place(x, y);
}

void DuelTooltip::Untip() { tip_->Style().Set(ui::style::Display, ui::Display::None); }

bool DuelTooltip::Explained(float x, float y, CardEntity* card, int sticker, std::string& title,
                            std::vector<std::string>& lines) const {
  if (!board_ || !board_->HasView() || needs_.InspectOpen() || needs_.ViewerOpen() ||
      needs_.LogOpen())
    return false;
  if (OnAStatus(needs_.FarStatuses(), x, y, title, lines) ||
      OnAStatus(needs_.NearStatuses(), x, y, title, lines))
    return true;
  if (!card || card->IsBlank()) return false;
  const auto* readout = dynamic_cast<const CardReadout*>(card->Readout());
  // A sticker index past the end of the readout's list is no error: it falls through and the card
  // itself is explained, as with -1.
  if (sticker >= 0 && readout && sticker < static_cast<int>(readout->Stickers().size())) {
    const wire::StatusInstance& status = readout->Stickers()[sticker];
    title = ScreenElements::Upper(Narration::Word(status.Name));
    lines.push_back(lines_.Status(status, readout->StickerHeld(sticker)));
    return true;
  }
  title = Narration::Card(card->DisplayName()).value_or("");
  const auto& view = card->Card();
  lines = lines_.OnThisCard(*card, view, view ? view->Effective : std::nullopt);
  return true;
}

bool DuelTooltip::OnAStatus(const ui::Element* row, float x, float y, std::string& title,
                            std::vector<std::string>& lines) const {
  if (!row) return false;
  for (const ui::Ref<>& child : row->Children()) {
    const auto* carried = child->Attachment<Carried>();
    // Children without a Carried attachment have no status to name and are passed over; the first
    // match in child order wins.
    if (!carried || !child->WorldRect().Contains({x, y})) continue;
    title = ScreenElements::Upper(Narration::Word(carried->Status().Name));
    lines.push_back(lines_.Status(carried->Status(), carried->Held()));
    return true;
  }
  return false;
}

void DuelTooltip::Write(std::string title, std::vector<std::string> lines) {
  if (written_ && title == title_ && lines == said_) return;
  tipTitle_->SetText(title);
  tipLines_->Clear();
  for (const std::string& line : lines) {
    auto label = ui::Make<ui::Label>(line);
    label->AddClass("t-body");
    label->AddClass(LineClass);
    label->SetPicking(ui::Picking::Ignore);
    tipLines_->Add(std::move(label));
  }
  written_ = true;
  title_ = std::move(title);
  said_ = std::move(lines);
}

void DuelTooltip::Place(float x, float y) {
  const Rect& laid = tip_->Layout();
  const float w = Measured(laid.Width);
  const float h = Measured(laid.Height);
  const ui::Element* parent = tip_->Parent();
  const Vec2 p = parent ? parent->ToLocal({x, y}) : Vec2{x, y};
  const float parentWidth = parent ? parent->Layout().Width : NAN;
  const float parentHeight = parent ? parent->Layout().Height : NAN;

  float left = p.x + TipOffset.x;
  // Past the right edge the box goes to the pointer's other side. With a parent 1000 wide, the
  // pointer at 900 and a box 200 wide, left starts at 918, would reach 1118, and becomes 918 - 200
  // - 36 = 682; the box then ends at 882, again 18 from the pointer. The floor of 0 keeps it from
  // starting left of the parent.
  if (!std::isnan(parentWidth) && parentWidth < left + w)
    left = std::max(0.f, left - w - 2 * TipOffset.x);
  float top = p.y + TipOffset.y;
  if (!std::isnan(parentHeight) && parentHeight < top + h)
    top = std::max(0.f, top - h - 2 * TipOffset.y);
  tip_->Style().Set(ui::style::Left, ui::Length(left));
  tip_->Style().Set(ui::style::Top, ui::Length(top));
}

}  // namespace quennath::presentation
