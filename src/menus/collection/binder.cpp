/*
 * Groups catalogue printings by set, sorts each group and lays it out as pockets and pages. Of is
 * the way in: it builds each Binder, whose constructor first fills the slots and then derives the
 * faces from their number. The lookups afterwards only read those lists.
 */
#include "menus/collection/binder.h"

#include <algorithm>
#include <map>

#include "core/strings.h"
#include "menus/collection/collection.h"

namespace quennath::menus {
namespace {

constexpr wire::Finish kFinishes[] = {wire::Finish::NonFoil, wire::Finish::Foil,
                                      wire::Finish::Signature};

}  // namespace

std::string BinderFace::Printed() const {
  switch (Kind) {
    case BinderFaceKind::FrontCover: return "FrontCover";
    case BinderFaceKind::InsideFront: return "InsideFront";
    case BinderFaceKind::Side: return "Side " + std::to_string(Side + 1);
    case BinderFaceKind::Blank: return "Blank";
    case BinderFaceKind::InsideBack: return "InsideBack";
    case BinderFaceKind::BackCover: return "BackCover";
  }
  return std::to_string(static_cast<std::int32_t>(Kind));
}

std::string Binder::SetOf(const wire::CatalogueEntry* printing) {
  if (!printing) return {};
  const std::string& code = printing->Metadata.SetCode;
  // Without a hyphen, find gives npos and substr returns the whole code: "ABC-12" gives "ABC", and
  // "ABC" stays "ABC".
  return code.substr(0, code.find('-'));
}

int Binder::NumberOf(const wire::CatalogueEntry* printing) {
  if (!printing) return 0;
  const std::string& code = printing->Metadata.SetCode;
  const std::size_t hyphen = code.find('-');
  if (hyphen == std::string::npos) return 0;
  return ParseInt32(std::string_view(code).substr(hyphen + 1)).value_or(0);
}

std::vector<Binder> Binder::Of(const std::vector<wire::CatalogueEntry>* printings) {
  std::vector<Binder> binders;
  if (!printings) return binders;
  // std::string's ordering is ordinal, byte by byte.
  std::map<std::string, std::vector<wire::CatalogueEntry>> bySet;
  for (const wire::CatalogueEntry& printing : *printings)
    bySet[SetOf(&printing)].push_back(printing);
  for (auto& [set, cards] : bySet) {
    // Cards whose number does not read count as 0 and so come before card 1. Equal numbers fall
    // back to the serial, and full ties keep the catalogue's order.
    std::ranges::stable_sort(cards,
                             [](const wire::CatalogueEntry& a, const wire::CatalogueEntry& b) {
                               const int left = NumberOf(&a), right = NumberOf(&b);
                               if (left != right) return left < right;
                               return a.Metadata.Serial < b.Metadata.Serial;
                             });
    binders.push_back(Binder(set, static_cast<std::int32_t>(binders.size()), std::move(cards)));
  }
  return binders;
}

Binder::Binder(std::string set, std::int32_t index, std::vector<wire::CatalogueEntry> cards)
    : set_(std::move(set)), index_(index), cards_(std::move(cards)) {
  for (const wire::CatalogueEntry& card : cards_)
    for (const wire::Finish finish : kFinishes)
      if (Collection::Printed(&card, finish)) slots_.emplace_back(card, finish);
  faces_.push_back({BinderFaceKind::FrontCover, -1});
  faces_.push_back({BinderFaceKind::InsideFront, -1});
  // The slots must be complete by now, as Sides() counts them. Ten slots give (10 + 8) / 9 = 2
  // sides and put the back lining at face 4; one slot gives 1 side, and the blank takes face 3 to
  // keep the lining at 4.
  for (int side = 0; side < Sides(); ++side) faces_.push_back({BinderFaceKind::Side, side});
  // The back lining always falls on a right-hand page.
  if (Sides() % 2 == 1) faces_.push_back({BinderFaceKind::Blank, -1});
  faces_.push_back({BinderFaceKind::InsideBack, -1});
  faces_.push_back({BinderFaceKind::BackCover, -1});
}

std::optional<BinderFace> Binder::FaceAt(int position) const {
  // Left(0) asks for position -1 and gets none, which leaves the front cover alone on the right.
  if (position < 0 || position >= static_cast<int>(faces_.size())) return std::nullopt;
  return faces_[static_cast<std::size_t>(position)];
}

const BinderSlot* Binder::At(int side, int pocket) const {
  // A pocket above 8 is refused, since pocket 9 of side 0 would otherwise read pocket 0 of side 1.
  if (pocket < 0 || pocket > 8 || side < 0) return nullptr;
  const long position = static_cast<long>(pocket) + 9L * side;
  if (position >= static_cast<long>(slots_.size())) return nullptr;
  return &slots_[static_cast<std::size_t>(position)];
}

// Counts slots, not printings: a card held in two finishes adds 2.
int Binder::Held(
    const std::function<bool(const wire::CatalogueEntry&, wire::Finish)>& holds) const {
  return static_cast<int>(std::ranges::count_if(
      slots_, [&](const BinderSlot& slot) { return holds(slot.Card(), slot.Finish()); }));
}

}  // namespace quennath::menus
