/*
 * Puts views of a duel on the table and keeps the cards in step with the pointer. Each `Show` and
 * `Seek` wraps its view, binds the board to it, hands over its events and makes the groups and
 * sides, then ends in `Draw`, which checks the view before it touches a card and settles it as the
 * shown duel. Between drawings the pointer methods change `handling_` and stand only the affected
 * cards again. Readers poll the counters, so each moves after the state it announces.
 */
#include "presentation/board/duel_presenter.h"

#include <algorithm>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/play_placement.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

/// The wire's name for where a card stands; none for a revealed zone, which the wire names nowhere.
wire::ZoneRef RefOf(const ZoneAddress& at) {
  // The fallback only fills in an address without an owner; the Arena and Revealed cases do not
  // use it.
  const wire::PlayerId owner = at.Owner().value_or(wire::PlayerId::One);
  switch (at.Kind()) {
    case ZoneKind::Hand: return wire::ZoneRef::Hand{owner};
    case ZoneKind::Army: return wire::ZoneRef::Army{owner};
    case ZoneKind::TrapZone: return wire::ZoneRef::TrapZone{owner};
    case ZoneKind::Legend: return wire::ZoneRef::Legend{owner};
    case ZoneKind::Discard: return wire::ZoneRef::Discard{owner};
    case ZoneKind::Exile: return wire::ZoneRef::Exile{owner};
    case ZoneKind::Reserve: return wire::ZoneRef::Reserve{owner};
    case ZoneKind::MainDeck: return wire::ZoneRef::MainDeck{owner};
    case ZoneKind::NexusDeck: return wire::ZoneRef::NexusDeck{owner};
    case ZoneKind::Arena: return wire::ZoneRef::Arena{};
    case ZoneKind::Revealed: break;
  }
  return {};
}

}  // namespace

const wire::List<std::string>& DuelPresenter::NoKeywords() {
  // Static, so that `Keywords` can return a reference to it when there is no catalogue.
  static const wire::List<std::string> none;
  return none;
}

void DuelPresenter::Show(const wire::PlayerView& view,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& since) {
  // The events are the seat's whether or not its board can be drawn.
  history_.ArrivedWith(since);
  history_.Remember(since);
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  PlaceOnTheTable();
  board_.CheckReveal(reveal);
  // The order in which arguments are evaluated is open, which does no harm here: `Fill` reads
  // `view`, not the `showing` being moved.
  Draw(std::move(showing), ViewZones::Fill(view, reveal), reveal, printed);
}

void DuelPresenter::Show(const wire::PlayerView& view,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed) {
  // Empties `Since` without touching the entries the history already holds.
  ShowTold(view, reveal, printed, std::nullopt);
}

void DuelPresenter::ShowTold(const wire::PlayerView& view,
                             const std::optional<wire::ControllerReveal>& reveal,
                             const wire::CardCatalogue& printed,
                             std::optional<wire::List<wire::EventView>> told) {
  // Hands the events to the drawing without `Remember`; adding them again would double the
  // entries, and a reader on a cursor, such as `DuelEffects`, would play them twice.
  history_.ArrivedWith(std::move(told));
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  PlaceOnTheTable();
  board_.CheckReveal(reveal);
  Draw(std::move(showing), ViewZones::Fill(view, reveal), reveal, printed);
}

