/*
 * Keeps a layer of icons over the board for the triggers that can be declared, and sends the
 * chosen play out through the Chosen notification. PlaceDeclarations gathers the sites afresh,
 * fits a growing pool of icons to them by index, and then lets Chooser match the remembered site
 * against the new ones. A press leads either straight to Declare or to the chooser, whose rows
 * lead there too. Sites are rebuilt on each placing, so what must outlive one, the open site, the
 * listed entries and a pressed play, is held as a copy or a shared pointer.
 */
#include "presentation/screen/declarations.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_activation.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/board_overlays.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/reserve_view.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/screen/trigger_sorts.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;

/// Which of this frame's sites an icon shows.
struct ShowsSite {
  // An index into sites_, meaningful only until the sites are gathered again. SiteOf checks it
  // against the current size before using it.
  std::size_t Index;
};

// Decorative elements are taken out of picking so that they do not catch presses meant for the
// button or the board around them.
ui::Ref<> Ignoring(ui::Ref<> element) {
  element->SetPicking(ui::Picking::Ignore);
  return element;
}

ui::Ref<ui::Label> Worded(std::string name, std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  if (!name.empty()) label->SetName(std::move(name));
  for (const std::string_view named : classes) label->AddClass(named);
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

// Icons are pooled and reused for other triggers, so a texture that fails to load must clear the
// picture; otherwise the mark of the previous trigger would stay.
void ShowTheMark(ui::Element& mark, wire::Trigger trigger) {
  if (auto texture = render::Texture::Load(CardActivation::TriggerMarkResource(trigger)))
    mark.Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(texture)});
  else
    mark.Style().Clear(ui::style::BackgroundImage);
}

// Refuses zero, negative, infinite and NaN sizes, so callers can fall back to a constant while an
// element has no usable layout.
bool Sized(float value) { return std::isfinite(value) && value > 0; }

/// Both start strictly before the other ends, on both axes.
bool Overlap(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

}  // namespace

// Sibling order is the point of the inserts: the layer goes right before the dialogs and the touch
// block right after the layer, giving layer, touch block, dialogs. Without a dialogs element, or
// one with a parent, the layer and the block are placed directly under the root.
Declarations::Declarations(ui::Element& root, DuelPresenter* board, const BoardOverlays& overlays,
                           DuelNotifications& notifications, DeclareNeeds& needs)
    : board_(board),
      overlays_(overlays),
      notifications_(notifications),
      needs_(needs),
      root_(root) {
  const ui::Ref<> dialogs = root.Find(DialogsName);
  ui::Element& parent = dialogs && dialogs->Parent() ? *dialogs->Parent() : root;

  layer_ = Ignoring(ui::Make());
  layer_->SetName(std::string(LayerName));
  layer_->Style().Set(ui::style::Position, ui::Position::Absolute);
  for (const auto edge : {ui::style::Left, ui::style::Top, ui::style::Right, ui::style::Bottom})
    layer_->Style().Set(edge, ui::Length(0));
  if (dialogs)
    parent.Insert(*parent.IndexOf(*dialogs), layer_);
  else
    parent.Add(layer_);

  // The reserve button is built into the layer, so the layer has to exist by now.
  reserveView_ = ReserveView::ReserveButton(
      *layer_, ReserveView::NearName, [this] { needs_.ViewReserve(); }, connections_);

  touchTurnBlock_ = Ignoring(ui::Make());
  touchTurnBlock_->SetName("touch-turn-block");
  touchTurnBlock_->AddClass("duel-turn-touch");
  touchPlate_ = Ignoring(ui::Make());
  touchPlate_->AddClass("duel-turn-touch__plate");
  auto sheen = Ignoring(ui::Make());
  sheen->SetName("turn-sheen");
  sheen->AddClass("duel-turn-sheen");
  auto flare = Ignoring(ui::Make());
  flare->SetName("turn-flare");
  flare->AddClass("duel-turn-flare");
  touchPhase_ = Worded("touch-phase", {"t-display", "duel-turn-touch__phase"});
  touchTurn_ = Worded("touch-turn", {"t-display", "duel-turn-touch__turn"});
  for (const ui::Ref<>& part : {sheen, flare, ui::Ref<>(touchPhase_), ui::Ref<>(touchTurn_)})
    touchPlate_->Add(part);
  touchTurnBlock_->Add(touchPlate_);
  touchEndPhase_ = ui::Make<ui::Button>();
  touchEndPhase_->SetName("touch-end-phase");
  for (const char* named : {"btn", "btn--glass", "t-display", "duel-end-phase-touch"})
    touchEndPhase_->AddClass(named);
  touchEndPhase_->SetShown(false);
  // The handler holds a raw pointer, so the button is not kept alive by its own handler.
  connections_ += touchEndPhase_->On<ui::ClickEvent>(
      [this, button = touchEndPhase_.get()] { needs_.EndThePhase(*button); });
  touchTurnBlock_->Add(touchEndPhase_);
  parent.Insert(*parent.IndexOf(*layer_) + 1, touchTurnBlock_);
}

