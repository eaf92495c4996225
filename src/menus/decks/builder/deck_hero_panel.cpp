/*
 * Rearranges the hero column once at construction, then redraws it from a HeroLook on each Draw.
 * The constructor leaves two children in the column: a scroll view holding everything else, and
 * below it the actions strip, which stays in view. Draw creates the card face on first use and
 * afterwards updates only what differs on it, while the count lines and button states are set
 * every time.
 */
#include "menus/decks/builder/deck_hero_panel.h"

#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

ui::Ref<ui::Label> Line(std::string name) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  label->AddClass("t-display");
  label->AddClass("t-caption");
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

}  // namespace

DeckHeroPanel::DeckHeroPanel(ui::Ref<> column, ui::Ref<ui::Button> add, ui::Ref<ui::Button> remove)
    : column_(std::move(column)), add_(std::move(add)), remove_(std::move(remove)) {
  ui::Ref<> actions;
  for (const ui::Ref<>& child : column_->Children())
    if (child->Name() == "actions") actions = child;
  // The strip is the anchor for the steps below, so a column without it is refused before anything
  // has been moved.
  if (!actions)
    throw InvalidOperationError(
        "screens/DeckBuilder's hero column holds no \"actions\" strip of its own");

  ui::Ref<> ownedRow = ui::Make();
  ownedRow->SetName("owned-row");
  ownedRow->AddClass("db__owned-row");
  ownedRow->SetPicking(ui::Picking::Ignore);
  ownedRow->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  ownedRow->Style().Set(ui::style::JustifyContent, ui::Justify::SpaceBetween);
  ownedRow->Style().Set(ui::style::MarginTop, 6);
  owned_ = Line("owned");
  inDeck_ = Line("in-deck");
  ownedRow->Add(owned_);
  ownedRow->Add(inDeck_);
  // Placed directly before the actions, the row becomes the last of the children moved into the
  // scroll view below, so it ends up under the rest of the hero's content.
  column_->Insert(*column_->IndexOf(*actions), ownedRow);

  details_ = ui::Make<ui::ScrollView>(ui::ScrollMode::Vertical);
  details_->SetName("hero-details");
  details_->AddClass("db__hero-details");
  details_->HorizontalScroller().SetVisibility(ui::ScrollerVisibility::Never);
  details_->VerticalScroller().SetVisibility(ui::ScrollerVisibility::WhenNeeded);
  ui::InlineStyle& style = details_->Style();
  style.Set(ui::style::FlexGrow, 1.f);
  style.Set(ui::style::FlexShrink, 1.f);
  // Together with the shrink factor this lets the view become shorter than its content, so that it
  // scrolls instead of pushing the actions down.
  style.Set(ui::style::MinHeight, 0);
  details_->Content().Style().Set(ui::style::FlexGrow, 1.f);
  // A copy of the child list, because RemoveFromParent changes the column's own list while the
  // loop is running.
  const std::vector<ui::Ref<>> moved(column_->Children().begin(), column_->Children().end());
  for (const ui::Ref<>& child : moved) {
    if (child == actions) continue;
    child->RemoveFromParent();
    // Children keep their full height and overflow the view; if they could shrink, they would be
    // squeezed and there would be less to scroll.
    child->Style().Set(ui::style::FlexShrink, 0.f);
    details_->Add(child);
  }
  // Inserted only after the move, so the view is not among the children being moved into it.
  column_->Insert(0, details_);
  actions->Style().Set(ui::style::FlexShrink, 0.f);
}

DeckHeroPanel::~DeckHeroPanel() = default;

void DeckHeroPanel::Draw(const HeroLook& look, std::span<const std::string> keywords) {
  // The keywords are read only when the face is created; a different list passed to a later Draw
  // has no effect.
  if (!face_)
    face_ = std::make_unique<presentation::MenuCardFace>(column_, presentation::CardFaceMode::Hero,
                                                         keywords);
  // Every redraw of the screen draws the hero, mostly with the card it already shows: showing it
  // again would set the card's words and effect rows anew and lay the column out again.
  if (face_->Vision() != look.Vision) face_->SetVision(look.Vision);
  if (!look.Printing)
    face_->ShowNothing();
  else if (!face_->Shows(*look.Printing, look.Finish))
    face_->Show(*look.Printing, look.Finish);

  if (look.Printing) {
    // The lambdas copy plain numbers out of look, so they remain usable after Draw returns and
    // look is gone.
    MenuWords::Put(*inDeck_, [copies = look.Copies, most = look.Most] {
      return MenuWords::Format(InDeckShape, copies, most);
    });
    MenuWords::Put(*owned_, [owned = look.Owned] { return OwnedLine(owned); });
  } else {
    // Empty words replace the earlier lines, so the last card's counts do not linger when there is
    // no hero.
    MenuWords::Put(*inDeck_, [] { return std::string(); });
    MenuWords::Put(*owned_, [] { return std::string(); });
  }
  add_->SetEnabled(look.CanAdd);
  remove_->SetEnabled(look.CanRemove);
}

// Called from a lambda that captures no panel, so it has to build the line from the number alone.
std::string DeckHeroPanel::OwnedLine(int owned) { return MenuWords::Format(OwnedShape, owned); }

}  // namespace quennath::menus
