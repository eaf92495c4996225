/*
 * Fills a row with one chip for each sort order and one for the direction, and hands presses to
 * two callbacks. A press lights nothing by itself: the chips change when `Draw` is called with the
 * order to show. When the row's geometry changes, the natural widths of its parts are added up to
 * decide whether it wears its tight class. `DeckSort` stands apart and adds a sort chip to a deck
 * header.
 */
#include "menus/decks/builder/vault_sort_row.h"

#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/decks/builder/deck_controls.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

std::string_view MemberName(VaultOrder order) {
  switch (order) {
    case VaultOrder::Cost: return "Cost";
    case VaultOrder::Kind: return "Kind";
    case VaultOrder::Name: break;
  }
  return "Name";
}

}  // namespace

VaultSortRow::VaultSortRow(ui::Element& row, std::function<void(VaultOrder)> order,
                           std::function<void()> reverse)
    : row_(row.shared_from_this()) {
  row_->Clear();
  row_->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  row_->Style().Set(ui::style::AlignItems, ui::Align::Center);
  ui::Ref<ui::Label> word = DeckControls::Caption("sort-word");
  MenuWords::Put(*word, SortWord);
  word->Style().Set(ui::style::MarginRight, 8);
  row_->Add(word);
  for (const VaultOrder each : Orders) {
    // One name serves twice: "Cost" gives the element name "sort-cost" and the word "COST".
    const std::string member(MemberName(each));
    ui::Ref<> chip =
        DeckControls::Chip("sort-" + unicode::ToLower(member), unicode::ToUpper(member));
    chip->Style().Set(ui::style::MarginRight, 5);
    TouchTargets::Pressable(*chip);
    // Each chip's handler holds its own copy of `order`, which must not be empty: calling an empty
    // `std::function` throws.
    connections_ += chip->On<ui::ClickEvent>([order, each] { order(each); });
    orderChips_.push_back(chip);
    row_->Add(chip);
  }
  // The mark is no phrase: it is bound to a producer in place of the chip's word.
  direction_ = DeckControls::Chip("sort-direction", SortWord, &directionMark_);
  MenuWords::Put(*directionMark_, [] { return std::string(Caret); });
  directionMark_->Style().Set(ui::style::FontSize, CaretSize);
  directionMark_->Style().Set(ui::style::TextAlign, ui::TextAlign::Center);
  TouchTargets::Pressable(*direction_);
  connections_ += direction_->On<ui::ClickEvent>([reverse = std::move(reverse)] { reverse(); });
  row_->Add(direction_);
  connections_ += row_->On<ui::GeometryEvent>([this] { FitTheSortRow(); });
}

void VaultSortRow::Draw(VaultOrder order, bool reversed) {
  // The chips were added in the order of `Orders`, so one index serves both.
  for (std::size_t at = 0; at < orderChips_.size(); ++at)
    Wear(*orderChips_[at], Orders[at] == order);
  directionMark_->Style().Set(ui::style::Rotate, reversed ? 0.f : 180.f);
  directionMark_->SetClass("t-gold", !reversed);
  Wear(*direction_, reversed);
}

void VaultSortRow::FitTheSortRow() {
  const float width = row_->Layout().Width;
  // Without a usable width the class stays as it is.
  if (!(width > 0)) return;
  float need = 0;
  for (const ui::Ref<>& child :
       std::vector<ui::Ref<>>(row_->Children().begin(), row_->Children().end()))
    need += Across(*child, true);
  // At 300 wide with parts needing 320 the class goes on; at exactly 320 it comes off.
  row_->SetClass(TightSortRow, width < need);
}

// Adds up children side by side at any depth, from text and styles rather than laid-out widths,
// which a narrow row may have squeezed.
float VaultSortRow::Across(ui::Element& element, bool inTheRow) {
  const ui::ComputedStyle& style = element.ResolvedNow();
  if (style.Position == ui::Position::Absolute || style.Display == ui::Display::None) return 0;
  const ui::Edges margin = element.ResolvedMargin();
  const ui::Edges padding = element.ResolvedPadding();
  float across = margin.Left + margin.Right + style.BorderLeftWidth + style.BorderRightWidth;
  if (auto* label = dynamic_cast<ui::Label*>(&element)) {
    // Rounded up to a whole unit: 41.2 counts as 42.
    if (!label->Text().empty()) across += std::ceil(label->MeasureText(label->Text()).x);
    return across + padding.Left + padding.Right;
  }
  for (const ui::Ref<>& child : element.Children()) across += Across(*child, false);
  // A chip directly in the row counts with a fixed padding, so the sum does not depend on the
  // padding it wears at the moment. With a word 42 wide, a right margin of 5 and no borders it
  // needs 47 plus twice `SortChipPadding`.
  if (inTheRow && element.HasClass("chip")) return across + 2 * SortChipPadding;
  return across + padding.Left + padding.Right;
}

void VaultSortRow::Wear(ui::Element& chip, bool on) {
  chip.SetClass("chip--on", on);
  if (chip.Children().empty()) return;
  // The first child is taken to be the chip's plate, so nothing may be put in front of it.
  ui::Element& plate = *chip.Children().front();
  plate.SetClass("plate--primary", on);
  plate.SetClass("plate--glass", !on);
}

ui::Ref<> VaultSortRow::DeckSort(ui::Element* header) {
  if (!header) throw InvalidOperationError(std::string(MissingDeckHeader));
  const auto title = header->Find<ui::Label>("title");
  // A missing title and a title without a parent end in the same error, thrown before anything is
  // added to the header.
  ui::Element* parent = title ? title->Parent() : nullptr;
  if (!parent) throw InvalidOperationError(std::string(UntitledDeckHeader));
  ui::Ref<> chip = DeckControls::Chip("deck-sort", SortWord);
  TouchTargets::Pressable(*chip);
  ui::Ref<> slot = ui::Make();
  slot->SetName("deck-sort-slot");
  ui::InlineStyle& style = slot->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Right, 0);
  style.Set(ui::style::Top, 0);
  style.Set(ui::style::Bottom, DeckBuilderScreen::PanelHeaderGap);
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  slot->Add(chip);
  parent->Add(slot);
  // The chip goes back with no click handler connected here, while its slot stays with the title's
  // parent.
  return chip;
}

}  // namespace quennath::menus
