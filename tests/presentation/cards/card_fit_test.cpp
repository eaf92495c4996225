/*
 * Lays out every printing of the catalogue in every spoken language and reports the text that does
 * not fit its card. Misfits turns one layout into sentences, and the test adds the card and the
 * language to each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/process_state.h"
#include "presentation/cards/live/live_card_layout.h"
#include "rules/cards/card_set.h"
#include "words/duel/narration.h"
#include "words/languages.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;
using words::Narration;
using L = LiveCardLayout;

/// The narrowest a name or a type line may be squeezed and still read as print.
constexpr float kNarrowestName = 0.6F;
constexpr float kNarrowestTypeLine = 0.6F;

class CardFit : public testing::Test {
 protected:
  // The layouts leave shared process state behind, which is dropped after the test.
  ~CardFit() override { ProcessState::Reset(); }
};

/// What of a printing's face does not fit in a language, one sentence each.
std::vector<std::string> Misfits(const wire::CatalogueEntry& printing, GameLanguage language) {
  std::vector<std::string> misfits;
  const SharedDrawing drawing = L::Lay(printing, language);
  for (const std::string& missing : drawing->Missing())
    misfits.push_back(fmt::format("has no glyph: {}", missing));
  // A scale of 0.55 is reported, while exactly 0.6 still passes.
  if (drawing->NameXScale() < kNarrowestName)
    misfits.push_back(fmt::format("its name is squeezed to {:.2f}", drawing->NameXScale()));
  if (drawing->TypeLineXScale() < kNarrowestTypeLine)
    misfits.push_back(
        fmt::format("its type line is squeezed to {:.2f}", drawing->TypeLineXScale()));
  // Finds the bottom edge of the rules text as the largest Y plus height among its glyphs, since Y
  // grows downwards. A card without rules text keeps 0.
  float lowest = 0;
  for (const CardGlyph& glyph : drawing->Glyphs()) {
    if (glyph.Element == CardElement::Effect)
      lowest = std::max(lowest, glyph.Box.Y + glyph.Box.Height);
  }
  if (lowest > L::EffectFloor)
    misfits.push_back(
        fmt::format("its rules text runs {:.3f} below its panel", lowest - L::EffectFloor));
  return misfits;
}

TEST_F(CardFit, EveryCardsTextFitsItsFaceInEverySpokenLanguage) {
  for (const GameLanguage language : words::Languages::Spoken()) {
    for (const wire::CatalogueEntry& printing : rules::Catalogue().Printings) {
      // The failure is not fatal, so one run lists the misfits of the whole catalogue.
      for (const std::string& misfit : Misfits(printing, language)) {
        ADD_FAILURE() << printing.Name << " in " << Narration::NameOf(language) << " " << misfit;
      }
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
