/*
 * Turns new entries of the board's event history into visible and audible card effects. Each frame
 * `Advance` moves the bursts, lets `Hear` read past its cursor, then moves the stage and the
 * badges; `Heard` sorts what was read into `Cast` and `Pushed`, which raise a card on the stage or
 * start a burst on it. The two share `casting_`, so that a card raised for its cast is not shown
 * again when its effect reaches the stack. Stage and bursts draw with one kit, so `Dispose` gives
 * the kit up last.
 */
#include "presentation/board/duel_effects.h"

#include <algorithm>
#include <optional>

#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"
#include "wire/events.h"

namespace quennath::presentation {
namespace {

bool Visible(const scene::Object& object) {
  // The bound is on the squared length: a uniform scale of 0.001 sums to 3e-6 and passes, while
  // 0.0005 sums to 7.5e-7 and counts as hidden.
  const Vec3 scale = object.WorldScale();
  return glm::dot(scale, scale) > 1e-6f;
}

bool IsPile(const wire::ZoneRef& zone) {
  return zone.As<wire::ZoneRef::Discard>() || zone.As<wire::ZoneRef::Exile>();
}

CardZone* ZoneOf(const CardEntity& entity) { return entity.Owner().FindAbove<CardZone>(); }

}  // namespace

DuelEffects::DuelEffects(DuelPresenter& presenter)
    : board_(presenter), marks_(presenter, [this](const CardEntity& entity) -> scene::Object* {
        // Reads `stage_` when called, not when made, so the badges find the raised card although
        // `Sees` makes the stage later.
        return stage_ && stage_->Shows(&entity) ? stage_->Card() : nullptr;
      }) {}

DuelEffects::~DuelEffects() { Dispose(); }

void DuelEffects::Sees(scene::Camera* camera) {
  if (stage_ || !camera || !board_) return;
  stage_ = std::make_unique<CastStage>(*camera, *board_, Kit());
  connections_.Add(stage_->Activated, [](CardEntity&) { Sounds::Play(SoundCue::EffectTrigger); });
}

void DuelEffects::Advance(float seconds) {
  // The bursts run on this clock, so that a replay's speed carries them as it carries the stage;
  // one that starts now shows its first moment this frame.
  for (const auto& burst : bursts_) {
    if (CardActivation* running = burst.Get()) running->Advance(seconds);
  }
  if (board_ && board_->HasView()) Hear();
  if (stage_) stage_->Advance(seconds);
  marks_.Advance(seconds);
}

CardActivation::Kit& DuelEffects::Kit() {
  if (!kit_) kit_ = std::make_unique<CardActivation::Kit>(*board_);
  return *kit_;
}

CardActivation& DuelEffects::ActivationOf(CardEntity& entity) {
  // A burst already on the card is reused and not listed again; one added here enters `bursts_`,
  // which `Advance` moves and `Dispose` destroys.
  if (CardActivation* own = entity.Owner().Get<CardActivation>()) return *own;
  CardActivation& made = entity.Owner().Add<CardActivation>();
  made.Draws(*board_, Kit());
  made.PacedByOwner();
  bursts_.emplace_back(made);
  return made;
}

void DuelEffects::Dispose() {
  // Cut before the stage goes, since the connection hangs on the stage's own signal.
  connections_.Clear();
  if (stage_) {
    stage_->Dispose();
    stage_.reset();
  }
  marks_.Dispose();
  // The bursts this added draw with the kit, which goes now.
  for (const auto& burst : bursts_) {
    if (!burst) continue;
    if (scene::Object* plates = burst->Plates()) DuelPresenter::Retire(*plates);
    burst->Destroy();
  }
  bursts_.clear();
  casting_.clear();
  if (kit_) {
    kit_->Dispose();
    kit_.reset();
  }
}

void DuelEffects::Hear() {
  const DuelPresenter& board = *board_;
  // With 40 entries at the first look the cursor starts at 40 and nothing old plays; when two more
  // arrive, entries 40 and 41 are heard.
  if (!read_ || board.Seeks() != sought_) {
    // Effects follow only what arrives after the first look, or after a seek replaced it all.
    sought_ = board.Seeks();
    read_ = true;
    heard_ = board.History().size();
    casting_.clear();
    if (stage_) stage_->Clear();
    return;
  }
  heard_ = std::min(heard_, board.History().size());
  while (heard_ < board.History().size()) {
    const wire::EventView& entry = board.History()[heard_++];
    if (const auto* disclosed = entry.As<wire::EventView::Disclosed>()) Heard(disclosed->Event);
  }
}

void DuelEffects::Heard(const wire::DisclosedEvent& event) {
  if (const auto* moved = event.As<wire::DisclosedEvent::CardMoved>()) {
    // A sprung trap also moves to the discard pile marked as cast; it is no spell being cast.
    if (moved->Cast && IsPile(moved->To) && !moved->From.As<wire::ZoneRef::TrapZone>())
      Cast(moved->Card);
  } else if (const auto* push = event.As<wire::DisclosedEvent::StackPushed>()) {
    Pushed(*push);
  }
}

void DuelEffects::Cast(wire::CardInstanceId card) {
  if (!stage_) return;
  CardEntity* entity = board_->EntityFor(card);
  if (!entity || entity->IsBlank()) return;
  // Recorded only once there is a stage and a card that is not blank; otherwise the later push
  // still gets its own effect.
  casting_.insert(card);
  std::optional<wire::Trigger> trigger;
  if (const auto& printing = entity->Printing())
    trigger = printing->Kind == wire::CardKind::Wish ? wire::Trigger::Wish : wire::Trigger::Hand;
  CardZone* pile = ZoneOf(*entity);
  stage_->Cast(entity, pile ? &pile->Owner() : nullptr, trigger);
}

// `casting_.erase` consumes the record, so only the first push after a staged cast is passed over;
// a second effect of that card shows as usual.
void DuelEffects::Pushed(const wire::DisclosedEvent::StackPushed& push) {
  const auto* effect = push.Entry.As<wire::Resolvable::PendingEffect>();
  if (!effect) return;
  // The stage already raised this card for its cast.
  if (casting_.erase(effect->Card) > 0) return;
  CardEntity* entity = board_->EntityFor(effect->Card);
  if (push.Trigger == wire::Trigger::Hand && stage_ && UsedFromTheHand(entity)) {
    stage_->Cast(entity, nullptr, wire::Trigger::Hand);
    return;
  }
  // Equipment bursts on its wearer. A blank or shrunken card gets no burst, yet the sound below
  // still plays.
  CardEntity* bursting = entity && entity->Wearer() ? entity->Wearer() : entity;
  if (bursting && !bursting->IsBlank() && Visible(bursting->Owner()))
    ActivationOf(*bursting).Activate(push.Trigger);
  // A trap sounds its own springing.
  if (push.Trigger != wire::Trigger::Trap) Sounds::Play(SoundCue::EffectTrigger);
}

bool DuelEffects::UsedFromTheHand(const CardEntity* entity) const {
  // Refusing null here is what lets `Pushed` hand the entity on to the stage without a check of
  // its own.
  if (!entity || entity->IsBlank() || !entity->Model()) return false;
  const CardZone* zone = ZoneOf(*entity);
  if (!zone || !zone->HasAddress()) return false;
  const ZoneKind kind = zone->Address().Kind();
  return kind == ZoneKind::Hand || kind == ZoneKind::Revealed;
}

}  // namespace quennath::presentation
