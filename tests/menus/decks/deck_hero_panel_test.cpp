#include "menus/decks/builder/deck_hero_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "deck_builder_fixture.h"
#include "platform/ui/scroll_view.h"
#include "presentation/cards/menu_card_face.h"

namespace quennath::menus {
namespace {

/// The first child of the hero's effect rows, which showing a card builds anew. Held, so that a
/// row built later cannot take its address.
ui::Ref<> FirstEffect(DeckBuilderScreen& screen) {
  const ui::Ref<> rows = screen.HeroDetails().Find(presentation::MenuCardFace::EffectsName);
  return rows && !rows->Children().empty() ? rows->Children().front() : nullptr;
}

TEST_F(DeckBuilderTest, RedrawingLeavesTheHeroOfTheSameCardStandingAndShowsAnotherAnew) {
  DeckBuilderScreen& screen = Make();
  // A card with an effect, so that the hero has rows to build.
  std::string withEffect;
  for (const wire::CatalogueEntry& printing : screen.Vault()) {
    screen.Select(printing.Id.Value);
    if (FirstEffect(screen)) {
      withEffect = printing.Id.Value;
      break;
    }
  }
  ASSERT_FALSE(withEffect.empty()) << "the stand-in set has a card with an effect";
  const ui::Ref<> effect = FirstEffect(screen);

  screen.Redraw();
  panel.Update();
  EXPECT_EQ(FirstEffect(screen), effect);

  // Another finish of the same card is another picture.
  screen.Select(withEffect, wire::Finish::Foil);
  EXPECT_TRUE(screen.HeroPanel().Face()->Shows(*screen.Hero(), wire::Finish::Foil));
  EXPECT_NE(FirstEffect(screen), effect);
}

}  // namespace
}  // namespace quennath::menus
