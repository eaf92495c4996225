/*
 * Runs the deck editing screen, binding a layout tree to an editor that holds the working deck, a
 * query that picks the vault's cards, and views that draw the lanes, the vault and the hero card.
 * An edit goes to the editor first, and once accepted Redraw summarises the deck and draws the
 * parts again from it. Search and sort order redraw the vault alone, and a selection just moves
 * the marker and redraws the hero. The constructor's steps depend on elements found or made by
 * earlier ones. Working changes reach the deck store through Save.
 */
#include "menus/decks/builder/deck_builder_screen.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/decks/builder/deck_controls.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/kit/phone_typing.h"
#include "menus/kit/touch_targets.h"
#include "menus/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/cards/printed_face.h"
#include "presentation/services/sounds.h"
#include "presentation/services/touch_layout.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// These times are held twice, in milliseconds on the screen and in seconds on the notice, and a
// change to one alone stops the build. Dividing by 1000.0 keeps fractions: 250 milliseconds become
// 0.25 seconds, where whole numbers would give 0.
static_assert(DeckSavedNotice::Shown == Seconds(DeckBuilderScreen::SavedMilliseconds / 1000.0));
static_assert(DeckSavedNotice::Fade == Seconds(DeckBuilderScreen::SavedFadeMilliseconds / 1000.0));

// Turns a pointer that must be there into a reference, so that the constructor can check its
// arguments inside the initialiser list, before its body runs.
template <class T>
T& Present(T* given, std::string_view name) {
  if (!given) throw ArgumentError(name, "the deck builder needs its " + std::string(name));
  return *given;
}

// Does the same for callables taken by value, where an empty std::function tests false. For a
// pointer the overload above is the more specialised match and wins.
template <class F>
F Present(F given, std::string_view name) {
  if (!given) throw ArgumentError(name, "the deck builder needs its " + std::string(name));
  return given;
}

/// Checks the root before the store, so that the first missing argument is named.
decks::DeckStore& Checked(ui::Element* root, decks::DeckStore* store) {
  if (!root) throw ArgumentError("root", "the deck builder needs the tree it stands in");
  return Present(store, "store");
}

// Finds an element the screen cannot work without. The message is the same whichever name is
// absent, so a failed load does not tell which element the layout lacks. Parts that may be absent
// are looked up with Find and tested by their users instead.
template <class T = ui::Element>
ui::Ref<T> Need(ui::Element& root, std::string_view name) {
  if (ui::Ref<T> found = root.Find<T>(name)) return found;
  throw InvalidOperationError(std::string(DeckBuilderScreen::MissingElement));
}

// Stretches a layer over the whole of its parent, and takes the layer itself out of picking so
// that it does not swallow presses meant for what lies beneath it.
void Cover(ui::Element& layer) {
  ui::InlineStyle& style = layer.Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Left, 0);
  style.Set(ui::style::Top, 0);
  style.Set(ui::style::Right, 0);
  style.Set(ui::style::Bottom, 0);
  layer.SetPicking(ui::Picking::Ignore);
}

void Display(ui::Element& element, bool shown) {
  element.Style().Set(ui::style::Display, shown ? ui::Display::Flex : ui::Display::None);
}

}  // namespace

DeckBuilderScreen::DeckBuilderScreen(ui::Element* root, decks::DeckStore* store,
                                     SettingsStore* profile, Catalogue catalogue,
                                     MenuSession* session, TopBarScreen::BackFunction back,
                                     Saved saved)
    : decks_(Checked(root, store)),
      settings_(Present(profile, "profile")),
      catalogue_(Present(std::move(catalogue), "catalogue")),
      session_(Present(session, "session")),
      leave_(Present(std::move(back), "back")),
      saved_(std::move(saved)),
      screen_(root->shared_from_this()) {
  // The order of these steps matters. FitHead needs the title from the chrome, Columns and Lanes
  // need what Find has stored, Expander needs the screen's own tree, and FilterControls lifts its
  // panel onto the layer made by Layers. Refresh comes last because drawing uses the views, the
  // sort row, the buttons and the tile handler.
  chrome_ = std::make_unique<TopBarScreen>(root, Title, [this] { return Leave(); });
  Find(*root);
  FitHead(*root);
  Columns(*root);
  Headers(*root);
  Lanes(*root);
  heroPanel_ = std::make_unique<DeckHeroPanel>(hero_, add_, remove_);
  Buttons();
  SearchField();
  Layers(*root);
  FilterControls(*root);
  SizeHooks();
  // The handler is taken before the first draw, since Drawing passes it along with the other
  // settings for the tiles. The drag is made after the presses and joined to them through
  // SetTravel, which the destructor undoes.
  presses_ = std::make_unique<DeckTilePresses>(*this, *root);
  handle_ = presses_->Handler();
  drag_ = std::make_shared<DeckTileDrag>(*this);
  presses_->SetTravel(drag_);
  Refresh();
}

