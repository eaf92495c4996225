/*
 * Keeps one badge for each pending effect on the shown stack and hangs it on the card, pile or
 * raised card where that effect is seen. Each Advance matches badges to the stack, moves their
 * fades, retires those faded out, slides the rest into rows and then writes pose and colour.
 * Badges refer to scene objects through handles, because a card that leaves can take them along,
 * so the handles are tested before use. Mesh and materials are shared and made with the first
 * badge.
 */
#include "presentation/board/stack_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/math/interpolation.h"
#include "platform/math/rotation.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

constexpr render::PropertyId kColour{"_Color"};
constexpr render::PropertyId kPlaced{"_MainTex_ST"};
constexpr Vec3 kLeft{-1, 0, 0};
constexpr Vec3 kBack{0, 0, -1};

Vec3 Unit(Vec3 v) {
  // Dividing by a length near zero would give values that are infinite or not numbers, and these
  // would spread into the badge's position.
  const float length = glm::length(v);
  return length < 1e-5f ? Vec3{0} : v / length;
}

bool Visible(const scene::Object& object) {
  const Vec3 scale = object.WorldScale();
  // Compares the squared length of the scale: a uniform 0.001 gives 0.000003 and counts as
  // visible, 0.0005 gives 0.00000075 and does not.
  return glm::dot(scale, scale) > 1e-6f;
}

/// The pile a card lies in, when the board shows its zone as one.
scene::Object* PileOf(const CardEntity& entity) {
  const CardZone* zone = entity.Owner().FindAbove<CardZone>();
  if (!zone || !zone->HasAddress() || !DuelPresenter::Piled(zone->Address().Kind())) return nullptr;
  return &zone->Owner();
}

scene::MeshRenderer& AddPlate(scene::Object& under, std::string called,
                              const std::shared_ptr<render::Mesh>& square,
                              const std::shared_ptr<render::Material>& drawn, Vec3 at, float size) {
  scene::MeshRenderer& plate = detail::AddPlate(under, std::move(called), at, square, drawn);
  detail::ScaleAcross(plate.Owner(), size);
  return plate;
}

}  // namespace

StackMarks::StackMarks(DuelPresenter& presenter, Staging onStage)
    : board_(presenter), staged_(std::move(onStage)) {
  if (!staged_) staged_ = [](const CardEntity&) -> scene::Object* { return nullptr; };
}

StackMarks::~StackMarks() { Dispose(); }

