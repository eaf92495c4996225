/*
 * Draws the deck list from a `Listing` and passes presses to its `Actions`. `Draw` throws away all
 * rows and makes them again, each handler keeping a copy of its deck's id, so no row depends on
 * the documents afterwards. Which deck is selected or active is read from the listing and not kept
 * here. `rows_` maps ids to the rows of the latest `Draw`, which lets `ShowSleeve` change one
 * sleeve without a redraw.
 */
#include "menus/decks/deck_manager_list.h"

#include <string>
#include <utility>

#include "core/unicode.h"
#include "menus/kit/deck_visuals.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using words::MenuWords;

ui::Ref<> Part(std::string_view name, std::string_view className) {
  auto part = ui::Make<>();
  part->SetName(std::string(name));
  part->AddClass(className);
  return part;
}

// Picking is off so that a press on the text goes to the row, and markup is off so that a deck's
// name shows just as it was typed.
ui::Ref<ui::Label> Words(std::string_view name, std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  for (std::string_view each : classes) label->AddClass(each);
  label->SetPicking(ui::Picking::Ignore);
  label->SetMarkup(false);
  return label;
}

ui::Ref<ui::Button> Link(std::string_view name, std::string_view english, float rightMargin,
                         std::function<void()> clicked) {
  auto link = ui::Make<ui::Button>();
  link->SetName(std::string(name));
  link->AddClass("btn--link");
  link->AddClass("t-display");
  link->Style().Set(ui::style::MarginRight, rightMargin);
  MenuWords::Put(*link, english);
  link->Clicked().connect(std::move(clicked));
  return link;
}

// Half of each side gives a true circle only on a square element, such as the 8 by 8 dot.
void Circle(ui::Element& element) { element.Style().SetBorderRadius(ui::Length::Percent(50)); }

}  // namespace

// Takes shared references to both elements, so they live at least as long as this object.
DeckManagerList::DeckManagerList(ui::Element& list, ui::Label& count, bool touch, Actions actions)
    : list_(list.shared_from_this()),
      count_(std::static_pointer_cast<ui::Label>(count.shared_from_this())),
      touch_(touch),
      actions_(std::move(actions)) {}

std::string DeckManagerList::Caps(std::optional<std::string_view> name) {
  return name ? unicode::ToUpper(*name) : std::string();
}

void DeckManagerList::Draw(const Listing& listing) {
  list_->Clear();
  // Cleared together with the list, or `ShowSleeve` would find rows that are no longer in it.
  rows_.clear();
  count_->SetMarkup(false);
  count_->SetText(std::to_string(listing.Decks.size()));
  for (const DeckDocument& deck : listing.Decks) {
    ui::Ref<> row = Row(deck, deck.Id() == listing.Active, listing);
    list_->Add(row);
    // The row is moved only after the list has been given it. Should two decks have the same id,
    // both show, but the map keeps the later row.
    rows_.insert_or_assign(deck.Id(), std::move(row));
  }
  // The foot is made again on each draw, so `newDeckButton_` and `importButton_` refer to the
  // newest buttons only.
  list_->Add(Foot());
  if (listing.Unreadable > 0) {
    ui::Ref<ui::Label> unreadable = Words("unreadable", {"t-display", "t-caption"});
    unreadable->Style().Set(ui::style::MarginTop, 10);
    unreadable->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
    // The count is copied, as the listing need not outlive this call. A count of 1 takes the first
    // wording, 3 the second.
    MenuWords::Put(*unreadable, [count = listing.Unreadable] {
      return MenuWords::Counted(count, "{0} DECK FILE COULD NOT BE READ AND WAS LEFT ALONE",
                                "{0} DECK FILES COULD NOT BE READ AND WERE LEFT ALONE");
    });
    list_->Add(std::move(unreadable));
  }
}