DeckBuilderScreen::~DeckBuilderScreen() {
  // The presses hand nothing more to a drag that goes before them.
  if (presses_) presses_->SetTravel(nullptr);
}

void DeckBuilderScreen::LetGo() {
  // The size hooks are connected before the presses exist, and opening a deck also comes through
  // here, so a call with nothing to let go of must do nothing.
  if (presses_) presses_->Let();
}

void DeckBuilderScreen::Find(ui::Element& root) {
  subject_ = Need<ui::Label>(root, "subject");
  status_ = Need<ui::Label>(root, "status");
  actions_ = Need(root, "actions");
  hero_ = Need(root, "hero");
  add_ = Need<ui::Button>(root, "add");
  remove_ = Need<ui::Button>(root, "remove");
  mainGrid_ = Need(root, "grid-main");
  legendGrid_ = Need(root, "grid-legend");
  wishGrid_ = Need(root, "grid-wish");
  vaultScroll_ = Need<ui::ScrollView>(root, "vault");
  search_ = Need<ui::TextField>(root, "search");
  sortRow_ = Need(root, "sort");
  // A phone's menus keep their authored scale rather than a density's, and are laid out for touch
  // all the same.
  touch_ = root.IsUnderClass(presentation::TouchLayout::Class);
  // A deck's name comes from share codes; it is never read as markup.
  subject_->SetMarkup(false);
  status_->SetMarkup(false);
  // A first vault view without a count label, so that the scroll hooks connected by Columns
  // already have a view to call. Headers replaces it once the collection's label is known.
  vault_ = std::make_unique<DeckVaultView>(vaultScroll_, nullptr);
}

void DeckBuilderScreen::FitHead(ui::Element& root) {
  // A layout without the named head keeps its title at one size.
  const ui::Ref<> head = root.Find("head");
  const ui::Ref<> standing = root.Find("standing");
  if (head && standing)
    headFit_ = std::make_unique<DeckHeadFit>(*head, chrome_->Title(), *standing);
}

void DeckBuilderScreen::Columns(ui::Element& root) {
  // The hero and collection columns do not shrink, and the deck column takes the rest: it starts
  // from a basis of 0 and grows. With 1600 across, a hero of 300 and a collection of 500, the deck
  // gets 800. The minimum width of 0 lets it become narrower than its content would otherwise
  // allow.
  heroColumn_ = hero_;
  deckColumn_ = root.Find("deck");
  collectionColumn_ = root.Find("collection");
  if (!deckColumn_ || !collectionColumn_) throw InvalidOperationError(std::string(MissingColumn));
  heroColumn_->Style().Set(ui::style::FlexShrink, 0.f);
  collectionColumn_->Style().Set(ui::style::FlexShrink, 0.f);
  ui::InlineStyle& deck = deckColumn_->Style();
  deck.Set(ui::style::FlexGrow, 1.f);
  deck.Set(ui::style::FlexShrink, 1.f);
  deck.Set(ui::style::FlexBasis, 0);
  deck.Set(ui::style::MinWidth, 0);
  fit_ = std::make_unique<DeckColumnFit>(deckColumn_, collectionColumn_);
  // Scrolling and a change of the viewport's size both bring other vault tiles into view, so both
  // ask the vault to reveal again. Neither rebuilds the list, which is DrawVault's work.
  connections_ += vaultScroll_->Scrolled().connect([this](Vec2) { Reveal(); });
  OnGeometry(vaultScroll_->Viewport(), [this] { Reveal(); });
}

void DeckBuilderScreen::Headers(ui::Element& root) {
  const ui::Ref<> deckHeader = root.Find("deck-header");
  const ui::Ref<> collectionHeader = root.Find("collection-header");
  if (!deckHeader || !collectionHeader) throw InvalidOperationError(std::string(MissingHeader));
  // Puts the title, empties the count left by the layout and returns the count label, or null when
  // the header has none. The deck's missing count is refused below; the collection's is refused
  // inside Expander.
  const auto titled = [](ui::Element& header, std::string_view title) {
    if (const auto label = header.Find<ui::Label>("title")) MenuWords::Put(*label, title);
    const auto count = header.Find<ui::Label>("count");
    if (count) count->SetText("");
    return count;
  };
  deckCount_ = titled(*deckHeader, DeckTitle);
  collectionCount_ = titled(*collectionHeader, CollectionTitle);
  if (!deckCount_) throw InvalidOperationError(std::string(MissingHeader));
  Expander(*collectionHeader);
  vault_ = std::make_unique<DeckVaultView>(vaultScroll_, collectionCount_);
}

