/*
 * Turns measured widths and heights into style classes and inline sizes, so that the tabs, format
 * segments, count pill and two foot rows suit the space laid out for them. `Fit` shapes the pill,
 * measures the tabs through `Natural`, `Spaced` and `Beside`, and lets `Tabs` choose; `FitSegment`
 * works the same way with `Segment`. The present letter spacing is taken off before a choice, so
 * that the spacing set by one pass does not sway the next. Nothing is remembered between calls
 * except on the elements themselves.
 */
#include "menus/matchmaking/matchmaking_fit.h"

#include <algorithm>
#include <cmath>

#include "core/unicode.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

bool Positive(float value) { return std::isfinite(value) && value > 0; }

float Sides(const ui::Edges& edges) { return edges.Left + edges.Right; }

float Borders(const ui::ComputedStyle& style) {
  return style.BorderLeftWidth + style.BorderRightWidth;
}

ui::Label* LabelOf(ui::Element& holder) {
  // Looks at direct children alone and needs both the name and the type; callers pass over a
  // holder that gives null.
  for (const ui::Ref<>& child : holder.Children())
    if (child->Name() == "label")
      if (auto* label = dynamic_cast<ui::Label*>(child.get())) return label;
  return nullptr;
}

bool Near(float a, float b) {
  // The tolerance grows with the values: around 100 units it is 0.0001. Two zeros still count as
  // near.
  return std::abs(a - b) <= 1e-6F * std::max(std::abs(a), std::abs(b));
}

/// One pixel of the element's panel, in its units; 0 before it joins one.
float Pixel(const ui::Element& element) {
  const ui::Panel* panel = element.Panel();
  return panel && Positive(panel->PixelsPerUnit()) ? 1 / panel->PixelsPerUnit() : 0;
}

void SetMinHeight(ui::Element& element, float height) {
  // At 2 pixels per unit a pixel is 0.5, so a present 40.5 stays for a content of 40, while 41 is
  // lowered to 40.
  const ui::Length present = element.Style().Get(ui::style::MinHeight).value_or(ui::Length::Auto());
  if (present.IsPoints() && Near(present.Value, height)) return;
  // Content is measured on whole pixels, and a foot's new least height moves what it holds, which
  // can round one pixel shorter: a least height up to a pixel above the content stays, or the two
  // feet would be laid out again in every frame.
  if (present.IsPoints() && present.Value >= height &&
      present.Value - height <= Pixel(element) * 1.01F)
    return;
  element.Style().Set(ui::style::MinHeight, height);
}

}  // namespace

MatchmakingFit::TabFit MatchmakingFit::Tabs(float row,
                                            std::span<const std::array<float, 3>> widths) {
  // `widths` must not be empty, since its size divides the row. Three tabs in a row of 300 get
  // 100.5 each, slack included, and one tab above that moves the whole row to the next level.
  const float share = row / static_cast<float>(widths.size()) + Slack;
  TabFit fit{.Level = 2};
  for (int level = 0; level < 3; ++level)
    if (std::ranges::all_of(widths, [&](const auto& w) { return w[level] <= share; })) {
      fit.Level = level;
      break;
    }
  if (fit.Level == 2) {
    // The last level is also the fallback, so it may still overflow. In a row of 300, widths of
    // 130, 80 and 70 pass the share of 100.5 but total 280, which is uneven; 130, 100 and 90 total
    // 320, which wraps.
    float total = 0;
    bool over = false;
    for (const auto& w : widths) {
      total += w[2];
      over = over || w[2] > share;
    }
    fit.Wrap = over && total > row + Slack;
    fit.Uneven = over && total <= row + Slack;
  }
  return fit;
}

MatchmakingFit::SegmentFit MatchmakingFit::Segment(float room, float base, float units) {
  // With a room of 100 and 144 units, wide spacing adds 18.4 and close spacing 5.3. A base of 80
  // needs no class; a base of 90 reaches 108.4 and closes up, then fits at 95.3 without wrapping.
  return {.Close = base + units * SegmentSpacing * CinzelSpacing > room + Slack,
          .Wrap = base + units * CloseSegmentSpacing * CinzelSpacing > room + Slack};
}

float MatchmakingFit::Natural(const ui::Label& label) {
  return label.MeasureText(label.Text()).x + Sides(label.ResolvedPadding()) +
         Sides(label.ResolvedMargin());
}

float MatchmakingFit::Spaced(const ui::Label& label, float spacing) {
  return label.Resolved().FontSize * spacing * CinzelSpacing *
         static_cast<float>(unicode::Utf16Length(label.Text()));
}

float MatchmakingFit::Beside(const ui::Element& tab, const ui::Label& label) {
  float beside = 0;
  for (const ui::Ref<>& child : tab.Children()) {
    if (child.get() == &label || !child->IsDisplayed()) continue;
    // An absolutely positioned child takes no room in the flow, so it must not narrow what the
    // label gets.
    if (child->Resolved().Position == ui::Position::Absolute) continue;
    const float margins = Sides(child->ResolvedMargin());
    // Measuring a label brings its style up to date, so its style is read after it.
    const auto* text = dynamic_cast<const ui::Label*>(child.get());
    // `Natural` includes the margins, which are added below for both kinds of child; without the
    // subtraction a label's margins would count twice.
    const float natural = text ? Natural(*text) - margins : 0;
    const ui::ComputedStyle& style = child->Resolved();
    beside += text ? std::max(style.MinWidth.Of(0), natural) : child->Layout().Width;
    beside += margins + Borders(style);
  }
  return beside;
}

