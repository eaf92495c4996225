/*
 * Turns the text of a property into a value of that property's type, held in a `std::any`.
 * `ParseValue` first asks for a spelling of the property's own and otherwise dispatches on its
 * type to a specialisation of `Parse`. The `Try` functions give nothing for text of another form,
 * so that callers can test a word against several forms in turn; the `Parse` functions refuse it.
 * Lists and words are cut into views of the text they came from, which has to outlive them.
 */
#include "platform/ui/detail/value_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/strings.h"
#include "core/unicode.h"
#include "platform/ui/detail/css_text.h"
#include "platform/ui/detail/picture_parser.h"
#include "platform/ui/detail/shorthands.h"

namespace quennath::ui::detail {
namespace {

constexpr float kEmsPerSpacingUnit = 0.0085f;

// Makes a refusal out of a failed `Try`, for places where no other form is left to test.
template <class T>
T Expect(std::optional<T> value, std::string_view text, std::string_view expected) {
  if (!value) Refuse(text, expected);
  return *value;
}

std::vector<std::string_view> AtMost(std::size_t count, std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  if (words.empty() || words.size() > count)
    Refuse(text, fmt::format("between 1 and {} values", count));
  return words;
}

std::optional<float> TryPixels(std::string_view text) {
  const auto pixels = TryNumber(text, "px");
  return pixels ? pixels : TryNumber(text);
}

/// "0.5" or "50%".
std::optional<float> TryShare(std::string_view text) {
  const auto percent = TryNumber(text, "%");
  return percent ? *percent / 100 : TryNumber(text);
}

std::optional<Seconds> TryTime(std::string_view text) {
  if (const auto milliseconds = TryNumber(text, "ms")) return Seconds{*milliseconds / 1000.0};
  if (const auto seconds = TryNumber(text, "s")) return Seconds{*seconds};
  // Zero is the one time that may go without a unit.
  return text == "0" ? std::optional(Seconds{0}) : std::nullopt;
}

std::optional<Color> TryHexColor(std::string_view digits) {
  std::string full;
  // Up to four digits are doubled: `f80` becomes `ff8800`, and the next line adds `ff` for full
  // opacity. `f808` becomes `ff880088` and has its own alpha.
  for (const char digit : digits) full.append(digits.size() <= 4 ? 2 : 1, digit);
  if (full.size() == 6) full += "ff";
  std::uint32_t bytes = 0;
  const char* end = full.data() + full.size();
  // Eight digits just fill the 32 bits. `from_chars` stops at the first character that is no hex
  // digit, so the end pointer shows whether all were read.
  if (full.size() != 8 || std::from_chars(full.data(), end, bytes, 16).ptr != end)
    return std::nullopt;
  return Color::FromBytes(bytes >> 24, bytes >> 16 & 0xFF, bytes >> 8 & 0xFF, bytes & 0xFF);
}

std::optional<Color> TryChannels(std::string_view arguments) {
  std::vector<std::string_view> items = Items(arguments);
  // Two items are a colour and its alpha, as in `rgba(#fff, 50%)`.
  if (items.size() == 2) {
    const auto color = TryColor(items[0]);
    const auto alpha = TryShare(items[1]);
    return color && alpha ? std::optional(color->WithAlpha(*alpha)) : std::nullopt;
  }
  // For the form without commas: `255 128 0 / 50%` becomes four words. The string has a name
  // because `items` may view it until the loop is done.
  const std::string spaced = ReplaceAll(arguments, "/", " ");
  if (items.size() == 1) items = Words(spaced);
  if (items.size() != 3 && items.size() != 4) return std::nullopt;

  // Starts at one, so three items give an opaque colour.
  Vec4 channels{1};
  for (int index = 0; index < std::ssize(items); ++index) {
    const auto value = TryShare(items[index]);
    if (!value) return std::nullopt;
    // Only a colour channel without a percent sign counts to 255: in `rgb(255, 50%, 0)` the
    // channels are 1, 0.5 and 0. Alpha is a share in either spelling.
    const bool isByte = index < 3 && !items[index].ends_with('%');
    channels[index] = std::clamp(isByte ? *value / 255 : *value, 0.f, 1.f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Easing> TryEasing(std::string_view text) {
  if (text == "ease") return Easing{};
  if (text == "linear") return Easing{{0, 0}, {1, 1}};
  if (text == "ease-in") return Easing{{0.42f, 0}, {1, 1}};
  if (text == "ease-out") return Easing{{0, 0}, {0.58f, 1}};
  if (text == "ease-in-out") return Easing{{0.42f, 0}, {0.58f, 1}};
  const auto arguments = ArgumentsOf(text, "cubic-bezier");
  // Text of another form gives nothing, so a transition can still take the word for a property.
  // Once it is a `cubic-bezier`, wrong arguments are refused at once.
  if (!arguments) return std::nullopt;

  std::vector<float> numbers;
  for (const auto item : Items(*arguments))
    numbers.push_back(Expect(TryNumber(item), item, "a number"));
  // The first and third numbers are the curve's times; within 0 and 1 they give one value for each
  // moment. The second and fourth may overshoot.
  const auto isShare = [](float number) { return number >= 0 && number <= 1; };
  if (numbers.size() != 4 || !isShare(numbers[0]) || !isShare(numbers[2]))
    Refuse(text, "a curve of four numbers, the first and third between 0 and 1");
  return Easing{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

// The keywords of each enumeration, in the order of its members.
using Keywords = std::vector<std::string_view>;
// The argument only picks the overload. `Parse` casts a keyword's index to the enumeration, so one
// out of place would silently read as another member.
Keywords KeywordsOf(Display) { return {"flex", "none"}; }
Keywords KeywordsOf(Visibility) { return {"visible", "hidden"}; }
Keywords KeywordsOf(Overflow) { return {"visible", "hidden", "scroll"}; }
Keywords KeywordsOf(Position) { return {"relative", "absolute"}; }
Keywords KeywordsOf(FlexDirection) { return {"column", "column-reverse", "row", "row-reverse"}; }
Keywords KeywordsOf(FlexWrap) { return {"nowrap", "wrap", "wrap-reverse"}; }
Keywords KeywordsOf(Align) {
  return {"auto", "flex-start", "center", "flex-end", "stretch", "baseline", "space-between"};
}
Keywords KeywordsOf(Justify) {
  return {"flex-start", "center", "flex-end", "space-between", "space-around", "space-evenly"};
}
Keywords KeywordsOf(CornerShape) { return {"round", "bevel"}; }
Keywords KeywordsOf(BackgroundRepeat) { return {"no-repeat", "repeat", "repeat-x", "repeat-y"}; }
Keywords KeywordsOf(FontStyle) { return {"normal", "italic"}; }
Keywords KeywordsOf(TextAlign) { return {"left", "center", "right"}; }
Keywords KeywordsOf(VerticalAlign) { return {"top", "middle", "bottom"}; }
Keywords KeywordsOf(WhiteSpace) { return {"normal", "nowrap"}; }
Keywords KeywordsOf(TextOverflow) { return {"clip", "ellipsis"}; }
Keywords KeywordsOf(TextTransform) { return {"none", "uppercase"}; }
Keywords KeywordsOf(Cursor) { return {"default", "pointer", "text"}; }

/// How a value of type `T` is written, unless its property has a spelling of its own.
template <class T>
T Parse(std::string_view text) {
  static_assert(std::is_enum_v<T>, "Each other type of property has a specialisation below.");
  const Keywords keywords = KeywordsOf(T{});
  const auto keyword = std::ranges::find(keywords, text);
  if (keyword == keywords.end()) Refuse(text, fmt::format("one of {}", fmt::join(keywords, ", ")));
  // `row` has index 2 and becomes the third member of `FlexDirection`.
  return static_cast<T>(keyword - keywords.begin());
}

template <>
float Parse(std::string_view text) {
  return Expect(TryPixels(text), text, "a number");
}

template <>
int Parse(std::string_view text) {
  return Expect(ParseInt32(text), text, "a whole number");
}

/// The first of a list: the fallbacks are the process's.
template <>
std::string Parse(std::string_view text) {
  return std::string(Unquoted(Items(text).front()));
}

template <>
Length Parse(std::string_view text) {
  return Expect(TryLength(text), text, "a length");
}

template <>
Color Parse(std::string_view text) {
  return ParseColor(text);
}

template <>
LengthPair Parse(std::string_view text) {
  return ParsePlace(text);
}

template <>
Picture Parse(std::string_view text) {
  return ParsePicture(text);
}

template <>
Vec2 Parse(std::string_view text) {
  if (text == "none") return Vec2{1};
  // With one word, front and back are the same, so `150%` scales both axes by 1.5.
  const auto words = AtMost(2, text);
  return {Expect(TryShare(words.front()), text, "a scale"),
          Expect(TryShare(words.back()), text, "a scale")};
}

template <>
Edges Parse(std::string_view text) {
  const auto [top, right, bottom, left] = ParseSides(text);
  return {Parse<float>(top), Parse<float>(right), Parse<float>(bottom), Parse<float>(left)};
}

// `absent` stands in for a missing second length: auto for a background size, zero for a
// translation.
LengthPair ParseLengths(std::string_view text, Length absent) {
  const auto words = AtMost(2, text);
  return {Parse<Length>(words[0]), words.size() == 2 ? Parse<Length>(words[1]) : absent};
}

template <>
BackgroundSize Parse(std::string_view text) {
  if (text == "cover") return {.Kind = BackgroundSize::Fit::Cover};
  if (text == "contain") return {.Kind = BackgroundSize::Fit::Contain};
  return {.Size = ParseLengths(text, Length::Auto())};
}

Shadow ParseShadow(std::string_view text) {
  Shadow shadow;
  std::vector<float> lengths;
  // The lengths count by their order among themselves; `inset` and the colour may stand anywhere
  // between them. `0 2px 4px #000` gives the offset 0, 2, a blur of 4 and no spread.
  for (const auto word : Words(text)) {
    if (word == "inset") {
      shadow.Inset = true;
    } else if (const auto length = TryPixels(word)) {
      lengths.push_back(*length);
    } else {
      shadow.Color = ParseColor(word);
    }
  }
  if (lengths.size() < 2 || lengths.size() > 4) Refuse(text, "a shadow of 2 to 4 lengths");
  // A blur or spread that was left out becomes zero.
  lengths.resize(4);
  shadow.Offset = {lengths[0], lengths[1]};
  shadow.Blur = lengths[2];
  shadow.Spread = lengths[3];
  return shadow;
}

template <>
Shadows Parse(std::string_view text) {
  Shadows shadows;
  if (text == "none") return shadows;
  for (const auto item : Items(text)) shadows.push_back(ParseShadow(item));
  return shadows;
}

// The first time is the duration, the second the delay, wherever they stand: `opacity 200ms
// ease-in 50ms` lasts 0.2 s after 0.05 s. A delay may be negative, a duration may not. Without a
// property it covers `all`.
Transition ParseTransition(std::string_view text) {
  Transition transition{.Property = "all"};
  std::vector<Seconds> times;
  for (const auto word : Words(text)) {
    if (const auto time = TryTime(word)) {
      times.push_back(*time);
    } else if (const auto easing = TryEasing(word)) {
      // An easing is tested before the property names, so a word that is both would be an easing.
      transition.Easing = *easing;
    } else if (word == "all" || !PropertiesNamed(word).empty()) {
      transition.Property = word;
    } else {
      Refuse(word, "a property, a time or an easing");
    }
  }
  if (times.empty() || times.size() > 2 || times[0] < Seconds{0})
    Refuse(text, "a transition with a duration and at most a delay");
  // Fills in a missing delay with zero.
  times.resize(2);
  transition.Duration = times[0];
  transition.Delay = times[1];
  return transition;
}

template <>
Transitions Parse(std::string_view text) {
  Transitions transitions;
  if (text == "none") return transitions;
  for (const auto item : Items(text)) transitions.push_back(ParseTransition(item));
  return transitions;
}

float ParseLetterSpacing(std::string_view text) {
  if (text == "normal") return 0;
  // Ems are converted to spacing units: `0.085em` gives 10. A plain number is taken to be in those
  // units already.
  if (const auto ems = TryNumber(text, "em")) return *ems / kEmsPerSpacingUnit;
  return Expect(TryNumber(text), text, "a spacing in em");
}

float ParseLineHeight(std::string_view text) {
  // Zero stands for `normal`; `1.5`, `1.5em` and `150%` all give 1.5.
  if (text == "normal") return 0;
  if (const auto ems = TryNumber(text, "em")) return *ems;
  return Expect(TryShare(text), text, "a multiple of the font size");
}

float ParseRatio(std::string_view text) {
  if (text == "auto") return 0;
  const auto terms = Split(text, '/');
  const auto width = TryNumber(unicode::Trim(terms.front()));
  // A single number is a ratio to 1, so `2` equals `2/1`. The height has to be above zero because
  // it divides.
  const auto height = terms.size() == 1 ? 1.f : TryNumber(unicode::Trim(terms.back()));
  if (terms.size() > 2 || !width || !height || *height <= 0) Refuse(text, "a ratio");
  return *width / *height;
}

int ParseWeight(std::string_view text) {
  if (text == "normal") return 400;
  return text == "bold" ? 700 : Parse<int>(text);
}

/// Empty for a property that is written as its type is.
std::any ParseOwnSpelling(PropertyId property, std::string_view text) {
  // A `std::any` gives its value back only as the exact type stored, so a case has to yield its
  // property's type and not one that merely converts to it.
  switch (property) {
    case PropertyId::LetterSpacing: return ParseLetterSpacing(text);
    case PropertyId::LineHeight: return ParseLineHeight(text);
    case PropertyId::AspectRatio: return ParseRatio(text);
    case PropertyId::FontWeight: return ParseWeight(text);
    case PropertyId::Opacity: return Expect(TryShare(text), text, "an opacity");
    case PropertyId::Rotate: return text == "none" ? 0.f : Expect(TryAngle(text), text, "an angle");
    case PropertyId::Translate: return text == "none" ? LengthPair{} : ParseLengths(text, 0);
    case PropertyId::MaxWidth:
    // No maximum is stored as auto.
    case PropertyId::MaxHeight: return text == "none" ? Length::Auto() : Parse<Length>(text);
    default: return {};
  }
}

Length ParseCoordinate(std::string_view word, std::string_view start, std::string_view end) {
  if (word == start) return Length::Percent(0);
  if (word == "center") return Length::Percent(50);
  return word == end ? Length::Percent(100) : Parse<Length>(word);
}

}  // namespace

std::any ParseValue(PropertyId property, std::string_view text) {
  // Has to come first: the switch below would read `50%` for an opacity as a plain float and
  // refuse it.
  if (std::any value = ParseOwnSpelling(property, text); value.has_value()) return value;
  switch (property) {
// Expands to one case for each entry of the property list, so a new property needs no line here,
// only a `Parse` or `KeywordsOf` for its type if that is new.
#define QUENNATH_CASE(name, sheetName, type, ...) \
  case PropertyId::name: return Parse<type>(text);
    QUENNATH_STYLE_PROPERTIES(QUENNATH_CASE)
#undef QUENNATH_CASE
  }
  return {};
}

std::optional<float> TryNumber(std::string_view text, std::string_view unit) {
  if (!text.ends_with(unit)) return std::nullopt;
  // An empty unit cuts nothing off. With a unit, what stands before it has to be a number by
  // itself, so `px` alone gives nothing.
  text.remove_suffix(unit.size());
  const auto number = ParseDouble(text);
  return number ? std::optional(static_cast<float>(*number)) : std::nullopt;
}

std::optional<Length> TryLength(std::string_view text) {
  if (text == "auto") return Length::Auto();
  if (const auto percent = TryNumber(text, "%")) return Length::Percent(*percent);
  // A bare number counts as pixels.
  return TryPixels(text);
}

std::optional<Color> TryColor(std::string_view text) {
  if (text == "transparent") return Color::Transparent();
  if (text == "black") return Color::Black();
  if (text == "white") return Color::White();
  if (text.starts_with('#')) return TryHexColor(text.substr(1));
  // Both names take the same arguments, so `rgb` may have an alpha and `rgba` may go without.
  const auto arguments = ArgumentsOf(text, text.starts_with("rgba") ? "rgba" : "rgb");
  return arguments ? TryChannels(*arguments) : std::nullopt;
}

std::optional<float> TryAngle(std::string_view text) {
  // The result is in degrees: `0.25turn` gives 90. Without a unit only `0` passes.
  if (const auto turns = TryNumber(text, "turn")) return *turns * 360;
  if (const auto radians = TryNumber(text, "rad"))
    return *radians * 180 / std::numbers::pi_v<float>;
  return text == "0" ? 0.f : TryNumber(text, "deg");
}

Color ParseColor(std::string_view text) { return Expect(TryColor(text), text, "a colour"); }

LengthPair ParsePlace(std::string_view text) {
  std::vector<std::string_view> words = AtMost(2, text);
  // A lone `top` becomes `top center`, which the swap below turns into 50% across and 0% down.
  words.resize(2, "center");
  // A keyword on the wrong axis shows that the vertical word came first. If the swapped words
  // still do not fit, as in `left right`, `ParseCoordinate` refuses them.
  if (words[0] == "top" || words[0] == "bottom" || words[1] == "left" || words[1] == "right")
    std::swap(words[0], words[1]);
  return {ParseCoordinate(words[0], "left", "right"), ParseCoordinate(words[1], "top", "bottom")};
}

std::array<std::string_view, 4> ParseSides(std::string_view text) {
  std::vector<std::string_view> words = AtMost(4, text);
  // Each step builds on the one before, so their order counts. `1` grows to `1 1 1 1`, `1 2` to `1
  // 2 1 2`, and `1 2 3` to `1 2 3 2`: a missing left side copies the right.
  if (words.size() == 1) words.push_back(words[0]);
  if (words.size() == 2) words.push_back(words[0]);
  if (words.size() == 3) words.push_back(words[1]);
  return {words[0], words[1], words[2], words[3]};
}

}  // namespace quennath::ui::detail