void DeckBuilderScreen::Lanes(ui::Element& root) {
  main_ = std::make_unique<DeckLaneView>(DeckLane::Main, root.Find("head-main"), mainGrid_,
                                         MainTitle, "main", decks::DeckGuidance::MainDeckRule);
  legends_ = std::make_unique<DeckLaneView>(DeckLane::Legends, root.Find("head-legend"),
                                            legendGrid_, LegendsTitle, "legend", LegendRule);
  wishes_ = std::make_unique<DeckLaneView>(DeckLane::Wishes, root.Find("head-wish"), wishGrid_,
                                           WishesTitle, "wish", WishRule);
  // Lanes move as the ones above them grow, and their faces follow them into view.
  for (ui::Element* grid : {mainGrid_.get(), legendGrid_.get(), wishGrid_.get()})
    OnGeometry(*grid, [this] { RevealLanes(); });
  // RevealLanes measures all three lanes against the scroll view found above the main grid, so the
  // legend and wish grids have to stand in that same scroll view. Without one there is nothing to
  // listen to here, and RevealLanes falls back to a fixed height.
  if (auto* lanes = mainGrid_->Ancestor<ui::ScrollView>()) {
    connections_ += lanes->Scrolled().connect([this](Vec2) { RevealLanes(); });
    OnGeometry(lanes->Viewport(), [this] { RevealLanes(); });
  }
}

void DeckBuilderScreen::Buttons() {
  savedNotice_ = ui::Make<ui::Label>();
  savedNotice_->SetName("saved");
  for (std::string_view each : {"status", "status--ok", "t-display", "save-notice"})
    savedNotice_->AddClass(each);
  MenuWords::Put(*savedNotice_, SavedWord);
  savedNotice_->Style().Set(ui::style::MarginRight, 10);
  savedNotice_->Style().Set(ui::style::AlignSelf, ui::Align::Center);
  notice_ = std::make_unique<DeckSavedNotice>(savedNotice_);
  // Add and Remove answer whether anything changed. The buttons have no use for the answer, as a
  // refusal leaves the screen as it was.
  connections_ += add_->Clicked().connect([this] { (void)Add(); });
  connections_ += remove_->Clicked().connect([this] { (void)Remove(); });
  share_ = DeckControls::Glass(std::string(ShareName), ShareWord, [this] { ShareDeck(); });
  share_->Style().Set(ui::style::MarginRight, 10);
  save_ =
      DeckControls::Primary(std::string(SaveName), SaveWord, [this] { (void)Save(); }, &saveLabel_);
  // The layout's own stand-ins give way to the buttons the screen hears.
  actions_->Clear();
  actions_->Add(savedNotice_);
  actions_->Add(share_);
  actions_->Add(save_);
  TouchTargets::Pressable(*share_);
  TouchTargets::Pressable(*save_);
}

void DeckBuilderScreen::SearchField() {
  MenuWords::Placeholder(*search_, SearchPrompt);
  connections_ +=
      search_->Changed().connect([this](const std::string& value) { SearchFor(value); });
  PhoneTyping::Field(search_.get(), host::KeyboardKind::Default);
}

void DeckBuilderScreen::Expander(ui::Element& header) {
  const auto count = header.Find<ui::Label>("count");
  // The parent is read while the count still stands under it; further down the count is taken out
  // and goes into the slot, and the slot goes into this parent.
  ui::Element* parent = count ? count->Parent() : nullptr;
  if (!parent) throw InvalidOperationError(std::string(MissingExpandCount));
  if (const ui::Ref<> standIn = screen_->Find(ExpandName)) standIn->RemoveFromParent();
  expandChip_ = DeckControls::Chip(std::string(ExpandName), ExpandWord, &expandLabel_);
  expandChip_->Style().Set(ui::style::FlexShrink, 0.f);
  TouchTargets::Pressable(*expandChip_);
  connections_ += expandChip_->On<ui::ClickEvent>([this] { Widen(!Expanded()); });
  ui::Ref<> slot = ui::Make();
  slot->SetName("collection-expand-slot");
  ui::InlineStyle& style = slot->Style();
  // The slot is pinned to the right edge and lies outside the normal flow, so the count and the
  // chip take no room from the header's other content. The chip does not shrink when the count's
  // text grows.
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Right, 0);
  style.Set(ui::style::Top, 0);
  style.Set(ui::style::Bottom, PanelHeaderGap);
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  count->RemoveFromParent();
  count->Style().Set(ui::style::MarginRight, 10);
  slot->Add(count);
  slot->Add(expandChip_);
  parent->Add(slot);
}

void DeckBuilderScreen::Layers(ui::Element& root) {
  // The filter panel's layer joins the root before the leave prompt is built, and the layer for
  // carried cards after it. Drawing hands the carried layer to the tiles as the place for a copy
  // in hand.
  layer_ = ui::Make();
  layer_->SetName("over-layer");
  Cover(*layer_);
  root.Add(layer_);
  prompt_ =
      std::make_unique<DeckLeavePrompt>(root, [this] { Cancel(); }, [this] { (void)Discard(); });
  carried_ = ui::Make();
  carried_->SetName("carried-layer");
  Cover(*carried_);
  root.Add(carried_);
  shareDialog_ = std::make_unique<DeckShareOverlay>(screen_);
}

