/*
 * Builds one set of tickable rows and shows it either in a dropdown panel or in a modal dialog,
 * chosen anew at each opening. Ticks in the dropdown go straight to the shared filters; ticks in
 * the dialog gather in `held_`, a copy taken on opening, and reach the filters only through
 * `Confirm`. Changes of state end in `Draw`, which sets what is visible from `open_`, `inDialog_`,
 * the filters and `held_`. `Lift` has to run before the dialog can appear, since it is what gives
 * the dialog a parent.
 */
#include "menus/decks/builder/filter_group.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/decks/builder/deck_controls.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

void Display(ui::Element& element, bool shown) {
  element.Style().Set(ui::style::Display, shown ? ui::Display::Flex : ui::Display::None);
}

}  // namespace

FilterGroup::FilterGroup(ui::Element* root, std::string title, std::vector<Section> sections,
                         std::function<void()> applied)
    : title_(std::move(title)), sections_(std::move(sections)), applied_(std::move(applied)) {
  const auto missing = [this] {
    return InvalidOperationError(std::string(MissingControl) + title_ + std::string(ControlKind));
  };
  if (!root) throw missing();
  trigger_ = root->Find<ui::Button>("trigger");
  panel_ = root->Find("panel");
  if (!trigger_ || !panel_) throw missing();
  label_ = trigger_->Find<ui::Label>("label");
  if (!label_) throw missing();
  plating_ = trigger_->Find("plate");
  trigger_->SetClass("dropdown--cut", plating_ != nullptr);
  // The stamp would otherwise stay in the panel beside the rows built below.
  if (const ui::Ref<> stamp = panel_->Find("row-template")) stamp->RemoveFromParent();
  BuildDialog();
  content_ = ui::Make();
  content_->SetName("filter-content");
  panel_->Add(content_);
  BuildRows();
  connections_ += trigger_->Clicked().connect([this] { Toggle(); });
  // A new count changes the trigger's word and may change its width, so the panel is placed again
  // once the trigger's geometry has changed.
  connections_ += trigger_->On<ui::GeometryEvent>([this] { Draw(); });
  Draw();
}

void FilterGroup::BuildDialog() {
  dialog_ = ui::Make();
  dialog_->SetName(std::string(DialogClass));
  ui::InlineStyle& style = dialog_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Left, 0);
  style.Set(ui::style::Top, 0);
  style.Set(ui::style::Right, 0);
  style.Set(ui::style::Bottom, 0);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::JustifyContent, ui::Justify::Center);
  style.Set(ui::style::BackgroundColor, Color::FromBytes(Veil[0], Veil[1], Veil[2], Veil[3]));
  Display(*dialog_, false);

  ui::Ref<> plate = ui::Make();
  plate->SetName("filter-panel");
  for (std::string_view each : {"panel", "panel--on-art", "filter-dialog"}) plate->AddClass(each);
  auto heading = ui::Make<ui::Label>();
  heading->SetName("filter-title");
  heading->AddClass("t-display");
  heading->AddClass("t-panel");
  MenuWords::Put(*heading, title_);
  plate->Add(heading);
  dialogBody_ = ui::Make<ui::ScrollView>(ui::ScrollMode::Vertical);
  dialogBody_->SetName("filter-rows");
  dialogBody_->AddClass("filter-dialog__rows");
  plate->Add(dialogBody_);
  ui::Ref<> buttons = ui::Make();
  buttons->SetName("filter-buttons");
  buttons->AddClass("filter-dialog__buttons");
  buttons->Add(DeckControls::Glass("filter-cancel", CancelWord, [this] { Close(); }));
  ui::Ref<ui::Button> ok = DeckControls::Primary("filter-ok", OkWord, [this] { Confirm(); });
  ok->Style().Set(ui::style::MarginLeft, 10);
  buttons->Add(ok);
  plate->Add(buttons);
  dialog_->Add(plate);
}

