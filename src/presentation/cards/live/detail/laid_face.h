#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "presentation/cards/live/card_drawing.h"
#include "presentation/cards/live/text_setter.h"

namespace quennath::presentation::detail {

/// Where and how one set text goes on the card. Lengths are card units, sizes card heights.
struct Placing {
  CardElement Element = CardElement::Name;
  int Index = 0;
  float Left = 0;
  float Baseline = 0;
  float Size = 0;
  Color Fill = Color::White();
  std::optional<Color> Halo;
  float HaloWidth = 0;
  bool Shadow = false;
  float XScale = 1;
  /// Added to the left edge of the first line only.
  float Indent = 0;
  /// The number the first line takes; the lines of one effect are numbered on.
  int FirstLine = 0;
  /// The fill of a character by its position in the text, in place of `Fill`.
  std::function<Color(int)> FillOf;
  /// The halo of a character by its position: a colour comes with `CharHaloWidth`, none with
  /// `HaloWidth`.
  std::function<std::optional<Color>(int)> HaloOf;
  float CharHaloWidth = 0;
};

/// One card being laid out: the setter of its language and the lists the drawing is made of. One
/// per `LiveCardLayout::Lay`; main thread.
class LaidFace {
 public:
  explicit LaidFace(words::GameLanguage language) : setter_(language) {}

  const TextSetter& Setter() const { return setter_; }

  void AddLayer(CardLayer layer) { layers_.push_back(std::move(layer)); }
  void SetArea(CardElement element, int index, Rect area) { areas_[{element, index}] = area; }

  /// Adds the glyphs, the line texts and the missing characters of a set text.
  void Place(const Setting& setting, const Placing& placing);
  /// Adds the glyphs of a bullet set on its own, without a line of text, at `left` on the
  /// baseline of `placing` (whose `Left` is ignored).
  void PlaceBullet(const Setting& bullet, float left, const Placing& placing);

  float NameXScale = 1;
  float TypeLineXScale = 1;

  CardDrawing Drawing() &&;

 private:
  void AddMissing(const Setting& setting, const Placing& placing);
  void AddGlyph(const Placed& place, float left, float baseline, const Placing& placing, int line);

  TextSetter setter_;
  std::vector<CardLayer> layers_;
  std::vector<CardGlyph> glyphs_;
  std::vector<CardTextLine> lines_;
  std::vector<std::string> missing_;
  std::map<CardTextArea, Rect> areas_;
};

/// "Effect", as a missing character's entry names its element.
std::string_view NameOf(CardElement element);

}  // namespace quennath::presentation::detail