void DeckBuilderScreen::SizeHooks() {
  // A window that changes size, or a screen that is put away, moves everything under a card in
  // hand: it goes back where it came from.
  connections_ += screen_->On<ui::GeometryEvent>([this](ui::GeometryEvent& changed) {
    // A change of place alone keeps the card in hand; the width or the height has to differ.
    if (changed.Old.Width != changed.New.Width || changed.Old.Height != changed.New.Height) LetGo();
  });
  connections_ += screen_->On<ui::DetachEvent>([this] { LetGo(); });
  OnGeometry(*screen_, [this] {
    const Rect& at = screen_->Layout();
    Resize(at.Width, at.Height);
  });
  // On touch both columns trigger a fit that takes no screen size, only whether the panel is
  // scaled. On the desktop the fit works from the screen's width and height, so the collection
  // column's event passes those on and not its own size.
  if (touch_) {
    OnGeometry(*deckColumn_, [this] { TouchResize(); });
    OnGeometry(*collectionColumn_, [this] { TouchResize(); });
  } else {
    OnGeometry(*collectionColumn_, [this] {
      const Rect& at = screen_->Layout();
      Resize(at.Width, at.Height);
    });
  }
}

void DeckBuilderScreen::OnGeometry(ui::Element& element, std::function<void()> changed) {
  connections_ += element.On<ui::GeometryEvent>(std::move(changed));
}

// Opening and drawing.

void DeckBuilderScreen::Refresh() {
  // With a deck already in the editor this redraws and loads nothing, so unsaved edits survive a
  // refresh. Otherwise the active deck is tried, then the first stored one. When the store is
  // empty, the first attempt has already drawn the screen without a deck.
  if (editor_.HasDeck()) {
    Redraw();
    return;
  }
  Open(decks_.ActiveDeck());
  if (editor_.HasDeck()) return;
  const std::vector<decks::DeckDocument> all = decks_.All();
  if (!all.empty()) Open(all.front().Id());
}

void DeckBuilderScreen::Open(std::string_view deckId) {
  // A copy in hand belongs to the deck it was lifted from.
  LetGo();
  editor_.Open(decks_.Get(deckId));
  prompt_->Hide();
  notice_->Hide();
  // Another deck's tiles appear in place without animation. The selection follows the draw because
  // Mark works on the tiles that DrawLanes has filled.
  Quietly([this] { Redraw(); });
  SelectFirst();
}

void DeckBuilderScreen::Redraw() {
  const ProfileSection::Scope timed(RedrawMarker);
  // The summary is made before anything is drawn, because DrawChrome takes the status line and the
  // state of the save button from it.
  editor_.Summarise(Guidance());
  DrawChrome();
  DrawLanes();
  DrawVault();
  DrawHero();
}

void DeckBuilderScreen::DrawChrome() {
  const decks::DeckDocument* deck = editor_.Editing();
  if (deck)
    MenuWords::Put(*subject_,
                   [name = presentation::PrintedFace::Caps(deck->Name)] { return name; });
  else
    MenuWords::Put(*subject_, NoDeck);
  // No summary hides the status altogether, and then neither colour class is set. With one,
  // exactly one of the two classes applies, depending on whether the deck is legal.
  const std::optional<decks::DeckSummary>& summary = editor_.Summary();
  Display(*status_, summary.has_value());
  status_->SetClass("status--ok", summary && summary->Legal());
  status_->SetClass("status--warn", summary && !summary->Legal());
  if (summary) {
    // The status is given as a function that works the words out when called. It holds its own
    // copy of the deck, so later edits do not leak into it, but it points at the guidance, which
    // must stay where it is. A summary must come with a deck, since the copy is taken without
    // another check.
    const decks::DeckGuidance* guidance = &Guidance();
    const decks::DeckDocument copy = *deck;
    MenuWords::Put(*status_, [guidance, copy] {
      const decks::DeckSummary now = guidance->Summarise(copy);
      return now.Legal() ? now.Status() : presentation::PrintedFace::Caps(now.Problems.front());
    });
  }
  // Saving needs a legal deck, while sharing needs just an open one, so an unfinished deck can
  // still be shared.
  save_->SetEnabled(summary && summary->Legal());
  share_->SetEnabled(deck != nullptr);
}

