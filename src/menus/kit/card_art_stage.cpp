/*
 * Flies showcase cards sideways through lanes at fixed distances and films them into a texture.
 * The constructor picks the usable printings, builds the root, presenter and camera, then fills
 * the lanes with evenly spaced fliers. From then on `Advance` drives everything: it moves the
 * clock and the fliers' `Across`, relaunches those that have crossed, and only then poses the
 * cards and sizes their faces. The fliers hold the state, and the scene objects are placed from it
 * afresh at each step. `Dispose` empties the handles, and `Advance` takes an empty root as the
 * sign to do nothing.
 */
#include "menus/kit/card_art_stage.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/math/color.h"
#include "platform/math/rotation.h"
#include "platform/math/space.h"
#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::menus {
namespace {

constexpr float kNear[] = {8.25f, 9.75f};
constexpr float kMiddle[] = {15.5f, 17, 18.5f};
constexpr float kFar[] = {27, 30, 33};
constexpr std::span<const float> kBands[] = {kNear, kMiddle, kFar};

/// The tangent of half the field of view.
constexpr float kHalfViewTangent = 0.46630767f;
// Just short of a full circle in radians, so a draw in 0..1 can start a sway almost anywhere in
// its swing.
constexpr float kTurn = 6.283f;

}  // namespace

std::span<const std::span<const float>> CardArtStage::Bands() { return kBands; }

render::Lighting CardArtStage::Light() {
  return {.SunDirection = Normalized(Vec3(0.2f, -0.45f, 1)),
          .SunColor = Color::White(),
          .SunIntensity = 1.1f,
          .AmbientSky = {0.32f, 0.3f, 0.28f},
          .AmbientEquator = {0.2f, 0.18f, 0.16f},
          .AmbientGround = {0.08f, 0.06f, 0.05f}};
}

CardArtStage::CardArtStage(int width, int height, std::span<const wire::CatalogueEntry> printings,
                           Randomness random)
    : random_(std::move(random)) {
  // Tests the member because the parameter has already been moved from. Throwing here comes before
  // any scene object exists, so there is nothing to take down.
  if (!random_) throw ArgumentError("randomness", "a card-art stage draws from a random source");
  // The entries are copied, so the caller's span need not outlive the constructor.
  for (const wire::CatalogueEntry& printing : printings)
    if (!presentation::CardArt::Hides(printing)) printings_.push_back(printing);

  scene::Object& root = scene::Scenes::Add(std::string(RootName));
  root.SetPosition(Origin);
  root_ = root;
  presenter_ = root.Add<presentation::DuelPresenter>();

  // Without an open device the stage is still built and can be advanced, but its camera stays
  // disabled.
  const bool drawn = render::Device::IsOpen();
  picture_ = render::Texture::Create({.Name = std::string(RootName),
                                      .Size = {std::max(1, width), std::max(1, height)},
                                      .Format = render::TextureFormat::Rgba8,
                                      .Depth = true});
  render::PostProfile effects;
  effects.DepthOfField = render::DepthOfField{
      .FocusDistance = FocusDistance, .FocalLength = FocalLength, .Aperture = Aperture};
  scene::Camera& camera = root.AddChild(std::string(CameraName))
                              .Add<scene::Camera>(scene::CameraSettings{
                                  .FieldOfView = FieldOfView,
                                  .Near = 1,
                                  .Far = 60,
                                  .Target = picture_,
                                  .Seen = true,
                                  .Background = Color::Transparent(),
                                  .Effects = std::move(effects),
                                  .HighRange = false,
                              });
  camera.SetEnabled(drawn);
  camera_ = camera;
  // Each camera starts from the scene's own light, so this one takes its own just before drawing.
  lighting_ = scene::Camera::BeforeDraw().connect([this](scene::Camera& drawing) {
    if (&drawing == camera_.Get()) render::SetLighting(Light());
  });

  // `Launch` needs at least one printing to choose from. With none, the stage keeps its camera and
  // picture but has no lanes or fliers, and `Advance` moves only the clock.
  if (printings_.empty()) return;
  for (std::span<const float> band : kBands) {
    const int lanes = static_cast<int>(band.size());
    const int first = static_cast<int>(lanes_.size());
    // The remainder of the division goes to the first lanes: five cards over two lanes make 3 and
    // 2, over three lanes 2, 2 and 1. A crossing takes from 16 to 24 seconds.
    for (int i = 0; i < lanes; ++i)
      lanes_.push_back({.Distance = band[i],
                        .Crossing = static_cast<float>(16 + 8 * Fraction()),
                        .Count = PerBand / lanes + (i < PerBand % lanes ? 1 : 0)});
    for (int lane = first; lane < first + lanes; ++lane) {
      // One draw shifts the whole lane, which keeps its cards evenly apart: a start of 0.5 with
      // two cards puts them at 0.25 and 0.75.
      const float start = static_cast<float>(Fraction());
      for (int j = 0; j < lanes_[lane].Count; ++j) {
        Flier flier{.Lane = lane, .Across = (start + j) / lanes_[lane].Count};
        Launch(flier);
        fliers_.push_back(std::move(flier));
      }
    }
  }
  // Puts the cards in their lanes before the first `Advance`.
  Pose();
  HoldTheFaces();
}

