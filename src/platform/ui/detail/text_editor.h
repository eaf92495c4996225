#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::ui::detail {

/// One line of text with a caret and a selection. Offsets count bytes and lie between graphemes.
class TextEditor {
 public:
  enum class Step { Grapheme, Word, Line };
  enum class Way { Back, Forward };

  const std::string& Text() const { return text_; }
  /// Leaves the caret at the end.
  void SetText(std::string_view text);
  /// In UTF-16 units.
  void SetLimit(std::optional<std::size_t> limit);

  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
  std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string_view Selected() const;

  void Place(std::size_t offset, bool extend);
  void Move(Way way, Step step, bool extend);
  void SelectAll();
  void SelectWordAt(std::size_t offset);

  /// Replaces the selection with as much of `text` as fits, less its control characters.
  void Insert(std::string_view text);
  /// The selection, or else one step from the caret.
  void Erase(Way way, Step step);

 private:
  std::size_t Reach(Way way, Step step) const;
  void EraseSelection();

  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::optional<std::size_t> limit_;
};

}  // namespace quennath::ui::detail
