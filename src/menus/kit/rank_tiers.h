#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "presentation/motion/rank_badges.h"
#include "web/player_answers.h"
#include "words/menus/menu_words.h"

namespace quennath::ui {
class Element;
class TextElement;
}  // namespace quennath::ui

namespace quennath::menus {

/// A player's rank in the menus' words and colours: "GOLD II", "GOLD II · 1,234 ELO", a text in
/// the tier's ink and a dressed rank badge. Over the duel's rank badges and the menu words.
///
/// Static; main thread. A rank may be absent anywhere, and a tier the client does not know shows
/// as the server spells it, in capitals, without a colour or a ring.
class RankTiers {
 public:
  static constexpr std::string_view RatedLine = "{0} · {1} ELO";
  static constexpr std::string_view RingElement = presentation::RankBadges::RingElement;
  static constexpr std::string_view PipsElement = presentation::RankBadges::PipsElement;
  static constexpr std::string_view PipOffClass = presentation::RankBadges::PipOffClass;

  static std::span<const presentation::RankTier> All();
  /// Ignoring case; none for an empty or unknown tier.
  static const presentation::RankTier* Of(std::string_view tier);
  /// "I", "II" or "III" for divisions 1 to 3; the empty text otherwise.
  static std::string_view Numeral(std::int32_t division);

  /// The tier's word and the division's numeral; the empty text without a rank.
  static std::string Line(const std::optional<web::Rank>& rank);
  /// The rank line and the rating, in the interface language.
  static std::string Line(const std::optional<web::Rank>& rank, std::int32_t rating);

  /// Rings the badge's "ring" in the tier's class and lights the first pips of its "pips"; an
  /// absent rank clears both. Throws `ArgumentError` on "badge" when there is none.
  static void Dress(ui::Element* badge, const std::optional<web::Rank>& rank);
  /// Binds the label to `text`, said again on a change of language, and inks it in the rank's
  /// tier, or gives its colour back to the style sheet. Throws `ArgumentError` on "label" when
  /// there is none.
  static void Ink(ui::TextElement* label, words::MenuWords::Producer text,
                  const std::optional<web::Rank>& rank);
};

}  // namespace quennath::menus
