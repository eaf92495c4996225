/*
 * Keeps one subject to look at (a pile zone, the seat of a reserve, or a list of card ids) and
 * rebuilds the tile panel from it in Viewed, which falls back to found or revealed cards when no
 * subject is left. View, ViewReserve, LookAt and CloseView each clear the subjects they do not set
 * and then call Viewed, so two are not held at once. Viewed also settles mode_, which later
 * decides whether a pressed tile's card may be carried off. A press on a tile records a grip that
 * TakeGrip hands over once, while a click picks, answers or inspects.
 */
#include "presentation/screen/pile_viewer.h"

#include <algorithm>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_decisions.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/entrance.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::Asking;
using wire::DuelAction;
using words::Narration;
using words::Phrase;

std::string Digits(std::size_t n) { return std::to_string(n); }

}  // namespace

PileViewer::PileViewer(ui::Element& root, DuelPresenter* board, DuelDecisions& decisions,
                       PileNeeds& needs, std::shared_ptr<const ui::LayoutDocument> menuItem)
    : board_(board), decisions_(decisions), needs_(needs), menuItem_(std::move(menuItem)) {
  pile_ = ScreenElements::Found(root, PileName);
  panel_ = ScreenElements::Found(root, PilePanelName);
  title_ = ScreenElements::Found<ui::Label>(root, PileTitleName);
  cards_ = ScreenElements::Found<ui::ScrollView>(root, PileCardsName);
  rows_ = ScreenElements::Found(root, PileRowsName);
  close_ = ScreenElements::Found<ui::Button>(root, PileCloseName);
  confirm_ = ScreenElements::Found<ui::Button>(root, PileConfirmName);
  confirmLabel_ = ScreenElements::Found<ui::Label>(*confirm_, PileConfirmLabelName);
  connections_ += close_->On<ui::ClickEvent>([this] { CloseView(); });
  connections_ += confirm_->On<ui::ClickEvent>([this] { CloseView(); });
  // Hidden until Viewed finds looked-at cards to show, the one mode that asks for an
  // acknowledgement.
  confirm_->SetShown(false);
}

// The document may outlive the viewer: its tiles, which call back into it, go with it.
PileViewer::~PileViewer() {
  pileItems_.clear();
  rows_->Clear();
}

// Compares entities by identity and searches only zones that have an address of a piled kind, so a
// card held elsewhere gives null.
CardZone* PileViewer::PileOf(const CardEntity* card) const {
  if (!card || !board_) return nullptr;
  for (const auto& zone : board_->Zones()) {
    if (!zone || !zone->HasAddress() || !DuelPresenter::Piled(zone->Address().Kind())) continue;
    for (const auto& held : zone->Cards())
      if (held.Get() == card) return zone.Get();
  }
  return nullptr;
}

// Either seat's discard and exile can be viewed, but a nexus deck only when its owner is the seat
// the board is seen from. A nexus deck without an owner, or no view yet, gives false.
bool PileViewer::Viewable(const ZoneAddress& address) const {
  switch (address.Kind()) {
    case ZoneKind::Discard:
    case ZoneKind::Exile: return true;
    case ZoneKind::NexusDeck:
      return board_ && board_->HasView() && address.Owner() && *address.Owner() == board_->Viewer();
    default: return false;
  }
}

// One card that is not blank is enough; an empty pile gives false. Viewed asks again at each
// rebuild, because a pile can lose its last known card while it is open.
bool PileViewer::Identifiable(const CardZone& pile) {
  return std::any_of(pile.Cards().begin(), pile.Cards().end(),
                     [](const auto& card) { return card && !card->IsBlank(); });
}

// Found cards do not count: the panel can be open on them while this is false, which is what hides
// the close button and lets a click make an ordered pick.
bool PileViewer::Looking() const {
  return viewing_ || viewingReserve_.has_value() || !lookedAt_.empty();
}

// Goes by the list of tiles. It turns false as soon as Viewed clears that list, though the old
// tiles may stand in the rows until Unrowed.
bool PileViewer::Open() const { return !pileItems_.empty(); }

bool PileViewer::View(CardZone* pile) {
  if (!pile || !pile->HasAddress() || !Viewable(pile->Address()) || !Identifiable(*pile))
    return false;
  // Asked before the subject changes, so going straight from one pile to another makes no second
  // opening sound.
  if (!Looking()) Sounds::Play(SoundCue::InspectOpen);
  viewing_ = scene::Handle<CardZone>(pile);
  viewingReserve_.reset();
  lookedAt_.clear();
  Viewed();
  return true;
}

// The panel need not end up shut: with the subject gone, Viewed may find revealed cards to take
// and show those instead.
void PileViewer::CloseView() {
  if (Looking()) Sounds::Play(SoundCue::InspectClose);
  viewing_ = nullptr;
  viewingReserve_.reset();
  lookedAt_.clear();
  Viewed();
}

