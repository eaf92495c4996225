#pragma once

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "presentation/cards/live/card_drawing.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// Lays one printing out in a card-text language: the template layers of the card, and every glyph
/// of its texts placed with its colours, in card units. Draws nothing. Static; main thread.
///
/// The card's geometry comes from a printed sheet measured in vmin, larger than the cut card and
/// with its art larger still; the conversions below take those measures to card units. All of it
/// is single-precision arithmetic in the order written, so a layout is the same on every device.
class LiveCardLayout {
 public:
  /// A length in card heights times this is one in card widths.
  static constexpr float WPerH = 1.4F;

  static constexpr float CutWidthVmin = 49.80137F;
  static constexpr float CutHeightVmin = 69.72192F;
  static constexpr float SheetWidthVmin = 58.961475F;
  static constexpr float CutLeftVmin = 4.5800533F;
  static constexpr float CutTopVmin = 5.139042F;
  static constexpr float ArtLeftVmin = 3.3500836F;
  static constexpr float ArtTopVmin = 3.9866F;
  static constexpr float ArtWidthVmin = 52.22781F;
  static constexpr float ArtHeightVmin = 72.0268F;
  static constexpr float IconVmin = 3.0F;

  /// Font sizes, in card heights.
  static constexpr float NameSize = 0.038739685F;
  static constexpr float CostSize = 0.06456614F;
  static constexpr float TypeLineSize = 0.02839853F;
  static constexpr float RequirementSize = 0.02259815F;
  static constexpr float EffectSize = 0.018724183F;
  static constexpr float StatsSize = 0.08716429F;
  static constexpr float FooterSize = 0.019369842F;
  static constexpr float RegulationSize = 0.021306828F;

  /// The widest a name is set before it is squeezed, in card widths.
  static constexpr float NameRoom = 0.63F;
  /// Where a type line must end before it is squeezed.
  static constexpr float TypeLineRight = 0.9444F;
  /// How high a requirement's area reaches; its band may stack higher.
  static constexpr float RequirementCeiling = 0.4638F;
  /// Where the rules text's panel ends; effects are not fitted to it.
  static constexpr float EffectFloor = 0.9338F;

  static constexpr Color White{1, 1, 1, 1};
  static constexpr Color Black{0, 0, 0, 1};
  static constexpr Color Gold{1, 0.84313726F, 0, 1};
  /// Behind a requirement, darkening the art.
  static constexpr Color Band{0.52156866F, 0.08627451F, 0.09803922F, 1};
  /// Under the art, where there is none yet.
  static constexpr Color NoArt{0.2F, 0.2F, 0.2F, 1};

  /// Vmin to card units.
  static constexpr float X(float vmin) { return vmin / CutWidthVmin; }
  static constexpr float Y(float vmin) { return vmin / CutHeightVmin; }
  /// A fraction of the art to card units.
  static constexpr float ArtX(float fraction) {
    return (fraction * ArtWidthVmin + ArtLeftVmin - CutLeftVmin) / CutWidthVmin;
  }
  static constexpr float ArtY(float fraction) {
    return (fraction * ArtHeightVmin + ArtTopVmin - CutTopVmin) / CutHeightVmin;
  }

  /// The drawing of `printing` with its texts in `language`; the live face passes `EffectSize`.
  /// Characters that no font has are listed in the drawing's `Missing` and take no room.
  static SharedDrawing Lay(const wire::CatalogueEntry& printing, words::GameLanguage language,
                           float effectSize = EffectSize);

  /// Where the art lies, beyond the cut edges.
  static const Rect& Artboard();
  /// Where a frame lies, beyond the art.
  static const Rect& Bleed();
  /// Where the name starts: its left edge, and the top of its line.
  static const Vec2& NameBox();
  /// Where the type line starts, over the rules panel.
  static const Vec2& TypeLineBox();
  /// "Mana BG fullbleed.png", "Legend BG fullbleed.png", "Wish BG fullbleed.png".
  static std::string Frame(const wire::CatalogueEntry& printing);
  /// "CREATURE / BEAST / 2 MANA", upper-cased in `language`.
  static std::string TypeLine(const wire::CatalogueEntry& printing, words::GameLanguage language);
  /// "sword.svg" for a battle, else the trigger's name: "entrance.svg".
  static std::string TriggerIcon(wire::Trigger trigger);
  /// The ink a rarity's letters are printed in on the footer; white for any other text.
  static Color RarityColour(std::string_view rarity);
  /// Whether a rarity's letters are outlined in white.
  static bool Stroked(std::string_view rarity);
  /// Upper case in the conventions of `language`, "ß" becoming "SS".
  static std::string Upper(std::string_view text, words::GameLanguage language);
};

}  // namespace quennath::presentation
