#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// One ember of an `EmberField`, shaped once from the field's seeded generator.
struct Ember {
  /// Horizontal home, as a fraction of the width (0.08 to 0.92, most often near the middle).
  float Across = 0;
  /// Rising speed, pixels per second (42 to 100).
  float Rise = 0;
  /// Starting phase of its cycle (0 to 1).
  float Offset = 0;
  /// Sideways sway, pixels (10 to 36).
  float Sway = 0;
  /// Sway speed, radians per second (0.5 to 1.6).
  float SwayRate = 0;
  /// Sway phase, radians.
  float SwayPhase = 0;
  /// Flicker speed, radians per second (5 to 12).
  float Flicker = 0;
  /// Core radius, pixels (1.1 to 2.9).
  float Size = 0;
  /// How high it rises, as a fraction of the height (0.45 to 0.9).
  float Reach = 0;
};

/// Where an ember stands at a moment, in the field's content box, and how strongly it shows.
struct EmberAt {
  Vec2 At{0};
  float Opacity = 0;
};

/// The glowing embers that drift up the dashboard's backdrop: each a glow, a halo and a core, inked
/// from the element's text colour, so the style sheet colours them. It ignores the pointer.
///
/// Main thread. The dashboard places one in its tree and the menu shell advances it every frame
/// while the dashboard shows; between advances it stands still and does not repaint.
class EmberField : public ui::Element {
 public:
  static constexpr std::string_view kType = "EmberField";
  static constexpr std::string_view ElementName = "embers";
  static constexpr std::string_view ClassName = "embers";
  static constexpr int Count = 46;
  static constexpr std::uint32_t Seed = 1597;

  EmberField();

  std::string_view Type() const override { return kType; }

  /// The `Count` embers, in drawing order; the same in every field and on every run.
  const std::vector<Ember>& Embers() const { return embers_; }

  /// The field's clock, in seconds.
  float Time() const { return time_; }
  void SetTime(float seconds);

  /// Moves the clock on and repaints; a step that is not above 0 does nothing.
  void Advance(float seconds);

  /// Ember `index` at the current time in a field of `size`. Throws `ArgumentError` on "index"
  /// for an ember that does not exist.
  EmberAt At(std::size_t index, Vec2 size) const;

  void Paint(ui::Canvas& canvas) override;

 private:
  std::vector<Ember> embers_;
  float time_ = 0;
};

/// Ember `ember` at `time` in a field of `size` (pixels, y down): a plain function of its values.
EmberAt EmberPosition(const Ember& ember, float time, Vec2 size);

}  // namespace quennath::menus