bool Declarations::InPile(const ui::Element& element) {
  for (const ui::Element* above = element.Parent(); above; above = above->Parent())
    if (above->HasClass("duel-pile")) return true;
  return false;
}

// Order matters, and cards are compared by identity. An entry without a play makes the lists
// differ, which leads Chooser to fill its rows again rather than keep them.
bool Declarations::Same(const std::vector<DeclareEntry>* was,
                        const std::vector<DeclareEntry>& now) {
  if (!was || was->size() != now.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const DeclareEntry& a = (*was)[i];
    const DeclareEntry& b = now[i];
    if (a.Card.Get() != b.Card.Get() || a.Trigger != b.Trigger || !a.Play || !b.Play ||
        !(a.Play->Action() == b.Play->Action()))
      return false;
  }
  return true;
}

ui::Ref<ui::Button> Declarations::MakeIcon(std::size_t index) {
  auto icon = ui::Make<ui::Button>();
  icon->SetName("declare-" + std::to_string(index));
  icon->AddClass("duel-declare");
  auto badge = Ignoring(ui::Make());
  badge->AddClass("duel-declare__badge");
  // The badge must stay the first child and the count the second: PlaceDeclarations reaches them
  // by position and casts the second to a label.
  icon->Add(badge);
  icon->Add(Worded({}, {"t-numeral", "duel-declare__count"}));
  connections_ += icon->On<ui::ClickEvent>([this, raw = icon.get()] { Pressed(*raw); });
  layer_->Add(icon);
  return icon;
}

void Declarations::PlaceDeclarations() {
  // Every pointer into sites_ taken before this goes stale here. Without an eye or a board the
  // list stays empty and all icons are hidden below.
  sites_.clear();
  if (overlays_.Eye() && board_) sites_ = DeclareSite::Gathered(*board_);
  while (pool_.size() < sites_.size()) pool_.push_back(MakeIcon(pool_.size()));
  declareShown_.clear();
  const Projection projection = overlays_.Projecting();
  const Rect& whole = projection.Whole();
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    ui::Button& icon = *pool_[i];
    // The pool never shrinks. With five icons and three sites, the last two are hidden and lose
    // their attachment, so SiteOf finds nothing for them. A projection without a usable width
    // hides all of them.
    if (i >= sites_.size() || !Sized(whole.Width)) {
      icon.SetShown(false);
      icon.Detach<ShowsSite>();
      continue;
    }
    DeclareSite& site = sites_[i];
    icon.Attach<ShowsSite>(i);
    const auto& children = icon.Children();
    ShowTheMark(*children[0], site.Entries.front().Trigger);
    auto& count = static_cast<ui::Label&>(*children[1]);
    const bool counted = site.Entries.size() >= 2;
    count.SetText(counted ? std::to_string(site.Entries.size()) : std::string());
    count.SetShown(counted);
    icon.SetShown(true);
    const float cardWidth = board_ ? board_->CardWidth() : 1;
    const Rect seen =
        site.Card ? projection.Seen(*site.Card) : projection.Seen(*site.Zone, cardWidth);
    // The width serves for both axes, so the icon is centred as a square: with the fallback of 34
    // and a centre at 100, left becomes 83. A badge not yet measured is passed to Stand as NAN
    // instead of a height of 0.
    const float width = Sized(icon.Layout().Width) ? icon.Layout().Width : kIconSide;
    const float badgeHeight = children[0]->Layout().Height;
    const float line = site.Stand(seen, width, Sized(badgeHeight) ? badgeHeight : NAN);
    const Vec2 centre = layer_->ToLocal({site.Seen.Center().x, line});
    icon.Style().Set(ui::style::Left, ui::Length(centre.x - width / 2));
    icon.Style().Set(ui::style::Top, ui::Length(centre.y - width / 2));
    declareShown_.push_back(pool_[i]);
  }
  // Runs last, since it searches declareShown_ and the sites that were just rebuilt.
  Chooser();
}