void DeckBuilderScreen::DrawLanes() {
  const ProfileSection::Scope timed(LanesMarker);
  const decks::DeckLanes lanes = editor_.Lanes(Guidance());
  // Both values are read before Fill replaces them. The slide at the end compares the old number
  // of rows with the new one, and a lane that was never drawn has no old place to move from.
  const int oldRows = main_->Rows();
  const bool wasDrawn = main_->Drawn();
  const TileDrawing drawing = Drawing();
  const DeckLaneView::Layout layout{
      .Columns = Columns(), .Margin = LaneGutter(), .TileWidth = LaneTile()};
  main_->Fill(lanes.Main, DeckGrid::CapOf(DeckLane::Main), layout, drawing);
  legends_->Fill(lanes.Legends, LegendsShown, layout, drawing);
  wishes_->Fill(lanes.Wishes, DeckGrid::CapOf(DeckLane::Wishes), layout, drawing);
  RevealLanes();
  for (DeckLaneView* lane : {main_.get(), legends_.get(), wishes_.get()}) lane->EndDrawing();
  Mark();
  if (wasDrawn && main_->Rows() != oldRows && drawing.Animate) {
    // The distance the lower lanes were moved by the main lane's change of height. With a card
    // height of 100 and a gutter of 8, going from 4 rows to 5 gives 108 * (4 - 5) = -108, and
    // going back gives 108. Distances under half a unit are not worth a slide.
    const float by = (presentation::MenuCardFace::Height(LaneTile()) + LaneGutter()) *
                     static_cast<float>(oldRows - main_->Rows());
    if (std::fabs(by) >= 0.5f) {
      legends_->Slide(by);
      wishes_->Slide(by);
    }
  }
}

void DeckBuilderScreen::DrawVault() {
  const ProfileSection::Scope timed(VaultMarker);
  // The tiles are worked out from the list before both are moved into the view. Swapping these
  // steps would build the tiles from an emptied list.
  std::vector<wire::CatalogueEntry> listed = query_.Listed(Guidance());
  std::vector<decks::DeckCopy> tiles = query_.Tiles(listed);
  vault_->Draw(std::move(listed), std::move(tiles), Shelves(), VaultTileDrawn(), Drawing(),
               [this](std::string_view card, wire::Finish finish) {
                 return static_cast<int>(editor_.CopiesIn(card, finish));
               });
}

void DeckBuilderScreen::Reveal() {
  vault_->Reveal(Drawing(), [this](std::string_view card, wire::Finish finish) {
    return static_cast<int>(editor_.CopiesIn(card, finish));
  });
}

void DeckBuilderScreen::RevealLanes() {
  // Before the deck column is laid out in a panel, a lane makes the faces of the rows within a
  // window's height of its top; once laid out, those near its scroll view's viewport.
  constexpr double unlaidHeight = 840;
  const TileDrawing drawing = Drawing();
  ui::ScrollView* lanes = mainGrid_->Ancestor<ui::ScrollView>();
  // A viewport without a height, or one not yet in a panel, counts as not laid out. The offset is
  // then 0 and the fixed height stands in, so the first rows still get their faces.
  const double height = lanes ? lanes->Viewport().Layout().Height : 0;
  const bool laidOut = lanes && lanes->Panel() && height > 0;
  for (DeckLaneView* lane : {main_.get(), legends_.get(), wishes_.get()}) {
    // The grid's place in the scrolled content does not move as the content scrolls.
    const double offset =
        laidOut ? lanes->Offset().y - (lane->Grid().WorldRect().Y - lanes->Content().WorldRect().Y)
                : 0;
    // The offset is how far the viewport's top lies below the lane's top. Scrolled by 300, a grid
    // that starts 500 into the content has 300 - 500 = -200, so the lane begins 200 below the
    // viewport's top.
    lane->Reveal(RowWindow::Of(offset, laidOut ? height : unlaidHeight, lane->Pitch()), drawing);
  }
}

void DeckBuilderScreen::Quietly(const std::function<void()>& draw) {
  // The old value is put back, not simply false, so a quiet draw inside another leaves the outer
  // one quiet. An exception restores it too; otherwise the screen would stay without animation
  // afterwards.
  const bool was = std::exchange(quiet_, true);
  try {
    draw();
  } catch (...) {
    quiet_ = was;
    throw;
  }
  quiet_ = was;
}

TileDrawing DeckBuilderScreen::Drawing() const {
  // This does not load the catalogue, so the guidance is null until Guidance has been called. A
  // reveal from a geometry event can come that early; DrawLanes and DrawVault ask for the guidance
  // before they call this.
  return {.Guidance = guidance_ ? &*guidance_ : nullptr,
          .Vision = settings_.Vision(),
          .Animate = !quiet_ && !settings_.ReduceMotion(),
          .Carried = carried_.get(),
          .Pictures = pictures_,
          .Handle = handle_};
}

void DeckBuilderScreen::SetPictures(std::shared_ptr<presentation::CardPictures> pictures) {
  // Nothing is redrawn here: the pictures reach the tiles with the next drawing or reveal.
  pictures_ = std::move(pictures);
}

// Fitting.

void DeckBuilderScreen::Resize(float width, float height) {
  if (touch_) {
    TouchResize();
    return;
  }
  // Lanes and vault are drawn again only when the fit answers true, so a geometry event that
  // changes nothing costs no drawing. The redraw is quiet, because no card was added or removed.
  if (fit_->Fit(width, height))
    Quietly([this] {
      DrawLanes();
      DrawVault();
    });
}

