/*
 * Keeps the style properties in one macro list and expands it three times, so that the fields of
 * `ComputedStyle`, the values of `PropertyId` and the typed tokens in `style` cannot drift apart.
 * A new row adds to all three at once. Each expansion passes its own macro as `X`, takes the
 * columns it needs and undefines that macro afterwards. The list itself stays defined, so code
 * that includes this header can expand it for the remaining columns.
 */
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/ui/style_values.h"

namespace quennath::ui {

// The initial value of both `background-position` and `transform-origin`. The list holds only text
// until it is expanded, so this name has to be visible wherever an expansion uses the initial
// values.
inline constexpr LengthPair kCenter{Length::Percent(50), Length::Percent(50)};

// Every style property, once: its name in code and in sheets, its type, its initial value, whether
// children inherit it, and what a change to it invalidates. Rotations are degrees clockwise.
// clang-format off
#define QUENNATH_STYLE_PROPERTIES(X) \
  X(Display, "display", ui::Display, (ui::Display::Flex), Own, Layout) \
  X(Position, "position", ui::Position, (ui::Position::Relative), Own, Layout) \
  X(Overflow, "overflow", ui::Overflow, (ui::Overflow::Visible), Own, Layout) \
  X(Top, "top", Length, (Length::Auto()), Own, Layout) \
  X(Right, "right", Length, (Length::Auto()), Own, Layout) \
  X(Bottom, "bottom", Length, (Length::Auto()), Own, Layout) \
  X(Left, "left", Length, (Length::Auto()), Own, Layout) \
  X(Width, "width", Length, (Length::Auto()), Own, Layout) \
  X(Height, "height", Length, (Length::Auto()), Own, Layout) \
  X(MinWidth, "min-width", Length, (Length::Auto()), Own, Layout) \
  X(MinHeight, "min-height", Length, (Length::Auto()), Own, Layout) \
  X(MaxWidth, "max-width", Length, (Length::Auto()), Own, Layout) \
  X(MaxHeight, "max-height", Length, (Length::Auto()), Own, Layout) \
  X(FlexBasis, "flex-basis", Length, (Length::Auto()), Own, Layout) \
  X(AspectRatio, "aspect-ratio", float, (0), Own, Layout) \
  X(FlexDirection, "flex-direction", ui::FlexDirection, (ui::FlexDirection::Column), Own, Layout) \
  X(FlexWrap, "flex-wrap", ui::FlexWrap, (ui::FlexWrap::NoWrap), Own, Layout) \
  X(FlexGrow, "flex-grow", float, (0), Own, Layout) \
  X(FlexShrink, "flex-shrink", float, (1), Own, Layout) \
  X(AlignItems, "align-items", Align, (Align::Stretch), Own, Layout) \
  X(AlignSelf, "align-self", Align, (Align::Auto), Own, Layout) \
  X(AlignContent, "align-content", Align, (Align::FlexStart), Own, Layout) \
  X(JustifyContent, "justify-content", Justify, (Justify::FlexStart), Own, Layout) \
  X(RowGap, "row-gap", Length, (0), Own, Layout) \
  X(ColumnGap, "column-gap", Length, (0), Own, Layout) \
  X(MarginTop, "margin-top", Length, (0), Own, Layout) \
  X(MarginRight, "margin-right", Length, (0), Own, Layout) \
  X(MarginBottom, "margin-bottom", Length, (0), Own, Layout) \
  X(MarginLeft, "margin-left", Length, (0), Own, Layout) \
  X(PaddingTop, "padding-top", Length, (0), Own, Layout) \
  X(PaddingRight, "padding-right", Length, (0), Own, Layout) \
  X(PaddingBottom, "padding-bottom", Length, (0), Own, Layout) \
  X(PaddingLeft, "padding-left", Length, (0), Own, Layout) \
  X(BorderTopWidth, "border-top-width", float, (0), Own, Layout) \
  X(BorderRightWidth, "border-right-width", float, (0), Own, Layout) \
  X(BorderBottomWidth, "border-bottom-width", float, (0), Own, Layout) \
  X(BorderLeftWidth, "border-left-width", float, (0), Own, Layout) \
  X(BorderTopColor, "border-top-color", quennath::Color, (quennath::Color::Transparent()), Own, Paint) \
  X(BorderRightColor, "border-right-color", quennath::Color, (quennath::Color::Transparent()), Own, Paint) \
  X(BorderBottomColor, "border-bottom-color", quennath::Color, (quennath::Color::Transparent()), Own, Paint) \
  X(BorderLeftColor, "border-left-color", quennath::Color, (quennath::Color::Transparent()), Own, Paint) \
  X(BorderTopLeftRadius, "border-top-left-radius", Length, (0), Own, Paint) \
  X(BorderTopRightRadius, "border-top-right-radius", Length, (0), Own, Paint) \
  X(BorderBottomRightRadius, "border-bottom-right-radius", Length, (0), Own, Paint) \
  X(BorderBottomLeftRadius, "border-bottom-left-radius", Length, (0), Own, Paint) \
  X(CornerShape, "corner-shape", ui::CornerShape, (ui::CornerShape::Round), Own, Paint) \
  X(BackgroundColor, "background-color", quennath::Color, (quennath::Color::Transparent()), Own, Paint) \
  X(BackgroundImage, "background-image", Picture, (Picture{}), Own, Paint) \
  X(BackgroundTint, "background-tint", quennath::Color, (quennath::Color::White()), Own, Paint) \
  X(BackgroundSize, "background-size", ui::BackgroundSize, (ui::BackgroundSize{}), Own, Paint) \
  X(BackgroundPosition, "background-position", LengthPair, (kCenter), Own, Paint) \
  X(BackgroundRepeat, "background-repeat", ui::BackgroundRepeat, (ui::BackgroundRepeat::NoRepeat), Own, Paint) \
  X(BackgroundSlice, "background-slice", Edges, (Edges{}), Own, Paint) \
  X(BackgroundSliceScale, "background-slice-scale", float, (1), Own, Paint) \
  X(BoxShadow, "box-shadow", Shadows, (Shadows{}), Own, Paint) \
  X(Opacity, "opacity", float, (1), Own, Compose) \
  X(Translate, "translate", LengthPair, (LengthPair{}), Own, Compose) \
  X(Scale, "scale", Vec2, (Vec2{1}), Own, Compose) \
  X(Rotate, "rotate", float, (0), Own, Compose) \
  X(TransformOrigin, "transform-origin", LengthPair, (kCenter), Own, Compose) \
  X(Transition, "transition", Transitions, (Transitions{}), Own, Nothing) \
  X(TextOverflow, "text-overflow", ui::TextOverflow, (ui::TextOverflow::Clip), Own, Text) \
  X(Visibility, "visibility", ui::Visibility, (ui::Visibility::Visible), Inherited, Paint) \
  X(Cursor, "cursor", ui::Cursor, (ui::Cursor::Default), Inherited, Nothing) \
  X(Color, "color", quennath::Color, (quennath::Color::White()), Inherited, Paint) \
  X(FontFamily, "font-family", std::string, ("Spectral"), Inherited, Text) \
  X(FontSize, "font-size", float, (14), Inherited, Text) \
  X(FontWeight, "font-weight", int, (400), Inherited, Text) \
  X(FontStyle, "font-style", ui::FontStyle, (ui::FontStyle::Normal), Inherited, Text) \
  X(LetterSpacing, "letter-spacing", float, (0), Inherited, Text) \
  X(LineHeight, "line-height", float, (0), Inherited, Text) \
  X(WhiteSpace, "white-space", ui::WhiteSpace, (ui::WhiteSpace::Normal), Inherited, Text) \
  X(TextTransform, "text-transform", ui::TextTransform, (ui::TextTransform::None), Inherited, Text) \
  X(TextAlign, "text-align", ui::TextAlign, (ui::TextAlign::Left), Inherited, Text) \
  X(VerticalAlign, "vertical-align", ui::VerticalAlign, (ui::VerticalAlign::Middle), Inherited, Paint) \
  X(TextShadow, "text-shadow", Shadows, (Shadows{}), Inherited, Paint) \
  X(TextStrokeWidth, "text-stroke-width", float, (0), Inherited, Paint) \
  X(TextStrokeColor, "text-stroke-color", quennath::Color, (quennath::Color::Black()), Inherited, Paint)
// clang-format on

/// The value of every property for one element, after the cascade and any running transitions.
struct ComputedStyle {
// Types such as `ui::Display` and `quennath::Color` are qualified in the list because fields here
// bear the same names, and a plain `Color` would clash with the field `Color`. The parentheses
// around an initial value would let it contain a comma without being split into two macro
// arguments.
#define QUENNATH_MEMBER(name, sheetName, type, initial, inheritance, effect) type name = initial;
  // The row for `FontSize` becomes `float FontSize = (14);`, so a default-constructed style holds
  // every property's initial value. For a `Length`, an initial (0) converts to 0 points, which is
  // not the same as `Length::Auto()`. Fields are laid out in the order of the list.
  QUENNATH_STYLE_PROPERTIES(QUENNATH_MEMBER)
#undef QUENNATH_MEMBER
};

// Scoped, because enumerators such as `Display` and `Position` would otherwise clash with the
// types of those names in this namespace.
enum class PropertyId {
// Takes the name alone and lets the variadic part swallow the other columns, so a further column
// at the end of the rows would need no change here.
#define QUENNATH_ENUMERATOR(name, ...) name,
  // Values follow the list from 0: `Display` is 0, `Position` 1, `Overflow` 2 and `Top` 3.
  // Inserting or moving a row renumbers those after it, so a number is only meaningful within one
  // build.
  QUENNATH_STYLE_PROPERTIES(QUENNATH_ENUMERATOR)
#undef QUENNATH_ENUMERATOR
};

/// Names a property together with the type of its values.
template <class T>
struct Property {
  // `T` is stored nowhere and exists only in the type. A function that takes a `Property<T>`
  // together with a `T` can thereby reject a value of the wrong type at compile time. There is no
  // default: an empty `Property<T>{}` would hold value 0, which is `Display`, whatever `T` is.
  PropertyId Id;
};

/// `style::Left`, `style::Opacity` and the rest, for inline styles.
namespace style {
// The tokens need a namespace of their own since many share a name with a type in `ui`. Inside it
// a token hides that type, which is another reason for the qualified types in the list. `inline`
// lets every source file that includes this header share one definition.
#define QUENNATH_TOKEN(name, sheetName, type, ...) \
  inline constexpr Property<type> name{PropertyId::name};
// The row for `Width` becomes `inline constexpr Property<Length> Width{PropertyId::Width};`, and
// the one for `Opacity` a `Property<float>`.
QUENNATH_STYLE_PROPERTIES(QUENNATH_TOKEN)
#undef QUENNATH_TOKEN
}  // namespace style

}  // namespace quennath::ui
