// The pages of the open binder and the inspect view of one card.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "menus/collection/collection_parts.h"
#include "menus/collection/collection_screen.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/cards/printed_face.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using collection_parts::Quiet;
using collection_parts::QuietLabel;

using words::MenuWords;

// The order here is the order of the rows on the tally sheet and in the owned table; a finish left
// out would get no row in either.
constexpr wire::Finish kFinishes[] = {wire::Finish::NonFoil, wire::Finish::Foil,
                                      wire::Finish::Signature};

std::string_view FinishWord(wire::Finish finish) {
  switch (finish) {
    case wire::Finish::NonFoil: return "NON-FOIL";
    case wire::Finish::Foil: return "FOIL";
    case wire::Finish::Signature: return "SIGNATURE";
  }
  // A value outside the three cases gets the non-foil word, so the function has an answer for it.
  return "NON-FOIL";
}

/// The member name in lower case, for the rows made per finish.
std::string_view FinishName(wire::Finish finish) {
  switch (finish) {
    case wire::Finish::NonFoil: return "nonfoil";
    case wire::Finish::Foil: return "foil";
    case wire::Finish::Signature: return "signature";
  }
  return "nonfoil";
}

/// Shows or hides one of a page's layers or pockets by opacity alone, so that the art inside keeps
/// its layout and its paint; what is hidden takes no press and is no touch target.
void Present(ui::Element& element, bool shown, bool pressable) {
  element.Style().Set(ui::style::Opacity, shown ? 1.F : 0.F);
  element.SetPicking(shown && pressable ? ui::Picking::Position : ui::Picking::Ignore);
  if (pressable) element.SetClass(TouchTargets::PressableClass, shown);
}

std::string Fraction(int got, int all) {
  return MenuWords::Number(got) + " / " + MenuWords::Number(all);
}

}  // namespace

// A page view.

CollectionScreen::FaceView::FaceView(CollectionScreen& screen, std::string name, bool rightHand,
                                     bool pressable, bool shadowed)
    : screen_(screen), pressable_(pressable) {
  // Show() reaches straight into the layers and pockets, so they have to exist first.
  Build(std::move(name), rightHand, pressable, shadowed);
  Show(nullptr, std::nullopt);
}

CollectionScreen::FaceView::~FaceView() = default;

// Makes the page's element tree once. The front, the back, the lining and the sleeves are siblings
// under the root; ShowLayers() later picks the one to be seen, and Dress() refills the covers and
// the lining when the binder changes.
void CollectionScreen::FaceView::Build(std::string name, bool rightHand, bool pressable,
                                       bool shadowed) {
  root_ = Quiet(std::move(name), {"binder__page"});
  if (shadowed) root_->Add(Quiet("shadow", {"binder-shadow"}));
  front_ = Quiet("front", {"binder__side"});
  back_ = Quiet("back", {"binder__side"});
  if (pressable) {
    // The click handlers sit on the layers themselves, so they stay connected when Dress() clears
    // the layers' children.
    for (const auto& [layer, kind] : {std::pair{front_.get(), BinderFaceKind::FrontCover},
                                      std::pair{back_.get(), BinderFaceKind::BackCover}}) {
      layer->SetPicking(ui::Picking::Position);
      TouchTargets::Pressable(*layer);
      // Copied by value, so the handler keeps its own kind after the loop's list is gone.
      const BinderFaceKind pressed = kind;
      connections_ += layer->On<ui::ClickEvent>([this, pressed] { screen_.PressCover(pressed); });
    }
  }
  lining_ = Quiet("lining-side", {"binder__side"});
  root_->Add(front_);
  root_->Add(back_);
  root_->Add(lining_);
  BuildSleeves(rightHand, pressable);
  // The tally sheet and the back code are made here but not yet attached. Dress() adds them to the
  // lining and the back cover after clearing those, so the same labels serve one binder after
  // another.
  BuildTallySheet();
  backCode_ = QuietLabel("back-code", {"t-display", "binder-face__back-code"});
}

