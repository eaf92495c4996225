/*
 * Builds the gallery's duel cards in two stages: a face is modelled as a small scene under a
 * studio object and filmed into a texture, then that texture is laid on a card plate. FilmFace
 * returns the texture at once, but its picture arrives only when the face's camera draws, so the
 * studio must live in a scene that runs frames. AddCard accepts a texture from any source, and
 * AddCardBack passes it one from the card-art store, which has to be released again.
 */
#include "gallery/stage/cards.h"

#include <utility>

#include "gallery/stage/props.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/scene/mesh_renderer.h"
#include "presentation/cards/card_art.h"

namespace quennath::gallery {
namespace {

// In scene units; at kFacePixels this is 100 pixels to the unit on both axes, so the film is not
// stretched. Change the two together.
constexpr Vec2 kFaceSize = {2.36f, 3.36f};
constexpr Int2 kFacePixels{236, 336};
// The stride between cards of neighbouring order: order 2 starts at queue 8, with its plate at 8
// and its face at 9, above all that order 1 takes from 4 to 7.
constexpr int kQueuesOfACard = 4;
constexpr Color kInk = Color::FromHex(0x0B0908);
constexpr char kNumerals[] = "Saira Condensed";

class Turntable final : public scene::Component {
  void OnUpdate() override {
    // Scaled by the step, so the speed does not depend on the frame rate. Multiplying on the right
    // turns the object about its own forward axis, which keeps the tilt it was given.
    const auto degrees = static_cast<float>(40 * scene::Time::Step().count());
    Owner().SetLocalRotation(Owner().LocalRotation() * Rotation::About(kForward, degrees));
  }
};

/// Gives the card-art store back the hold on a picture that a card took from it.
class HeldFace final : public scene::Component {
 public:
  std::shared_ptr<render::Texture> Texture;