bool PileViewer::ViewReserve(wire::PlayerId owner) {
  if (!board_ || !board_->HasView()) return false;
  // In a live duel only the viewer's own reserve opens; a replay opens either seat's.
  if (owner != board_->Viewer() && !board_->Replaying()) return false;
  if (needs_.ReserveCards(owner).empty()) return false;
  if (viewingReserve_ == owner) {
    CloseView();
    return true;
  }
  if (!Looking()) Sounds::Play(SoundCue::InspectOpen);
  viewing_ = nullptr;
  lookedAt_.clear();
  viewingReserve_ = owner;
  Viewed();
  return true;
}

// Keeps ids rather than entities, and Viewed looks them up afresh at each rebuild. An empty list
// acts as a close without its sound.
void PileViewer::LookAt(std::vector<wire::CardInstanceId> cards) {
  viewing_ = nullptr;
  viewingReserve_.reset();
  lookedAt_ = std::move(cards);
  Viewed();
}

// Works on the change, not the state: picking up a found card goes from false to true and rebuilds
// once, further frames do nothing, and letting go rebuilds again. The rebuild matters because
// Viewed keeps the panel out while the board holds a card.
void PileViewer::Carrying(bool carrying) {
  if (carrying && Looking())
    CloseView();
  else if (carrying != carrying_)
    Viewed();
  carrying_ = carrying;
}

// Hands the grip over once; a second call gives null until another tile is pressed.
CardEntity* PileViewer::TakeGrip() {
  CardEntity* card = gripping_.Get();
  gripping_ = nullptr;
  return card;
}

void PileViewer::Enter(bool shown) {
  if (entrance_) entrance_->Set(shown);
}

void PileViewer::Viewed() {
  pileItems_.clear();
  // These handles belong to the tiles being dropped, so a peek does not outlast a rebuild: a
  // concealed card shows its back again until it is pointed at or pressed anew.
  gripping_ = nullptr;
  pointedTile_ = nullptr;
  heldPeek_ = nullptr;
  decisions_.Picks().Unordered();
  mode_ = Mode::Closed;
  // Without a view the subject is forgotten too, or the panel would reopen on it when a view came
  // back.
  if (!board_ || !board_->HasView()) {
    viewing_ = nullptr;
    viewingReserve_.reset();
    lookedAt_.clear();
    Enter(false);
    return;
  }
  if (CardZone* pile = viewing_.Get(); pile && !Identifiable(*pile)) viewing_ = nullptr;

  std::vector<CardEntity*> cards;
  // The subjects are tried in the order reserve, looked-at cards, pile, then found cards. One that
  // yields no cards is forgotten, so that Looking turns false and the next source gets its turn.
  if (viewingReserve_) {
    cards = needs_.ReserveCards(*viewingReserve_);
    if (cards.empty())
      viewingReserve_.reset();
    else
      mode_ = Mode::Reserve;
  }
  if (mode_ == Mode::Closed && !lookedAt_.empty()) {
    for (const wire::CardInstanceId id : lookedAt_)
      if (CardEntity* card = board_->EntityFor(id)) cards.push_back(card);
    if (cards.empty())
      lookedAt_.clear();
    else
      mode_ = Mode::LookedAt;
  }
  if (mode_ == Mode::Closed && viewing_) {
    const auto& held = viewing_->Cards();
    // Walks the pile backwards, so the card added last comes first: a pile holding A, a blank and
    // C gives tiles C, A. The list cannot be empty here, since a pile without a known card was
    // dropped above.
    for (auto card = held.rbegin(); card != held.rend(); ++card)
      if (*card && !(*card)->IsBlank()) cards.push_back(card->Get());
    mode_ = Mode::Pile;
  }
  if (mode_ == Mode::Closed) {
    cards = FoundCards();
    if (!cards.empty()) mode_ = Mode::Found;
  }
  // The old tiles are left in the rows while the panel leaves; Unrowed takes them out.
  if (cards.empty()) {
    mode_ = Mode::Closed;
    Enter(false);
    return;
  }

  rows_->Clear();
  switch (mode_) {
    case Mode::Reserve:
      title_->SetText(board_->Replaying() ? Narration::Say(Phrase::PileReserveOf, "name",
                                                           needs_.Account(*viewingReserve_))
                                          : Narration::Say(Phrase::PileYourReserve));
      break;
    case Mode::LookedAt: title_->SetText(Narration::Say(Phrase::PileLookedAt)); break;
    case Mode::Pile: title_->SetText(Titled(viewing_->Address())); break;
    default: title_->SetText(FoundTitle()); break;
  }
  confirm_->SetShown(mode_ == Mode::LookedAt);
  if (mode_ == Mode::LookedAt)
    confirmLabel_->SetText(ScreenElements::Upper(Narration::Say(Phrase::ButtonOk)));
  // Found cards are there because a choice is due, so they get no close button.
  close_->SetShown(Looking());
  for (CardEntity* card : cards) PileItem(*card);
  // The tiles are built even when the panel is kept out behind the inspect panel or during a drag,
  // so Open and Shows still answer for them.
  Enter(!needs_.InspectOpen() && !board_->Held());
}