CardArtStage::~CardArtStage() { Dispose(); }

// The raw draw, not clamped. `Launch` uses it directly for the phases alone, where a value outside
// 0..1 merely starts the sine elsewhere.
double CardArtStage::Draw() { return random_(); }

// Gives a flier a new card and new random motion, destroying the card it had. `Lane` must be set
// beforehand; `Across` is left to the caller, and the card has no place in its lane until `Pose`
// runs.
void CardArtStage::Launch(Flier& flier) {
  if (presentation::CardModel* shown = flier.Card.Get()) shown->Owner().Destroy();
  const auto count = static_cast<double>(printings_.size());
  // A draw of exactly 1 would land one past the end: with 8 printings it gives 8, which the clamp
  // brings back to 7. Draws are independent, so two fliers may show the same printing.
  const auto index =
      static_cast<std::size_t>(std::clamp(std::floor(Fraction() * count), 0.0, count - 1));
  presentation::CardModel& card = presenter_->Showcase(printings_[index]);
  card.Owner().SetParent(root_.Get(), scene::Keep::LocalPose);
  flier.Card = card;
  // Forgetting the old face lets `HoldTheFaces` size the new card's face when it appears.
  flier.HeldFace.reset();

  const Lane& lane = lanes_[flier.Lane];
  // Shifts the card by up to `LaneSlack` either way, so a lane at 8.25 holds cards between 8.2 and
  // 8.3.
  flier.Distance = lane.Distance + static_cast<float>(Fraction() * 0.1 - 0.05);
  flier.Height = static_cast<float>(Fraction() * 1.4 - 0.7);
  for (int axis = 0; axis < 3; ++axis) flier.Phase[axis] = static_cast<float>(Draw() * kTurn);
  flier.Rate.x = static_cast<float>(Fraction() * 0.3 + 0.3);
  flier.Rate.y = static_cast<float>(Fraction() * 0.3 + 0.2);
  flier.Rate.z = static_cast<float>(Fraction() * 0.19999999 + 0.25);
}

// Works out each card's place from its flier and the clock without changing either, so a flier
// altered by hand is simply picked up here.
void CardArtStage::Pose() {
  const Int2 size = picture_->Size();
  // The constructor raises both sides to at least 1, so the height is not zero here.
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  const float w = presenter_->CardWidth();
  const float h = presenter_->CardHeight();
  for (const Flier& flier : fliers_) {
    presentation::CardModel* card = flier.Card.Get();
    if (!card) continue;
    const Lane& lane = lanes_[flier.Lane];
    const float halfHeight = lane.Distance * kHalfViewTangent;
    const float halfWidth = aspect * halfHeight;
    // Half the path's length. The first term puts both ends a card's width beyond the view's edge,
    // so cards are swapped out of sight. The second keeps a full lane from crowding: three cards
    // get a path at least six card widths long, two widths for each.
    const float span = std::max(halfWidth + w, w * lane.Count * Spacing / 2);
    scene::Object& object = card->Owner();
    // `Across` of 0, 0.5 and 1 maps to minus `span`, the middle and plus `span`. Where a card is
    // taller than the view there is no free height, and it stays centred.
    object.SetLocalPosition({2 * span * std::clamp(flier.Across, 0.f, 1.f) - span,
                             flier.Height * std::max(0.f, halfHeight - h / 2), flier.Distance});
    // `MostTurn` is in degrees, so the sway reaches 7 about x, 14 about y and 5.6 about z, to
    // either side.
    const auto sway = [&](int axis, float most) {
      return most * std::sin(flier.Rate[axis] * clock_ + flier.Phase[axis]);
    };
    object.SetLocalRotation(
        Rotation::Euler(sway(0, MostTurn / 2), sway(1, MostTurn), sway(2, MostTurn * 0.4f)));
  }
}

