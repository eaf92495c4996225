#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/decks/builder/vault_query.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Label;
}

namespace quennath::menus {

/// The collection's SORT row: a chip for each vault order and one that turns the order round. It
/// draws the order it is shown and tells its owner what was pressed; the order itself is the
/// `VaultQuery`'s. When the row is too narrow for its chips it takes a tighter look.
///
/// Main thread; owned by `DeckBuilderScreen` over the layout's "sort" element.
class VaultSortRow {
 public:
  static constexpr std::string_view SortWord = "SORT";
  static constexpr std::string_view Caret = "▾";
  /// The font size of the direction mark.
  static constexpr float CaretSize = 16;
  static constexpr std::string_view TightSortRow = "sort--tight";
  static constexpr float SortChipPadding = 11;
  static constexpr VaultOrder Orders[] = {VaultOrder::Name, VaultOrder::Cost, VaultOrder::Kind};

  static constexpr std::string_view MissingDeckHeader =
      "screens/DeckBuilder is missing the DECK PanelHeader";
  static constexpr std::string_view UntitledDeckHeader =
      "components/PanelHeader has no title for the DECK header to be found by";

  /// Empties `row` and fills it. `order` is called with the order of a chip pressed, `reverse` when
  /// the direction chip is.
  VaultSortRow(ui::Element& row, std::function<void(VaultOrder)> order,
               std::function<void()> reverse);
  VaultSortRow(const VaultSortRow&) = delete;
  VaultSortRow& operator=(const VaultSortRow&) = delete;

  /// Lights the chip of `order`, and turns the direction mark to say which way it runs.
  void Draw(VaultOrder order, bool reversed);
  /// Tightens the row when its width is short of what its chips need.
  void FitTheSortRow();

  const std::vector<ui::Ref<>>& OrderChips() const { return orderChips_; }
  ui::Element& Direction() const { return *direction_; }
  ui::Label& DirectionMark() const { return *directionMark_; }

  /// The width `element` takes along the row: its margins and borders, and for a label its text
  /// and padding, for a chip of the row its children and the chip's padding.
  static float Across(ui::Element& element, bool inTheRow);
  /// Marks a chip chosen or not.
  static void Wear(ui::Element& chip, bool on);
  /// Sets the DECK header's SORT chip at the right of its title's row, for its owner to hear.
  /// Throws `InvalidOperationError` for a none header or one without a title.
  static ui::Ref<> DeckSort(ui::Element* header);

 private:
  ui::Ref<> row_;
  std::vector<ui::Ref<>> orderChips_;
  ui::Ref<> direction_;
  ui::Ref<ui::Label> directionMark_;
  Connections connections_;
};

}  // namespace quennath::menus