std::vector<CardEntity*> PileViewer::FoundCards() const {
  std::vector<CardEntity*> found;
  const auto revealed = [&] {
    for (const auto& card : board_->Revealed())
      if (card && !card->IsBlank()) found.push_back(card.Get());
  };
  // An open question outranks the plays: one that asks for neither a slot, a trap zone nor a card
  // among the revealed gives nothing, even if cards are revealed.
  if (const auto& question = board_->Question()) {
    const Asking& asks = question->Question().Asks;
    // While a place is being chosen, the one card being taken is shown until it is in the middle
    // of being placed.
    if (asks.Is<Asking::ArmySlot, Asking::TrapZone>()) {
      if (CardEntity* taking = decisions_.FoundCard(); taking && !decisions_.Placing())
        found.push_back(taking);
    } else if (asks.Is<Asking::FoundCard, Asking::RevealedCard, Asking::PickedCard>()) {
      revealed();
    }
    return found;
  }
  if (DuelDecisions::Takes(board_->Plays()) || DuelPicks::Picks(board_->Plays())) revealed();
  return found;
}

// An ordered pick names the main deck whatever else is open. The title for revealed cards needs
// either a question about a revealed card or, with no question, a play that takes a scried card.
std::string PileViewer::FoundTitle() const {
  if (decisions_.Picks().OrderedPick()) return Narration::Say(Phrase::PileMainDeck);
  const auto& question = board_->Question();
  const auto take = DuelDecisions::Takes(board_->Plays());
  const bool scried = !question && take && take->Action().Is<DuelAction::TakeScriedCard>();
  if (scried || (question && question->Question().Asks.Is<Asking::RevealedCard>()))
    return Narration::Say(Phrase::PileRevealedCards);
  return Narration::Say(Phrase::PileFoundCards);
}

std::optional<Phrase> PileViewer::WordFor(ZoneKind kind) {
  if (kind == ZoneKind::Exile) return Phrase::PileExile;
  if (kind == ZoneKind::Discard) return Phrase::PileArchive;
  return std::nullopt;
}

// WordFor has no word for the nexus deck, so it is supplied here. A pile without an owner gets the
// bare word; otherwise the word is set into the phrase for yours or theirs.
std::string PileViewer::Titled(const ZoneAddress& address) const {
  const std::optional<Phrase> word =
      address.Kind() == ZoneKind::NexusDeck ? Phrase::PileNexusDeck : WordFor(address.Kind());
  const std::string said = word ? Narration::Say(*word) : std::string();
  if (!address.Owner()) return said;
  const bool yours = board_->HasView() && *address.Owner() == board_->Viewer();
  return Narration::Say(yours ? Phrase::PileYours : Phrase::PileTheirs, "pile", said);
}

// Pointing and pressing are kept apart. With a mouse both are set, so letting go leaves the card
// showing while the pointer stays; a touch sets only the press, so lifting the finger turns the
// card back.
bool PileViewer::Hides(const CardEntity& card) const {
  return board_ && board_->Conceals(card) && pointedTile_.Get() != &card &&
         heldPeek_.Get() != &card;
}

void PileViewer::Repaint(ui::Element& face, const CardEntity& card) {
  needs_.Face(face, Hides(card) ? nullptr : &card);
}

void PileViewer::PileItem(CardEntity& card) {
  if (!menuItem_) return;
  ui::Ref<> made = menuItem_->Instantiate();
  const auto tile = ScreenElements::InEntry<ui::Button>(*made, "duel-menu-item", MenuItemComponent);
  const auto face = ScreenElements::InEntry(*tile, "face", MenuItemComponent);
  const auto badge = ScreenElements::InEntry(*tile, "badge", MenuItemComponent);
  Repaint(*face, card);
  if (board_->Replaying()) Peekable(*tile, face, card);
  badge->BringToFront();
  tile->AddClass("duel-pile__card");
  tile->SetName("pile-card-" + Digits(pileItems_.size()));
  // Numbered and Shows find the tile's card through this attachment, so it must be in place before
  // Numbered runs below.
  tile->Attach<scene::Handle<CardEntity>>(card);
  const scene::Handle<CardEntity> held(card);
  // Weak, because a handler stored in the tile that owned the tile would keep it alive for good.
  const std::weak_ptr<ui::Element> weakTile = tile;
  tile->On<ui::PointerDownEvent>(
      [this, held, weakTile] {
        Gripped(held.Get());
        decisions_.PressedOn(weakTile.lock(), held.Get());
      },
      ui::Phase::Trickle);
  tile->On<ui::ClickEvent>([this, held, raw = tile.get()] {
    // The click that ends a press already used for something else is dropped, as is one whose card
    // has gone.
    if (decisions_.Swallowed(raw) || !held) return;
    Pressed(*held);
  });
  rows_->Add(tile);
  pileItems_.push_back(tile);
  tile->SetClass("duel-pile__card--offered", Looking() && card.Offered());
  Numbered(*tile);
}