void DeckBuilderScreen::TouchResize() {
  if (fit_->FitTouch(Scaled()))
    Quietly([this] {
      DrawLanes();
      DrawVault();
    });
}

bool DeckBuilderScreen::Scaled() const {
  // Before the screen stands in a panel there is no width to judge by, and the answer is false.
  // The width tested is that of the panel's root, not of this screen.
  if (!touch_ || !screen_->Panel()) return false;
  return screen_->Panel()->Root().Layout().Width >= DeckGrid::ScaledPanelWidth;
}

void DeckBuilderScreen::Widen(bool wanted) {
  if (Expanded() == wanted) return;
  // The open filter panel and any card in hand are put away before the columns move beneath them.
  // The chip's word is chosen after the fit has changed, so it names what the next press will do.
  Shut();
  LetGo();
  const Rect& at = screen_->Layout();
  fit_->Widen(wanted, touch_, at.Width, at.Height);
  MenuWords::Put(*expandLabel_, Expanded() ? CollapseWord : ExpandWord);
  // On touch the size hooks refit; on the desktop an unresolved size leaves the vault as it is.
  const auto resolved = [](float side) { return std::isfinite(side) && side > 0; };
  if (!touch_ && resolved(at.Width) && resolved(at.Height)) Quietly([this] { DrawVault(); });
}

// Searching.

void DeckBuilderScreen::SearchFor(std::string text) {
  query_.Search = std::move(text);
  // The text is written back without raising the field's change signal, which would lead straight
  // back here. This also keeps the field in step when the search is set from code and not by
  // typing.
  search_->SetValueSilently(query_.Search);
  DrawVault();
}

// Filters and sorting.

void DeckBuilderScreen::FilterControls(ui::Element& root) {
  // A filter changed from the panel or through the Toggle methods below arrives at the same
  // handler, so those methods do no drawing of their own. The handler redraws the panel as well as
  // the screen.
  query_.Kinds.OnChanged([this] { Filtered(); });
  query_.Resources.OnChanged([this] { Filtered(); });
  query_.FinishFilter.OnChanged([this] { Filtered(); });
  const ui::Ref<> group = root.Find(FilterGroupName);
  std::vector<FilterGroup::Section> sections;
  const auto names = [](const auto& listed) {
    return std::vector<std::string>(listed.begin(), listed.end());
  };
  sections.emplace_back("TYPE", query_.Kinds, names(KindNames), KindWords);
  sections.emplace_back("RESOURCE", query_.Resources, names(ResourceNames), ResourceWords);
  sections.emplace_back(std::string(FinishesTitle), query_.FinishFilter, names(FinishNames),
                        FinishWords);
  everything_ = std::make_unique<FilterGroup>(group ? group->Find("group-filter").get() : nullptr,
                                              std::string(FiltersWord), std::move(sections),
                                              [this] { Redraw(); });
  everything_->Lift(*layer_, [this] { Shut(); });
  // A press on the layer itself, beside the open panel, closes it.
  connections_ += layer_->On<ui::PointerDownEvent>([this](ui::PointerDownEvent& press) {
    // Presses on the panel's own controls also pass through this layer but have another target,
    // and must not close the panel.
    if (press.Target == layer_.get()) Shut();
  });
  sorting_ = std::make_unique<VaultSortRow>(
      *sortRow_, [this](VaultOrder order) { OrderBy(order); }, [this] { ReverseOrder(); });
  DrawSortRow();
  deckSort_ = VaultSortRow::DeckSort(root.Find("deck-header").get());
  connections_ += deckSort_->On<ui::ClickEvent>([this] { SortDeck(); });
}

void DeckBuilderScreen::DrawSortRow() { sorting_->Draw(query_.Order, query_.Reversed); }

void DeckBuilderScreen::OrderBy(VaultOrder order) {
  query_.Order = order;
  DrawSortRow();
  DrawVault();
}

void DeckBuilderScreen::ReverseOrder() {
  query_.Reversed = !query_.Reversed;
  DrawSortRow();
  DrawVault();
}

void DeckBuilderScreen::ToggleKind(wire::CardKind kind) {
  query_.Kinds.Toggle(static_cast<int>(kind));
}

void DeckBuilderScreen::ToggleResource(wire::ResourceType resource) {
  query_.Resources.Toggle(static_cast<int>(resource));
}

void DeckBuilderScreen::ToggleFinish(wire::Finish finish) {
  query_.FinishFilter.Toggle(static_cast<int>(finish));
}

void DeckBuilderScreen::Filtered() {
  everything_->Draw();
  Redraw();
}

void DeckBuilderScreen::OpenFilterList() {
  // Toggle would close a panel that is already open, so a second call leaves it alone.
  if (!everything_->Open()) everything_->Toggle();
}

void DeckBuilderScreen::ConfirmFilters() { everything_->Confirm(); }

void DeckBuilderScreen::Shut() {
  if (everything_ && everything_->Open()) everything_->Close();
}