// Lays out nine pockets as three rows of three, numbered row by row: k = 3 * row + column, so row
// 1, column 2 is pocket 5. The column comes back as k % 3, which is what the column masks are
// tested against.
void CollectionScreen::FaceView::BuildSleeves(bool rightHand, bool pressable) {
  sleeves_ = Quiet("sleeves", {"binder__side", "binder-sleeves"});
  holes_ = ui::Make<BinderArt::Holes>();
  holes_->SetName("holes");
  holes_->AddClass("binder-sleeves__holes");
  holes_->Left = rightHand;
  sleeves_->Add(holes_);
  ui::Ref<> grid = Quiet("grid", {"binder-sleeves__grid"});
  for (int row = 0; row < 3; ++row) {
    ui::Ref<> line = Quiet("row-" + std::to_string(row), {"binder-sleeves__row"});
    // Gaps go between pockets only, so the last row here and the last column below get 0.
    line->Style().Set(ui::style::MarginBottom, ui::Length(row < 2 ? PocketGap : 0));
    for (int column = 0; column < 3; ++column) {
      const int k = 3 * row + column;
      ui::Ref<> sleeve = Quiet("sleeve-" + std::to_string(k), {"binder-sleeves__pocket"});
      sleeve->Style().Set(ui::style::MarginRight, ui::Length(column < 2 ? PocketGap : 0));
      ui::Ref<> slot = Quiet("pocket-" + std::to_string(k), {"card-slot", PocketClass});
      slot->Add(Quiet("art", {"card-slot__art"}));
      if (pressable) {
        slot->SetPicking(ui::Picking::Position);
        TouchTargets::Pressable(*slot);
        // The handler captures the index and not the card, so a click picks whatever the pocket
        // holds at that moment. Pick() ignores a pocket whose Holds is null.
        connections_ += slot->On<ui::ClickEvent>([this, k] { screen_.Pick(pockets_[k]); });
      }
      sleeve->Add(slot);
      ui::Ref<BinderArt::Gloss> gloss = ui::Make<BinderArt::Gloss>(sleeves_.get());
      gloss->SetName("gloss");
      sleeve->Add(gloss);
      line->Add(sleeve);
      Pocket& pocket = pockets_[k];
      pocket.Sleeve = sleeve;
      pocket.Slot = slot;
      // Each pocket gets one face bound to its slot. ShowPockets() later draws into it or trades
      // its tile with the same pocket of another page.
      pocket.Face =
          screen_.Pictures()
              ? std::make_unique<presentation::MenuCardFace>(slot, presentation::CardFaceMode::Tile,
                                                             screen_.Keywords(), screen_.Pictures())
              : std::make_unique<presentation::MenuCardFace>(slot, presentation::CardFaceMode::Tile,
                                                             screen_.Keywords());
    }
    grid->Add(line);
  }
  sleeves_->Add(grid);
  root_->Add(sleeves_);
}

// The count labels are kept in finishTallies_, so ShowTallies() can write the numbers without
// searching the tree. The words beside them are set once, here.
void CollectionScreen::FaceView::BuildTallySheet() {
  tallySheet_ = Quiet("tally-sheet", {"binder-lining__sheet"});
  liningTitle_ = QuietLabel("sheet-title", {"t-display", "binder-lining__title"});
  tallySheet_->Add(liningTitle_);
  tallySheet_->Add(Quiet("", {"binder-lining__rule"}));
  ui::Ref<ui::Label> collected =
      QuietLabel("sheet-collected", {"t-display", "binder-lining__label"});
  MenuWords::Put(*collected, CollectedWord);
  tallySheet_->Add(collected);
  liningTally_ = QuietLabel("sheet-tally", {"t-display", "binder-lining__tally"});
  tallySheet_->Add(liningTally_);
  for (const wire::Finish finish : kFinishes) {
    ui::Ref<> row = Quiet("sheet-" + std::string(FinishName(finish)), {"binder-lining__row"});
    ui::Ref<ui::Label> word = QuietLabel("", {"t-display", "binder-lining__label"});
    MenuWords::Put(*word, FinishWord(finish));
    ui::Ref<ui::Label> count = QuietLabel("count", {"t-display", "binder-lining__count"});
    row->Add(word);
    row->Add(count);
    finishTallies_[finish] = count;
    tallySheet_->Add(row);
  }
}