void CardArtStage::Advance(float seconds) {
  // After `Dispose` the picture and presenter that `Pose` reads are gone too.
  if (!root_) return;
  clock_ += seconds;
  for (Flier& flier : fliers_) {
    flier.Across += seconds / lanes_[flier.Lane].Crossing;
    if (flier.Across >= 1) {
      // Keeps the overshoot so that the lane's spacing survives the wrap: 1.02 becomes 0.02. After
      // a long pause 2.3 becomes 0.3, with a single relaunch.
      flier.Across -= std::floor(flier.Across);
      Launch(flier);
    }
  }
  Pose();
  HoldTheFaces();
}

Int2 CardArtStage::Held(const Flier& flier) const {
  const Vec2 picture = picture_->Size();
  // The picture's half height in pixels over the view's half height in units at this distance. At
  // 1080 pixels and a distance of 8.25, a unit covers about 140 pixels. The floor of 1 keeps a
  // flier moved by hand to the camera from dividing by zero.
  const float pixelsPerUnit = picture.y / 2 / (std::max(flier.Distance, 1.f) * kHalfViewTangent);
  // Turned towards the edge of the view, a card is seen wider by the sine of its turn for each
  // unit that the view's half width stands from the middle over the card's distance.
  const float wider =
      1 + picture.x / picture.y * kHalfViewTangent * std::sin(glm::radians(MostTurn));
  const Vec2 faceOn{presenter_->CardWidth(), presenter_->CardHeight()};
  // For a 16:9 picture `wider` is about 1.2, so with `Room` the width asked for is about 1.32
  // times the face-on width, and the height 1.1 times. Rounding up avoids falling a fraction of a
  // pixel short.
  return Int2(glm::ceil(faceOn * pixelsPerUnit * Vec2(wider, 1) * Room));
}

void CardArtStage::HoldTheFaces() {
  // A face is drawn again whenever the size it is seen at outgrows its textures, and a swaying
  // card outgrows them a pixel at a time, then settles, then outgrows them again. Drawn first at
  // the most it is seen at, it is drawn once a crossing. Each face is held once: a view wider than
  // the room allows for is left to the cache's own rules rather than drawn back and forth.
  for (Flier& flier : fliers_) {
    presentation::CardModel* card = flier.Card.Get();
    presentation::LiveCardCache* cache = card ? card->CurrentLiveCache() : nullptr;
    // A card whose cache or face is not there yet is passed over and tried again at the next
    // `Advance`. A face that differs from the remembered one is sized anew.
    if (!cache || !cache->Face() || flier.HeldFace.lock() == cache->Face()) continue;
    cache->WantExactly(Held(flier));
    // Read after the request, so the face remembered is the one the cache has by then.
    flier.HeldFace = cache->Face();
  }
}

// A destroyed card leaves a null in its place, which keeps the indices in step with `Fliers`.
std::vector<presentation::CardModel*> CardArtStage::Cards() const {
  std::vector<presentation::CardModel*> cards;
  for (const Flier& flier : fliers_) cards.push_back(flier.Card.Get());
  return cards;
}

render::DepthOfField* CardArtStage::DepthOfField() const {
  scene::Camera* camera = camera_.Get();
  if (!camera || !camera->Settings.Effects || !camera->Settings.Effects->DepthOfField)
    return nullptr;
  // Points into the camera's own settings, so writes take effect there and the pointer must not be
  // kept beyond the camera.
  return &*camera->Settings.Effects->DepthOfField;
}

// The order matters: the light handler goes first because it refers to this stage, and the camera
// lets go of the picture before the picture is released. Emptied handles make a second call pass
// through, as when the destructor follows an explicit `Dispose`.
void CardArtStage::Dispose() {
  lighting_.disconnect();
  if (scene::Camera* camera = camera_.Get()) {
    camera->Settings.Target = nullptr;
    camera->SetEnabled(false);
  }
  if (scene::Object* root = root_.Get()) root->Destroy();
  root_ = nullptr;
  presenter_ = nullptr;
  camera_ = nullptr;
  if (picture_) {
    picture_->Release();
    picture_ = nullptr;
  }
  fliers_.clear();
}

CardArtStage::Randomness CardArtStage::TimeSeeded() {
  // `std::function` copies its callable, so the engine is shared: copies of the source continue
  // one sequence instead of repeating it.
  auto engine = std::make_shared<std::mt19937>(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

}  // namespace quennath::menus
