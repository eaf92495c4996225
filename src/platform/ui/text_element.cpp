/*
 * Lays out an element's own text and paints it. The text is cut to a limit, put in capitals where
 * the style asks, and handed to a `TextLayout`. `LayOut` keeps two results, one without bounds and
 * one fitted to a room, which measuring, the baseline and painting share. A kept layout is checked
 * against style, room and fonts but not against the text, so a change of text or markup must go
 * through `TextChanged`.
 */
#include "platform/ui/text_element.h"

#include <utility>

#include "core/unicode.h"
#include "platform/text/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/layout_box.h"
#include "platform/ui/element_kinds.h"

namespace quennath::ui {
namespace {

constexpr float kUnbounded = text::TextLayout::kUnbounded;
/// A box sized to its text comes back from the layout's arithmetic a hair smaller than it.
constexpr float kSlack = 0.02f;

std::string_view LaidOutPart(std::string_view text) {
  if (text.size() <= TextElement::MostLaidOutBytes) return text;
  // `text[end]` is the first byte left out. If a three-byte character starts at 499,999, byte
  // 500,000 continues it, so the cut moves back to 499,999 and drops the character whole.
  std::size_t end = TextElement::MostLaidOutBytes;
  // Back over the bytes that continue a character, to the one that starts it.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string Transformed(std::string_view whole, TextTransform transform, bool markup) {
  std::string_view text = LaidOutPart(whole);
  if (transform == TextTransform::None) return std::string(text);
  std::string upper;
  // Tags are left as they are, since the value of a link is opaque.
  while (markup) {
    const std::size_t open = text.find('<');
    // Without a '<', `open` is npos and this search finds nothing either, so one test ends the
    // loop for both cases.
    const std::size_t close = text.find('>', open);
    if (close == text.npos) break;
    upper += unicode::ToUpper(text.substr(0, open));
    upper += text.substr(open, close + 1 - open);
    text.remove_prefix(close + 1);
  }
  return upper + unicode::ToUpper(text);
}

// The share of the spare height that goes above the text: of 10 spare, 0, 5 or 10.
float ShareAbove(VerticalAlign align) {
  if (align == VerticalAlign::Top) return 0;
  return align == VerticalAlign::Middle ? 0.5f : 1;
}

text::Align AlignOf(TextAlign align) {
  if (align == TextAlign::Left) return text::Align::Left;
  return align == TextAlign::Center ? text::Align::Center : text::Align::Right;
}

}  // namespace

TextElement::TextElement(std::string text) : text_(std::move(text)) { MeasuresItself(); }

bool TextElement::SetAttribute(std::string_view name, std::string_view value) {
  if (name == "text") {
    SetText(std::string(value));
  } else if (name == "markup") {
    SetMarkup(FlagAttribute(value));
  } else {
    return Element::SetAttribute(name, value);
  }
  return true;
}

void TextElement::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  TextChanged();
}

void TextElement::SetMarkup(bool markup) {
  // `exchange` hands back the old flag, so setting the same one again keeps the layouts.
  if (std::exchange(markup_, markup) != markup) TextChanged();
}

// Lays out afresh on each call and leaves the kept layouts alone.
Vec2 TextElement::MeasureText(std::string_view text, float width) const {
  const std::string shown = Transformed(text, ResolvedNow().TextTransform, markup_);
  return text::TextLayout(shown, CurrentStyle(), {width + kSlack, kUnbounded}).Size();
}

const text::TextLayout& TextElement::LaidText() const {
  const Vec2 room = Box().ExactContentSize();
  // Negated so that a NaN width also takes the unbounded layout.
  if (!(room.x >= 0)) return LayOut(unbounded_, Vec2{kUnbounded});
  const bool elides = Resolved().TextOverflow == TextOverflow::Ellipsis;
  // The box's height binds only with an ellipsis. `Measure` fills the same slot for its own room,
  // so a reference from here may not survive a call to it.
  return LayOut(fitted_, Vec2{room.x, elides ? room.y : kUnbounded} + kSlack);
}

Vec2 TextElement::TextOrigin() const {
  const Rect content = ContentRect();
  // Negative when the text is taller than the box: 20 in 10 leaves -10, and Middle then starts 5
  // above the content.
  const float spare = content.Height - LaidText().Size().y;
  return {content.X, content.Y + spare * ShareAbove(Resolved().VerticalAlign)};
}

void TextElement::Paint(Canvas& canvas) {
  Element::Paint(canvas);
  if (!text_.empty()) canvas.Text(LaidText(), TextOrigin());
}

Vec2 TextElement::Measure(Vec2 room) {
  if (text_.empty()) return Vec2{0};
  const Vec2 natural = LayOut(unbounded_, Vec2{kUnbounded}).Size();
  // The slack keeps a text 100.01 wide on one line in a room of 100.
  if (natural.x <= room.x + kSlack || Resolved().WhiteSpace == WhiteSpace::NoWrap) return natural;
  return LayOut(fitted_, {room.x + kSlack, kUnbounded}).Size();
}

float TextElement::Baseline(Vec2 size) {
  // A height of 40 around a text of 20 leaves 20 spare, so Middle lowers the first baseline by 10.
  const float spare = size.y - Measure(size).y;
  return spare * ShareAbove(Resolved().VerticalAlign) +
         LayOut(unbounded_, Vec2{kUnbounded}).FirstBaseline();
}

text::TextStyle TextElement::CurrentStyle() const {
  text::TextStyle style = TextStyleOf(Resolved());
  style.Markup = markup_;
  return style;
}

const text::TextLayout& TextElement::LayOut(std::optional<Laid>& kept, Vec2 room) const {
  const text::TextStyle style = CurrentStyle();
  const TextTransform transform = Resolved().TextTransform;
  // Fallback fonts can change while the style stays equal, so their revision is compared too.
  const unsigned fontRevision = text::FallbackFonts::Revision();
  if (!kept || kept->Room != room || kept->Style != style || kept->Transform != transform ||
      kept->FontRevision != fontRevision) {
    kept.emplace(Laid{style, transform, room, fontRevision,
                      text::TextLayout(Transformed(text_, transform, markup_), style, room)});
  }
  return kept->Layout;
}

void TextElement::TextChanged() {
  unbounded_.reset();
  fitted_.reset();
  Remeasure();
  Repaint();
}

Label::Label(std::string text) : TextElement(std::move(text)) {}

// Leaves out markup, which `CurrentStyle` adds, and the text transform, which is applied to the
// string before layout.
text::TextStyle TextStyleOf(const ComputedStyle& style) {
  return {.Family = style.FontFamily,
          .Weight = style.FontWeight,
          .Italic = style.FontStyle == FontStyle::Italic,
          .Size = style.FontSize,
          .LetterSpacing = style.LetterSpacing,
          .LineHeight = style.LineHeight,
          .Align = AlignOf(style.TextAlign),
          .Wrap = style.WhiteSpace == WhiteSpace::Normal,
          .Ellipsis = style.TextOverflow == TextOverflow::Ellipsis};
}

}  // namespace quennath::ui
