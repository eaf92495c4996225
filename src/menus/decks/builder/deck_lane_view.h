#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "menus/decks/builder/deck_grid.h"
#include "menus/decks/builder/deck_tiles.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Label;
}

namespace quennath::menus {

/// The rows of a grid whose faces are made and kept for one scroll position: those within half a
/// viewport of the visible ones are made, and those beyond one and a half viewports released.
struct RowWindow {
  static constexpr double RevealAhead = 0.5;
  static constexpr double RevealKept = 1.5;

  long MadeFrom = 0, MadeTo = -1, KeptFrom = 0, KeptTo = -1;
  /// The rows that the viewport shows at least a part of.
  long SeenFrom = 0, SeenTo = -1;

  /// For a grid scrolled `offset` below its top in a viewport `height` high, rows `pitch` apart.
  static RowWindow Of(double offset, double height, double pitch);
  /// Every row, for a grid whose viewport is not known.
  static RowWindow Everything();

  bool Made(long row) const { return row >= MadeFrom && row <= MadeTo; }
  bool Kept(long row) const { return row >= KeptFrom && row <= KeptTo; }
  bool Seen(long row) const { return row >= SeenFrom && row <= SeenTo; }
};

/// One lane of the deck column: its header, with the count against the lane's rule, and its grid of
/// tiles, the deck's copies first and then free tiles up to whole rows. It keeps the lane's working
/// copy of the deck's cards, and what it drew last so that the next fill knows which tiles appear
/// and vanish. A tile's face is made only once its row comes near the view, so that a deck of any
/// size holds a few screens of live cards at most. Main thread; owned by `DeckBuilderScreen`.
class DeckLaneView {
 public:
  /// How the lane's tiles are laid out at a fill.
  struct Layout {
    int Columns = DeckGrid::WideColumns;
    float Margin = DeckGrid::TileMargin;
    float TileWidth = DeckGrid::LaneTileWidth;
  };

  /// Throws `InvalidOperationError` naming the lane for a missing header or grid.
  DeckLaneView(DeckLane which, ui::Ref<> header, ui::Ref<> grid, std::string_view title,
               std::string name, std::string_view rule);

  /// Stands the tiles for `held`, at most `cap` of them free. The faces of the last fill are
  /// offered to the next `Reveal`, which hands them to tiles of the same printing and finish;
  /// `EndDrawing` drops what is left.
  void Fill(std::vector<decks::DeckCopy> held, int cap, const Layout& layout,
            const TileDrawing& drawing);
  /// Makes the faces of the filled tiles in the made rows, and releases those outside the kept.
  void Reveal(const RowWindow& window, const TileDrawing& drawing);
  void EndDrawing() { carrying_.reset(); }
  /// Moves the header and the grid from `by` units lower back to their place.
  void Slide(float by);

  DeckLane Which() const { return which_; }
  const std::string& Name() const { return name_; }
  ui::Element& Grid() const { return *grid_; }
  ui::Element& Head() const { return *head_; }
  int Rows() const { return rows_; }
  ui::Label* Count() const { return count_.get(); }
  std::vector<decks::DeckCopy>& Cards() { return cards_; }
  const std::vector<decks::DeckCopy>& Cards() const { return cards_; }
  const std::vector<ui::Ref<>>& Tiles() const { return slots_; }
  /// Parallel to `Tiles`; none for a tile whose row has not come into view, or an empty one.
  const std::vector<TileFace>& Faces() const { return faces_; }
  int Held() const { return held_; }
  int Standing() const { return standing_; }
  bool Drawn() const { return drawn_; }
  int Cap() const { return cap_; }
  /// Every lane but the legends counts against a cap.
  bool Bounded() const { return which_ != DeckLane::Legends; }
  /// The main lane holds 30 to 50, the wishes exactly 3; the legends are never met.
  bool Met() const;
  /// The pitch of the rows at the last fill.
  float Pitch() const { return pitch_; }
  int Columns() const { return columns_; }

 private:
  /// Shrinks away the tiles from `drawn` on, staggered by their column among `columns`.
  void Vanish(int drawn, int columns, const TileDrawing& drawing);
  void Tally();

  DeckLane which_;
  std::string name_;
  ui::Ref<> grid_;
  ui::Ref<> head_;
  ui::Ref<ui::Label> count_;
  std::vector<decks::DeckCopy> cards_;
  std::vector<ui::Ref<>> slots_;
  std::vector<TileFace> faces_;
  std::optional<CarriedFaces> carrying_;
  int rows_ = 0;
  int held_ = 0;
  int standing_ = 0;
  bool drawn_ = false;
  int cap_ = 0;
  int columns_ = DeckGrid::WideColumns;
  float pitch_ = 0;
};

}  // namespace quennath::menus
