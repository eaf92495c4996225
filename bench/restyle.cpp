/*
 * Compares restyling one element of a large grid with restyling all of it. The grid is filled and
 * updated once, then timed calls flip a class and update the panel. The ratio of the two times
 * shows how far the cost follows the number of elements changed.
 */
#include <span>
#include <vector>

#include "bench/figures.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::bench {
namespace {

// 100 rows of one row element and 49 cells make 100 * 50 = 5,000.
constexpr int kRows = 100;
constexpr int kCellsInRow = 49;

// The class changes both a colour and a size, so that each frame has layout work too.
constexpr auto kSheet = R"(
  :root { --ink: #e8dcc0; --gold: #ffd166 }
  .row { flex-direction: row; flex-shrink: 0; gap: 2px }
  .cell { width: 20px; height: 6px; border: 1px solid var(--ink) }
  .row > .cell:hover { border-color: var(--gold) }
  .row.chosen { padding-left: 2px }
  .cell.chosen { width: 22px; background-color: var(--gold) })";

/// 5,000 elements, the rows among them.
std::vector<ui::Ref<>> FillWithGrid(ui::Element& root) {
  std::vector<ui::Ref<>> elements;
  // Returns the element itself, not its slot in the vector, so a row stays valid while the vector
  // grows under its cells.
  const auto add = [&](ui::Element& parent, const char* className) -> ui::Element& {
    parent.Add(elements.emplace_back(ui::Make()));
    elements.back()->AddClass(className);
    return *elements.back();
  };
  for (int rows = 0; rows < kRows; ++rows) {
    ui::Element& row = add(root, "row");
    for (int cells = 0; cells < kCellsInRow; ++cells) add(row, "cell");
  }
  return elements;
}

Seconds TimeFrameChanging(ui::Panel& panel, std::span<const ui::Ref<>> elements) {
  return TimePerCall([&] {
    // Flipping, not setting, gives every call a real change to work on.
    for (const auto& element : elements) element->SetClass("chosen", !element->HasClass("chosen"));
    panel.Update();
  });
}

const Measurement kRestyle("ui.restyle", [] {
  ui::Panel panel;
  panel.Root().AddSheet(ui::StyleSheet::Parse(kSheet, "grid.css"));
  const std::vector<ui::Ref<>> elements = FillWithGrid(panel.Root());
  // Keeps the first styling and layout of the whole grid out of the timings.
  panel.Update();

  // Each row fills 50 places, itself first, so 2525 = 50 * 50 + 25 is a cell in the middle of row
  // 50.
  const Seconds one = TimeFrameChanging(panel, std::span(elements).subspan(2525, 1));
  const Seconds all = TimeFrameChanging(panel, elements);
  Report("ui.restyle_one_of_5000_vs_all", one / all);
  Report("ui.restyle_all_5000_ms", all.count() * 1000);
});

}  // namespace
}  // namespace quennath::bench
