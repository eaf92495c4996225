#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/catalogue.h"

namespace quennath::menus {

/// One pocket of a binder: a printing in one finish.
class BinderSlot {
 public:
  BinderSlot(wire::CatalogueEntry card, wire::Finish finish)
      : card_(std::move(card)), finish_(finish) {}

  const wire::CatalogueEntry& Card() const { return card_; }
  wire::Finish Finish() const { return finish_; }

 private:
  wire::CatalogueEntry card_;
  wire::Finish finish_;
};

/// The numbers are kept as they are: they name the faces in saved places and in tests.
enum class BinderFaceKind : std::int32_t {
  FrontCover = 0,
  InsideFront = 1,
  Side = 2,
  Blank = 3,
  InsideBack = 4,
  BackCover = 5,
};

/// One page a binder can show: a cover, a lining, the blank, or a side of pockets counted from 0.
struct BinderFace {
  BinderFaceKind Kind = BinderFaceKind::FrontCover;
  /// The side shown for a `Side` face; −1 for every other kind.
  std::int32_t Side = -1;

  bool operator==(const BinderFace&) const = default;
  /// "Side 1" for side 0; the kind's member name otherwise.
  std::string Printed() const;
};

/// The printings of one card set in binder order, nine pockets to a side and each printing once
/// in every finish it exists in, with the sequence of faces that the collection screen turns
/// through. Made only by `Of`; immutable.
class Binder {
 public:
  static constexpr int PerPage = 9;
  static constexpr int Across = 3;

  /// One binder per set key, in ordinal order of the keys; none for no printings.
  static std::vector<Binder> Of(const std::vector<wire::CatalogueEntry>* printings);
  static std::vector<Binder> Of(const std::vector<wire::CatalogueEntry>& printings) {
    return Of(&printings);
  }
  /// The set code up to its first hyphen; empty for none.
  static std::string SetOf(const wire::CatalogueEntry* printing);
  /// The collector number after the first hyphen; 0 when there is none or it does not read.
  static int NumberOf(const wire::CatalogueEntry* printing);

  const std::string& Set() const { return set_; }
  std::int32_t Index() const { return index_; }
  const std::vector<wire::CatalogueEntry>& Cards() const { return cards_; }
  const std::vector<BinderSlot>& Slots() const { return slots_; }
  const std::vector<BinderFace>& Faces() const { return faces_; }
  int Sides() const { return (static_cast<int>(slots_.size()) + 8) / 9; }
  int Spreads() const { return static_cast<int>(faces_.size()) / 2 + 1; }

  /// The left-hand face of a spread; none before the front cover.
  std::optional<BinderFace> Left(int spread) const { return FaceAt(2 * spread - 1); }
  std::optional<BinderFace> Right(int spread) const { return FaceAt(2 * spread); }
  /// The slot in a pocket (0 to 8) of a side; none past either end.
  const BinderSlot* At(int side, int pocket) const;
  /// How many slots `holds` says yes to.
  int Held(const std::function<bool(const wire::CatalogueEntry&, wire::Finish)>& holds) const;

 private:
  Binder(std::string set, std::int32_t index, std::vector<wire::CatalogueEntry> cards);
  std::optional<BinderFace> FaceAt(int position) const;

  std::string set_;
  std::int32_t index_;
  std::vector<wire::CatalogueEntry> cards_;
  std::vector<BinderSlot> slots_;
  std::vector<BinderFace> faces_;
};

}  // namespace quennath::menus
