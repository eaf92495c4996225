/*
 * Turns presses, drops and the choices made for the player into plays sent through Chosen and
 * answers sent through Answered. Play is the common way out for the player's own input, while
 * Place, Find and Choose answer on their behalf and mark the question or offer in autoChosen_ so
 * that it is not taken twice. A move may span several questions, so the walking card, the found
 * card and the target zone are remembered between them. They are recorded before a signal is
 * emitted, because listeners may change the board during the call.
 */
#include "presentation/screen/duel_decisions.h"

#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using wire::Asking;
using wire::DuelAction;

// Asking for an equipment wearer is not counted here; Place and PlacingAnswer deal with that
// question separately.
bool AsksPlacement(const session::QuestionOffer& question) {
  return question.Question().Asks.Is<Asking::ArmySlot, Asking::TrapZone>();
}

bool AsksForAFoundCard(const session::QuestionOffer& question) {
  return question.Question().Asks.Is<Asking::FoundCard, Asking::RevealedCard>();
}

// A missing zone or one without an address gives nullopt, which equals no kind, so callers can
// compare without a check of their own.
std::optional<ZoneKind> KindOf(const CardZone* zone) {
  if (!zone || !zone->HasAddress()) return std::nullopt;
  return zone->Address().Kind();
}

/// Clears a flag on the way out, also when a listener throws.
class Raised {
 public:
  // Copying is deleted because the copy's destructor would lower the flag while the original still
  // needs it up.
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;
  ~Raised() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

// While the signal runs choosing_ is up, so a listener that leads back into Choose returns at once
// instead of making a second choice.
template <class Raise>
void DuelDecisions::Automatically(Raise raise) {
  const Raised raised(choosing_);
  raise();
}

// A played card or set trap is remembered as walking, so that Placeable can recognise it when the
// question of its slot follows. Any other play clears that memory; an answer leaves it alone.
void DuelDecisions::Play(const std::shared_ptr<const Affordance>& affordance) {
  if (!affordance) return;
  if (const auto* play = dynamic_cast<const PlayAffordance*>(affordance.get())) {
    walking_.reset();
    if (const auto* card = play->Action().As<DuelAction::PlayCard>()) walking_ = card->Card;
    if (const auto* trap = play->Action().As<DuelAction::SetTrap>()) walking_ = trap->Card;
    if (!notifications_.Chosen.empty()) notifications_.Chosen.emit(play->Offered());
  } else if (const auto* answer = dynamic_cast<const AnswerAffordance*>(affordance.get())) {
    if (notifications_.Answered.empty()) return;
    Noted(answer->Offered());
    notifications_.Answered.emit(answer->Offered());
  }
}

// Called before the answer is emitted, while the question it belongs to is still on the board. A
// named card answering a search is remembered so that Takeable and Find know it in the questions
// that follow.
void DuelDecisions::Noted(const session::OfferedAnswer& answer) {
  if (!board_) return;
  if (const auto& question = board_->Question(); question && AsksForAFoundCard(*question))
    if (const auto* named = answer.Option().As<wire::OfferedOption::NamedCard>())
      Found(board_->EntityFor(named->Card));
  board_->Answering(answer);
}

void DuelDecisions::Found(CardEntity* card) {
  finding_ = scene::Handle<CardEntity>(card);
  // The offer standing now is kept beside the card. Find later compares it with the current one to
  // tell whether the game has moved on.
  findingFrom_ = board_ ? board_->Offer() : nullptr;
}

bool DuelDecisions::AnswerWith(CardEntity* card) {
  if (!card || !board_ || !board_->Question() || card->Answers().empty()) return false;
  const std::shared_ptr<const AnswerAffordance>& first = card->Answers().front();
  // A question that takes several answers only flips this card's pick, after tying the answer to
  // the card. Otherwise the first answer is sent at once.
  if (board_->Question()->TakesSeveral()) {
    picks_.StandsFor(first, *card);
    picks_.PickToFlip(first);
  } else {
    Play(first);
  }
  return true;
}

bool DuelDecisions::AnswerWith(DuelSide* side) {
  if (!side || !board_ || !board_->Question() || side->Answers().empty()) return false;
  Play(side->Answers().front());
  return true;
}

bool DuelDecisions::AnswerWith(CardZone* slot) {
  if (!slot || !board_ || !board_->Question() || slot->Answers().empty()) return false;
  Play(slot->Answers().front());
  return true;
}

bool DuelDecisions::Choice(const CardEntity* card) const {
  return card && !card->IsBlank() && board_ && board_->Question() && !card->Answers().empty();
}

bool DuelDecisions::Gestured(const CardEntity& card) {
  for (const auto& play : card.Plays())
    if (play->Action()
            .Is<DuelAction::PlayCard, DuelAction::Attack, DuelAction::Block, DuelAction::Equip,
                DuelAction::SetTrap>())
      return true;
  return false;
}

std::shared_ptr<const PlayAffordance> DuelDecisions::Takes(const PlayAffordances& plays) {
  for (const auto& play : plays)
    if (play->Action().Is<DuelAction::TakeFoundCard, DuelAction::TakeScriedCard>()) return play;
  return nullptr;
}

// With no question, a card can be taken if the board offers a take. During a placement question
// only the card already found counts, and during other questions any shown card with an answer
// does. An ordered pick rules out all of these.
bool DuelDecisions::Takeable(const CardEntity* card) const {
  if (!board_ || !card || !screen_.Shows(*card) || picks_.OrderedPick()) return false;
  const auto& question = board_->Question();
  if (!question) return Takes(board_->Plays()) != nullptr;
  if (AsksPlacement(*question)) return card == finding_.Get();
  return !card->Answers().empty();
}

// Relies on the board being present, which Takeable has checked before Opened calls this. In a
// placement question a press names no slot, so it only opens the inspect panel.
void DuelDecisions::Chose(CardEntity& card) {
  const auto& question = board_->Question();
  if (question && !AsksPlacement(*question)) {
    AnswerWith(&card);
  } else if (question) {
    screen_.Inspect(card, true);
  } else if (const auto take = Takes(board_->Plays())) {
    // Found must come before Play, since it records the current offer and playing may bring a new
    // one.
    Found(&card);
    Play(take);
  }
}

void DuelDecisions::Opened(CardEntity* card) {
  if (!card) return;
  if (!screen_.Looking() && Takeable(card))
    Chose(*card);
  else
    screen_.Inspect(*card, screen_.Shows(*card));
}

// Only a slot zone is worth remembering; a drop anywhere else clears the earlier target and just
// plays. The zone and the offer are stored before Play, so that a question raised by it can
// already be matched to the drop.
void DuelDecisions::Take(const std::shared_ptr<const PlayAffordance>& dropped, CardZone* into) {
  const std::optional<ZoneKind> kind = KindOf(into);
  const bool slot =
      kind == ZoneKind::Army || kind == ZoneKind::TrapZone || kind == ZoneKind::Legend;
  placing_ = scene::Handle<CardZone>(slot ? into : nullptr);
  placingFrom_ = board_ ? board_->Offer() : nullptr;
  Play(dropped);
}

// A remembered target zone rules this out, because Place will then answer the slot question
// itself.
bool DuelDecisions::Placeable(const CardEntity* card) const {
  if (!card || !board_ || !walking_ || placing_) return false;
  const auto& question = board_->Question();
  return question && AsksPlacement(*question) && board_->EntityFor(*walking_) == card;
}

// Covers the stages at which a card can be dropped. A walking card, or a found one being placed,
// answers with the zone. A card still to be named stores the zone and answers with the card,
// leaving the slot to Place. With no question, the offered take is played.
bool DuelDecisions::Placed(CardEntity* card, CardZone* into) {
  if (Placeable(card)) return into && AnswerWith(into);
  if (!card || !into || !board_ || screen_.Looking() || !Takeable(card)) return false;
  if (const auto& question = board_->Question()) {
    if (AsksPlacement(*question)) return AnswerWith(into);
    const std::optional<ZoneKind> kind = KindOf(into);
    placing_ = scene::Handle<CardZone>(
        kind == ZoneKind::Army || kind == ZoneKind::TrapZone ? into : nullptr);
    placingFrom_ = board_->Offer();
    return AnswerWith(card);
  }
  const auto take = Takes(board_->Plays());
  if (!take) return false;
  Found(card);
  Take(take, into);
  return true;
}

std::shared_ptr<const AnswerAffordance> DuelDecisions::PlacingAnswer(
    const session::QuestionOffer* question) const {
  CardZone* zone = placing_.Get();
  if (!question || !zone || !question->Question().Asks) return nullptr;
  const Asking& asks = question->Question().Asks;
  // An equipment question is answered by a card, not a zone, so the first card in the remembered
  // zone that has an answer is the wearer.
  if (asks.Is<Asking::EquipmentWearer>()) {
    for (const auto& card : zone->Cards())
      if (card && !card->Answers().empty()) return card->Answers().front();
    return nullptr;
  }
  // The kind has to match the question: a remembered trap zone never answers a question for an
  // army slot. A legend zone therefore serves only the equipment question above.
  const std::optional<ZoneKind> kind = KindOf(zone);
  const bool fits = (asks.Is<Asking::ArmySlot>() && kind == ZoneKind::Army) ||
                    (asks.Is<Asking::TrapZone>() && kind == ZoneKind::TrapZone);
  return fits && !zone->Answers().empty() ? zone->Answers().front() : nullptr;
}

void DuelDecisions::Place() {
  if (!placing_ || !board_) return;
  const std::shared_ptr<const session::QuestionOffer> question = board_->Question();
  if (!question) {
    // With no question open, the target is kept while the offer it was dropped under still stands,
    // and let go once a different one arrives.
    if (board_->Offer() && board_->Offer() != placingFrom_) placing_ = nullptr;
    return;
  }
  if (!question->Question().Asks.Is<Asking::ArmySlot, Asking::TrapZone, Asking::EquipmentWearer>())
    return;
  const std::shared_ptr<const AnswerAffordance> answer = PlacingAnswer(question.get());
  // With no answer from the zone, the target is kept until the board admits some answer to this
  // question.
  if (!answer && !board_->AdmitsAny(*question)) return;
  // Forgotten before the answer goes out, so one drop is used at most once, even if a listener
  // calls back in.
  placing_ = nullptr;
  if (!answer || notifications_.Answered.empty() || question == autoChosen_) return;
  Automatically([&] {
    // Marked before emitting: if the same question is still there afterwards, it is not answered
    // for the player again.
    autoChosen_ = question;
    Noted(answer->Offered());
    notifications_.Answered.emit(answer->Offered());
  });
}

void DuelDecisions::Find() {
  CardEntity* card = finding_.Get();
  if (!card || !board_) return;
  const std::shared_ptr<const session::QuestionOffer> question = board_->Question();
  if (!question) {
    if (board_->Offer() && board_->Offer() != findingFrom_) finding_ = nullptr;
    return;
  }
  if (!AsksForAFoundCard(*question) || card->Answers().empty() || notifications_.Answered.empty() ||
      question == autoChosen_)
    return;
  // A shared copy is taken because emitting may replace the card's list of answers.
  const std::shared_ptr<const AnswerAffordance> answer = card->Answers().front();
  Automatically([&] {
    autoChosen_ = question;
    Noted(answer->Offered());
    notifications_.Answered.emit(answer->Offered());
  });
}

bool DuelDecisions::Finding() const {
  const CardEntity* card = finding_.Get();
  if (!card || !board_ || !screen_.Driven() || notifications_.Answered.empty()) return false;
  const auto& question = board_->Question();
  return question && AsksForAFoundCard(*question) && !card->Answers().empty() &&
         question != autoChosen_;
}

// Action is the cautious reply, since TheOnlyAction will not end that phase for the player. If the
// board shows revision 4 and the offer belongs to 5, the shown phase may not be the offer's, so
// Action is returned.
wire::TurnPhase DuelDecisions::OfferedIn(const session::ActionOffer& offer) const {
  if (!board_ || !board_->HasView()) return wire::TurnPhase::Action;
  const std::optional<int> shown = board_->ShownRevision();
  if (shown && *shown != offer.Revision()) return wire::TurnPhase::Action;
  return board_->Phase();
}

// A mandatory trigger is taken even when other actions are offered beside it, and the first one in
// the offer wins. Only without one does the single forced choice count.
std::optional<session::OfferedAction> DuelDecisions::TheOnlyAction(
    const session::ActionOffer* offer, wire::TurnPhase phase) {
  if (!offer) return std::nullopt;
  const std::vector<session::OfferedAction> actions = offer->Actions();
  for (const auto& action : actions)
    if (const auto* fire = action.Action().As<DuelAction::FireTrigger>();
        fire && fire->Trigger.Mandatory)
      return action;
  std::optional<session::OfferedAction> only = session::ForcedChoice::Of(*offer);
  if (!only) return std::nullopt;
  // Ending the action phase for the player would skip everything they might still do.
  if (only->Action().Is<DuelAction::EndPhase>() && phase == wire::TurnPhase::Action)
    return std::nullopt;
  return only;
}

std::optional<session::OfferedAnswer> DuelDecisions::TheOnlyAnswer(
    const session::QuestionOffer* question) {
  if (!question) return std::nullopt;
  return session::ForcedChoice::Of(*question);
}

// A remembered slot or found card is tested first because it completes the player's own move:
// neither the auto-choose setting nor the show-options key holds it back.
bool DuelDecisions::Taking() const {
  if (screen_.Driven() && !notifications_.Answered.empty() && board_ &&
      PlacingAnswer(board_->Question().get()))
    return true;
  if (Finding()) return true;
  if (!board_ || screen_.ShowingOptions() || !screen_.Driven() || !screen_.AutoChoosing())
    return false;
  // What was already chosen for the player and came back refused is left to the player, so the
  // surface shows it rather than stay away waiting for a choice that will not be made again.
  if (const auto& question = board_->Question())
    return !notifications_.Answered.empty() && question != autoChosen_ &&
           !picks_.AnsweredFromTheOrder(question.get()) && !picks_.OrderConfirmed() &&
           TheOnlyAnswer(question.get()).has_value();
  const auto& offer = board_->Offer();
  return !notifications_.Chosen.empty() && offer && offer != autoChosen_ &&
         !picks_.PlayedFromTheOrder(offer.get()) &&
         TheOnlyAction(offer.get(), OfferedIn(*offer)).has_value();
}

void DuelDecisions::Choose() {
  if (choosing_ || !Taking()) return;
  // Holding the question by shared pointer keeps it alive while listeners replace the one on the
  // board.
  if (const std::shared_ptr<const session::QuestionOffer> question = board_->Question()) {
    const std::optional<session::OfferedAnswer> answer = TheOnlyAnswer(question.get());
    // Taking may have said yes because of a remembered slot or card, before looking at these
    // conditions, so they are tested here.
    if (!answer || notifications_.Answered.empty() || question == autoChosen_ ||
        picks_.AnsweredFromTheOrder(question.get()) || picks_.OrderConfirmed())
      return;
    Automatically([&] {
      autoChosen_ = question;
      Noted(*answer);
      notifications_.Answered.emit(*answer);
    });
    return;
  }
  const std::shared_ptr<const session::ActionOffer> offer = board_->Offer();
  if (!offer) return;
  const std::optional<session::OfferedAction> action =
      TheOnlyAction(offer.get(), OfferedIn(*offer));
  if (!action || notifications_.Chosen.empty() || offer == autoChosen_ ||
      picks_.PlayedFromTheOrder(offer.get()))
    return;
  Automatically([&] {
    autoChosen_ = offer;
    notifications_.Chosen.emit(*action);
  });
}

// A new press ends any swallowing left from the last one. The tile is remembered only if the card
// is a real choice, so the two always belong together.
void DuelDecisions::PressedOn(const ui::Ref<>& tile, CardEntity* card) {
  swallowing_.reset();
  const bool choice = Choice(card);
  pressedChoice_ = scene::Handle<CardEntity>(choice ? card : nullptr);
  pressedTile_ = choice ? tile : nullptr;
}

// Hands the card out once and moves its tile to heldTile_, where InspectChoice picks it up if the
// press turns into an inspection.
CardEntity* DuelDecisions::TakePressedChoice() {
  CardEntity* card = pressedChoice_.Get();
  pressedChoice_ = nullptr;
  heldTile_ = card ? pressedTile_ : std::weak_ptr<ui::Element>();
  pressedTile_.reset();
  return card;
}

void DuelDecisions::InspectChoice(CardEntity* card) {
  // The held tile becomes the one whose next click Swallowed drops, so that inspecting a choice
  // does not also choose it.
  swallowing_ = std::exchange(heldTile_, {});
  if (card) screen_.Inspect(*card, true);
}

// Swallows one click only. A tile that has since been destroyed locks to null and matches nothing.
bool DuelDecisions::Swallowed(const ui::Element* tile) {
  const ui::Ref<> swallowing = swallowing_.lock();
  if (!tile || swallowing.get() != tile) return false;
  swallowing_.reset();
  return true;
}

void DuelDecisions::ForgetTheFrame() {
  pressedChoice_ = nullptr;
  pressedTile_.reset();
}

void DuelDecisions::Drop() { notifications_.Cancelled.emit(); }

void DuelDecisions::Concede(const std::function<std::optional<session::OfferedAction>()>& carried) {
  // An open question is cancelled first, and the concession is asked for only afterwards, so it is
  // read from the state that the cancelling leaves.
  if (board_ && board_->Question()) notifications_.Cancelled.emit();
  const std::optional<session::OfferedAction> concede = carried();
  // Checked before the sound, so that nothing is heard when no concession will be sent.
  if (!concede || notifications_.Chosen.empty()) return;
  Sounds::Play(SoundCue::Concede);
  notifications_.Chosen.emit(*concede);
}

}  // namespace quennath::presentation