void PileViewer::Peekable(ui::Button& tile, const ui::Ref<>& face, CardEntity& card) {
  const scene::Handle<CardEntity> held(card);
  const std::weak_ptr<ui::Element> weakFace = face;
  const auto repaint = [this, held, weakFace] {
    if (const auto shown = weakFace.lock(); shown && held) Repaint(*shown, *held);
  };
  tile.On<ui::PointerEnterEvent>([this, held, repaint](ui::PointerEnterEvent& event) {
    if (event.IsTouch()) return;
    pointedTile_ = held;
    repaint();
  });
  tile.On<ui::PointerLeaveEvent>([this, held, repaint](ui::PointerLeaveEvent& event) {
    // A late leave must not end the peek of another tile that has since taken the pointer.
    if (event.IsTouch() || !(pointedTile_ == held)) return;
    pointedTile_ = nullptr;
    repaint();
  });
  tile.On<ui::PointerDownEvent>(
      [this, held, repaint] {
        heldPeek_ = held;
        repaint();
      },
      ui::Phase::Trickle);
  // Serves both the release and the cancel, or a cancelled press would leave a concealed card face
  // up.
  const auto lifted = [this, held, repaint] {
    if (!(heldPeek_ == held)) return;
    heldPeek_ = nullptr;
    repaint();
  };
  tile.On<ui::PointerUpEvent>(lifted, ui::Phase::Trickle);
  tile.On<ui::PointerCancelEvent>(lifted, ui::Phase::Trickle);
}

// Positions count from 0 and the label from 1: position 2 reads 3. A card outside the pick gives
// -1, which clears both classes and the label.
void PileViewer::Numbered(ui::Button& tile) {
  const auto* card = tile.Attachment<scene::Handle<CardEntity>>();
  const int position = card && *card ? decisions_.Picks().PositionOf(**card) : -1;
  tile.SetClass("duel-pile__card--ordered", position >= 0);
  tile.SetClass("duel-tile--picked", position >= 0);
  ScreenElements::InEntry<ui::Label>(tile, "worth", MenuItemComponent)
      ->SetText(position >= 0 ? Digits(static_cast<std::size_t>(position) + 1) : std::string());
}

void PileViewer::Renumber() {
  for (const auto& tile : pileItems_) Numbered(*tile);
}

bool PileViewer::Shows(const CardEntity& card) const {
  return std::any_of(pileItems_.begin(), pileItems_.end(), [&](const auto& tile) {
    const auto* held = tile->template Attachment<scene::Handle<CardEntity>>();
    return held && held->Get() == &card;
  });
}

// Decides whether a press may start a drag, by what the panel shows: reserve cards may also be
// placeable, and looked-at or found cards must be takeable. In a replay nothing is carried off.
bool PileViewer::CarriedOff(const CardEntity& card) const {
  if (!board_ || board_->Replaying()) return false;
  switch (mode_) {
    case Mode::Reserve: return DuelDecisions::Gestured(card) || decisions_.Placeable(&card);
    case Mode::Pile: return DuelDecisions::Gestured(card);
    case Mode::LookedAt:
    case Mode::Found: return decisions_.Takeable(&card);
    default: return false;
  }
}

// Pressing a card that may not be carried also clears an earlier grip.
void PileViewer::Gripped(CardEntity* card) {
  gripping_ = scene::Handle<CardEntity>(card && CarriedOff(*card) ? card : nullptr);
}

void PileViewer::Pressed(CardEntity& card) {
  // Comes before the drag test, since a found card may be takeable as well and would then be
  // ignored by the click.
  if (!Looking() && decisions_.Picks().OrderedPick()) {
    decisions_.Picks().PickInOrder(&card);
    return;
  }
  // A card meant for dragging does nothing on a click, and inspecting a concealed card would give
  // it away.
  if (CarriedOff(card) || (board_ && board_->Conceals(card))) return;
  if (board_ && board_->Question() && !card.Answers().empty()) {
    CloseView();
    decisions_.AnswerWith(&card);
    return;
  }
  needs_.Inspect(card, true);
}

// Does nothing if the panel was filled again before this call, so new tiles are not swept away
// with the old.
void PileViewer::Unrowed() {
  if (pileItems_.empty()) rows_->Clear();
}

}  // namespace quennath::presentation
