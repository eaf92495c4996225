#pragma once

#include <string>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/screen/card_lines.h"

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// What the tooltip reads of the overlay around it. The duel screen implements it. Main thread.
class TipNeeds {
 public:
  /// The inspect panel shows a card.
  virtual bool InspectOpen() const = 0;
  /// The pile viewer shows a pile, a reserve or cards looked at.
  virtual bool ViewerOpen() const = 0;
  virtual bool LogOpen() const = 0;
  /// The seats' rows of status stickers on their plates, or null.
  virtual ui::Element* FarStatuses() const = 0;
  virtual ui::Element* NearStatuses() const = 0;

 protected:
  ~TipNeeds() = default;
};

/// The box that explains what the pointer rests on: a status sticker on a seat's plate or on a
/// card, or a card itself, with the lines of what lies on it. The scene host tells it once a frame
/// where the pointer is and what is under it; it stands beside the pointer, flipping to the other
/// side at the edges of its parent. Main thread; owned by the duel screen, whose document holds
/// its elements.
class DuelTooltip {
 public:
  static constexpr std::string_view TipName = "tip";
  static constexpr std::string_view TipTitleName = "tip-title";
  static constexpr std::string_view TipLinesName = "tip-lines";
  static constexpr std::string_view LineClass = "inspect-line";
  /// The tooltip's corner stands this far right of and below the pointer.
  static constexpr Vec2 TipOffset{18, 20};

  /// Binds "tip", "tip-title" and "tip-lines" under `root`; throws `InvalidOperationError`, naming
  /// the element, when one is missing. `board` may be null: then nothing is ever explained.
  DuelTooltip(ui::Element& root, const DuelPresenter* board, const TipNeeds& needs);
  DuelTooltip(const DuelTooltip&) = delete;
  DuelTooltip& operator=(const DuelTooltip&) = delete;

  /// Shows or hides the tooltip for this frame: `x` and `y` are the pointer in panel units, `card`
  /// the card under it or null, `sticker` the place of the status sticker under it on that card,
  /// or -1.
  void Tell(float x, float y, CardEntity* card, int sticker);
  /// Hides it, while a card is dragged, without a pointer or when the board is blanked.
  void Untip();

  /// The sticker of `row` under the point, with its title and its one line; false when there is
  /// none. A null row holds none.
  bool OnAStatus(const ui::Element* row, float x, float y, std::string& title,
                 std::vector<std::string>& lines) const;
  /// Stands the tooltip beside the point, within its parent.
  void Place(float x, float y);

  /// The sentences of the lines, shared with the inspect panel.
  const CardLines& Lines() const { return lines_; }

  const ui::Ref<>& Tip() const { return tip_; }
  const ui::Ref<ui::Label>& TipTitle() const { return tipTitle_; }
  const ui::Ref<>& TipLines() const { return tipLines_; }

 private:
  /// What to say of the thing under the pointer: false for nothing.
  bool Explained(float x, float y, CardEntity* card, int sticker, std::string& title,
                 std::vector<std::string>& lines) const;
  void Write(std::string title, std::vector<std::string> lines);

  const DuelPresenter* board_;
  const TipNeeds& needs_;
  CardLines lines_;
  ui::Ref<> tip_;
  ui::Ref<ui::Label> tipTitle_;
  ui::Ref<> tipLines_;
  // What the box shows, so that a pointer at rest rebuilds no label from one frame to the next.
  bool written_ = false;
  std::string title_;
  std::vector<std::string> said_;
};

}  // namespace quennath::presentation