// The returned pointer leads into sites_, so it may be used only until the next placing. Null
// means that the icon stands for no current site.
const DeclareSite* Declarations::SiteOf(const ui::Element& icon) const {
  const auto* shows = icon.Attachment<ShowsSite>();
  return shows && shows->Index < sites_.size() ? &sites_[shows->Index] : nullptr;
}

void Declarations::Uncovered() {
  for (const auto& icon : pool_)
    if (icon->Style().Get(ui::style::Visibility)) icon->Style().Clear(ui::style::Visibility);
}

// The remembered site is a copy from an earlier placing, so it is looked up among the icons shown
// now. If it is gone or has fewer than two entries left, the chooser closes and forgets its rows;
// otherwise the copy is refreshed with the current entries.
void Declarations::Chooser() {
  const DeclareSite* open = nullptr;
  if (declaringAt_)
    for (const auto& icon : declareShown_)
      if (const DeclareSite* site = SiteOf(*icon);
          site && site->Same(&*declaringAt_) && site->Entries.size() >= 2)
        open = site;
  if (open)
    declaringAt_ = *open;
  else
    declaringAt_.reset();
  // Icons hidden under the chooser are shown again before it is placed, because it may have moved
  // or closed since.
  Uncovered();
  if (!open) {
    if (chooser_) chooser_->SetShown(false);
    choices_.clear();
    chosenFrom_.reset();
    return;
  }
  if (!chooser_) {
    chooser_ = ui::Make();
    chooser_->SetName(std::string(ChooserName));
    chooser_->AddClass("duel-declare-chooser");
    layer_->Add(chooser_);
  }
  chooser_->SetShown(true);
  // Rows are remade only when the entries changed. Chooser runs with every placing, and rebuilding
  // each time would replace a row while it is being pressed.
  if (!Same(chosenFrom_ ? &*chosenFrom_ : nullptr, open->Entries)) Fill(*open);
  PlaceChooser(*open);
  CoverUnder(*open);
}

void Declarations::Fill(const DeclareSite& site) {
  chooser_->Clear();
  choices_.clear();
  for (const DeclareEntry& entry : site.Entries) {
    auto row = ui::Make<ui::Button>();
    row->SetName("declare-choice-" + std::to_string(choices_.size()));
    row->AddClass("duel-declare-chooser__row");
    auto mark = Ignoring(ui::Make());
    mark->AddClass("duel-declare-chooser__mark");
    ShowTheMark(*mark, entry.Trigger);
    row->Add(mark);
    // An action that Waiting finds no pending trigger for leaves the name empty, and the row then
    // shows only its mark and trigger word.
    const wire::PendingTrigger* waiting = TriggerSorts::Waiting(entry.Play->Action());
    auto name = Worded({}, {"t-display", "duel-declare-chooser__name"});
    name->SetText(waiting ? waiting->CardName : "");
    row->Add(name);
    auto word = Worded({}, {"t-display", "duel-declare-chooser__word"});
    word->SetText(ScreenElements::Upper(words::Narration::Word(entry.Trigger)));
    row->Add(word);
    // The row shares ownership of its play, so the press works even after the sites have been
    // gathered again. The chooser is marked closed before declaring, because listeners may place
    // the sites during the call and would otherwise open it again.
    connections_ += row->On<ui::ClickEvent>([this, play = entry.Play] {
      declaringAt_.reset();
      Declare(play);
    });
    chooser_->Add(row);
    choices_.push_back(row);
  }
  chosenFrom_ = site.Entries;
}

