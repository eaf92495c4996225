#pragma once

#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/element.h"

namespace quennath::ui {

/// An element that shows a text of its own: the base of labels and buttons.
class TextElement : public Element {
 public:
  const std::string& Text() const;
  void SetText(std::string text);
  /// Off until asked for, so that a name from outside shows as it stands.
  void SetMarkup(bool markup);

  /// The size that `text` would take in this element's style.
  Vec2 MeasureText(std::string_view text, float width = text::TextLayout::kUnbounded) const;
  /// Its text as laid out in its content box, and where that layout's corner lies in the element.
  const text::TextLayout& LaidText() const;
  Vec2 TextOrigin() const;

  /// Draws `LaidText` with `Canvas::Text`.
  void Paint(Canvas& canvas) override;
};

class Label : public TextElement {
 public:
  static constexpr std::string_view kType = "Label";

  explicit Label(std::string text = {});
};

text::TextStyle TextStyleOf(const ComputedStyle& style);

}  // namespace quennath::ui
