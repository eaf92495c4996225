/*
 * Turns a tier name and a division into the look of a rank badge. Names are resolved against one
 * static table, and the ring and the pips are styled from the entry found there. Dressing a badge
 * again replaces the earlier ring class and pip colours, so a badge can be reused for another
 * rank.
 */
#include "presentation/motion/rank_badges.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/ui/element.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: `std::tolower` is undefined for a negative `char`.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void RequirePart(const ui::Element* element, std::string_view parameter) {
  if (!element) throw ArgumentError(parameter, "The " + std::string(parameter) + " is missing.");
}

}  // namespace

RankTier::RankTier(std::string name, std::string ink, std::string ringClass)
    : name_(std::move(name)), ink_(std::move(ink)), ringClass_(std::move(ringClass)) {
  // Rethrown so that the error names the tier. It reads `name_` and `ink_` because the parameters
  // have been moved from.
  try {
    colour_ = DuelPresenter::Hex(ink_);
  } catch (const ArgumentError&) {
    throw ArgumentError("ink", name_ + "'s ink is not a hex colour: " + ink_);
  }
}

std::span<const RankTier> RankBadges::All() {
  // Built once, on the first call, so the pointers `Of` hands out stay valid and can be compared
  // by address.
  static const std::array<RankTier, 6> tiers{
      RankTier("Rookie", "#228b22", "rank-ring--rookie"),
      RankTier("Bronze", "#cd7f32", "rank-ring--bronze"),
      RankTier("Silver", "#9aa1a6", "rank-ring--silver"),
      RankTier("Gold", "#ffd166", "rank-ring--gold"),
      RankTier("Diamond", "#a9e6f5", "rank-ring--diamond"),
      RankTier("Master", "#4169e1", "rank-ring--master"),
  };
  return tiers;
}

const RankTier* RankBadges::Of(std::optional<std::string_view> tier) {
  if (!tier || tier->empty()) return nullptr;
  for (const RankTier& known : All())
    if (SameIgnoringCase(known.Name(), *tier)) return &known;
  return nullptr;
}

void RankBadges::Dress(ui::Element* badge, std::optional<std::string_view> tier, int division) {
  RequirePart(badge, "badge");
  if (const auto ring = badge->Find(RingElement)) Ring(ring.get(), tier);
  if (const auto pips = badge->Find(PipsElement)) Pips(pips.get(), tier, division);
}

void RankBadges::Ring(ui::Element* ring, std::optional<std::string_view> tier) {
  RequirePart(ring, "ring");
  const RankTier* shown = Of(tier);
  // Compares addresses within the one table; a null `shown` equals none, so every ring class comes
  // off.
  for (const RankTier& each : All()) ring->SetClass(each.RingClass(), &each == shown);
}

void RankBadges::Pips(ui::Element* pips, std::optional<std::string_view> tier, int division) {
  RequirePart(pips, "pips");
  const RankTier* shown = Of(tier);
  // Asks whether a name was given, not whether it is known: an unknown name still leaves the first
  // `division` pips without the off class.
  const int lit = tier ? division : 0;
  // Copied: restyling must not pull the children from under the loop.
  const std::vector<ui::Ref<>> children(pips->Children().begin(), pips->Children().end());
  int count = 0;
  for (const ui::Ref<>& pip : children) {
    // Counts from 1: with division 2 and four pips, the first two are lit and the last two are
    // off.
    const bool off = ++count > lit;
    pip->SetClass(PipOffClass, off);
    // Clearing also removes a tier colour set by an earlier dressing.
    if (off || !shown)
      pip->Style().Clear(ui::style::BackgroundColor);
    else
      pip->Style().Set(ui::style::BackgroundColor, shown->Colour());
  }
}

}  // namespace quennath::presentation