 private:
  // Runs with the card's destruction, so Texture must be set to the picture taken from the store
  // before then.
  void OnDestroy() override { presentation::CardArt::Release(Texture); }
};

/// Takes one picture with its object's camera, once the scene's lights are on.
class Snapshot final : public scene::Component {
  void OnFirstFrame() override { Owner().Get<scene::Camera>()->Draw(); }
};

Color Shaded(Color hue, float brightness) { return Mix(Color::Black(), hue, brightness); }

// Takes two queues, the disc's and the next one for its number. A radius of half the size makes
// the square plate round.
void AddBadge(scene::Object& parent, Vec2 place, float size, Color hue, int value, int queue) {
  scene::Object& disc = AddPlate(parent, {place, -0.1f},
                                 {.Size = Vec2{size},
                                  .Radius = size / 2,
                                  .Middle = hue,
                                  .Edge = Shaded(hue, 0.6f),
                                  .Rim = Mix(kBrass, kGold, 0.5f),
                                  .RimWidth = size / 20,
                                  .Halo = Color::Black(),
                                  .HaloReach = size / 4,
                                  .Queue = queue});
  AddLettering(disc, {0, 0, -0.01f}, std::to_string(value),
               {.Family = kNumerals, .Size = size * 0.75f, .Queue = queue + 1});
}

void AddJewel(scene::Object& face, const CardDesign& design) {
  scene::Object& jewel =
      AddSolid(face, {0, 0.3f, -1},
               {.Outline = {{0, -0.85f}, {0.48f, -0.2f}, {0.66f, 0.25f}, {0.42f, 0.6f}, {0, 0.72f}},
                .Sides = design.Sides,
                .Surface = Mix(design.Hue, Color::White(), 0.35f),
                .Glow = Shaded(design.Hue, 0.3f),
                .Smoothness = 0.6f});
  jewel.SetLocalRotation(Rotation::Euler(0, 0, -10) * Rotation::Euler(72, 0, 17));
  jewel.Add<Turntable>();
}

// Everything is placed from the centre of kFaceSize, whose edges lie at 1.18 and 1.68. The cost
// badge just fits: 0.95 + 0.19 is 1.14 across and 1.46 + 0.19 is 1.65 up.
void BuildFace(scene::Object& face, const CardDesign& design) {
  AddPlate(face, {0, 0.26f, 0},
           {.Size = {2.26f, 2},
            .Radius = 0.04f,
            .Middle = design.Hue,
            .Edge = Shaded(design.Hue, 0.22f),
            .Rim = Shaded(design.Hue, 0.6f),
            .RimWidth = 0.015f,
            .Rays = 0.25f});
  AddJewel(face, design);
  AddLettering(face, {-0.2f, 1.47f, 0}, design.Name, {.Family = kNumerals, .Size = 0.29f});
  AddBadge(face, {0.95f, 1.46f}, 0.38f, design.Hue, design.Cost, 1);
  AddLettering(face, {0, -1.1f, 0}, design.Rules,
               {.Family = "Spectral", .Size = 0.2f, .Fill = Color::FromHex(0xE9DFCB)});
}

int QueueOf(int order) { return order * kQueuesOfACard; }

}  // namespace

std::shared_ptr<render::Texture> FilmFace(scene::Object& studio, const CardDesign& design,
                                          bool live) {
  // Counted before this face is added, so each lands two card widths beyond the last, out of its
  // neighbour's camera. Taking children out of the studio between calls could put two faces in one
  // place.
  const float aside = 2 * kCardSize.x * studio.Children().size();
  scene::Object& face = AddPart(studio, design.Name, {aside, 0, 0});
  BuildFace(face, design);

  auto film = render::Texture::Create({.Name = design.Name, .Size = kFacePixels, .Depth = true});
  scene::Object& eye = AddPart(face, "camera", {0, 0, -5});
  auto& camera = eye.Add<scene::Camera>(scene::CameraSettings{.OrthographicSize = kFaceSize.y / 2,
                                                              .Far = 10,
                                                              .Target = film,
                                                              .Background = kInk,
                                                              .Layers = scene::MaskOf(kStudioLayer),
                                                              .SmoothEdges = true});
  // A live face is filmed anew as its jewel turns; otherwise the camera stays disabled and
  // Snapshot draws it once.
  camera.SetEnabled(live);
  if (!live) eye.Add<Snapshot>();
  return film;
}

scene::Object& AddCard(scene::Object& parent, Vec3 position, std::shared_ptr<render::Texture> face,
                       Color halo, int order) {
  scene::Object& card = AddPart(parent, "card", position);
  card.SetLayer(kCardLayer);
  AddPlate(card, Vec3{0},
           {.Size = kCardSize,
            .Middle = kInk,
            .Edge = kInk,
            .Rim = Mix(kBrass, halo, 0.6f * (halo != Color::Black())),
            .RimWidth = 0.045f,
            .Halo = halo.WithAlpha(halo == Color::Black() ? 0.9f : 0.55f),
            .HaloReach = 0.5f,
            .Queue = QueueOf(order)});

  const auto material = render::Material::Create("Quennath/Unlit");
  material->SetMainTexture(std::move(face));
  material->SetQueue(render::kTransparentQueue + QueueOf(order) + 1);
  const auto mesh = render::Mesh::Create("face", render::MeshData::Quad(kFaceSize - 0.04f));
  AddPart(card, "face", {0, 0, -0.005f}).Add<scene::MeshRenderer>(mesh, material);
  return card;
}

scene::Object& AddCardBack(scene::Object& parent, Vec3 position, int order,
                           std::string_view sleeve) {
  // The back the duel itself lays: the plain one, or a deck's sleeve, in the card's brass rim.
  const presentation::CardFace back = presentation::CardArt::LoadSleeve(sleeve);
  scene::Object& card = AddCard(parent, position, back.Texture, Color::Black(), order);
  card.Add<HeldFace>().Texture = back.Texture;
  return card;
}

void AddStats(scene::Object& card, int attack, int health) {
  const Vec2 corner = kCardSize / 2.f - 0.12f;
  AddBadge(card, -corner, 0.85f, Color::FromHex(0xD9701F), attack, 2);
  AddBadge(card, {corner.x, -corner.y}, 0.85f, Color::FromHex(0xC8283C), health, 2);
}

}  // namespace quennath::gallery