// Sets which side the spine is on: spineLeft is true for a right-hand page. The holes are
// repainted only when their side really changes, so binding a page again to the same side costs no
// paint.
void CollectionScreen::FaceView::Bind(bool spineLeft) {
  spineLeft_ = spineLeft;
  root_->SetClass("binder__page--left", !spineLeft);
  if (holes_->Left != spineLeft) {
    holes_->Left = spineLeft;
    holes_->Repaint();
  }
}

void CollectionScreen::FaceView::Size(float wide, float tall, float pocket) {
  ui::InlineStyle& style = root_->Style();
  style.Set(ui::style::Width, ui::Length(wide));
  style.Set(ui::style::Height, ui::Length(tall));
  for (const Pocket& each : pockets_) presentation::MenuCardFace::Size(*each.Slot, pocket);
}

// Drops the page's pointers into a binder: what it shows, what it is dressed as and what its
// pockets hold. This must run before the list of binders is replaced, as Stock() does. The version
// of -1 marks the page as out of date.
void CollectionScreen::FaceView::Forget() {
  showing_ = nullptr;
  dressed_ = nullptr;
  face_.reset();
  drawnFor_ = -1;
  for (Pocket& pocket : pockets_) pocket.Holds = nullptr;
}

// Dresses the covers and the lining ahead of need, so that ShowSide() finds them done when a cover
// comes up. Binders are told apart by address, so a second call for the same one does nothing.
void CollectionScreen::FaceView::Ready(const Binder& binder) {
  if (&binder != dressed_) Dress(binder);
}

// Says whether this page may give away the tile in pocket "at". While up_ is set, it gives only
// from columns outside its filled_ mask, unless anyPocket lifts the rule. With filled_ = 3 (binary
// 011), pocket 5 lies in column 2 and may go, while pocket 4 lies in column 1 and must stay.
bool CollectionScreen::FaceView::Offers(int at, bool anyPocket) const {
  return anyPocket || !up_ || (filled_ & (1 << (at % 3))) == 0;
}

// Two absent faces count as the same, one absent and one present do not; the values are compared
// only when both are there.
bool CollectionScreen::FaceView::Same(const std::optional<BinderFace>& one,
                                      const std::optional<BinderFace>& other) {
  return one.has_value() == other.has_value() && (!one || *one == *other);
}

void CollectionScreen::FaceView::Show(const Binder* binder, std::optional<BinderFace> face,
                                      int columns, const std::vector<FaceView*>& from,
                                      bool anyPocket) {
  // The scope lives until Show() returns, so the marker also covers a call that finds nothing to
  // draw.
  const ProfileSection::Scope timed(ShowMarker);
  ShowSide(binder, face, columns, from, anyPocket);
}

void CollectionScreen::FaceView::ShowSide(const Binder* binder, std::optional<BinderFace> face,
                                          int columns, const std::vector<FaceView*>& from,
                                          bool anyPocket) {
  // A page asked for what it already shows returns at once. Binder, face, holdings version and
  // column mask must all match. Take() sets the version of a page it took a tile from to -1, so
  // that page fails this test and is drawn again.
  if (binder == showing_ && Same(face, face_) && drawnFor_ == screen_.HeldVersion() &&
      filled_ == columns)
    return;
  showing_ = binder;
  face_ = face;
  drawnFor_ = screen_.HeldVersion();
  filled_ = columns;
  Visibility(*root_, face.has_value());
  const BinderFaceKind kind = face ? face->Kind : BinderFaceKind::Blank;
  // Only the covers and the linings need dressing, so a card side or a blank one does not set it
  // off.
  if (binder && face && kind != BinderFaceKind::Side && kind != BinderFaceKind::Blank &&
      binder != dressed_)
    Dress(*binder);
  ShowLayers(face, kind);
  // One predicate serves the whole pass, because Holds() may build a Collection each time it is
  // called.
  const Predicate holds = screen_.Holds();
  ShowPockets(binder, face, kind, columns, from, anyPocket, holds);
  if (binder && kind == BinderFaceKind::InsideFront) ShowTallies(*binder, holds);
  if (binder && kind == BinderFaceKind::FrontCover)
    screen_.Tally(front_->Find<ui::Label>("tally").get(), *binder);
}

