#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class CardZone;
class CardZoneGroup;
class DuelPresenter;

/// From the duel table to the overlay's panel: where cards, zones and whole zone groups stand on
/// the panel, seen through the duel camera. A point's panel position is its viewport position
/// scaled to the panel, y turned down. Plain functions over the camera and the panel's size; main
/// thread, as the scene is.
class Projection {
 public:
  Projection(const scene::Camera* eye, Rect whole) : eye_(eye), whole_(whole) {}

  /// Whether anything can be projected: a camera and a panel of some size.
  bool Projecting() const;
  const Rect& Whole() const { return whole_; }

  /// The panel rectangle bounding the points.
  Rect Screened(std::span<const Vec3> points) const;
  /// The card's box collider, through its own placement or through `frame`.
  Rect Seen(const CardEntity& card) const;
  Rect Seen(const CardEntity& card, const Mat4& frame) const;
  /// A square of 0.84 card widths lying in the zone, as its marker stands.
  Rect Seen(const CardZone& zone, float cardWidth) const;
  /// None when the card is missing, nothing projects, or it is less than 1 by 1.
  std::optional<Rect> Projected(const CardEntity* card) const;
  /// Around every zone of the group, a card's footprint each, and the cards in them.
  std::optional<Rect> Projected(const CardZoneGroup* group, const DuelPresenter* board) const;

  static Rect Joined(const std::optional<Rect>& a, const Rect& b);

 private:
  Vec2 OnThePanel(Vec3 world) const;

  const scene::Camera* eye_;
  Rect whole_;
};

/// What the board overlays need of the rest of the duel overlay.
class OverlayNeeds {
 public:
  /// The code-made layer over the board that holds the aim markers; null before it is built.
  virtual ui::Element* DeclarationLayer() const = 0;
  virtual bool ViewerOpen() const = 0;
  virtual bool InspectOpen() const = 0;
  virtual bool Touch() const = 0;
  /// Lays the quest plates: whether each seat's badge takes presses, and, when the board can be
  /// projected, where each seat's reserve row stands.
  virtual void PlaceQuests(bool nearPressable, bool farPressable,
                           std::function<std::optional<Rect>(wire::PlayerId)> bands) = 0;

 protected:
  ~OverlayNeeds() = default;
};

/// What the overlay lays over the table every frame: aim markers on the cards that pending effects
/// target, the quest plates' places, the scrims that reach into the safe-area margins, and on touch
/// screens the inspect panel's words standing beside the inspected card. It also builds the status
/// stickers of the seat plates. Owned by the duel screen; main thread.
class BoardOverlays {
 public:
  /// The element names it reads.
  static constexpr std::string_view FarScrimName = "far-scrim";
  static constexpr std::string_view NearScrimName = "near-scrim";
  static constexpr std::string_view ChevronName = "surface-chevron";
  static constexpr std::string_view NearTargetName = "near-target";
  static constexpr std::string_view FarTargetName = "far-target";
  /// Their share of the smaller side of the card they mark.
  static constexpr float kAimShare = 0.62f;

  BoardOverlays(ui::Element& root, DuelPresenter* board, OverlayNeeds& needs);

  /// Set by the host every frame; nothing is projected without it.
  const scene::Camera* Eye() const { return eye_.Get(); }
  void SetEye(const scene::Camera* eye);
  /// Through the duel camera over the whole panel.
  Projection Projecting() const;

  /// Appends the cards that the pending effects on the stack aim at, once each, and adds the seats.
  void AimedAt(std::vector<CardEntity*>& cards, std::set<wire::PlayerId>& seats) const;
  const std::vector<CardEntity*>& Aimed() const { return aimed_; }

  // Every frame, in this order; the inspect panel stands its words beside the card itself.
  void PlaceQuests(std::function<std::optional<Rect>(wire::PlayerId, const Rect&)> reserveBand);
  void PlaceAims();
  void Bleed();

  /// One sticker for each status, sorted by their order; `held` marks those a passive holds.
  static void Stickered(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                        bool held);

 private:
  /// The panel's rectangle, or empty outside a panel.
  Rect Whole() const;
  ui::Ref<> MakeAim(std::size_t index, ui::Element& layer);
  /// Writes an offset only when it moved, so that a still layout writes nothing.
  static void Reach(ui::Element& scrim, std::optional<float> left, std::optional<float> top,
                    std::optional<float> right, std::optional<float> bottom);

  ui::Element& root_;
  DuelPresenter* board_;
  OverlayNeeds& needs_;
  scene::Handle<scene::Camera> eye_;
  std::vector<ui::Ref<>> aimPool_;
  std::vector<CardEntity*> aimed_;
  std::vector<ui::Ref<>> overlayScrims_;
  ui::Ref<> farScrim_;
  ui::Ref<> nearScrim_;
};

}  // namespace quennath::presentation
