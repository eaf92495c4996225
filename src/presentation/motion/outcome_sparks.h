#pragma once

#include <array>
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// A celebration drawn on an interface layer: a soft glow behind a title, a burst of sparks thrown
/// out from it and slow sparks drifting past, all kept off a block of buttons. On a defeat there is
/// no burst and the drift sinks, dimmer. The layer's text colour inks the sparks, so the style
/// sheet colours them through the three outcome classes.
///
/// Every random value is drawn once, at construction, from a generator with a fixed seed, so every
/// showing looks the same. Main thread; the owner ages it every frame on the interface clock.
class OutcomeSparks {
 public:
  static constexpr int Burst = 64;
  static constexpr int Drift = 48;
  static constexpr std::uint32_t Seed = 1447;
  static constexpr char VictoryClass[] = "duel-outcome__sparks--victory";
  static constexpr char DefeatClass[] = "duel-outcome__sparks--defeat";
  static constexpr char DrawClass[] = "duel-outcome__sparks--draw";

  /// Each is required (`ArgumentError` on "sparks", "title" or "buttons").
  OutcomeSparks(ui::Ref<> layer, ui::Ref<> around, ui::Ref<> shielding);
  ~OutcomeSparks();
  OutcomeSparks(const OutcomeSparks&) = delete;
  OutcomeSparks& operator=(const OutcomeSparks&) = delete;

  /// Starts afresh in the style of the outcome; its clock starts at the next `Age`.
  void Start(bool victory, bool draw);
  /// Blanks the layer.
  void Stop();
  /// Moves the effect to `now` (seconds on the interface clock) and repaints, while playing.
  void Age(double now);

  bool Playing() const { return playing_; }
  float Elapsed() const { return age_; }

 private:
  void Paint(ui::Canvas& canvas) const;
  void Spark(ui::Canvas& canvas, Vec2 at, float size, float alpha, Color ink,
             const Rect& shield) const;

  ui::Ref<> layer_;
  ui::Ref<> around_;
  ui::Ref<> shielding_;

  std::array<float, Burst> burstAngle_{};
  std::array<float, Burst> burstSpeed_{};
  std::array<float, Burst> burstLife_{};
  std::array<float, Burst> burstSize_{};
  std::array<float, Drift> driftX_{};
  std::array<float, Drift> driftPeriod_{};
  std::array<float, Drift> driftPhase_{};
  std::array<float, Drift> driftRise_{};
  std::array<float, Drift> driftSway_{};
  std::array<float, Drift> driftSize_{};

  double started_;
  float age_ = 0;
  bool playing_ = false;
};

}  // namespace quennath::presentation