// By opacity: a change of visibility or display repaints the vector art beneath, and pockets and
// pages come and go on every frame of a page turn.
void CollectionScreen::FaceView::Visibility(ui::Element& element, bool visible) {
  element.Style().Set(ui::style::Opacity, visible ? 1.F : 0.F);
}

// A face brings up one of the four layers, and no face brings up none. The tally sheet lies inside
// the lining and shows on the inside front alone, so the inside back is the same lining without
// it.
void CollectionScreen::FaceView::ShowLayers(std::optional<BinderFace> face, BinderFaceKind kind) {
  const bool any = face.has_value();
  Present(*front_, any && kind == BinderFaceKind::FrontCover, pressable_);
  Present(*back_, any && kind == BinderFaceKind::BackCover, pressable_);
  Present(*lining_,
          any && (kind == BinderFaceKind::InsideFront || kind == BinderFaceKind::InsideBack),
          false);
  Present(*tallySheet_, any && kind == BinderFaceKind::InsideFront, false);
  Present(*sleeves_, Sleeved(face, kind), false);
}

// A blank side still shows its sleeves; it is only the cards that are missing.
bool CollectionScreen::FaceView::Sleeved(const std::optional<BinderFace>& face,
                                         BinderFaceKind kind) {
  return face && (kind == BinderFaceKind::Side || kind == BinderFaceKind::Blank);
}

void CollectionScreen::FaceView::ShowPockets(const Binder* binder, std::optional<BinderFace> face,
                                             BinderFaceKind kind, int columns,
                                             const std::vector<FaceView*>& from, bool anyPocket,
                                             const Predicate& holds) {
  // Bit n of the mask stands for column n. With columns = 5 (binary 101), columns 0 and 2 are
  // filled and pockets 1, 4 and 7 are emptied.
  const bool sleeved = Sleeved(face, kind);
  for (int k = 0; k < 9; ++k) {
    Pocket& pocket = pockets_[k];
    const bool shown = (columns & (1 << (k % 3))) != 0;
    // A windowed page hides the whole sleeve of a column outside the mask, while other pages keep
    // the sleeve and leave it empty. Clearing the inline opacity, instead of setting it to 1, lets
    // the style sheet decide again.
    if (!shown && windowed_)
      Visibility(*pocket.Sleeve, false);
    else
      pocket.Sleeve->Style().Clear(ui::style::Opacity);
    const BinderSlot* slot = shown && sleeved && binder && face && kind == BinderFaceKind::Side
                                 ? binder->At(face->Side, k)
                                 : nullptr;
    // Points into the binder and does not own the slot, which is why Forget() has to clear it
    // before the binders are replaced.
    pocket.Holds = slot;
    Present(*pocket.Slot, slot != nullptr, pressable_);
    if (!slot) continue;
    // The sheet fades a card not yet collected; the pocket's own opacity only hides it.
    pocket.Slot->Style().Clear(ui::style::Opacity);
    // A tile that is already drawn is looked for first; the face is drawn only when no page can
    // give one.
    if (!Take(k, *slot, from, anyPocket)) pocket.Face->Show(slot->Card(), slot->Finish());
    // Set on each drawing, as it depends on the holdings and not on which tile lies in the pocket.
    pocket.Slot->SetClass(MissingClass, !holds(slot->Card(), slot->Finish()));
  }
}

// Writes the held and total counts, first for the whole binder and then for each finish. With 6
// non-foil slots of which 4 are held, the non-foil row reads "4 / 6"; a finish without slots reads
// "0 / 0".
void CollectionScreen::FaceView::ShowTallies(const Binder& binder, const Predicate& holds) {
  liningTitle_->SetText(binder.Set());
  liningTally_->SetText(Fraction(binder.Held(holds), static_cast<int>(binder.Slots().size())));
  for (const wire::Finish finish : kFinishes) {
    int count = 0, got = 0;
    for (const BinderSlot& slot : binder.Slots()) {
      if (slot.Finish() != finish) continue;
      ++count;
      got += holds(slot.Card(), finish) ? 1 : 0;
    }
    // at() relies on BuildTallySheet() having stored a label for each finish in kFinishes.
    finishTallies_.at(finish)->SetText(Fraction(got, count));
  }
}