void StackMarks::Advance(float seconds) {
  Read();
  places_.clear();
  for (Badge& badge : badges_) {
    // The fades are linear. A frame of 0.05 s adds 0.25 while entering, full after four frames,
    // and takes 0.1 while leaving, gone after ten.
    badge.Opacity = badge.Leaving ? std::max(0.0f, badge.Opacity - seconds / LeavingSeconds)
                                  : std::min(1.0f, badge.Opacity + seconds / EnteringSeconds);
    scene::Object* place = badge.Place.Get();
    // Each place is listed once; arranging the same row twice in a frame would slide its badges
    // twice.
    if (place && std::ranges::find(places_, place) == places_.end()) places_.push_back(place);
  }
  // Runs backwards so that erasing a badge does not shift the ones still to be visited.
  for (std::size_t i = badges_.size(); i-- > 0;) {
    if (!badges_[i].Leaving || badges_[i].Opacity > 0) continue;
    if (scene::Object* root = badges_[i].Root.Get()) DuelPresenter::Retire(*root);
    badges_.erase(badges_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const scene::Object* place : places_) Arrange(*place, seconds);
  for (Badge& badge : badges_) Draw(badge);
}

void StackMarks::Dispose() {
  for (const Badge& badge : badges_) {
    if (scene::Object* root = badge.Root.Get()) DuelPresenter::Retire(*root);
  }
  badges_.clear();
  places_.clear();
  disc_.reset();
  numbers_.reset();
  discPicture_.reset();
  // Kit takes the plate as its sign that everything is made, so dropping it lets a later badge
  // build the kit afresh.
  square_.reset();
}

void StackMarks::Read() {
  const DuelPresenter* board = board_.Get();
  for (Badge& badge : badges_) badge.Seen = false;
  // Without a board or a view no badge is marked as seen, so all of them start to leave.
  if (board && board->HasView()) {
    int position = 0;
    for (const wire::Resolvable& entry : board->Stack()) {
      // Every entry counts, also those that are no pending effect: with effects first and third on
      // the stack, the badges read 1 and 3.
      ++position;
      const auto* effect = entry.As<wire::Resolvable::PendingEffect>();
      if (!effect) continue;
      auto found = std::ranges::find_if(badges_, [&](const Badge& badge) {
        // A badge already fading out is not taken up again, and the number is part of the match.
        // An effect that moves from place 3 to 2 gets a new badge while the old one fades.
        return !badge.Leaving && badge.Number() == position && badge.Card() == effect->Card &&
               badge.EffectId() == effect->EffectId;
      });
      if (found == badges_.end()) {
        Make(position, effect->Card, effect->EffectId);
        // Adding a badge may have moved the vector's storage, so the iterator is taken anew.
        found = badges_.end() - 1;
      }
      found->Seen = true;
      Anchor(*found);
    }
  }
  for (Badge& badge : badges_) {
    if (!badge.Seen) badge.Leaving = true;
  }
}

void StackMarks::Make(int number, wire::CardInstanceId card, int effectId) {
  // Comes before the badge is added, so a failure to load the pictures leaves no half-made badge
  // in the list.
  Kit();
  Badge& badge = badges_.emplace_back(number, card, effectId);
  Build(badge);
}

void StackMarks::Build(Badge& badge) {
  scene::Object& root = board_->Owner().Scene().Add("Stack " + std::to_string(badge.Number()));
  root.SetLayer(BoardCards::Layer);
  // Hidden until it finds a place.
  root.SetActive(false);
  badge.Root = root;
  badge.Disc = AddPlate(root, "Badge", square_, disc_, {0, 0, 0}, 1);
  // The numeral lies 0.002 in front of the disc, on the side that Draw turns away from the card.
  badge.Numeral = AddPlate(root, "Number", square_, numbers_, {0, 0, -0.002f}, 0.72f);
  badge.Place = {};
  badge.Slot = std::numeric_limits<float>::quiet_NaN();
}

void StackMarks::Anchor(Badge& badge) {
  // A card that leaves the table takes whatever hangs under it along: a badge that went with
  // one is made again.
  if (!badge.Root || !badge.Disc || !badge.Numeral) {
    if (scene::Object* root = badge.Root.Get()) DuelPresenter::Retire(*root);
    Build(badge);
  }
  scene::Object* place = nullptr;
  badge.OnStage = false;
  // The places are tried in order: the card on the cast stage, its wearer on the stage, the pile,
  // then the card itself if it can be seen. With none of these the badge is switched off.
  if (const CardEntity* entity = board_->EntityFor(badge.Card())) {
    place = staged_(*entity);
    if (!place) {
      if (const CardEntity* wearer = entity->Wearer()) {
        // From here on the wearer stands in for the card even if it is not on the stage, so an
        // equipment's badge falls back to the wearer's pile or the wearer.
        entity = wearer;
        place = staged_(*entity);
      }
    }
    badge.OnStage = place != nullptr;
    if (!place) place = PileOf(*entity);
    if (!place && Visible(entity->Owner())) place = &entity->Owner();
  }
  const scene::Handle<scene::Object> at(place);
  // An unchanged place keeps the slot, so a slide under way goes on. A new place resets it, and
  // the badge appears at its goal instead of sliding over from its position in the old row.
  if (at == badge.Place) return;
  badge.Place = at;
  badge.Slot = std::numeric_limits<float>::quiet_NaN();
  scene::Object& root = *badge.Root;
  detail::Activate(root, place != nullptr);
  root.SetParent(place, scene::Keep::LocalPose);
}

void StackMarks::Arrange(const scene::Object& place, float seconds) {
  row_.clear();
  for (Badge& badge : badges_) {
    // Leaving badges keep the slot they had while the others close up the row.
    if (!badge.Leaving && badge.Place.Get() == &place) row_.push_back(&badge);
  }
  // The highest number comes first: badges 2 and 5 on one card put 5 in slot 0 and 2 one step to
  // its left.
  std::ranges::sort(row_, [](const Badge* a, const Badge* b) { return a->Number() > b->Number(); });
  // The exponential makes the slide independent of the frame rate. At 1/60 s it covers about 18
  // percent of the way left, and two half frames cover just as much; the long step from Settle
  // covers practically all of it.
  const float pull = Clamp01(1 - std::exp(-Slide * seconds));
  for (std::size_t i = 0; i < row_.size(); ++i) {
    Badge& badge = *row_[i];
    const auto goal = static_cast<float>(i);
    badge.Slot = std::isnan(badge.Slot) ? goal : badge.Slot + (goal - badge.Slot) * pull;
  }
}

void StackMarks::Draw(Badge& badge) const {
  scene::Object* place = badge.Place.Get();
  scene::Object* root = badge.Root.Get();
  if (!place || !root || !badge.Disc || !badge.Numeral) return;
  const DuelPresenter* board = board_.Get();
  // On the stage the badge follows the raised card's rotation. On the table it takes the board's,
  // so it lies the same way however its card is turned; multiplying by the inverse of the place's
  // rotation cancels the parent's turn.
  const Rotation reference =
      badge.OnStage || !board ? place->Rotation() : board->Owner().Rotation();
  const Rotation toPlace = place->Rotation().Inverse();
  const Vec3 across = Unit(toPlace * (reference * kLeft));
  const Vec3 out = Unit(toPlace * (reference * kBack));
  const float thickness = board ? board->CardThickness() : BoardLook{}.CardThickness;
  const float slot = std::isnan(badge.Slot) ? 0 : badge.Slot * BadgeStep;
  root->SetLocalPosition(out * (thickness * 0.5f + Lift) + across * slot);
  root->SetLocalRotation(toPlace * reference);
  detail::ScaleAcross(*root, BadgeSize);

  const float t = SmoothStep(badge.Opacity);
  // Opacity goes into each renderer's own properties, because the materials are shared and a
  // colour set there would fade every badge.
  badge.Disc->Properties.Set(kColour, Color{1, 1, 1, t});
  badge.Numeral->Properties.Set(kColour, Color{1, 1, 1, t});
  badge.Numeral->Properties.Set(kPlaced, NumeralCell(badge.Number()));
  // The cast stage switches off what hangs under a card it raises; a badge that followed the card
  // up there must still be seen. A badge left on the table is another's to switch off: the inspect
  // stage hides it with the card it shows.
  if (badge.OnStage) {
    badge.Disc->Suppressed = false;
    badge.Numeral->Suppressed = false;
  }
}

Vec4 StackMarks::NumeralCell(int number) {
  const int n = std::clamp(number, 0, 63);
  // The atlas is read from the top while texture offsets count from the bottom, hence the 7 minus
  // row. Number 10 is column 2, row 1 and gives offsets 0.25 and 0.75.
  const int column = n % 8, row = n / 8;
  return {0.125f, 0.125f, static_cast<float>(column) * 0.125f,
          static_cast<float>(7 - row) * 0.125f};
}

void StackMarks::Kit() {
  if (square_) return;
  // Made whole or not at all: a missing atlas fails every badge alike rather than leave later
  // ones without their numeral.
  auto picture = DiscPicture();
  auto disc = detail::Unlit("Stack badge", picture, Color::White(), DiscQueue,
                            detail::kOneMinusSourceAlpha);
  auto numbers = detail::Unlit("Stack badge number", detail::Baked(NumbersResource, "."),
                               Color::White(), NumberQueue, detail::kOneMinusSourceAlpha);
  discPicture_ = std::move(picture);
  disc_ = std::move(disc);
  numbers_ = std::move(numbers);
  square_ = detail::Plate("Stack badge plate", 1, 1);
}

std::shared_ptr<render::Texture> StackMarks::DiscPicture() {
  const Color ring = DuelPresenter::Hex(RingColour);
  // Takes the centre of each texel: of 128, the first lies at about -0.996 and the last at 0.996.
  const auto across = [](int k) { return (static_cast<float>(k) + 0.5f) / Texels * 2 - 1; };
  return detail::Painted("Stack badge", {Texels, Texels}, true,
                         [&](int j, int i) { return DiscTexel(across(j), across(i), ring); });
}

Color StackMarks::DiscTexel(float x, float y, Color ring) {
  const float r = std::hypot(x, y);
  if (r > 0.84f) {
    // The shadow, a little below the disc.
    const float s = Clamp01(1 - (std::hypot(x, y + 0.05f) - 0.78f) / 0.16f);
    // The shadow's centre is 0.05 below the disc's, so it shows more beneath. At (0, -0.9) the
    // distance is 0.85, s is about 0.56 and the alpha about 0.21; at (0, 0.9) it is already zero.
    return {0, 0, 0, 0.65f * s * s};
  }
  Color shown;
  if (r < 0.76f) {
    // A near-black fill, darkening toward its rim.
    const float c = std::min(r / 0.76f, 1.0f);
    shown = {0.09f - 0.08f * c, 0.09f - 0.08f * c, 0.10f - 0.09f * c, 1};
  } else {
    // The ring, lit from above.
    const float lit = Clamp01(y * 0.5f + 0.5f);
    const auto shade = [lit](float channel) { return channel * (0.6f + 0.4f * lit); };
    shown = {shade(ring.R), shade(ring.G), shade(ring.B), 1};
  }
  // The edge softens over the last 0.02 of the radius: alpha is 1 up to 0.82 and one half at 0.83.
  shown.A = Clamp01((0.84f - r) / 0.02f);
  return shown;
}

}  // namespace quennath::presentation