void FilterGroup::BuildRows() {
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    // One pending set per section keeps `held_` and `sections_` on the same index.
    held_.emplace_back();
    auto heading = ui::Make<ui::Label>();
    for (std::string_view each : {"dropdown__heading", "t-display", "t-caption"})
      heading->AddClass(each);
    heading->SetPicking(ui::Picking::Ignore);
    MenuWords::Put(*heading, section.Heading());
    ui::Ref<> grid = ui::Make();
    grid->SetName("filter-" + unicode::ToLower(section.Heading()));
    grid->AddClass("dropdown__grid");
    for (int k = 0; k < static_cast<int>(section.Names().size()); ++k) {
      auto row = ui::Make<ui::Button>();
      row->SetName("row-" + section.Names()[static_cast<std::size_t>(k)]);
      row->AddClass("dropdown__row");
      row->AddClass("t-display");
      row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
      row->Style().Set(ui::style::AlignItems, ui::Align::Center);
      connections_ += row->Clicked().connect([this, s, k] { Tick(s, k); });
      ui::Ref<> check = ui::Make();
      check->SetName("check");
      check->AddClass("dropdown__check");
      // Check and word ignore picking so that a press on either lands on the row's button.
      check->SetPicking(ui::Picking::Ignore);
      row->Add(check);
      auto words = ui::Make<ui::Label>();
      words->SetName("label");
      words->SetPicking(ui::Picking::Ignore);
      words->Style().Set(ui::style::FlexGrow, 1.f);
      words->Style().Set(ui::style::MarginLeft, 9);
      words->Style().Set(ui::style::TextAlign, ui::TextAlign::Left);
      words->Style().Set(ui::style::VerticalAlign, ui::VerticalAlign::Middle);
      MenuWords::Put(*words, [this, s, k] { return sections_[s].Words(k); });
      row->Add(words);
      grid->Add(row);
      // These three lists grow together: index i gives one row's section and value, its button and
      // its check, which `Draw` and `Row` depend on.
      rows_.emplace_back(s, k);
      rowElements_.push_back(row);
      checks_.push_back(check);
    }
    content_->Add(heading);
    content_->Add(grid);
  }
}

void FilterGroup::Lift(ui::Element& onto, std::function<void()> before) {
  layer_ = onto.shared_from_this();
  opening_ = std::move(before);
  panel_->RemoveFromParent();
  ui::InlineStyle& style = panel_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Left, 0);
  style.Set(ui::style::Top, 0);
  // `Place` sets left, top and width, so the right edge is left free. Display can stay on for good
  // because `Draw` hides the panel by visibility alone.
  style.Set(ui::style::Right, ui::Length::Auto());
  style.Set(ui::style::Display, ui::Display::Flex);
  layer_->Add(panel_);
  layer_->Add(dialog_);
  Draw();
}

void FilterGroup::Toggle() {
  if (!open_) {
    // Runs while `open_` is still false, so a `Close` called from inside it returns at once.
    if (opening_) opening_();
    inDialog_ = Touched(*trigger_);
    // There is one set of rows for both homes; it moves to whichever is about to open.
    content_->RemoveFromParent();
    if (inDialog_)
      dialogBody_->Add(content_);
    else
      panel_->Add(content_);
    // With values 1 and 3 ticked, `held_` starts as {1, 3}; ticking row 3 in the dialog leaves {1}
    // there while the filter keeps {1, 3} until `Confirm`. Cancelled ticks need no clearing, since
    // the next opening overwrites them.
    for (std::size_t s = 0; s < sections_.size(); ++s) held_[s] = sections_[s].Ticks().Chosen();
  }
  open_ = !open_;
  Draw();
}

void FilterGroup::Close() {
  if (!open_) return;
  open_ = false;
  Draw();
}

