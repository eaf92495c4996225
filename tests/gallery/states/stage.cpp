/*
 * Lays out a still duel table from plates, solids and cards, with fixed numbers and no duel behind
 * them, and shows it as one gallery state. The card faces are filmed first, in a studio the
 * camera's layer mask leaves out, and the textures then serve both the armies and the hand. Parts
 * of the table are placed in its own flat coordinates, x across and y away from the camera. The
 * hand hangs from the camera instead, so moving the table does not move it.
 */
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "gallery/gallery.h"
#include "gallery/stage/cards.h"
#include "gallery/stage/props.h"
#include "platform/scene/camera.h"
#include "platform/scene/light.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"

namespace quennath::gallery {
namespace {

using scene::Object;

constexpr Color kEmber = Color::FromHex(0xFF8A1E);
constexpr Color kFrost = Color::FromHex(0x3F9BFF);
constexpr Color kMoss = Color::FromHex(0x2FCB94);
constexpr Color kDusk = Color::FromHex(0xB25CF0);
constexpr Color kBlood = Color::FromHex(0xFF3B2A);
constexpr Color kShadow = Color::Black();
constexpr Color kStone = Color::FromHex(0x382F2A);

// Shared by the slots in AddMat and the cards in AddArmies, so that both move together. Slots -2
// to 2 land at x -7, -3.5, 0, 3.5 and 7.
constexpr float kSlotPitch = 3.5f;
constexpr float kRowDistance = 3.9f;

struct Faces {
  std::shared_ptr<render::Texture> Ember, Frost, Moss, Dusk, Sun;
};

Faces FilmFaces(Object& studio) {
  // Filled by position, and the five fields have one type: a swap here would still compile and put
  // the wrong art on the cards.
  return {
      FilmFace(studio, {"EMBER HEART", "Entrance:\nIgnite 1.", 3, kEmber, 6}, true),
      FilmFace(studio, {"WINTER SHARD", "Freeze a\ncreature.", 4, kFrost, 4}, false),
      FilmFace(studio, {"WILD SEED", "Recruit\na Beast.", 2, kMoss, 5}, false),
      FilmFace(studio, {"DUSK PRISM", "Draw two\ncards.", 5, kDusk, 8}, false),
      FilmFace(studio, {"GILDED IDOL", "Gilding.\nOverrun.", 6, Color::FromHex(0xD9A520), 7},
               false),
  };
}

/// `side` is -1 for the near half of the table and 1 for the far one.
void AddMat(Object& table, float side, Color glow) {
  // Centred 4.6 out and 8.8 deep, a mat covers 0.2 to 9 on its side, which leaves a strip of 0.4
  // between the halves.
  Object& mat = AddPlate(table, {0, side * 4.6f, 0},
                         {.Size = {28, 8.8f},
                          .Radius = 0.5f,
                          .Middle = glow,
                          .Edge = Color::FromHex(0x110D0B),
                          .RimWidth = 0.05f,
                          .Rings = 0.05f,
                          .Queue = -3});
  for (int slot = -2; slot <= 2; ++slot) {
    // Slots are children of the mat, so its 4.6 is taken off again: on the far side 4.6 + (3.9 -
    // 4.6) = 3.9, right under the cards of AddArmies.
    AddPlate(mat, {slot * kSlotPitch, side * (kRowDistance - 4.6f), -0.01f},
             {.Size = kCardSize + 0.15f,
              .Radius = 0.2f,
              .Middle = kShadow.WithAlpha(0.35f),
              .Edge = kShadow.WithAlpha(0.55f),
              .Rim = kBrass.WithAlpha(0.35f),
              .Queue = -2});
  }
}

void AddBeacon(Object& table, Vec2 place, Color hue) {
  Object& beacon = AddPart(table, "beacon", {place, 0});
  AddPlate(beacon, {0, 0, -0.02f},
           {.Size = Vec2{1},
            .Radius = 0.5f,
            .Halo = hue.WithAlpha(0.25f),
            .HaloReach = 4.5f,
            .Queue = -1});
  AddSolid(beacon, Vec3{0},
           {.Outline = {{1.7f, 0}, {1.6f, 0.3f}, {1.25f, 0.3f}, {1.15f, 0.6f}, {0, 0.6f}},
            .Surface = kStone,
            .Smoothness = 0.2f});
  // The foot's outline ends at 0.6, so this piece starts at -0.6 to stand on it.
  AddSolid(beacon, {0, 0, -0.6f},
           {.Outline = {{0.7f, 0}, {0.4f, 0.3f}, {0.95f, 0.75f}, {0.8f, 0.8f}, {0, 0.5f}},
            .Surface = kBrass});
  // The brass reaches 0.6 + 0.8 = 1.4 at its highest, so a start at 1.5 holds the crystal just
  // clear of it.
  AddSolid(beacon, {0, 0, -1.5f},
           {.Outline = {{0, 0}, {0.6f, 0.7f}, {0.5f, 1.7f}, {0, 2.7f}},
            .Sides = 5,
            .Surface = Mix(hue, Color::White(), 0.2f),
            .Glow = Mix(kShadow, hue, 0.75f)});
}

void AddDeck(Object& table, Vec2 place) {
  // The backs lie at -0.05, -0.18, -0.31 and -0.44, which gives the pile its thickness.
  for (int card = 0; card < 4; ++card) AddCardBack(table, {place, -0.05f - 0.13f * card}, card);
}

void AddArmies(Object& table, const Faces& faces) {
  // At -0.1 a card lies above its slot plate, which is at -0.01. slot(-1, 1) gives (-3.5, 3.9,
  // -0.1).
  const auto slot = [](int across, float side) {
    return Vec3{across * kSlotPitch, side * kRowDistance, -0.1f};
  };
  AddStats(AddCard(table, slot(-1, 1), faces.Dusk, kShadow), 2, 4);
  AddStats(AddCard(table, slot(0, 1), faces.Sun, kBlood), 5, 4);
  AddCardBack(table, slot(1, 1));
  AddStats(AddCard(table, slot(-1, -1), faces.Ember, kGold), 3, 2);
  AddStats(AddCard(table, slot(0, -1), faces.Frost, kGold), 3, 4);
  AddStats(AddCard(table, slot(1, -1), faces.Moss, kShadow), 1, 3);
}

/// Fanned on an arc before the camera, as a hand is held.
void AddHand(Object& eye, const Faces& faces) {
  constexpr float kRadius = 18;
  const std::array hand{faces.Frost, faces.Moss, faces.Ember, faces.Dusk, faces.Sun};
  for (int place = 0; place < std::ssize(hand); ++place) {
    // The turns are 13, 6.5, 0, -6.5 and -13 degrees. The 2 is the middle index of five cards,
    // here and in the gold highlight below, and must change with the size of the hand.
    const Rotation turn = Rotation::About(kForward, 6.5f * (2 - place));
    // The arc's centre is 18 below the middle card: place 2 ends at y -5.35, place 0 at about x
    // -4.05, y -5.81. Each card is 0.05 nearer the camera than the one before, so neighbours
    // overlap without sharing a plane.
    const Vec3 position = Vec3{0, -5.35f - kRadius, 18 - 0.05f * place} + turn * kUp * kRadius;
    AddCard(eye, position, hand[place], place == 2 ? kGold : kShadow, 5 + place)
        .SetLocalRotation(turn);
  }
}

void AddLight(scene::Scene& stage) {
  Object& sky = stage.Add("sky");
  sky.SetLocalRotation(Rotation::Euler(50, 55, 0));
  auto& sun = sky.Add<scene::Sun>();
  sun.Color = Color::FromHex(0xFFEBD2);
  sun.Intensity = 1.3f;
  sky.Add<scene::AmbientLight>().Sky = Color::FromHex(0x38404F);
  sky.Add<scene::PostVolume>(render::PostProfile{
      .Bloom = render::Bloom{.Threshold = 0.9f, .Intensity = 0.9f},
      .ToneMap = render::ToneMap::Neutral,
      .ColorAdjustments = render::ColorAdjustments{.Saturation = 6},
  });
}

Object& AddEye(scene::Scene& stage) {
  const Vec3 position{0, 28, -15};
  Object& eye = stage.Add("camera");
  eye.SetLocalPose({position, Rotation::Looking(Vec3{0, 0, -1.6f} - position)});
  // The studio has the same origin and rotation as the table, so without the mask its props would
  // stand in the picture.
  eye.Add<scene::Camera>(scene::CameraSettings{.FieldOfView = 38,
                                               .Near = 1,
                                               .Far = 80,
                                               .Background = Color::FromHex(0x0A0706),
                                               .Layers = ~scene::MaskOf(kStudioLayer),
                                               .LateLayers = scene::MaskOf(kCardLayer),
                                               .PostProcessing = true});
  return eye;
}

Object& AddLyingFlat(scene::Scene& stage, std::string name) {
  Object& object = stage.Add(std::move(name));
  // The quarter turn about x sends local y to world z and local -z to world up, which is why
  // heights on the table are negative.
  object.SetLocalRotation(Rotation::Euler(90, 0, 0));
  return object;
}

void BuildStage(scene::Scene& stage) {
  AddLight(stage);
  Object& studio = AddLyingFlat(stage, "studio");
  studio.SetLayer(kStudioLayer);
  const Faces faces = FilmFaces(studio);

  Object& table = AddLyingFlat(stage, "table");
  AddMat(table, -1, Color::FromHex(0x5A260E));
  AddMat(table, 1, Color::FromHex(0x1B3552));
  AddLettering(table, {0, 10.6f, 0}, "QUENNATH",
               {.Size = 2, .Spacing = 30, .Fill = Color::FromHex(0xFFD98A)});
  // Beacon and deck change ends between the halves, so each side has its beacon on its own left.
  // At 11.3 they are beyond the outer slots, centred at 7, and still on the mat, which ends at 14.
  AddBeacon(table, {-11.3f, -kRowDistance}, kEmber);
  AddBeacon(table, {11.3f, kRowDistance}, kFrost);
  AddDeck(table, {11.3f, -kRowDistance});
  AddDeck(table, {-11.3f, kRowDistance});
  AddArmies(table, faces);
  AddHand(AddEye(stage), faces);
}

const State kStage("stage", [](Driver& game) { LaunchScene(game, "Stage", BuildStage); });

}  // namespace
}  // namespace quennath::gallery
