#include "presentation/motion/travel/card_travel.h"

#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/travel/presenter_table.h"
#include "presentation/motion/travel/travel_routes.h"
#include "presentation/services/duel_preferences.h"

namespace quennath::presentation {
namespace {

/// Where an entity stands now: its world pose and scale and its model's opacity.
Standing StandingNow(CardEntity& entity, const ZoneAddress& zone, int place) {
  Standing standing;
  standing.Card = CardRef::Of(entity);
  standing.Zone = zone;
  standing.Place = place;
  standing.Blank = entity.IsBlank();
  standing.Known = entity.InstanceId();
  if (const auto& card = entity.Card()) standing.CardOwner = card->Owner;
  const scene::Object& object = entity.Owner();
  standing.Position = object.Position();
  standing.Rotation = object.Rotation();
  standing.Size = object.WorldScale();
  const CardModel* model = entity.Model();
  standing.Shown = model ? model->Shown() : 1;
  return standing;
}

float TravelScale() {
  return DuelPreferences::CardTravelScale() * DuelPreferences::ReplayTravelScale();
}

}  // namespace

CardTravel::CardTravel() : table_(std::make_unique<PresenterTable>()) {}

CardTravel::~CardTravel() = default;

float CardTravel::TravelSeconds() const { return travelSeconds * TravelScale(); }

float CardTravel::OpeningDealSeconds() const { return openingDealSeconds * TravelScale(); }

void CardTravel::Read(DuelPresenter* board) {
  if (DuelPresenter* current = presenter_.Get(); current && current->HandsDeparturesTo(this))
    current->HandDeparturesTo(nullptr);
  presenter_ = board;
  table_->Read(board);
  if (board && IsRunning()) board->HandDeparturesTo(this);
  Forget();
}

bool CardTravel::Take(CardEntity& card) {
  if (!presenter_) return false;
  const Standing* was = remembered_.Find(card.Id());
  if (!was) was = remembered_.HungAt(card.Id());
  if (!was) return false;
  const Standing standing = *was;
  const CardRef ref = CardRef::Of(card);
  if (!card.IsBlank()) tally_.LostFaces.Set(card.Id(), table_->FrontOf(ref));

  const TravelFrame frame = Frame();
  const TravelContext at = Context(frame);
  at.HearTheLog();
  int taken = log_.NamedMoveFor(standing);
  if (taken < 0) taken = log_.MoveLeaving(standing.Zone);
  if (taken < 0) return false;
  const Move& move = log_.Told()[static_cast<std::size_t>(taken)];
  if (!move.To.Stacked()) return false;

  // Off its zone, which the drawing may retire, and onto the board, where it flies to the pile.
  card.Owner().SetParent(&presenter_->Owner(), scene::Keep::WorldPose);
  log_.Spend(taken);
  piles_.Claim({.Was = standing, .Onto = move.To, .Bottom = move.Bottom});
  return true;
}

void CardTravel::OnEnable() {
  if (DuelPresenter* board = presenter_.Get()) board->HandDeparturesTo(this);
}

void CardTravel::OnDisable() {
  if (DuelPresenter* board = presenter_.Get(); board && board->HandsDeparturesTo(this))
    board->HandDeparturesTo(nullptr);
  Abandon();
  player_.Forget(*table_);
}

void CardTravel::OnLateUpdate() { Advance(static_cast<float>(scene::Time::Step().count())); }

void CardTravel::Advance(float seconds) {
  DuelPresenter* board = presenter_.Get();
  if (!board) {
    if (table_->Board()) table_->Read(nullptr);
    Forget();
    return;
  }
  if (board->Seeks() != sought_) {
    // A replay jumped: its drawing is not animated.
    Forget();
    drawn_ = board->Drawings();
    restood_ = board->Restandings();
  } else if (board->Drawings() != drawn_) {
    Begin();
    drawn_ = board->Drawings();
    restood_ = board->Restandings();
  } else if (board->Restandings() != restood_) {
    Turn();
    restood_ = board->Restandings();
  }
  if (board->Releases() != released_) {
    CarryBack();
    released_ = board->Releases();
  }
  // A held card follows the pointer.
  if (const CardEntity* held = board->Held()) flights_.Travels.Remove(held->Id());
  player_.Step(flights_, seconds, *table_);
  Leave(seconds);
  player_.Hold(holds_.Held(), flights_, *table_);
  player_.Undress(*table_);
  Remember();
}

TravelFrame CardTravel::Frame() const {
  TravelFrame frame;
  if (const DuelPresenter* board = presenter_.Get()) {
    frame.Up = -board->Owner().Forward();
    frame.CardWidth = board->CardWidth();
    frame.CardHeight = board->CardHeight();
    frame.CardThickness = board->CardThickness();
  }
  frame.RiseFraction = RiseFraction();
  frame.TravelSeconds = TravelSeconds();
  frame.OpeningDealSeconds = OpeningDealSeconds();
  frame.Pace = TravelScale();
  return frame;
}

TravelContext CardTravel::Context(const TravelFrame& frame) {
  return {frame, remembered_, arrived_, log_, flights_, tally_, *table_, *table_};
}

void CardTravel::Walk(DrawingSnapshot& into) const {
  into.Clear();
  const DuelPresenter* board = presenter_.Get();
  if (!board) return;
  for (const auto& handle : board->Zones()) {
    const CardZone* zone = handle.Get();
    if (!zone || !zone->HasAddress()) continue;
    const ZoneAddress& address = zone->Address();
    int place = 0;
    for (const auto& card : zone->Cards()) {
      CardEntity* entity = card.Get();
      if (!entity) {
        ++place;
        continue;
      }
      into.Add(StandingNow(*entity, address, place++));
      int piece = 0;
      for (const auto& worn : entity->AttachedEquipment()) {
        if (CardEntity* equipment = worn.Get())
          into.Hang(StandingNow(*equipment, address, piece), entity->Id());
        ++piece;
      }
    }
  }
}

void CardTravel::Remember() { Walk(remembered_); }

void CardTravel::Forget() {
  remembered_.Clear();
  tally_.LostFaces.Clear();
  holds_.Clear();
  clashes_.Forget();
  log_.Forget();
  Abandon();
  flights_.Clear();
  player_.Forget(*table_);
  const DuelPresenter* board = presenter_.Get();
  drawn_ = 0;
  released_ = board ? board->Releases() : 0;
  restood_ = board ? board->Restandings() : 0;
  sought_ = board ? board->Seeks() : 0;
}

void CardTravel::Abandon() {
  for (const Travel& travel : flights_.Leaving)
    if (table_->Exists(travel.Card)) table_->Retire(travel.Card);
  flights_.Leaving.clear();
  piles_.Abandon(*table_);
}

void CardTravel::Leave(float seconds) { player_.Leave(flights_, seconds, *table_); }

void CardTravel::Begin() {
  const TravelFrame frame = Frame();
  const TravelContext at = Context(frame);
  Walk(arrived_);
  tally_.Clear();
  piles_.BeginDrawing();
  at.HearTheLog();

  holds_.HoldUntilTheSwap(at);
  places_.Inherit(at);
  recycling_.Recycle(at, piles_);
  glimpses_.Find(at, places_);

  tally_.BeingDrawn.Clear();
  tally_.Banked.Clear();
  tally_.DrawnAfterTheShuffle.Clear();
  tally_.DrawnOff.Clear();
  RouteTheArrivals(at);

  holds_.HoldWhatIsUsedFromTheHand(at);
  clashes_.Clash(at);
  piles_.Depart(at);
  sequence_.Sequence(at, recycling_);
  steps_.StepTheHands(at, holds_);
  recycling_.PutBackFirst(at);
  burying_.Bury(at, piles_, recycling_);
  equipment_.Equip(at, places_);
  shuffles_.Shuffle(at);
  shuffles_.OutOfThePileOntoItsTop(at);
  equipment_.Prune(at);

  tally_.LostFaces.Clear();
}

void CardTravel::RouteTheArrivals(const TravelContext& at) {
  const std::optional<scene::Identity> held = table_->Held();
  for (const Standing& now : arrived_.Cards()) {
    const scene::Identity id = now.Id();
    if (held == id || tally_.RoutedFirst.Has(id) || holds_.Holds(id)) continue;
    if (glimpses_.Lent(id)) {
      flights_.Travels.Remove(id);
      continue;
    }

    // Where it comes from.
    std::optional<Standing> start;
    bool fromTheBoard = false;
    const Recycled* recycled = recycling_.Of(id);
    if (recycled) {
      start = recycled->Top;
    } else if (const Standing* was = remembered_.Find(id)) {
      start = *was;
      fromTheBoard = true;
    } else if (const Standing* hung = remembered_.HungAt(id)) {
      start = *hung;
      fromTheBoard = true;
    } else if (const auto place = places_.InheritedBy(id)) {
      start = places_.Vacated(*place);
    }
    if (!start) {
      flights_.Travels.Remove(id);
      continue;
    }

    // A card only glimpsed in a Revealed zone came from where the log found it.
    if (fromTheBoard && start->Zone.Kind() == ZoneKind::Revealed &&
        now.Zone.Kind() != ZoneKind::Revealed && start->Shown <= 0) {
      start = log_.WhereItWasFound(remembered_, *start, now);
      if (start->Zone.Kind() == ZoneKind::Revealed) {
        Standing outOfTheHand = *start;
        if (!PileMoves::OutOfTheirHand(at, *start, outOfTheHand)) {
          flights_.Travels.Remove(id);
          continue;
        }
        start = outOfTheHand;
      }
    }
    start = PileMoves::OffTheTopOfThePile(remembered_, *start, now);

    const Travel* running = flights_.Travels.Find(id);
    if (!recycled && (running ? running->Rests(now) : start->Rests(now))) continue;

    // The face it shows on the way.
    const CardFace* glimpse = glimpses_.For(id);
    std::optional<CardFace> face;
    bool wearing = false;
    bool shown = false;
    if (glimpse) {
      face = *glimpse;
      wearing = true;
      shown = true;
    } else if (now.Blank && !start->Blank) {
      if (const CardFace* lost = tally_.LostFaces.Find(start->Id())) {
        face = *lost;
        wearing = true;
      }
    } else {
      shown = log_.ShownOnTheWay(*start, now);
    }
    const bool risen = running && Aloft(at.Frame, *running);

    const int wornFor =
        RouteInto(at.Frame, *start, now,
                  {.Shown = shown, .Wearing = wearing, .Risen = risen, .TurnLate = false}, route_);
    Travel travel = Travel::Along(now.Card, *start, route_, at.Frame.TravelSeconds);
    if (wearing) {
      travel.Glimpse = face;
      travel.GlimpseLegs = wornFor;
    }
    Heard(travel, *start, now);
    flights_.Travels.Set(id, std::move(travel));
    tally_.StartedNow.Add(id);

    if (OneGroup(start->Zone, now.Zone)) continue;
    if (now.Zone.Kind() == ZoneKind::Reserve) {
      tally_.Banked.Add(id);
    } else if (now.Zone.Kind() == ZoneKind::Hand) {
      tally_.BeingDrawn.Add(id);
      if (DuelPresenter::Stacked(start->Zone.Kind())) tally_.DrawnOff.Set(id, start->Zone);
      if (!recycled && log_.ShuffledFirst(start->Zone))
        tally_.DrawnAfterTheShuffle.Set(id, start->Zone);
    }
  }
}

void CardTravel::Turn() {
  const TravelFrame frame = Frame();
  const TravelContext at = Context(frame);
  Walk(arrived_);
  restanding_.Turn(at, holds_.Held());
}

void CardTravel::CarryBack() {
  const DuelPresenter* board = presenter_.Get();
  const auto letGo = board ? board->LetGoFrom() : std::nullopt;
  if (!letGo || !letGo->Card) return;
  const TravelFrame frame = Frame();
  const TravelContext at = Context(frame);
  Walk(arrived_);
  restanding_.CarryBack(at, {.Card = CardRef::Of(*letGo->Card),
                             .Position = letGo->Position,
                             .Rotation = letGo->Rotation,
                             .Size = letGo->Size});
}

}  // namespace quennath::presentation
