#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace quennath::ui {
class Element;
}

namespace quennath::presentation {

class CardZoneGroup;

/// Marks the object whose panel is the duel's turn strip: the phase, the turn, the decided line and
/// the end-phase button, which the duel screen fills. Main thread; a component of the duel scene,
/// on the object that carries the strip's `ui::PanelHost`.
class DuelTurnLabel final : public scene::Component {
 public:
  /// The root of the strip's document: the panel of the `ui::PanelHost` on the same object, or
  /// null when the object has none.
  ui::Element* Root() const;
};

/// Labels one zone group on the table with its card count and the word of its pile, in a panel
/// drawn into a texture that a plate on the table shows. Over a deck it rides on the top card, so
/// the count stays readable however high the pile stands. Main thread; a component of the duel
/// scene, on an object beneath the board, beside the label's `ui::PanelHost` and the plate's
/// `scene::MeshRenderer`, which it leaves out while the panel shows nothing: the counts are hidden
/// most of the time, and a draw costs even when all its pixels are clear.
class DuelZoneLabel final : public scene::Component {
 public:
  /// How far above a pile's own plane a label rides, along the pile's z, which points into the
  /// table.
  static constexpr float Clearance = 0.05F;
  /// Depth changes smaller than this are left alone, so that a still pile moves nothing.
  static constexpr float Tolerance = 1e-4F;

  DuelZoneLabel() = default;
  explicit DuelZoneLabel(CardZoneGroup& group) { Reads(group); }

  /// The group it labels, or null.
  CardZoneGroup* Zone() const { return zone_.Get(); }
  void Reads(CardZoneGroup& group) { zone_ = group; }
  /// As for the turn strip.
  ui::Element* Root() const;

  /// The depth, in a pile zone's own space, just above the top of `cards` stacked cards of
  /// `thickness`; an empty pile is taken as one card, whose place its first card will take.
  static float RidingDepth(int cards, float thickness);

 private:
  void OnLateUpdate() override {
    Ride();
    Uncover();
  }
  /// Follows the top of a deck pile; labels of other groups stand where they were placed.
  void Ride();
  void Uncover();

  scene::Handle<CardZoneGroup> zone_;
};

}  // namespace quennath::presentation