void DeckBuilderScreen::SortDeck() {
  if (!editor_.HasDeck()) return;
  // The choice is dropped before sorting because it is held as a lane and an index, and after the
  // sort that index could belong to another card. The redraw takes the marker away.
  editor_.Forget();
  editor_.Commit(DeckOrder::Sorted(editor_.Lanes(Guidance()), Guidance()));
  Redraw();
}

std::string DeckBuilderScreen::KindWords(int kind) {
  // Legendary creatures have a word of their own here; the other kinds use the word printed on the
  // card.
  if (kind == static_cast<int>(wire::CardKind::LegendaryCreature))
    return std::string(MenuWords::Say("LEGEND"));
  return presentation::PrintedFace::KindWord(static_cast<wire::CardKind>(kind));
}

std::string DeckBuilderScreen::ResourceWords(int resource) {
  return unicode::ToUpper(words::Narration::Word(static_cast<wire::ResourceType>(resource)));
}

std::string DeckBuilderScreen::FinishWords(int finish) {
  return std::string(MenuWords::Say(FinishWord(static_cast<wire::Finish>(finish))));
}

std::string_view DeckBuilderScreen::FinishWord(wire::Finish finish) {
  switch (finish) {
    case wire::Finish::Foil: return FoilWord;
    case wire::Finish::Signature: return SignatureWord;
    // A value that is neither foil nor signature reads as non-foil, so the function has a word for
    // whatever it is given.
    default: return NonFoilWord;
  }
}

// Choosing and editing.

void DeckBuilderScreen::Select(std::string_view definitionId, wire::Finish finish) {
  // A selection the editor refuses changes nothing on screen. An accepted one leaves the lanes and
  // the vault undrawn, since the deck itself is the same.
  if (!editor_.Select(Guidance(), definitionId, finish)) return;
  Mark();
  DrawHero();
}

bool DeckBuilderScreen::SelectCopy(DeckLane lane, int index) {
  if (!editor_.SelectCopy(Guidance(), lane, index)) return false;
  Mark();
  DrawHero();
  return true;
}

void DeckBuilderScreen::SelectFirst() {
  if (const decks::DeckDocument* deck = editor_.Editing()) {
    // Takes the first card of the deck that the guidance knows and skips printings absent from the
    // catalogue. With no deck, or none of its cards known, the vault's first card is chosen; with
    // an empty vault the selection stays as it was.
    for (const std::string& card : deck->Printings()) {
      if (Guidance().Printing(card)) {
        Select(card);
        return;
      }
    }
  }
  if (!Vault().empty()) Select(Vault().front().Id.Value);
}

void DeckBuilderScreen::Forget() {
  editor_.Forget();
  Mark();
}

bool DeckBuilderScreen::Add() {
  if (!CanAdd()) return false;
  // The hero is read without a check, so CanAdd must be false when there is none.
  return AddCopy(editor_.Hero()->Id.Value, HeroFinish());
}

bool DeckBuilderScreen::AddCopy(std::string_view definitionId, wire::Finish finish) {
  // The editor decides against the rules and the player's holdings. When it refuses there is no
  // redraw and no sound, and the false answer is the caller's only sign.
  if (!editor_.AddCopy(Guidance(), Holdings(), definitionId, finish)) return false;
  Redraw();
  presentation::Sounds::Play(presentation::SoundCue::DeckCardAdd);
  return true;
}

std::string DeckBuilderScreen::WhyNot(const wire::CatalogueEntry& printing, wire::Finish finish) {
  return editor_.WhyNot(Guidance(), Holdings(), printing, finish);
}

bool DeckBuilderScreen::RemoveAt(DeckLane lane, int index) {
  if (!editor_.RemoveAt(Guidance(), lane, index)) return false;
  Redraw();
  presentation::Sounds::Play(presentation::SoundCue::DeckCardRemove);
  return true;
}

bool DeckBuilderScreen::Remove() {
  if (!editor_.Remove(Guidance())) return false;
  Redraw();
  presentation::Sounds::Play(presentation::SoundCue::DeckCardRemove);
  return true;
}

void DeckBuilderScreen::Commit() {
  // Works in the opposite direction to a redraw: the cards now standing in the lane views become
  // the editor's deck. It draws nothing itself.
  editor_.Commit(
      {.Main = main_->Cards(), .Legends = legends_->Cards(), .Wishes = wishes_->Cards()});
}

void DeckBuilderScreen::StandardDeck() {
  if (!editor_.HasDeck()) return;
  editor_.StandardDeck(Guidance());
  Redraw();
  SelectFirst();
}

