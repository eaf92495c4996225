/*
 * Carries one card of the duel table from a press to its let-go. Follow takes pointer positions:
 * below the travel threshold it does nothing, then it has the board hold the card, records pose
 * and grip, raises the slot marks and from then on keeps the pin, the point on the carrying plane
 * under the pointer. Advance takes time and turns the pin's movement into velocity, swing and the
 * easing of the turn. Both end in Place, which writes the card's pose from the pin and the angles.
 * Board, card and marks are reached through handles that are looked up again and checked in each
 * method.
 */
#include "presentation/scene/card_drag.h"

#include <algorithm>
#include <cmath>

#include "platform/math/interpolation.h"
#include "platform/math/space.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/board_hits.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/touch_layout.h"
#include "wire/questions.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;

/// The kind of the zone the card stands in, if it stands in one.
std::optional<ZoneKind> StandingKind(const CardEntity& card) {
  // The zone is looked for on the card's parent object, so a card without a parent, or under one
  // that is no addressed zone, stands nowhere.
  const scene::Object* parent = card.Owner().Parent();
  const CardZone* zone = parent ? parent->Get<CardZone>() : nullptr;
  if (!zone || !zone->HasAddress()) return std::nullopt;
  return zone->Address().Kind();
}

std::optional<wire::PlayerId> StandingOwner(const CardEntity& card) {
  const scene::Object* parent = card.Owner().Parent();
  const CardZone* zone = parent ? parent->Get<CardZone>() : nullptr;
  if (!zone || !zone->HasAddress()) return std::nullopt;
  return zone->Address().Owner();
}

template <class Kind>
bool Carries(const CardEntity& card) {
  return DuelUi::Entry<Kind>(card) != nullptr;
}

}  // namespace

// Without a pointer state the mouse threshold applies; dpi counts for touch alone.
float CardDrag::ThresholdFor(const std::optional<host::PointerState>& pointer, float dpi) {
  if (pointer && pointer->Type == host::PointerType::Touch) return TouchLayout::SlopPixels(dpi);
  return Threshold;
}

// Nothing moves yet: the card stays where it lies until Follow sees enough travel from pressedAt.
CardDrag::CardDrag(DuelPresenter& board, CardEntity& card, Vec2 pressedAt, float threshold)
    : board_(board), card_(card), pressedAt_(pressedAt), travel_(threshold) {}

// A drag that ends without being let go, as when the marks' kit fails to build in the middle of a
// lift, still gives the card back to the board's travel.
CardDrag::~CardDrag() { LetGo(); }

// The face looks along the card's own -kForward, and the board's forward runs into the table
// (Follow takes its opposite as up), so a positive product means the face is turned down. A card
// exactly edge-on gives 0 and does not count as facing away.
bool CardDrag::FacesAway(const DuelPresenter& board, const Rotation& facing) {
  return glm::dot(facing * -kForward, board.Owner().Forward()) > 0;
}

// In world units at the card's present scale; 0 once the card or the board is gone, which makes
// Gripped fall back to the centre.
float CardDrag::HalfHeight() const {
  const CardEntity* card = card_.Get();
  const DuelPresenter* board = board_.Get();
  if (!card || !board) return 0;
  return board->CardHeight() * card->Owner().WorldScale().y * 0.5f;
}

void CardDrag::Follow(const scene::Camera* camera, Vec2 screenPosition) {
  CardEntity* card = card_.Get();
  DuelPresenter* board = board_.Get();
  if (!card || !camera || !board) return;
  scene::Object& held = card->Owner();
  if (!lifted_) {
    // Travel equal to the threshold already lifts: with 10, a distance of 9.9 waits and 10 goes
    // on.
    if (glm::distance(pressedAt_, screenPosition) < travel_) return;
    // A refusal leaves no state behind, so the next call past the threshold asks again.
    if (!board->Hold(card)) return;
    liftedFrom_ = held.Position();
    turned_ = held.Rotation();
    overturn_ = 0;
    const std::optional<ZoneKind> from = StandingKind(*card);
    const bool piled = from == ZoneKind::MainDeck || from == ZoneKind::NexusDeck;
    // A card from either deck is turned over whatever way it faces; another card only if the board
    // wants it up and it lies face down.
    if (piled || (board->TurnsUpWhenLifted(*card) && FacesAway(*board, turned_))) {
      // It shows its old side first, and turns over as the rest of the half turn eases away.
      turned_ = turned_ * Rotation::About(kUp, HalfTurn);
      // turned_ now holds the final side, and Place multiplies the remaining turn back in: at 180
      // the two half turns add up to 360, so the first drawing matches the card as it lay.
      overturn_ = HalfTurn;
    }
    // The same facing with the card's top along the board's up; Advance eases turned_ towards it.
    upright_ = Rotation::Looking(turned_ * kForward, board->Owner().Up());
    // Must be read before Place first moves the card, because it casts the original press point
    // onto the card where it still lies.
    grip_ = Gripped(*camera);
    swing_ = 0;
    following_ = false;
    velocity_ = Vec3{0};
    // Set before marking, so that if building the marks throws, LetGo still finds a lifted card to
    // give back.
    lifted_ = true;
    Mark();
    card = card_.Get();
    if (!card) return;
  }

  // The scale comes first, since the plane's height and Place below both read the world scale.
  card->Owner().SetLocalScale(Vec3{1});
  if (CardModel* model = card->Model()) model->Fade(1);
  const Vec3 forward = board->Owner().Forward();
  const Vec3 up = -Normalized(forward);
  // Subtracting forward raises the plane off the table: a card 2 high at scale 1 is carried 0.5
  // above its lift point.
  const Vec3 through =
      liftedFrom_ - forward * (board->CardHeight() * CarryFraction * card->Owner().WorldScale().y);
  // A ray that misses the plane leaves the pin where it was, and the card stays there.
  if (const auto hit = BoardHits::Meets(camera->ScreenRay(screenPosition), through, up)) {
    pin_ = *hit;
    if (!following_) {
      // The first pin is its own predecessor, so the first Advance measures no speed instead of a
      // jump from an old point.
      pinBefore_ = pin_;
      following_ = true;
    }
  }
  if (following_) Place();
  if (!marks_.empty()) Point(*camera, screenPosition);
}

