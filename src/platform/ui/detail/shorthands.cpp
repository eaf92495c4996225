/*
 * Expands a declaration into settings for single properties. A shorthand's splitter cuts the value
 * into texts, which are dealt out in turn to the properties in its table row, and each text is
 * then parsed as that property's own value. The splitters mostly just sort words into slots, so a
 * wrong word is often refused only when its property parses it.
 */
#include "platform/ui/detail/shorthands.h"

#include <algorithm>
#include <any>
#include <initializer_list>
#include <iterator>

#include <fmt/core.h>

#include "platform/ui/detail/css_text.h"
#include "platform/ui/detail/property_table.h"
#include "platform/ui/detail/value_parser.h"

namespace quennath::ui::detail {
namespace {

/// The texts of a shorthand's properties. Fewer texts than properties are repeated.
using Texts = std::vector<std::string_view>;

Texts SplitSides(std::string_view value) {
  const auto sides = ParseSides(value);
  return {sides.begin(), sides.end()};
}

Texts SplitGap(std::string_view value) {
  Texts words = Words(value);
  if (words.size() > 2) Refuse(value, "one or two lengths");
  return words;
}

/// A width and a colour.
Texts SplitLine(std::string_view value) {
  if (value == "none") return {"0", "initial"};
  // Words may come in either order, and what is missing keeps its default: `solid #fff` gives the
  // texts `1` and `#fff`. A word that is no length lands in the colour slot.
  Texts texts{"1", "initial"};
  for (const auto word : Words(value))
    if (word != "solid") texts[TryLength(word) ? 0 : 1] = word;
  return texts;
}

Texts SplitFlex(std::string_view value) {
  if (value == "none") return {"0", "0", "auto"};
  Texts texts{"1", "1", "0%"};
  int factors = 0;
  // The first two plain numbers are grow and shrink; everything else is the basis, a third number
  // included. `2` gives 2, 1, 0% and `0 0 100px` gives 0, 0, 100px.
  for (const auto word : Words(value)) texts[factors < 2 && TryNumber(word) ? factors++ : 2] = word;
  return texts;
}

Texts SplitBackground(std::string_view value) {
  const Texts words = Words(value);
  Texts texts{"initial", "initial"};
  for (const auto word : words) {
    std::string_view& text = texts[TryColor(word) ? 0 : 1];
    // A slot that no longer holds its default has been filled, so a second colour or a second
    // picture is refused.
    if (text != "initial") Refuse(value, "a colour, one picture or both");
    text = word;
  }
  return texts;
}

struct Shorthand {
  std::string_view Name;
  Texts (*Split)(std::string_view value);
  std::initializer_list<PropertyId> Properties;
};

using enum PropertyId;

// The properties stand in the order in which the splitter gives its texts. `SplitSides` goes round
// from the top, hence the corners clockwise from the top left; `SplitLine` gives a width and a
// colour, hence the alternation under `border`.
const Shorthand kShorthands[] = {
    {"inset", SplitSides, {Top, Right, Bottom, Left}},
    {"margin", SplitSides, {MarginTop, MarginRight, MarginBottom, MarginLeft}},
    {"padding", SplitSides, {PaddingTop, PaddingRight, PaddingBottom, PaddingLeft}},
    {"gap", SplitGap, {RowGap, ColumnGap}},
    {"flex", SplitFlex, {FlexGrow, FlexShrink, FlexBasis}},
    {"border",
     SplitLine,
     {BorderTopWidth, BorderTopColor, BorderRightWidth, BorderRightColor, BorderBottomWidth,
      BorderBottomColor, BorderLeftWidth, BorderLeftColor}},
    {"border-top", SplitLine, {BorderTopWidth, BorderTopColor}},
    {"border-right", SplitLine, {BorderRightWidth, BorderRightColor}},
    {"border-bottom", SplitLine, {BorderBottomWidth, BorderBottomColor}},
    {"border-left", SplitLine, {BorderLeftWidth, BorderLeftColor}},
    {"border-width",
     SplitSides,
     {BorderTopWidth, BorderRightWidth, BorderBottomWidth, BorderLeftWidth}},
    {"border-color",
     SplitSides,
     {BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor}},
    {"border-radius",
     SplitSides,
     {BorderTopLeftRadius, BorderTopRightRadius, BorderBottomRightRadius, BorderBottomLeftRadius}},
    {"background", SplitBackground, {BackgroundColor, BackgroundImage}},
    {"text-stroke", SplitLine, {TextStrokeWidth, TextStrokeColor}},
};

const Shorthand* FindShorthand(std::string_view name) {
  const Shorthand* shorthand = std::ranges::find(kShorthands, name, &Shorthand::Name);
  return shorthand == std::end(kShorthands) ? nullptr : shorthand;
}

std::any ValueOf(PropertyId property, std::string_view text) {
  const PropertyInfo& info = InfoOf(property);
  // A default-constructed style holds the initial values.
  if (text == "initial") return info.Read(ComputedStyle{});
  if (text != "inherit") return ParseValue(property, text);
  if (info.Inheritance != Inheritance::Inherited)
    throw SyntaxError(fmt::format("{} cannot be inherited", info.Name));
  return {};
}

}  // namespace

std::vector<PropertyId> PropertiesNamed(std::string_view name) {
  if (const Shorthand* shorthand = FindShorthand(name)) return shorthand->Properties;
  const auto info = std::ranges::find(AllProperties(), name, &PropertyInfo::Name);
  if (info == AllProperties().end()) return {};
  return {info->Id};
}

Settings Expand(std::string_view name, std::string_view value) {
  // Also keeps `SplitGap` from giving no texts, by whose number the index below is divided.
  if (Words(value).empty()) throw SyntaxError(fmt::format("{} has no value", name));
  const Shorthand* shorthand = FindShorthand(name);
  const bool isKeyword = value == "initial" || value == "inherit";
  // A keyword counts for the whole shorthand, so it skips the splitter and goes to each property
  // as it is.
  const Texts texts = shorthand && !isKeyword ? shorthand->Split(value) : Texts{value};

  Settings settings;
  // `settings.size()` is the index of the property at hand. `border: 2px #fff` has two texts for
  // eight properties: the even ones take the width, the odd ones the colour. An unknown name has
  // no properties and gives no settings.
  for (const PropertyId property : PropertiesNamed(name))
    settings.push_back({property, ValueOf(property, texts[settings.size() % texts.size()])});
  return settings;
}

}  // namespace quennath::ui::detail
