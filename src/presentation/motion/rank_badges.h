#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace quennath::ui {
class Element;
}

namespace quennath::presentation {

/// One rank tier: its name as the server spells it, its colour and the class of its badge ring.
/// Immutable.
class RankTier {
 public:
  /// Throws `ArgumentError` on "ink" when the ink is not a hex colour ("#rgb", "#rrggbb" or
  /// "#rrggbbaa").
  RankTier(std::string name, std::string ink, std::string ringClass);

  const std::string& Name() const { return name_; }
  const std::string& Ink() const { return ink_; }
  const std::string& RingClass() const { return ringClass_; }
  const Color& Colour() const { return colour_; }

 private:
  std::string name_;
  std::string ink_;
  std::string ringClass_;
  Color colour_;
};

/// The six rank tiers, and the dressing of a rank badge: a ring classed after its tier and a row of
/// pips of which the first few are lit in the tier's colour. Main thread.
class RankBadges {
 public:
  static constexpr std::string_view PipOffClass = "rank-pip--off";
  static constexpr std::string_view RingElement = "ring";
  static constexpr std::string_view PipsElement = "pips";

  /// Rookie, Bronze, Silver, Gold, Diamond and Master, in that order.
  static std::span<const RankTier> All();
  /// The tier whose name matches, ignoring case; none for a missing, empty or unknown name.
  static const RankTier* Of(std::optional<std::string_view> tier);

  /// Dresses the first "ring" and the first "pips" in the badge's tree, each when there is one.
  static void Dress(ui::Element* badge, std::optional<std::string_view> tier, int division);
  /// Puts on the ring class of the tier and takes off the five others (all six for an unknown
  /// tier).
  static void Ring(ui::Element* ring, std::optional<std::string_view> tier);
  /// Lights the first `division` children (none without a tier) in the tier's colour; the rest are
  /// marked off. An unknown tier leaves every pip in the style sheet's colour.
  static void Pips(ui::Element* pips, std::optional<std::string_view> tier, int division);
};

}  // namespace quennath::presentation
