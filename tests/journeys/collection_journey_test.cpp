// The collection's road through the whole program against a sandbox web API of the test's own:
// from the dashboard to the shelf, a binder opened from its cover, its pages turned by the arrows
// beside the book, by a swipe across it each way and by the arrow keys, a card picked from its
// pocket and inspected large, and back out through the shelf to the dashboard.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menu_journey.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/live/live_card_element.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

using presentation::LiveCardElement;

class CollectionJourneys : public MenuJourney {
 protected:
  /// The first binder on the shelf, the stand-in's base set, fills ten sides of nine pockets.
  static constexpr std::string_view kSecondSpread = "PAGES 2–3 OF 10";
  static constexpr std::string_view kThirdSpread = "PAGES 4–5 OF 10";

  /// Waits out a page turn, which takes seven tenths of a second.
  void Settled() {
    game.Advance(Seconds{0.8});
    game.WaitUntilHidden("Collection/strip-0");
  }

  /// The live card in pocket `k` of the right-hand page, and the printing it shows.
  std::string InPocket(int k) {
    const ui::Ref<> pocket =
        game.Find("Collection/page-right")->Find("pocket-" + std::to_string(k));
    if (!pocket) return "no pocket";
    const ui::Ref<LiveCardElement> live = pocket->Find<LiveCardElement>();
    if (!live || !live->Printing()) return "no card";
    return live->Printing()->Id.Value;
  }

  /// A swipe by pointer `across` panel units sideways, from the middle of `from`.
  void Swipe(const ui::Ref<>& from, float across) {
    game.Drag(game.Beside(from, {0, 0}), game.Beside(from, {across, 0}));
  }
};

TEST_F(CollectionJourneys, OpensABinderTurnsItEveryWayInspectsACardAndBacksOut) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-collection");
  game.WaitUntilShown("Collection/binders");
  const ui::Ref<> cover = game.Find("Collection/binders")->FindByClass("binder-cover");
  ASSERT_TRUE(cover);
  const std::string set = cover->Find<ui::Label>("cover-title")->Text();
  ASSERT_FALSE(set.empty());

  game.Click(cover);
  game.WaitUntilShown("Collection/binder");
  game.WaitUntilHidden("Collection/shelf");
  EXPECT_TRUE(Says("Collection/page-count", "FRONT COVER"));
  EXPECT_TRUE(Says("Collection/subject", set));
  EXPECT_FALSE(game.Find("Collection/turn-back")->IsEnabled());

  // By the arrows beside the book: past the cover to the first spread of pockets.
  game.Click("Collection/turn-on");
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", "PAGE 1 OF 10"));
  game.Click("Collection/turn-on");
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", kSecondSpread));
  game.Click("Collection/turn-back");
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", "PAGE 1 OF 10"));
  game.Click("Collection/turn-on");
  Settled();
  const std::string second = InPocket(0);

  // A swipe leftwards from a card turns on, and one rightwards from the spine between the pages
  // turns back to the very cards it left.
  Swipe(game.Find("Collection/page-right")->Find("pocket-4"), -240);
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", kThirdSpread));
  EXPECT_NE(InPocket(0), second);
  Swipe(game.Find("Collection/spine"), +240);
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", kSecondSpread));
  EXPECT_EQ(InPocket(0), second);
  EXPECT_FALSE(game.IsShown("Collection/inspect")) << "the press that began a swipe picks no card";

  // The arrow keys.
  game.PressKey(host::Key::Right);
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", kThirdSpread));
  game.PressKey(host::Key::Left);
  Settled();
  EXPECT_TRUE(Says("Collection/page-count", kSecondSpread));

  // A click on a pocket stands its card large, the same printing as a live card of its own.
  ASSERT_NE(second, "no card");
  const ui::Ref<> pocket = game.Find("Collection/page-right")->Find("pocket-0");
  game.Click(pocket);
  game.WaitUntilShown("Collection/inspect");
  const ui::Ref<LiveCardElement> large =
      game.Find("Collection/inspect-card")->Find<LiveCardElement>();
  ASSERT_TRUE(large);
  ASSERT_TRUE(large->Printing());
  EXPECT_EQ(large->Printing()->Id.Value, second);
  EXPECT_FALSE(Text("Collection/inspect-name").empty());
  EXPECT_GT(large->Layout().Width,
            game.Find("Collection/page-right")->Find("pocket-0")->Layout().Width);

  // While the card is up the keys turn nothing, and its close button puts it away.
  game.PressKey(host::Key::Right);
  game.Advance(Seconds{0.8});
  EXPECT_TRUE(Says("Collection/page-count", kSecondSpread));
  game.Click("Collection/inspect-close");
  game.WaitUntilHidden("Collection/inspect");
  EXPECT_FALSE(game.Find("Collection/inspect-card")->Find<LiveCardElement>());

  // Back closes the binder onto the shelf, and then leaves for the dashboard.
  game.Click("Collection/back");
  game.WaitUntilShown("Collection/shelf");
  game.WaitUntilHidden("Collection/binder");
  game.PressKey(host::Key::Escape);
  game.WaitUntilShown("Dashboard/nav-collection");
}

}  // namespace
}  // namespace quennath
