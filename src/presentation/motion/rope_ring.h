#pragma once

#include <optional>
#include <string>

#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {

/// The turn clock around a player's avatar: an arc that closes as the seconds run out, with the
/// whole seconds left written inside. The ring's style gives the rope its look: its top border
/// width is the rope's thickness and its text colour the rope's colour, so a ring without a top
/// border paints nothing.
///
/// Main thread. The duel screen owns one for each seat and shows it every frame; the elements
/// belong to the screen's document.
class RopeRing {
 public:
  /// The seconds that make a full circle.
  static constexpr double FullSeconds = 300.0;
  /// Where the arc starts, in degrees: twelve o'clock.
  static constexpr float Top = -90;
  static constexpr char HoveredClass[] = "duel-rope--hovered";
  static constexpr char CountedClass[] = "duel-rope--counted";

  /// Both are required (`ArgumentError` on "ring" or "seconds"). Starts hidden.
  RopeRing(ui::Ref<> ring, ui::Ref<ui::TextElement> seconds);
  ~RopeRing();
  RopeRing(const RopeRing&) = delete;
  RopeRing& operator=(const RopeRing&) = delete;

  /// None hides the ring. A value shows it, writes the label only when its text changes and
  /// repaints only when the drawn share of the circle changes.
  void Show(std::optional<double> left);
  /// The whole seconds left, rounded up, never below 0: 4.2 reads "5", -3 reads "0".
  static std::string Said(double left);

  void Hover(bool over);
  bool Hovered() const;
  void Count(bool counting);
  bool Counted() const;

  const ui::Ref<>& Ring() const { return ring_; }
  const ui::Ref<ui::TextElement>& Seconds() const { return seconds_; }
  float Fraction() const { return fraction_; }

 private:
  void Paint(ui::Canvas& canvas) const;

  ui::Ref<> ring_;
  ui::Ref<ui::TextElement> seconds_;
  float fraction_ = 0;
};

}  // namespace quennath::presentation
