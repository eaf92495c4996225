/*
 * Loads the shared style sheet and checks how its plate classes work on real elements. One test
 * follows the alpha of a plate's border as the button around it is hovered and disabled; the other
 * compares corner radii between a filled plate and a keyline plate. Styles are read after an
 * update, and Wait lets the transitions run.
 */
#include <string_view>

#include "styled_panel.h"

namespace quennath::ui {
namespace {

class SharedClasses : public StyledPanel {
 protected:
  SharedClasses() {
    Show("", R"(<Style src="styles/shared.css"/>
                <Button name="button" class="btn btn--glass">
                  <Element name="glass" class="plate plate--glass"/>
                </Button>
                <Element name="fill" class="plate"/>
                <Element name="keyline" class="plate plate--keyline"/>)");
  }

  float KeylineAlpha() { return StyleOf("glass").BorderTopColor.A; }
};

TEST_F(SharedClasses, APlateEasesAfterItsButtonAndStaysDimWhileThatIsDisabled) {
  const float resting = KeylineAlpha();
  // The state is set on the button and the alpha read from the plate inside it, so the sheet must
  // reach from parent to child.
  Named("button").SetState(PseudoState::Hover, true);
  panel.Update();
  Wait(0.02);
  // After 0.02 s the transition is still on its way: above the resting alpha, but below where it
  // ends.
  const float easing = KeylineAlpha();
  Wait(1);
  EXPECT_GT(easing, resting);
  EXPECT_GT(KeylineAlpha(), easing);

  Named("button").SetEnabled(false);
  Named("button").SetState(PseudoState::Hover, true);
  panel.Update();
  Wait(1);
  EXPECT_LT(KeylineAlpha(), resting);
}

TEST_F(SharedClasses, HighContrastPlatesFitTheKeylineThatTheyKeep) {
  struct Case {
    std::string_view Fill;
    bool IsDialog;
  };
  for (const auto& [fill, isDialog] :
       {Case{"plate--panel", false}, Case{"plate--on-art", false}, Case{"plate--panel-12", true},
        Case{"plate--on-art-18", true}}) {
    Named("fill").AddClass(fill);
    // The second argument adds or removes the class, so the keyline gets its other radius just for
    // the dialog fills.
    Named("keyline").SetClass("plate--keyline-12", isDialog);
    panel.Update();
    EXPECT_EQ(StyleOf("fill").BorderTopLeftRadius, StyleOf("keyline").BorderTopLeftRadius) << fill;
    // Without this, the fill classes would pile up and a later case would measure several at once.
    Named("fill").RemoveClass(fill);
  }
}

}  // namespace
}  // namespace quennath::ui
