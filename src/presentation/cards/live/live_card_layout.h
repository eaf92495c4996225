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
class LiveCardLayout {
 public:
  static constexpr float WPerH = 1.4F;
  static constexpr float NameSize = 0.038739685F;
  static constexpr float CostSize = 0.06456614F;
  static constexpr float TypeLineSize = 0.02839853F;
  static constexpr float RequirementSize = 0.02259815F;
  static constexpr float EffectSize = 0.018724183F;
  static constexpr float StatsSize = 0.08716429F;
  static constexpr float FooterSize = 0.019369842F;
  static constexpr float RegulationSize = 0.021306828F;
  static constexpr float NameRoom = 0.63F;
  static constexpr float TypeLineRight = 0.9444F;
  static constexpr float RequirementCeiling = 0.4638F;
  static constexpr float EffectFloor = 0.9338F;

  static SharedDrawing Lay(const wire::CatalogueEntry& printing, words::GameLanguage language,
                           float effectSize = EffectSize);

  static const Rect& Artboard();
  static const Rect& Bleed();
  static std::string Frame(const wire::CatalogueEntry& printing);
  static std::string TypeLine(const wire::CatalogueEntry& printing, words::GameLanguage language);
  static std::string TriggerIcon(wire::Trigger trigger);
  static Color RarityColour(std::string_view rarity);
  static std::string Upper(std::string_view text, words::GameLanguage language);
};

}  // namespace quennath::presentation