// Zero, the card's centre, stands in when the scale is too small to invert, the press ray misses
// the card's plane, or the hit lies farther from the centre than half the height.
Vec3 CardDrag::Gripped(const scene::Camera& camera) const {
  const CardEntity* card = card_.Get();
  if (!card) return Vec3{0};
  const scene::Object& held = card->Owner();
  const Vec3 scale = held.WorldScale();
  if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return Vec3{0};
  const auto hit = BoardHits::Meets(camera.ScreenRay(pressedAt_), held.Position(), held.Forward());
  if (!hit || glm::distance(*hit, held.Position()) > HalfHeight()) return Vec3{0};
  Vec3 local = held.ToLocal(*hit);
  local.z = 0;
  return local;
}

// The rotations apply from right to left: what is left of the half turn about the card's own up,
// then the eased pose, then the swing about the facing axis. The position follows from the
// rotation, so that the grip lands exactly on the pin.
void CardDrag::Place() {
  CardEntity* card = card_.Get();
  if (!card) return;
  scene::Object& held = card->Owner();
  const Rotation turned =
      Rotation::About(turned_ * kForward, swing_) * turned_ * Rotation::About(kUp, overturn_);
  held.SetRotation(turned);
  held.SetPosition(pin_ - turned * (grip_ * held.WorldScale()));
  if (CardModel* model = card->Model()) model->Prioritise(overturn_ > 0);
}

// A zero, negative or NaN step is ignored, which also protects the division below.
void CardDrag::Advance(float seconds) {
  CardEntity* card = card_.Get();
  if (!lifted_ || !following_ || !card || !(seconds > 0)) return;
  // A pin that moved 0.1 in 0.02 seconds measures 5 units per second; the smoothing below keeps a
  // single jerky frame from throwing the swing.
  const Vec3 measured = (pin_ - pinBefore_) / seconds;
  velocity_ += (measured - velocity_) * Clamp01(ShareClosed(VelocityRate, seconds));
  pinBefore_ = pin_;

  const float t = ShareClosed(StraightenRate, seconds);
  turned_ = Slerp(turned_, upright_, t);
  overturn_ += (0 - overturn_) * Clamp01(t);
  // Closing a share of the gap never quite reaches 0, so the rest is cut off; only then does Place
  // take the model's priority away.
  if (overturn_ < TurnedOver) overturn_ = 0;

  const scene::Object& held = card->Owner();
  const Vec3 axis = turned_ * kForward;
  const float half = HalfHeight();
  // From the grip to the card's centre in world space, taken from the pose that Place last wrote.
  Vec3 lever = -(held.Rotation() * (grip_ * held.WorldScale()));
  // Held near its middle, the card hangs as if it were held at its top edge.
  if (glm::length(lever) < 0.25f * half) lever = -(turned_ * kUp) * half;
  // The centre lags behind the motion: at 5 units per second the lever is pulled back by 0.3.
  Vec3 drag = lever - velocity_ * Trail;
  if (glm::dot(axis, axis) > 0) drag = ProjectOnPlane(drag, axis);
  float target = 0;
  // A drag with almost no length has no direction, so the card then eases back to no swing. An
  // angle of 50 degrees is held to 30.
  if (glm::dot(drag, drag) >= 1e-8f)
    target = std::clamp(SignedAngle(lever, drag, axis), -MostSwing, MostSwing);
  swing_ += (target - swing_) * Clamp01(ShareClosed(SwingRate, seconds));
  Place();
}