// Tries to fill pocket k without drawing. It succeeds when the pocket's own face already shows the
// card in that finish, or when pocket k of another page does and may be given up; otherwise the
// caller has to draw.
bool CollectionScreen::FaceView::Take(int k, const BinderSlot& slot,
                                      const std::vector<FaceView*>& from, bool anyPocket) {
  presentation::MenuCardFace& mine = *pockets_[k].Face;
  if (mine.Shows(slot.Card(), slot.Finish())) return true;
  for (FaceView* view : from) {
    if (view == this || !view->Offers(k, anyPocket)) continue;
    presentation::MenuCardFace& theirs = *view->pockets_[k].Face;
    if (!theirs.Shows(slot.Card(), slot.Finish())) continue;
    // Pocket k lies at the same place on every page, so the traded tile needs no new art.
    mine.Trade(theirs);
    // The other page no longer holds the tile it drew, so its record is out of date and its next
    // Show() must draw.
    view->drawnFor_ = -1;
    return true;
  }
  return false;
}

// Clears each of the three layers before filling it, so nothing of the previous binder is left.
// The front comes from the same BuildFront() as the covers on the shelf, which keeps the two
// alike.
void CollectionScreen::FaceView::Dress(const Binder& binder) {
  dressed_ = &binder;
  front_->Clear();
  screen_.BuildFront(*front_, binder, false);

  back_->Clear();
  screen_.Leather(*back_, binder, false);
  back_->Add(Quiet("cover-spine", {"binder-face__spine", "binder-face__spine--right"}));
  ui::Ref<BinderArt::Stitches> stitches = ui::Make<BinderArt::Stitches>();
  stitches->SetName("stitches");
  back_->Add(stitches);
  ui::Ref<BinderArt::Corners> corners = ui::Make<BinderArt::Corners>();
  corners->SetName("corners");
  // The back cover mirrors the front: its spine takes the right-hand class, so its corners go to
  // the left.
  corners->Left = true;
  back_->Add(corners);
  ui::Ref<> face = Quiet("back-face", {"binder-face__back"});
  ui::Ref<> logo = Quiet("back-logo", {"binder-face__logo"});
  // When no picture can be loaded, the logo element stays without one and the rest of the cover is
  // still built.
  if (auto picture = ui::VectorPicture::Load(LogoResource))
    logo->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
  face->Add(logo);
  backCode_->SetText(binder.Set());
  face->Add(backCode_);
  back_->Add(face);

  lining_->Clear();
  screen_.Leather(*lining_, binder, true);
  lining_->Add(Quiet("lining-edge", {"binder-lining__edge"}));
  lining_->Add(tallySheet_);
}

// The inspect view.

void CollectionScreen::BuildOwned() {
  // Adds a row for each finish to the table found in the layout. The rows are made once, and
  // Inspect() shows or hides them, so its at() lookups rely on this having run.
  const ui::Ref<> table = root_->Find("inspect-owned");
  if (!table) throw InvalidOperationError(std::string(NoOwnedTable));
  const ui::Ref<ui::Label> title = table->Find<ui::Label>("inspect-owned-title");
  if (!title) throw ArgumentError("element", "screens/Collection has no inspect-owned-title label");
  MenuWords::Put(*title, OwnedWord);
  for (const wire::Finish finish : kFinishes) {
    ui::Ref<> row =
        Quiet("owned-" + std::string(FinishName(finish)), {"collection-inspect__owned-row"});
    ui::Ref<ui::Label> word = QuietLabel("", {"t-display", "t-label"});
    MenuWords::Put(*word, FinishWord(finish));
    ui::Ref<ui::Label> count =
        QuietLabel("count", {"t-display", "collection-inspect__owned-count"});
    row->Add(word);
    row->Add(count);
    table->Add(row);
    ownedRows_[finish] = row;
    ownedCounts_[finish] = count;
  }
}

