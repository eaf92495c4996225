#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "live_card_fixtures.h"
#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/ui/frame.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "rules/cards/card_set.h"
#include "support/graphics/graphics_test.h"

namespace quennath::presentation {
namespace {

// Returns a reference into the catalogue's list, to the first entry of that name; a missing name
// throws, so a test never runs on the wrong card.
const wire::CatalogueEntry& CardNamed(std::string_view name) {
  for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings)
    if (entry.Name == name) return entry;
  throw std::logic_error("no card " + std::string(name));
}

// Looks at direct children only.
int LiveCardsIn(const ui::Element& leaf) {
  int count = 0;
  for (const ui::Ref<>& child : leaf.Children())
    count += dynamic_cast<const LiveCardElement*>(child.get()) != nullptr;
  return count;
}

/// Two tiles of the shipped component side by side, drawing their cards for real.
class MenuCardLiveTest : public GraphicsTest {
 protected:
  // Runs after the members are built, so both faces already stand over their trees when these join
  // the panel. A width of 100 makes each slot 140 high.
  MenuCardLiveTest() {
    MountLiveCardTemplates();
    for (const ui::Ref<>& tree : {first, second}) {
      panel.Root().Add(tree);
      MenuCardFace::Size(*tree->Find("slot"), 100);
    }
    Frame();
  }
  ~MenuCardLiveTest() override {
    panel.Root().Clear();
    Frame();
  }

  // Panels are updated before they are drawn, so drawing uses the current layout. Art is pumped
  // last, so what it brings can show in the next frame at the earliest.
  void Frame() {
    clock.Advance(Seconds{0.01});
    ui::UpdatePanels();
    render::Device::BeginFrame();
    panel.Renderer().Draw();
    CardArt::Pump();
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels, .Clear = Color::Black()}};
  // The trees must stay declared before the faces, which are built over them in member order.
  ui::Ref<> first = ui::Instantiate("components/CardTile.xml");
  ui::Ref<> second = ui::Instantiate("components/CardTile.xml");
  MenuCardFace left{first, CardFaceMode::Tile, {}};
  MenuCardFace right{second, CardFaceMode::Tile, {}};
  const wire::CatalogueEntry& wolf = CardNamed("Alpha Wolf");
};

TEST_F(MenuCardLiveTest, ATileShowsItsCardAsALiveCardAndTradesItWithoutDrawingAgain) {
  const std::shared_ptr<render::Texture> art = render::Texture::Grey();
  left.Show(wolf, art, wire::Finish::NonFoil);
  Frame();
  ASSERT_NE(left.Live(), nullptr);
  EXPECT_EQ(left.Live()->Printing(), wolf);
  EXPECT_EQ(left.Live()->Art(), art);
  EXPECT_TRUE(left.HasArt());
  EXPECT_EQ(right.Live(), nullptr);
  // Kept only for its address: after the trade the right tile shows the same printing and art
  // through a different element.
  const LiveCardElement* drawn = left.Live();

  left.Trade(right);
  Frame();
  EXPECT_EQ(left.Live(), nullptr);
  EXPECT_EQ(LiveCardsIn(left.ArtLeaf()), 0);
  ASSERT_NE(right.Live(), nullptr);
  EXPECT_NE(right.Live(), drawn);
  EXPECT_EQ(right.Live()->Printing(), wolf);
  EXPECT_EQ(right.Live()->Art(), art);
  EXPECT_TRUE(right.Shows(wolf, wire::Finish::NonFoil));

  right.ShowNothing();
  Frame();
  EXPECT_EQ(LiveCardsIn(right.ArtLeaf()), 0);
  EXPECT_FALSE(right.HasArt());
}

}  // namespace
}  // namespace quennath::presentation
