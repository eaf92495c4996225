#pragma once

#include <cstddef>
#include <string>

#include "platform/text/text_layout.h"
#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// The part of a text field that draws its text, selection and caret, slid sideways so that the
/// caret stays in view.
class EditedLine : public Element {
 public:
  /// Bytes of the text as shown.
  struct Span {
    std::size_t Start = 0;
    std::size_t End = 0;
  };

  struct View {
    std::string Text;
    std::size_t Caret = 0;
    Span Selection;
    Span Composition;
    bool IsEditing = false;
  };

  EditedLine();

  void Show(View view);
  const std::string& Text() const { return view_.Text; }
  void SetCaretLit(bool lit);

  std::size_t OffsetAt(Vec2 panelPoint) const;
  /// In its own coordinates.
  Rect CaretRect() const;

  void Paint(Canvas& canvas) override;

 protected:
  Vec2 Measure(Vec2 room) override;

 private:
  text::TextLayout LayOut() const;
  Vec2 Origin(const text::TextLayout& layout) const;
  Rect RectOf(const text::TextLayout& layout, Span span) const;
  void FollowCaret();

  View view_;
  bool caretLit_ = false;
  float scroll_ = 0;
};

}  // namespace quennath::ui::detail