std::optional<ZoneKind> CardDrag::Asked() const {
  const DuelPresenter* board = board_.Get();
  const auto& question = board ? board->Question() : nullptr;
  if (!question) return std::nullopt;
  const wire::Asking& asks = question->Question().Asks;
  if (asks.Is<wire::Asking::ArmySlot>()) return ZoneKind::Army;
  if (asks.Is<wire::Asking::TrapZone>()) return ZoneKind::TrapZone;
  return std::nullopt;
}

// Chooses the slots to mark, the first matching case winning. A question that asks for a slot goes
// before the card's own actions; otherwise only cards from the viewer's own hand or NexusDeck get
// marks.
void CardDrag::Mark() {
  if (const auto asked = Asked()) {
    MarkSlots(*asked);
    return;
  }
  CardEntity* card = card_.Get();
  DuelPresenter* board = board_.Get();
  if (!card || !board || !board->HasView()) return;
  const std::optional<ZoneKind> from = StandingKind(*card);
  if ((from != ZoneKind::Hand && from != ZoneKind::NexusDeck) ||
      StandingOwner(*card) != board->Viewer())
    return;
  const std::optional<wire::CardKind> printed =
      card->Printing() ? std::optional(card->Printing()->Kind) : std::nullopt;
  const bool plays = Carries<DuelAction::PlayCard>(*card);
  if (printed == wire::CardKind::Creature && from == ZoneKind::Hand && plays) {
    MarkSlots(ZoneKind::Army);
  } else if (Carries<DuelAction::SetTrap>(*card)) {
    // The printed kind is not asked here, so a card without a printing can still reach this. A
    // hand creature that can both be played and set was caught above and marks army slots only.
    MarkSlots(ZoneKind::TrapZone);
  } else if (printed == wire::CardKind::LegendaryCreature && plays) {
    MarkSlots(ZoneKind::Legend);
  } else if (printed == wire::CardKind::Arena && plays) {
    // Lets Point treat an arena slot that already holds a card as open.
    arena_ = true;
    MarkSlots(ZoneKind::Arena);
  } else if ((printed == wire::CardKind::Wish || printed == wire::CardKind::Spell) && plays) {
    if (const auto area = DuelUi::PlayArea(*board)) {
      // These cards go to no slot, so a single mark covers the whole play area; without such an
      // area nothing is marked.
      kit_ = std::make_unique<ArmySlotMark::Kit>(*board, area->Size());
      marks_.emplace_back(ArmySlotMark::Over(*board, *area, *kit_));
    }
  }
}

void CardDrag::MarkSlots(ZoneKind kind) {
  DuelPresenter* board = board_.Get();
  if (!board || !board->HasView()) return;
  // The arena group is looked up without an owner, the others under the viewer.
  const std::optional<wire::PlayerId> owner =
      kind == ZoneKind::Arena ? std::nullopt : std::optional(board->Viewer());
  CardZoneGroup* group = board->Group(owner, kind);
  if (!group) return;
  kit_ = std::make_unique<ArmySlotMark::Kit>(*board);
  for (const auto& zone : group->Members()) {
    if (zone) marks_.emplace_back(ArmySlotMark::On(*zone, *board, *kit_));
  }
}

void CardDrag::Point(const scene::Camera& camera, Vec2 screenPosition) {
  DuelPresenter* board = board_.Get();
  if (!board) return;
  CardZone* landing = nullptr;
  const auto meant = DuelUi::Meant(board, card_.Get(), &camera, screenPosition, landing);
  // When a question asks for a slot, marks may fill whatever action is meant; otherwise the drop
  // must mean playing the card or setting a trap.
  bool filled = Asked().has_value();
  if (!filled && meant) filled = meant->Action().Is<DuelAction::PlayCard, DuelAction::SetTrap>();
  for (const auto& handle : marks_) {
    ArmySlotMark* mark = handle.Get();
    if (!mark) continue;
    const CardZone* slot = mark->Zone();
    // A mark without a zone is the one over the play area, which shows throughout the drag.
    if (!slot) {
      mark->Shows(true, filled);
      continue;
    }
    // Only the open slot that the drop would land in is filled; an occupied one outside the arena
    // case is neither shown nor filled.
    const bool open = (arena_ || slot->Cards().empty()) && board->Lands(slot);
    mark->Shows(open, filled && open && slot == landing);
  }
}

// The marks retire before the kit they were built from is disposed of.
void CardDrag::Unmark() {
  for (const auto& handle : marks_) {
    if (ArmySlotMark* mark = handle.Get()) mark->Retire();
  }
  marks_.clear();
  arena_ = false;
  if (kit_) kit_->Dispose();
  kit_.reset();
}

// Can be called again, as the destructor does: a second call finds no marks and lifted_ already
// false. A press that never lifted has nothing to return to the board.
void CardDrag::LetGo() {
  Unmark();
  if (!lifted_) return;
  lifted_ = false;
  overturn_ = 0;
  if (CardEntity* card = card_.Get()) {
    if (CardModel* model = card->Model()) model->Prioritise(false);
  }
  if (DuelPresenter* board = board_.Get()) board->LetGo();
}

}  // namespace quennath::presentation