void FilterGroup::Confirm() {
  // `Set` tells nobody, so however many sections change, `applied_` is the one notice, and it
  // comes when all the filters are written and `open_` is already false.
  for (std::size_t s = 0; s < sections_.size(); ++s) sections_[s].Ticks().Set(held_[s]);
  open_ = false;
  if (applied_) applied_();
  Draw();
}

void FilterGroup::Tick(std::size_t section, int at) {
  if (section >= sections_.size()) return;
  if (open_ && inDialog_) {
    std::set<int>& pending = held_[section];
    if (!pending.erase(at)) pending.insert(at);
  } else {
    sections_[section].Ticks().Toggle(at);
  }
  Draw();
}

bool FilterGroup::Ticked(std::size_t section, int at) const {
  if (section >= sections_.size()) return false;
  // The same condition as in `Tick`, so the checks show the set that a press would change.
  if (open_ && inDialog_) return held_[section].contains(at);
  return sections_[section].Ticks().Ticked(at);
}

void FilterGroup::Draw() {
  int ticks = 0;
  // Counts the filters, not `held_`: in the dialog the trigger's number stays put until OK. Two
  // ticks in one section and one in another show as 3.
  for (const Section& section : sections_) ticks += section.Ticks().Count();
  if (ticks == 0)
    MenuWords::Put(*label_, title_);
  else
    MenuWords::Put(*label_, [title = title_, ticks] {
      return std::string(MenuWords::Say(title)) + " · " + std::to_string(ticks);
    });
  trigger_->SetClass("dropdown--active", ticks > 0);
  if (plating_) {
    plating_->SetClass("plate--glass-edge", ticks > 0);
    plating_->SetClass("plate--glass", ticks == 0);
  }
  Display(*dialog_, open_ && inDialog_);
  panel_->Style().Set(ui::style::Visibility,
                      open_ && !inDialog_ ? ui::Visibility::Visible : ui::Visibility::Hidden);
  // Before `Lift` there is no layer to measure against or to catch presses.
  if (layer_) {
    Place();
    layer_->SetPicking(open_ ? ui::Picking::Position : ui::Picking::Ignore);
  }
  for (std::size_t at = 0; at < rows_.size(); ++at)
    checks_[at]->SetClass("dropdown__check--on", Ticked(rows_[at].first, rows_[at].second));
}

void FilterGroup::Place() {
  const Rect trigger = trigger_->WorldRect();
  // A width that is zero or not a number gives no usable rectangle, so the panel keeps its last
  // position.
  if (!(trigger.Width > 0)) return;
  const Rect layer = layer_->WorldRect();
  ui::InlineStyle& style = panel_->Style();
  // The trigger is only as wide as its word, which can be narrower than the list's rows want: the
  // list is then as wide as its sheet's floor, hanging from the trigger's right edge back over
  // the search field rather than past the screen's edge.
  const float width = std::max(trigger.Width, panel_->ResolvedNow().MinWidth.Of(0));
  // For a trigger at x 300, 80 wide, with a floor of 200 and the layer at x 0, left is 300 + 80 -
  // 200 = 180. With the trigger at x 50 the sum is -70 and is held at 0. A trigger wider than the
  // floor gives its own left edge.
  style.Set(ui::style::Left, std::max(0.f, trigger.X + trigger.Width - width - layer.X));
  style.Set(ui::style::Top, trigger.Y + trigger.Height - layer.Y + PanelGap);
  style.Set(ui::style::Width, width);
}

// `inDialog_` outlives closing, so while closed this is the list last opened, or the panel before
// any opening.
ui::Element& FilterGroup::List() const { return inDialog_ ? *dialog_ : *panel_; }

ui::Element* FilterGroup::Row(std::size_t section, int at) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].first == section && rows_[i].second == at) return rowElements_[i].get();
  return nullptr;
}

bool FilterGroup::Touched(const ui::Element& element) {
  return element.IsUnderClass(presentation::TouchLayout::Class);
}

}  // namespace quennath::menus