void CollectionScreen::WireInspect() {
  const ui::Ref<ui::Label> label = closeButton_->Find<ui::Label>();
  if (!label) throw ArgumentError("element", "screens/Collection's inspect-close holds no label");
  MenuWords::Put(*label, CloseWord);
  connections_.Add(closeButton_->Clicked(), [this] { CloseCard(); });
  // Only a press on the backdrop itself, or on the row around the card, closes the view; a press
  // on something inside has another target. The row may be absent from the layout, hence the null
  // test.
  connections_ += inspect_->On<ui::PointerDownEvent>([this](ui::PointerDownEvent& down) {
    if (down.Target == inspect_.get() || (inspectRow_ && down.Target == inspectRow_.get()))
      CloseCard();
  });
  // The card's width comes from the height of the view, so it is worked out again whenever the
  // layout changes.
  connections_ += inspect_->On<ui::GeometryEvent>([this] { SizeLarge(); });
  inspect_->SetShown(false);
}

// Opens the large view, or changes its card when it is open already. A null card or a finish that
// is not printed is refused before anything changes on the screen.
bool CollectionScreen::Inspect(const wire::CatalogueEntry* card, wire::Finish finish) {
  if (!card || !Collection::Printed(card, finish)) return false;
  inspected_.emplace(*card, finish);
  const ui::Ref<presentation::LiveCardElement> live =
      presentation::LiveCardElement::In(*largeCard_);
  live->SetPicking(ui::Picking::Position);
  live->Show(*card, finish);
  // The label's function gets its own copies, so it depends neither on the caller's pointer nor on
  // keywords_ staying as it is.
  const wire::CatalogueEntry shown = *card;
  const std::vector<std::string> keywords = keywords_;
  MenuWords::Put(*largeName_,
                 [shown, keywords] { return presentation::PrintedFace(shown, keywords).Name(); });
  largeNumber_->SetText(presentation::PrintedFace::Caps(card->Metadata.SetCode));
  MenuWords::Put(*largeFinish_, FinishWord(finish));
  const Collection holdings = Holdings();
  for (const wire::Finish each : kFinishes) {
    // A finish the card is not printed in has its row hidden; its count is written all the same.
    ownedRows_.at(each)->SetShown(Collection::Printed(card, each));
    ownedCounts_.at(each)->SetText(MenuWords::Number(holdings.Owned(card, each)));
  }
  // Going from one card to another leaves the view open, so the opening sound is not played again.
  if (!inspect_->IsShown()) {
    inspect_->SetShown(true);
    presentation::Sounds::Play(presentation::SoundCue::InspectOpen);
  }
  SizeLarge();
  return true;
}

void CollectionScreen::SizeLarge() {
  // The height less 80, times the aspect, is rounded down to a multiple of 5 and kept between
  // LeastLarge and MostLarge: a product of 568 gives 565. Before the first layout the height may
  // be NaN or 0, and LeastLarge stands in.
  const float tall = inspect_->ContentRect().Height;
  float width = LeastLarge;
  if (!std::isnan(tall) && tall > 0)
    width = std::clamp(std::floor((tall - 80) * presentation::MenuCardFace::Aspect / 5) * 5,
                       LeastLarge, MostLarge);
  presentation::MenuCardFace::Size(*largeCard_, width);
}

// Tells whether there was a card to close, which lets Back() stop there. With none open it does
// nothing and plays no sound, so OpenBinder() and Shown() can call it without asking first.
bool CollectionScreen::CloseCard() {
  if (!inspected_) return false;
  inspected_.reset();
  inspect_->SetShown(false);
  presentation::LiveCardElement::Out(largeCard_.get());
  presentation::Sounds::Play(presentation::SoundCue::InspectClose);
  return true;
}

presentation::LiveCardElement* CollectionScreen::Large() const {
  if (!inspected_) return nullptr;
  return largeCard_->Find<presentation::LiveCardElement>().get();
}

// A finish without a row counts as not shown and raises no error.
bool CollectionScreen::ShowsOwned(wire::Finish finish) const {
  const auto row = ownedRows_.find(finish);
  return row != ownedRows_.end() && row->second->IsShown();
}

}  // namespace quennath::menus