ui::Ref<> DeckManagerList::Row(const DeckDocument& deck, bool active, const Listing& listing) {
  ui::Ref<> cell = DeckVisuals::Cell(std::string(CellPrefix) + deck.Id(), &deck, {});
  cell->AddClass(CellClass);
  // Selected and active are separate marks: selection is worn by the whole cell, while the active
  // deck only colours the dot.
  DeckVisuals::Select(cell.get(), listing.Selected && *listing.Selected == deck.Id());

  ui::Ref<> body = Part("body", "mm-deck__body");
  ui::Ref<> sleeve = DeckVisuals::CardSlot("sleeve", SleeveWide);
  DeckVisuals::Back(*sleeve, &DeckVisuals::SleeveOf(&deck, listing.Offered));
  body->Add(std::move(sleeve));
  ui::Ref<> words = Part("words", "mm-deck__words");
  ui::Ref<ui::Label> name = Words("name", {"t-display", "mm-deck__name"});
  name->SetText(Caps(deck.Name));
  words->Add(std::move(name));
  // Without guidance a default one makes the summary, so the line is always there.
  words->Add(MetaLabel(listing.Guidance ? listing.Guidance->Summarise(deck)
                                        : decks::DeckGuidance().Summarise(deck)));
  body->Add(std::move(words));
  ui::Ref<> dot = Part("active", "deck-cell__dot");
  dot->SetPicking(ui::Picking::Ignore);
  dot->Style().Set(ui::style::Width, 8);
  dot->Style().Set(ui::style::Height, 8);
  // Keeps the dot round when a long name presses on the row's width.
  dot->Style().Set(ui::style::FlexShrink, 0);
  Circle(*dot);
  dot->Style().Set(ui::style::BackgroundColor, active ? Live : Dormant);
  body->Add(std::move(dot));
  cell->Add(std::move(body));

  ui::Ref<> foot = Part("foot", "mm-deck__foot");
  foot->AddClass("deck-cell__foot");
  const std::string id = deck.Id();
  foot->Add(Link("rename", "RENAME", 12, [this, id] { actions_.Rename(id); }));
  foot->Add(Link("duplicate", "DUPLICATE", 12, [this, id] { actions_.Duplicate(id); }));
  foot->Add(Link("delete", "DELETE", 12, [this, id] { actions_.Delete(id); }));
  cell->Add(foot);

  TouchTargets::Pressable(*cell);
  // A press on a link of the foot is the link's alone: the link has often drawn the list anew
  // by the time the press reaches the cell.
  ui::Element* footHeld = foot.get();
  cell->On<ui::ClickEvent>([this, id, footHeld](ui::ClickEvent& click) {
    // A click without a target counts as a press on the row.
    if (click.Target && footHeld->Contains(*click.Target)) return;
    actions_.Select(id);
  });
  return cell;
}

// The summary is taken by value and moved into the text function, which therefore needs neither
// the deck nor the guidance later.
ui::Ref<ui::Label> DeckManagerList::MetaLabel(decks::DeckSummary summary) const {
  ui::Ref<ui::Label> meta = Words("meta", {"t-display", "t-caption", "deck-cell__meta"});
  meta->Style().Set(ui::style::WhiteSpace,
                    touch_ ? ui::WhiteSpace::NoWrap : ui::WhiteSpace::Normal);
  MenuWords::Put(*meta, [summary = std::move(summary)] { return summary.MetaLine(); });
  return meta;
}

ui::Ref<> DeckManagerList::Foot() {
  ui::Ref<> foot = ui::Make<>();
  foot->SetName("list-foot");
  ui::InlineStyle& style = foot->Style();
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::FlexWrap, ui::FlexWrap::Wrap);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::MarginTop, 14);
  newDeckButton_ = Link("new-deck", NewEntry, 16, [this] { actions_.NewDeck(); });
  importButton_ = Link("import", "IMPORT", 12, [this] { actions_.Import(); });
  foot->Add(newDeckButton_);
  foot->Add(importButton_);
  return foot;
}

// An id with no row is ignored. Only the picture changes; the next `Draw` takes the sleeve from
// the deck again through `SleeveOf`.
void DeckManagerList::ShowSleeve(std::string_view id, const Sleeve& sleeve) {
  const auto row = rows_.find(id);
  if (row == rows_.end()) return;
  if (ui::Ref<> slot = row->second->Find("sleeve")) DeckVisuals::Back(*slot, &sleeve);
}

}  // namespace quennath::menus