void DuelPresenter::Show(const wire::SpectatorView& view, const wire::CardCatalogue& printed) {
  history_.ArrivedWith(std::nullopt);
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  PlaceOnTheTable();
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::Show(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& since) {
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  // Here the events come after the bind, unlike a seat's view, so a replay step that fails before
  // this point adds nothing to the history.
  history_.ArrivedWith(since);
  history_.Remember(since);
  PlaceOnTheTable();
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::Seek(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& history) {
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  history_.ArrivedWith(std::nullopt);
  history_.Replace(history);
  // Moves once the new history is in place and before the drawing. `DuelEffects::Hear` compares
  // this count and jumps to the end of the history, where it would otherwise play the replaced
  // entries as fresh ones. It stands even if the drawing then fails.
  ++seeks_;
  PlaceOnTheTable();
  // A seek jumps: nothing travels from where it stood, so leaving cards retire at once.
  struct SetAside {
    CardHandling& Handling;
    // Members are initialised in the order declared, before the constructor's body: `Handling`
    // must come first, and the taker is read here before the body clears it.
    ICardsLeaving* Taker = Handling.Departures();
    SetAside(CardHandling& handling) : Handling(handling) { Handling.HandDeparturesTo(nullptr); }
    // Gives the taker back when `Draw` throws as well, so a failed seek does not leave later
    // drawings without one.
    ~SetAside() { Handling.HandDeparturesTo(Taker); }
  } aside(handling_);
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::ShowFrom(session::IDuelSession& session, wire::PlayerId reader,
                             const wire::CardCatalogue& printed) {
  const wire::PlayerView view = session.View(reader);
  Show(view, session.Revealed(reader), printed);
}

void DuelPresenter::Draw(ShownDuel showing, std::vector<ZoneContents> zones,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed) {
  // The catalogue goes in first because the claim below looks for each known card's printing.
  board_.Index(printed);
  // The whole view is checked before the table is touched, so a view this board cannot show
  // leaves the last drawing standing as it was.
  ShownBoard::Standing standing = board_.Claim(zones, reveal);
  drawing_.Draw(*this, placement_, zones, reveal, handling_.Departures());
  // Built from `showing` and not by `Rules()`, which asks the shown duel: until `Settle` that is
  // still the previous one, or none at the first drawing.
  const Pointing rules(*this, showing.Spectated());
  handling_.ReadTurnedUp(rules);
  handling_.ReadUppermost(rules);
  placement_.LayOutGroups(handling_.TurnedUp(), handling_.Uppermost());
  placement_.StandCards(showing.Battle());
  // Moves all three away, so whatever needs the new battle or zones has to read them above this
  // line.
  board_.Settle(std::move(showing), std::move(zones), std::move(standing));
  offers_.DropForDrawing();
  PlayPlacement::Clear(*this);
  ++drawings_;
}

void DuelPresenter::PlaceOnTheTable() {
  // Callers bind first, because whose side is the near one depends on the viewer.
  placement_.EnsureGroups(Owner());
  placement_.EnsureSides(Owner());
}

const ShownDuel& DuelPresenter::Shown() const {
  // Callers that may run before the first drawing test `HasView` first, as `Choosing` and
  // `Restand` do.
  const auto& shown = board_.Shown();
  if (!shown) {
    throw InvalidOperationError(
        "this presenter has been shown no view, so there is nothing to read off it");
  }
  return *shown;
}

std::array<wire::BoardView, 2> DuelPresenter::Boards() const {
  const ShownDuel& shown = Shown();
  return {shown.Near(), shown.Far()};
}

const wire::List<std::string>& DuelPresenter::Keywords() const {
  const auto& catalogue = board_.Catalogue();
  return catalogue ? catalogue->Keywords : NoKeywords();
}

double DuelPresenter::Now() { return quennath::Clock::Now().count(); }

bool DuelPresenter::Choosing(TableSide side) const {
  if (!HasView() || side == TableSide::Neither) return false;
  const ShownDuel& shown = Shown();
  if (!shown.Result().Is<wire::GameResult::Ongoing>() || !shown.ToAct()) return false;
  const wire::PlayerId viewer = Viewer();
  // With viewer Two and Two to act, Near compares Two with Two and holds, while Far compares Two
  // with One and does not.
  return *shown.ToAct() == (side == TableSide::Near ? viewer : wire::Other(viewer));
}

void DuelPresenter::SetToss(std::optional<wire::CoinToss> toss, double at) {
  // Noted before the toss is moved away. Clearing a toss raises `Changed` but does not call
  // `tossed_`, and for a new one the listeners of `Changed` run first.
  const bool on = toss.has_value();
  seats_.SetToss(std::move(toss), at);
  Changed.emit();
  if (on && tossed_) tossed_();
}

void DuelPresenter::SetBadges(std::optional<wire::SeatBadge> one,
                              std::optional<wire::SeatBadge> two) {
  seats_.SetBadges(std::move(one), std::move(two));
  Changed.emit();
}

CardFace DuelPresenter::BlankFront(std::optional<ZoneKind> blankIn,
                                   std::optional<wire::PlayerId> side) {
  // An empty `blankIn` differs from Hand too, so a blank in no zone gets the flat colour. In a
  // hand without a known side the plain back serves, which needs no viewer.
  if (blankIn != ZoneKind::Hand) return CardFace::OfColour(look_.UnknownFrontColour);
  return side ? BackFor(*side) : Back();
}

void DuelPresenter::SetSleeves(std::optional<std::string> viewer,
                               std::optional<std::string> opponent) {
  backs_.SetSleeves(std::move(viewer), std::move(opponent));
  for (CardModel* model : Owner().Scene().FindAll<CardModel>()) {
    // The search covers the whole scene, so cards of another board are passed over.
    if (model->Board() == this) model->Repaint();
  }
}

CardModel& DuelPresenter::Showcase(const wire::CatalogueEntry& printing) {
  scene::Object& made = Owner().Scene().Add(printing.Metadata.Serial);
  CardEntity& entity = CardEntity::Make(made, *this);
  entity.Showcase(printing);
  return *entity.Model();
}

void DuelPresenter::Retire(scene::Object& made) { made.Destroy(); }

bool DuelPresenter::Pointing::Turnable(const CardEntity& card) const {
  // A replay has no player who may look, so what can be turned up there is what it draws face
  // down.
  if (board_.Replaying()) return board_.Conceals(card);
  // `Spent` may be empty, and empty differs from false: only a card known to be ready passes, not
  // one that is spent or unknown.
  if (card.IsBlank() || card.Spent() != false || spectated_ || !board_.board_.Bound()) return false;
  const CardZone* zone = board_.placement_.ZoneHolding(card);
  return zone && zone->Address().Kind() == ZoneKind::Reserve &&
         zone->Address().Owner() == board_.Viewer();
}

bool DuelPresenter::Pointing::Raisable(const CardEntity& card) const {
  if (card.IsBlank() || !board_.board_.Bound()) return false;
  // Wider than `Turnable`: a Reserve card of either seat rises, spent or not, without showing its
  // face.
  return board_.KindHolding(card) == ZoneKind::Reserve;
}

std::optional<ZoneKind> DuelPresenter::KindHolding(const CardEntity& card) const {
  const CardZone* zone = placement_.ZoneHolding(card);
  if (!zone) return std::nullopt;
  return zone->Address().Kind();
}

bool DuelPresenter::Conceals(const CardEntity& card) const {
  if (!Replaying() || card.IsBlank() || !board_.Bound()) return false;
  const std::optional<ZoneKind> kind = KindHolding(card);
  // An unknown state conceals nothing, since an empty value equals neither false here nor true
  // below.
  if (kind == ZoneKind::Reserve) return card.Spent() == false;
  if (kind == ZoneKind::TrapZone) return card.FaceDown() == true;
  return false;
}

bool DuelPresenter::TurnsUpWhenLifted(const CardEntity& card) const {
  return Rules().Turnable(card);
}

void DuelPresenter::Hover(CardEntity* card) {
  // Stands the rows again only when the pointer's change matters, so `Restandings` does not move
  // with every hover.
  if (handling_.Hover(card, Rules())) Restand();
}

void DuelPresenter::Keep(CardEntity& card) {
  if (Replaying()) return;
  if (handling_.Keep(card, Rules())) TurnUp();
}

void DuelPresenter::Unkeep(CardEntity& card) {
  if (handling_.Unkeep(card)) TurnUp();
}

void DuelPresenter::LetTheWalkGo() {
  // While a question is open the kept cards may still be part of the payment, so they stay up
  // until it is over.
  if (!Offer() || Question() || Kept().empty()) return;
  handling_.LetKeptGo();
  TurnUp();
}

void DuelPresenter::TurnUp() {
  // The set is worked out again from the kept and hovered cards, so a card no longer kept stays up
  // while the pointer still turns it up.
  if (handling_.ReadTurnedUp(Rules())) Restand();
}

bool DuelPresenter::Hold(CardEntity* card) {
  // Both refusals come before any state changes, so a false result leaves the card held until now
  // as it was.
  if (!card) return false;
  CardZone* zone = placement_.ZoneHolding(*card);
  if (!zone) return false;
  handling_.Hold(*card);
  // `Battle` throws before the first drawing, hence the test; only the card's own zone is stood
  // again.
  if (HasView()) placement_.StandIn(*zone, Battle());
  Aim(*card);
  Sounds::Play(SoundCue::CardPickup);
  return true;
}

void DuelPresenter::LetGo() {
  CardEntity* card = handling_.LetGo();
  // With nothing held no release is counted. A held card that has since lost its zone is not
  // placed, but its targets are refreshed and the release counts.
  if (!card) return;
  if (CardZone* zone = placement_.ZoneHolding(*card); zone && HasView())
    placement_.StandIn(*zone, Battle());
  Aim(*card);
  ++releases_;
}

void DuelPresenter::Restand() {
  if (!HasView()) return;
  placement_.Restand(handling_.TurnedUp(), handling_.Uppermost(), Battle());
  ++restandings_;
}

void DuelPresenter::Aim(const CardEntity& card) const {
  for (const auto& play : card.Plays()) {
    const auto* attack = play->Action().As<wire::DuelAction::Attack>();
    // An attack that names no target card has no highlight to refresh.
    if (!attack || !attack->Target) continue;
    const CardEntity* target = EntityFor(*attack->Target);
    if (CardCompanion* highlight = target ? target->Highlight() : nullptr) highlight->Refresh();
  }
}

std::optional<words::ShownCard> DuelPresenter::CardFor(wire::CardInstanceId id) const {
  CardEntity* entity = EntityFor(id);
  // A blank carries no card view: to the words it is a face-down card. A replay knows every card,
  // so one it draws face down is still named.
  if (!entity || entity->IsBlank()) return std::nullopt;
  const wire::CardView& card = *entity->Card();
  words::ShownCard shown;
  // A card without a display name is spoken of by its definition id.
  shown.DisplayName = entity->DisplayName().value_or(card.DefinitionId.Value);
  // Stored as a pointer and not a copy, so the result is for reading at once, not for keeping
  // across drawings.
  shown.Card = &card;
  shown.Printing = board_.Printing(card.DefinitionId);
  // Equipment is given its wearer's zone, because `Where` answers with the wearer's address.
  if (const std::optional<ZoneAddress> at = board_.Where(id)) shown.Standing = RefOf(*at);
  return shown;
}

std::optional<wire::CardInstanceId> DuelPresenter::Attacker() const {
  if (!HasView() || !Battle()) return std::nullopt;
  return Battle()->Attacker;
}

CardHighlight::Kit& DuelPresenter::Highlights() {
  // A changed look can replace the kit, which ends references handed out earlier; ask for it again
  // instead of storing it.
  if (highlights_ && !highlights_->Fits(*this)) {
    highlights_->Dispose();
    highlights_.reset();
  }
  if (!highlights_) highlights_ = std::make_unique<CardHighlight::Kit>(*this);
  return *highlights_;
}

CardReadout::Kit& DuelPresenter::Readouts() {
  if (!readouts_) readouts_ = std::make_unique<CardReadout::Kit>();
  return *readouts_;
}

void DuelPresenter::OnDestroy() {
  // Raised while both kits still exist, so that listeners can let go of what they draw with before
  // it is disposed of.
  Ending.emit();
  if (highlights_) highlights_->Dispose();
  if (readouts_) readouts_->Dispose();
  highlights_.reset();
  readouts_.reset();
}

}  // namespace quennath::presentation