// The chooser goes above the highest of the card, icon and button tops, or below the card if it
// would come within 8 of the top. Two unmeasured rows are 132 high: from a top of 100 that gives
// -44, so for a card at 100 with height 80 it stands at 186.
void Declarations::PlaceChooser(const DeclareSite& site) {
  const ui::Panel* panel = root_.Panel();
  const float panelWidth = panel ? panel->Root().Layout().Width : 0;
  const float width = Sized(chooser_->Layout().Width) ? chooser_->Layout().Width : kChooserWidth;
  const float height = Sized(chooser_->Layout().Height)
                           ? chooser_->Layout().Height
                           : kChooserRow * static_cast<float>(site.Entries.size());
  float y = std::min({site.Seen.Y, site.Top, site.ButtonTop}) - height - 12;
  if (y < 8) y = site.Seen.Y + site.Seen.Height + 6;
  // The inner max keeps the upper bound from falling below 8, which std::clamp requires. A panel
  // 800 wide and a chooser 240 wide allow 8 to 552; with no panel, x is 8.
  const float x =
      std::clamp(site.Seen.Center().x - width / 2, 8.f, std::max(8.f, panelWidth - width - 8));
  const Vec2 at = layer_->ToLocal({x, y});
  chooser_->Style().Set(ui::style::Left, ui::Length(at.x));
  chooser_->Style().Set(ui::style::Top, ui::Length(at.y));
  chooser_->BringToFront();
}

void Declarations::CoverUnder(const DeclareSite& open) {
  const Rect chooser = chooser_->WorldRect();
  const Rect grown{chooser.X - 4, chooser.Y - 4, chooser.Width + 8, chooser.Height + 8};
  for (const auto& icon : declareShown_) {
    const DeclareSite* site = SiteOf(*icon);
    if (site && site->Same(&open)) continue;
    // The position is read back from the style that PlaceDeclarations wrote, not from the layout,
    // which may still hold an earlier place.
    const Vec2 at = layer_->ToWorld({icon->Style().Get(ui::style::Left).value_or(0).Value,
                                     icon->Style().Get(ui::style::Top).value_or(0).Value});
    const float side = Sized(icon->Layout().Width) ? icon->Layout().Width : kIconSide;
    if (Overlap({at.x, at.y, side, side}, grown))
      icon->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
  }
}

// One entry is declared at once. With several, the press toggles the chooser: a second press on
// the same site closes it, and a press on another site moves it there.
void Declarations::Pressed(ui::Element& icon) {
  const DeclareSite* site = SiteOf(icon);
  if (!site) return;
  if (site->Entries.size() == 1) {
    // Declaring runs notifications that may place the sites again: hold the play itself.
    const std::shared_ptr<const PlayAffordance> play = site->Entries.front().Play;
    declaringAt_.reset();
    Declare(play);
    return;
  }
  if (declaringAt_ && site->Same(&*declaringAt_))
    declaringAt_.reset();
  else
    declaringAt_ = *site;
  Chooser();
}

// The inspect panel closes even if there is no play to send. The play goes out only when something
// listens.
void Declarations::Declare(const std::shared_ptr<const PlayAffordance>& play) {
  needs_.CloseInspect();
  if (play && !notifications_.Chosen.empty()) notifications_.Chosen.emit(play->Offered());
}

}  // namespace quennath::presentation
