/*
 * Answers card travel's questions from the duel presenter and applies its changes to the card
 * objects. `board_` is a handle that may come up empty, so the reads that need it look it up anew
 * and fall back to null, zero, false or an empty value. Changes to a card go through the handle
 * inside its `CardRef` instead and do nothing once that entity is gone. Poses cross this boundary
 * in world space, and `Put` converts the size for the parent.
 */
#include "presentation/motion/travel/presenter_table.h"

#include "platform/math/space.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {

void PresenterTable::Read(DuelPresenter* board) { board_ = board; }

// Null stands for both a missing presenter and one that has no list.
const wire::List<wire::EventView>* PresenterTable::Since() const {
  const DuelPresenter* board = board_.Get();
  if (!board || !board->Since()) return nullptr;
  return &*board->Since();
}

int PresenterTable::SinceSerial() const {
  const DuelPresenter* board = board_.Get();
  return board ? board->SinceSerial() : 0;
}

bool PresenterTable::HasView() const {
  const DuelPresenter* board = board_.Get();
  return board && board->HasView();
}

// `HasView` proves the presenter is there, so `board_` can be used directly after it, here and in
// the methods below that start with the same test.
int PresenterTable::TurnNumber() const { return HasView() ? board_->TurnNumber() : 0; }

std::optional<wire::BattleView> PresenterTable::Battle() const {
  return HasView() ? board_->Battle() : std::nullopt;
}

bool PresenterTable::Pending(wire::CardInstanceId card) const {
  if (!HasView()) return false;
  for (const wire::Resolvable& entry : board_->Stack()) {
    const auto* effect = entry.As<wire::Resolvable::PendingEffect>();
    if (effect && effect->Card == card) return true;
  }
  return false;
}

// True while that player has to act on one of four prompts; being the one to act is not enough by
// itself.
bool PresenterTable::Resolving(wire::PlayerId owner) const {
  if (!HasView() || board_->ToAct() != owner) return false;
  const auto prompt = board_->Prompt();
  return prompt == wire::PromptSort::OptionalStep || prompt == wire::PromptSort::ZoneMove ||
         prompt == wire::PromptSort::DeckLook || prompt == wire::PromptSort::BranchChoice;
}

bool PresenterTable::Replaying() const {
  const DuelPresenter* board = board_.Get();
  return board && board->Replaying();
}

std::optional<scene::Identity> PresenterTable::Held() const {
  const DuelPresenter* board = board_.Get();
  const CardEntity* held = board ? board->Held() : nullptr;
  if (!held) return std::nullopt;
  return held->Id();
}

std::optional<CardRef> PresenterTable::EntityFor(wire::CardInstanceId card) const {
  const DuelPresenter* board = board_.Get();
  CardEntity* entity = board ? board->EntityFor(card) : nullptr;
  if (!entity) return std::nullopt;
  return CardRef::Of(*entity);
}

CardFace PresenterTable::FrontOf(const CardRef& card) const {
  const CardEntity* entity = card.Entity.Get();
  return entity ? entity->Front() : CardFace{};
}

bool PresenterTable::HasHand(std::optional<wire::PlayerId> owner) const {
  const DuelPresenter* board = board_.Get();
  return board && board->Group(owner, ZoneKind::Hand);
}

// Answers where this card would be in world space at a given place of the hand's fan, without
// moving anything. No pose comes back when the hand group or the entity is missing.
std::optional<Pose> PresenterTable::FanPose(std::optional<wire::PlayerId> owner, int place,
                                            int places, const CardRef& card) const {
  const DuelPresenter* board = board_.Get();
  const CardEntity* entity = card.Entity.Get();
  const CardZoneGroup* group = board ? board->Group(owner, ZoneKind::Hand) : nullptr;
  if (!group || !entity) return std::nullopt;
  const scene::Object& object = entity->Owner();
  const scene::Object* holder = object.Parent();
  const Pose fan = board->HandPlaceOf(owner, place, places);
  // The qualified call picks the component's scene object, whatever `Owner` the group class has
  // itself.
  const scene::Object& hand = group->scene::Component::Owner();
  if (!holder) {
    // A card with no holder stands on the fan place itself.
    return Pose{hand.ToWorld(fan.Position), hand.Rotation() * fan.Rotation};
  }
  // The holder stands on the fan place and the card keeps its offset within it.
  const Mat4 placed = hand.LocalToWorld() * fan.Matrix(holder->LocalScale()) *
                      holder->WorldToLocal() * object.LocalToWorld();
  // Built from rotations rather than read from `placed`, whose axes carry scale. Inverse holder
  // times card is the card's turn within its holder, which is then put on the fan's.
  const Rotation turned =
      (hand.Rotation() * fan.Rotation * holder->Rotation().Inverse() * object.Rotation())
          .Normalized();
  return Pose{Vec3(placed[3]), turned};
}

// Tries the group two levels above the card, then the presenter's own object, then the fixed axis,
// so a direction comes back even without a board.
Vec3 PresenterTable::TowardTheViewer(const CardRef& card) const {
  const CardEntity* entity = card.Entity.Get();
  const scene::Object* holder = entity ? entity->Owner().Parent() : nullptr;
  const scene::Object* group = holder ? holder->Parent() : nullptr;
  if (group) return -group->Forward();
  const DuelPresenter* board = board_.Get();
  return board ? -board->Owner().Forward() : -kForward;
}

bool PresenterTable::Exists(const CardRef& card) const { return static_cast<bool>(card.Entity); }

void PresenterTable::Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size,
                         float shown) {
  CardEntity* entity = card.Entity.Get();
  if (!entity) return;
  scene::Object& object = entity->Owner();
  object.SetPosition(position);
  object.SetRotation(rotation);
  const scene::Object* parent = object.Parent();
  // `size` is a world size, but the object stores a local one: size 1 under a parent of world
  // scale 2 becomes 0.5.
  object.SetLocalScale(parent ? DividedOrZero(size, parent->WorldScale()) : size);
  if (CardModel* model = entity->Model()) model->Fade(shown);
}

void PresenterTable::Prioritise(const CardRef& card, bool over) {
  const CardEntity* entity = card.Entity.Get();
  if (CardModel* model = entity ? entity->Model() : nullptr) model->Prioritise(over);
}

void PresenterTable::Glimpse(const CardRef& card, const std::optional<CardFace>& face) {
  if (CardEntity* entity = card.Entity.Get()) entity->Glimpsed(face);
}

void PresenterTable::Play(SoundCue cue) { Sounds::Play(cue); }

// The presenter's `Retire` is called on the class, so a card can be retired even when `board_` is
// empty.
void PresenterTable::Retire(const CardRef& card) {
  if (CardEntity* entity = card.Entity.Get()) DuelPresenter::Retire(entity->Owner());
}

}  // namespace quennath::presentation
