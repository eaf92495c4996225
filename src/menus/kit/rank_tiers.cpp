/*
 * Words and colours a player's rank by joining the rank badges' tier table to the menu words.
 * Looking the tier up in that table decides both whether its word is translated and whether a
 * label gets a colour. Badges are handed on to the duel's own dressing code.
 */
#include "menus/kit/rank_tiers.h"

#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

using presentation::RankBadges;
using presentation::RankTier;
using words::MenuWords;

std::span<const RankTier> RankTiers::All() { return RankBadges::All(); }

const RankTier* RankTiers::Of(std::string_view tier) { return RankBadges::Of(tier); }

std::string_view RankTiers::Numeral(std::int32_t division) {
  switch (division) {
    case 1: return "I";
    case 2: return "II";
    case 3: return "III";
    default: return {};
  }
}

// Tier "gold" with division 2 becomes "GOLD", is said in the interface language and gains " II". A
// division outside 1 to 3 leaves the word alone, without a trailing space.
std::string RankTiers::Line(const std::optional<web::Rank>& rank) {
  if (!rank) return {};
  std::string word = unicode::ToUpper(rank->Tier);
  // A known tier's capitals are a menu phrase; an unknown one is the server's and shows as it is.
  if (Of(rank->Tier)) word = std::string(MenuWords::Say(word));
  const std::string_view numeral = Numeral(rank->Division);
  if (numeral.empty()) return word;
  return word + " " + std::string(numeral);
}

std::string RankTiers::Line(const std::optional<web::Rank>& rank, std::int32_t rating) {
  return MenuWords::Format(RatedLine, Line(rank), MenuWords::Number(rating));
}

void RankTiers::Dress(ui::Element* badge, const std::optional<web::Rank>& rank) {
  if (!badge) throw ArgumentError("badge", "There is no rank badge to dress.");
  if (rank)
    RankBadges::Dress(badge, rank->Tier, rank->Division);
  else
    RankBadges::Dress(badge, std::nullopt, 0);
}

void RankTiers::Ink(ui::TextElement* label, words::MenuWords::Producer text,
                    const std::optional<web::Rank>& rank) {
  if (!label) throw ArgumentError("label", "There is no label to ink with a rank.");
  MenuWords::Put(*label, std::move(text));
  const RankTier* tier = rank ? Of(rank->Tier) : nullptr;
  if (tier)
    label->Style().Set(ui::style::Color, tier->Colour());
  else
    label->Style().Clear(ui::style::Color);
}

}  // namespace quennath::menus
