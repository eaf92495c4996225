/*
 * Keeps the style properties written directly on one element, in a list with at most one entry for
 * each property. Writing or erasing an entry marks the owner's style stale. The other setters
 * spread one value, or a rectangle, over several properties.
 */
#include "platform/ui/inline_style.h"

#include <algorithm>

#include "platform/ui/detail/element_style.h"
#include "platform/ui/element.h"

namespace quennath::ui {

// Right and Bottom keep whatever they had.
void InlineStyle::SetRect(const Rect& rect) {
  Set(style::Left, rect.X);
  Set(style::Top, rect.Y);
  Set(style::Width, rect.Width);
  Set(style::Height, rect.Height);
}

// Writes Left and Top as well, so it replaces the position from an earlier SetRect.
void InlineStyle::SetInset(Length inset) {
  for (auto side : {style::Top, style::Right, style::Bottom, style::Left}) Set(side, inset);
}

void InlineStyle::SetMargin(Length margin) {
  for (auto side : {style::MarginTop, style::MarginRight, style::MarginBottom, style::MarginLeft})
    Set(side, margin);
}

void InlineStyle::SetPadding(Length padding) {
  for (auto side :
       {style::PaddingTop, style::PaddingRight, style::PaddingBottom, style::PaddingLeft})
    Set(side, padding);
}

void InlineStyle::SetBorderWidth(float width) {
  for (auto side : {style::BorderTopWidth, style::BorderRightWidth, style::BorderBottomWidth,
                    style::BorderLeftWidth})
    Set(side, width);
}

void InlineStyle::SetBorderColor(Color color) {
  for (auto side : {style::BorderTopColor, style::BorderRightColor, style::BorderBottomColor,
                    style::BorderLeftColor})
    Set(side, color);
}

void InlineStyle::SetBorderRadius(Length radius) {
  for (auto corner : {style::BorderTopLeftRadius, style::BorderTopRightRadius,
                      style::BorderBottomRightRadius, style::BorderBottomLeftRadius})
    Set(corner, radius);
}

// Replaces the entry in place if the property has one. The style goes stale even when the new
// value equals the old.
void InlineStyle::Put(Entry entry) {
  const auto written = std::ranges::find(entries_, entry.Id, &Entry::Id);
  if (written == entries_.end()) {
    entries_.push_back(std::move(entry));
  } else {
    *written = std::move(entry);
  }
  owner_.Styling().Invalidate(detail::Stale::Inline);
}

// The pointer leads into the list, so use it before the next Put or Erase, which may move or
// overwrite the entry. Null means that the property is not written here.
const std::any* InlineStyle::Find(PropertyId id) const {
  const auto written = std::ranges::find(entries_, id, &Entry::Id);
  return written == entries_.end() ? nullptr : &written->Value;
}

void InlineStyle::Erase(PropertyId id) {
  // Erasing a property that was not written leaves the style as it is and costs no new resolve.
  if (std::erase_if(entries_, [id](const Entry& entry) { return entry.Id == id; }) > 0)
    owner_.Styling().Invalidate(detail::Stale::Inline);
}

}  // namespace quennath::ui
