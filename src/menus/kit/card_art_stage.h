#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "platform/math/geometry.h"
#include "platform/render/lighting.h"
#include "platform/render/post_profile.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "wire/catalogue.h"

namespace quennath::render {
class Texture;
}

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {
class CardModel;
class DuelPresenter;
class LiveCardFace;
}  // namespace quennath::presentation

namespace quennath::menus {

/// The picture behind a loading screen: card faces drifting across the view in three depth bands,
/// filmed by a camera of its own into `Picture` with a shallow depth of field. The cards are the
/// duel table's own showcase cards, so they look like the table's and load their art in the
/// background; the stage stands far from anything else in the scene, and its blur is its camera's
/// alone, worked at the size of the picture its owner asks for.
///
/// Main thread. A loading screen makes one when it opens (not on low-tier devices), advances it
/// once a frame and disposes of it when it closes.
class CardArtStage {
 public:
  /// Uniform draws in 0..1; a draw outside is clamped where a fraction is wanted.
  using Randomness = std::function<double()>;
  /// Draws seeded from the time, so that each opening of a loading screen flies other cards.
  static Randomness TimeSeeded();

  struct Lane {
    /// From the camera, in world units.
    float Distance;
    /// Seconds a card takes to cross.
    float Crossing;
    int Count;
  };

  struct Flier {
    int Lane;
    scene::Handle<presentation::CardModel> Card;
    /// Its own, within `LaneSlack` of its lane's.
    float Distance;
    /// From -0.7 to 0.7, a share of the height left free above and below.
    float Height;
    /// From 0 at the left edge to 1 past the right.
    float Across;
    /// Radians, for the sway about x, y and z.
    Vec3 Phase;
    /// Radians per second.
    Vec3 Rate;
    /// The face last drawn at `Held`; the cache sizes it by its own rules from then on.
    std::weak_ptr<const presentation::LiveCardFace> HeldFace;
  };

  static constexpr Vec3 Origin{0, 5000, 0};
  static constexpr int PerBand = 5;
  static constexpr float FieldOfView = 50;
  static constexpr float FocusDistance = 9;
  static constexpr float FocalLength = 120;
  static constexpr float Aperture = 1.8f;
  static constexpr float LaneSlack = 0.05f;
  static constexpr float Spacing = 2;
  static constexpr float MostTurn = 14;
  /// How much more room than it is seen at a face is held with, across and up. A face is held as
  /// wide as its turn can show it towards the edges of the view, and this much taller: its sway
  /// shows it up to some 7 % taller, and never shorter than some 95 %, which keeps it within the
  /// height that a live card's cache keeps for a smaller card.
  static constexpr float Room = 1.1f;
  static constexpr std::string_view RootName = "card art stage";
  static constexpr std::string_view CameraName = "card art stage camera";
  /// A light from above and behind the camera, so that the faces catch it; the stage's camera
  /// alone draws with it.
  static render::Lighting Light();
  /// The lanes' distances by band, nearest band first.
  static std::span<const std::span<const float>> Bands();

  /// Throws `ArgumentError` naming "randomness" without `random`. A side below 1 is raised to 1.
  CardArtStage(int width, int height, std::span<const wire::CatalogueEntry> printings,
               Randomness random);
  CardArtStage(const CardArtStage&) = delete;
  CardArtStage& operator=(const CardArtStage&) = delete;
  ~CardArtStage();

  /// Moves the cards on; one that leaves the far side starts its lane again with another printing.
  void Advance(float seconds);
  /// Releases the camera's target, the objects and the picture. Harmless twice.
  void Dispose();

  /// In the fliers' order.
  std::vector<presentation::CardModel*> Cards() const;
  std::span<const Flier> Fliers() const { return fliers_; }
  /// Moved by hand, a flier takes its place at the next `Advance`.
  std::span<Flier> Fliers() { return fliers_; }
  std::span<const Lane> Lanes() const { return lanes_; }
  /// The size, in the picture's pixels, at which a flier's face is drawn for its crossing.
  Int2 Held(const Flier& flier) const;
  /// What the camera's own post-processing blurs with, for tuning; null once disposed.
  render::DepthOfField* DepthOfField() const;

  scene::Object* Root() const { return root_.Get(); }
  scene::Camera* Camera() const { return camera_.Get(); }
  const std::shared_ptr<render::Texture>& Picture() const { return picture_; }

 private:
  void Launch(Flier& flier);
  void Pose();
  void HoldTheFaces();
  double Draw();
  double Fraction() { return std::clamp(Draw(), 0.0, 1.0); }

  std::vector<wire::CatalogueEntry> printings_;
  Randomness random_;
  std::vector<Lane> lanes_;
  std::vector<Flier> fliers_;
  float clock_ = 0;
  scene::Handle<scene::Object> root_;
  scene::Handle<presentation::DuelPresenter> presenter_;
  scene::Handle<scene::Camera> camera_;
  std::shared_ptr<render::Texture> picture_;
  sigc::connection lighting_;
};

}  // namespace quennath::menus
