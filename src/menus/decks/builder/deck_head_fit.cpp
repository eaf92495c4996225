#include "menus/decks/builder/deck_head_fit.h"

#include <cmath>

#include "platform/ui/events.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

DeckHeadFit::DeckHeadFit(ui::Element& head, ui::Label& title, ui::Element& standing)
    : head_(head), title_(title), standing_(standing) {
  connections_ += title_.On<ui::GeometryEvent>([this] { Fit(); });
  connections_ += standing_.On<ui::GeometryEvent>([this] { Fit(); });
}

bool DeckHeadFit::Crowded(float left, float width, float standingLeft) {
  return left + width + Clearance > standingLeft;
}

void DeckHeadFit::Fit() {
  const Rect title = title_.WorldRect();
  const Rect standing = standing_.WorldRect();
  if (!(title.Width > 0) || !(standing.Width > 0) || title_.Text().empty()) return;
  const float size = title_.ResolvedNow().FontSize;
  if (!(size > 0)) return;
  const bool crowded = head_.HasClass(CrowdedClass);
  if (!crowded) fullSize_ = size;
  // The title is measured at the size it is drawn; a crowded one is scaled back up to its full
  // size, so that the class is dropped only where the full title would fit.
  float width = std::ceil(title_.MeasureText(title_.Text()).x);
  if (crowded && fullSize_ > 0) width *= fullSize_ / size;
  head_.SetClass(CrowdedClass, Crowded(title.X, width, standing.X));
}

}  // namespace quennath::menus
