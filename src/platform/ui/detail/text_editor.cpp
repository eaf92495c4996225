/*
 * Edits a line of text through an anchor and a caret, whose order tells the direction of the
 * selection. Every change of the text goes through `EraseSelection` and `Insert`, which is where
 * control characters are dropped and the limit is kept.
 */
#include "platform/ui/detail/text_editor.h"

#include "core/unicode.h"
#include "platform/text/text_layout.h"

namespace quennath::ui::detail {
namespace {

std::string OneLine(std::string_view text) {
  std::u32string characters = unicode::ToUtf32(text);
  std::erase_if(characters, [](char32_t character) {
    const bool isControl = character < U' ' || (character >= 0x7F && character <= 0x9F);
    return isControl || character == U'\u2028' || character == U'\u2029';
  });
  return unicode::FromUtf32(characters);
}

}  // namespace

void TextEditor::SetText(std::string_view text) {
  // `text` may view `text_` itself, as in `SetLimit`, and would not survive the erasing.
  const std::string copy(text);
  SelectAll();
  EraseSelection();
  Insert(copy);
}

void TextEditor::SetLimit(std::optional<std::size_t> limit) {
  limit_ = limit;
  SetText(text_);
}

std::string_view TextEditor::Selected() const {
  return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::Place(std::size_t offset, bool extend) {
  caret_ = std::min(offset, text_.size());
  if (!extend) anchor_ = caret_;
}

void TextEditor::Move(Way way, Step step, bool extend) {
  // A plain step by grapheme out of a selection goes to its edge, not one further.
  if (HasSelection() && !extend && step == Step::Grapheme)
    Place(way == Way::Back ? SelectionStart() : SelectionEnd(), false);
  else
    Place(Reach(way, step), extend);
}

void TextEditor::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void TextEditor::SelectWordAt(std::size_t offset) {
  // One grapheme ahead first, so that an offset at the start of a word finds this word and not the
  // one before.
  anchor_ = text::PreviousWord(text_, text::NextGrapheme(text_, offset));
  const std::size_t next = text::NextWord(text_, anchor_);
  // Drops the space after the word; the maximum keeps the caret from falling behind the anchor.
  caret_ = std::max(anchor_, unicode::TrimEnd(std::string_view(text_).substr(0, next)).size());
}

void TextEditor::Insert(std::string_view text) {
  std::string added = OneLine(text);
  if (added.empty()) return;
  // Erased before measuring, so that the replaced text makes room for the new.
  EraseSelection();
  // `SetLimit` has cut the text to the limit, so the subtraction does not wrap below zero.
  if (limit_)
    added.resize(unicode::TruncateToUtf16(added, *limit_ - unicode::Utf16Length(text_)).size());
  text_.insert(caret_, added);
  Place(caret_ + added.size(), false);
}

void TextEditor::Erase(Way way, Step step) {
  if (!HasSelection()) Place(Reach(way, step), true);
  EraseSelection();
}

std::size_t TextEditor::Reach(Way way, Step step) const {
  const bool back = way == Way::Back;
  if (step == Step::Line) return back ? 0 : text_.size();
  if (step == Step::Word)
    return back ? text::PreviousWord(text_, caret_) : text::NextWord(text_, caret_);
  return back ? text::PreviousGrapheme(text_, caret_) : text::NextGrapheme(text_, caret_);
}

void TextEditor::EraseSelection() {
  text_.erase(SelectionStart(), SelectionEnd() - SelectionStart());
  Place(SelectionStart(), false);
}

}  // namespace quennath::ui::detail