float MatchmakingFit::Content(const ui::Element& foot) {
  if (!foot.IsDisplayed()) return 0;
  const ui::ComputedStyle& style = foot.Resolved();
  const bool row = style.FlexDirection == ui::FlexDirection::Row ||
                   style.FlexDirection == ui::FlexDirection::RowReverse;
  float content = 0;
  for (const ui::Ref<>& child : foot.Children()) {
    if (!child->IsDisplayed() || child->Resolved().Position == ui::Position::Absolute) continue;
    // The children are measured, not the foot, whose own height includes the least height set
    // earlier and would keep the rows from shrinking again.
    const float height = child->Layout().Height;
    if (!std::isfinite(height)) continue;
    const ui::Edges margin = child->ResolvedMargin();
    const float outer = height + margin.Top + margin.Bottom;
    // Children of 20 and 30 ask for 30 side by side in a row, but for 50 stacked in a column.
    content = row ? std::max(content, outer) : content + outer;
  }
  const ui::Edges padding = foot.ResolvedPadding();
  return content + padding.Top + padding.Bottom + style.BorderTopWidth + style.BorderBottomWidth;
}

void MatchmakingFit::Fit(ui::Element& row, ui::Label* count) {
  // The pill comes first because its least width is part of what `Beside` counts for the tab that
  // holds it.
  if (count) Pill(*count);
  float room = row.ContentRect().Width;
  if (!Positive(room)) return;
  std::vector<std::array<float, 3>> widths;
  for (const ui::Ref<>& child : row.Children()) {
    if (!child->HasClass(TabClass)) {
      room -= child->Layout().Width + Sides(child->ResolvedMargin());
      continue;
    }
    const ui::Label* label = LabelOf(*child);
    if (!label || label->Text().empty()) continue;
    // The tab's own padding is left out here, because each level adds its own. For 6 characters at
    // font size 16, the levels add 31.7, 15.0 and 4 to this width.
    const float own = Borders(child->Resolved()) + Sides(child->ResolvedMargin()) +
                      Beside(*child, *label) + Natural(*label) -
                      Spaced(*label, label->Resolved().LetterSpacing);
    std::array<float, 3>& at = widths.emplace_back();
    for (std::size_t level = 0; level < at.size(); ++level)
      at[level] = own + Spaced(*label, TabSpacing[level]) + 2 * TabPadding[level];
  }
  if (widths.empty()) return;
  const TabFit fit = Tabs(room, widths);
  // All four classes are written on every pass, so that those of an earlier, narrower layout are
  // cleared.
  row.SetClass(TightTabsClass, fit.Level == 1);
  row.SetClass(TighterTabsClass, fit.Level == 2);
  row.SetClass(UnevenTabsClass, fit.Uneven);
  row.SetClass(WrapTabsClass, fit.Wrap);
}

void MatchmakingFit::Pill(ui::Label& count) {
  const float tall = count.Layout().Height;
  if (!Positive(tall)) return;
  // The fallback of -1 cannot equal a positive height, so an unset style is written. A height of
  // 18 gives a least width of 18 and a radius of 9.
  const ui::Length radius = count.Style().Get(ui::style::BorderTopLeftRadius).value_or(-1.0F);
  const ui::Length least = count.Style().Get(ui::style::MinWidth).value_or(-1.0F);
  if (radius == ui::Length(tall / 2) && least == ui::Length(tall)) return;
  count.Style().Set(ui::style::MinWidth, tall);
  count.Style().SetBorderRadius(tall / 2);
}

void MatchmakingFit::FitSegment(ui::Element& segment) {
  const ui::Label* label = LabelOf(segment);
  const float room = segment.ContentRect().Width;
  if (!label || label->Text().empty() || !Positive(room)) return;
  // Were the present spacing left in, a closed-up word would measure as fitting, open again and
  // overflow in the next pass.
  const float base = Natural(*label) - Spaced(*label, label->Resolved().LetterSpacing);
  const float units =
      label->Resolved().FontSize * static_cast<float>(unicode::Utf16Length(label->Text()));
  const SegmentFit fit = Segment(room, base, units);
  segment.SetClass(CloseSegmentClass, fit.Close);
  segment.SetClass(WrapSegmentClass, fit.Wrap);
}

void MatchmakingFit::LevelFeet(ui::Element& region, ui::Element& tip) {
  // Both contents are measured before either row is changed. A hidden row counts as 0, so the
  // other keeps its own height, and with both hidden nothing is written.
  const float tallest = std::max(Content(region), Content(tip));
  if (!Positive(tallest)) return;
  SetMinHeight(region, tallest);
  SetMinHeight(tip, tallest);
}

}  // namespace quennath::menus