void DeckBuilderScreen::DrawHero() {
  const wire::CatalogueEntry* hero = editor_.Hero();
  const wire::Finish finish = HeroFinish();
  const bool open = editor_.HasDeck();
  // The text stays empty without an open deck or a hero, so an empty refusal alone does not mean
  // that a copy can be added.
  refusal_ = open && hero ? WhyNot(*hero, finish) : std::string();
  const int copies = hero ? static_cast<int>(editor_.Copies(hero->Id.Value)) : 0;
  // The lane sets the limit shown on the panel: 3 copies for the main deck, 1 for legends and
  // wishes, and 1 for a kind that has no lane. With no hero it counts as the main lane and shows
  // 3.
  const std::optional<DeckLane> lane = hero ? DeckGrid::LaneOf(hero->Kind) : DeckLane::Main;
  heroPanel_->Draw({.Printing = hero,
                    .Finish = finish,
                    .Copies = copies,
                    .Most = lane == DeckLane::Main ? 3 : 1,
                    .Owned = hero ? Holdings().Owned(hero, finish) : 0,
                    .CanAdd = CanAdd(),
                    .CanRemove = open && hero && copies > 0,
                    .Vision = settings_.Vision()},
                   Guidance().Keywords());
}

void DeckBuilderScreen::Mark() {
  const std::optional<DeckLane> chosenLane = editor_.ChosenLane();
  const int chosen = editor_.ChosenIndex();
  for (DeckLane which : {DeckLane::Main, DeckLane::Legends, DeckLane::Wishes}) {
    DeckLaneView& lane = Of(which);
    const std::vector<ui::Ref<>>& tiles = lane.Tiles();
    for (int at = 0; at < static_cast<int>(tiles.size()); ++at) {
      ui::Element& tile = *tiles[static_cast<std::size_t>(at)];
      // Tiles can outnumber the cards held, so the index must also lie below Held. With 4 cards, a
      // chosen index of 4 marks nothing even if a fifth tile exists. With no chosen lane the test
      // fails for each tile and old markers go.
      const bool wanted = chosenLane == which && chosen == at && at < lane.Held();
      const ui::Ref<> marker = tile.Find("chosen");
      // A marker is added or removed only when the tile's state differs, so repeated calls do not
      // stack markers on one tile.
      if (wanted && !marker) {
        ui::Ref<> made = ui::Make();
        made->SetName("chosen");
        made->AddClass(ChosenClass);
        made->SetPicking(ui::Picking::Ignore);
        tile.Add(made);
      } else if (!wanted && marker) {
        marker->RemoveFromParent();
      }
    }
  }
}

// Saving and leaving.

bool DeckBuilderScreen::Save() {
  decks::DeckDocument* deck = editor_.Editing();
  if (!deck || !editor_.CanSave()) return false;
  // The store comes first: if it throws, the editor is not told that the deck is saved, and the
  // player gets neither the notice nor the sound.
  decks_.Save(*deck);
  editor_.Saved();
  Redraw();
  notice_->ShowSaved();
  presentation::Sounds::Play(presentation::SoundCue::DeckSaved);
  if (saved_) (void)saved_();
  return true;
}

bool DeckBuilderScreen::Leave() {
  LetGo();
  // False tells the caller that the screen stays. With unsaved changes the prompt takes over, and
  // leaving then goes through Discard, or the prompt is closed by Cancel.
  if (!editor_.Dirty()) return leave_();
  prompt_->Show();
  return false;
}

void DeckBuilderScreen::Cancel() { prompt_->Hide(); }

bool DeckBuilderScreen::Discard() {
  LetGo();
  Cancel();
  // The editor is emptied before leaving, so the dropped edits do not come back: a later Refresh
  // finds no deck and loads one from the store.
  editor_.Open(std::nullopt);
  return leave_();
}

// Sharing.

void DeckBuilderScreen::ShareDeck() {
  // Offers the working deck, unsaved changes included. Without an open deck it does nothing.
  if (const decks::DeckDocument* deck = editor_.Editing()) shareDialog_->Offer(*deck, Guidance());
}

// What the screen holds.

const decks::DeckGuidance& DeckBuilderScreen::Guidance() {
  if (guidance_) return *guidance_;
  // The flag is set before the catalogue is called, so one that throws is not asked again on each
  // draw. The failure is logged, and an empty guidance is kept from then on, so callers still get
  // a usable reference.
  if (!std::exchange(catalogueAsked_, true)) {
    try {
      guidance_.emplace(catalogue_());
      return *guidance_;
    } catch (const std::exception& failure) {
      log::Warning("{}{}", MissingCatalogue, failure.what());
    }
  }
  return guidance_.emplace();
}

Collection DeckBuilderScreen::Holdings() const {
  // Built afresh on each call, so it follows the session's inventory as it changes. Before there
  // is an inventory it is an empty collection.
  const std::optional<web::InventoryView>& inventory = session_.Inventory();
  return inventory ? Collection(inventory->Collection) : Collection();
}

DeckLaneView& DeckBuilderScreen::Of(DeckLane lane) {
  switch (lane) {
    case DeckLane::Wishes: return *wishes_;
    case DeckLane::Legends: return *legends_;
    case DeckLane::Main: break;
  }
  return *main_;
}

}  // namespace quennath::menus
