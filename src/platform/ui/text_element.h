#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/element.h"

namespace quennath::ui {

/// An element that shows a text of its own: the base of labels and buttons.
class TextElement : public Element {
 public:
  static constexpr std::string_view kType = "TextElement";
  /// The most of its text that an element lays out, in bytes, cut before a character that would
  /// pass it; `Text` keeps the whole. A laid-out character takes some 150 bytes, so that a name of
  /// the sixteen mebibytes that a server's answer may run to would take gibibytes and seconds to
  /// show. The longest text a screen shows whole is a legal document in the dialog, some tens of
  /// thousands of bytes where the longest terms of service run to some twenty thousand words.
  static constexpr std::size_t MostLaidOutBytes = 500'000;

  explicit TextElement(std::string text = {});

  /// Adds "text" and "markup".
  bool SetAttribute(std::string_view name, std::string_view value) override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  /// Off until asked for, so that a name from outside shows as it stands.
  void SetMarkup(bool markup);
  bool Markup() const { return markup_; }

  /// The size that `text` would take in this element's style.
  Vec2 MeasureText(std::string_view text, float width = text::TextLayout::kUnbounded) const;
  /// Its text as laid out in its content box, and where that layout's corner lies in the element.
  const text::TextLayout& LaidText() const;
  Vec2 TextOrigin() const;

  /// Draws `LaidText` with `Canvas::Text`.
  void Paint(Canvas& canvas) override;

 protected:
  Vec2 Measure(Vec2 room) override;
  float Baseline(Vec2 size) override;

 private:
  /// A layout, with everything but the text that it was made from.
  struct Laid {
    text::TextStyle Style;
    TextTransform Transform;
    Vec2 Room;
    unsigned FontRevision;
    text::TextLayout Layout;
  };

  text::TextStyle CurrentStyle() const;
  const text::TextLayout& LayOut(std::optional<Laid>& kept, Vec2 room) const;
  void TextChanged();

  std::string text_;
  bool markup_ = false;
  mutable std::optional<Laid> unbounded_;
  mutable std::optional<Laid> fitted_;
};

class Label : public TextElement {
 public:
  static constexpr std::string_view kType = "Label";

  explicit Label(std::string text = {});

  std::string_view Type() const override { return kType; }
};

text::TextStyle TextStyleOf(const ComputedStyle& style);

}  // namespace quennath::ui
