/*
 * Checks how a touch screen's density and size in pixels become a panel scale and a set of touch
 * classes on its root. The arithmetic is tested first through plain functions, then through Lay,
 * Mark, Scale and Prepare, which write to a panel. Sizes are in units: a unit is 0.75 pixels at
 * 160 dpi and grows with the density, unless the screen would then be wider than 1344 units. Mark
 * and Size depend on a panel that has been laid out, so those tests call Update at chosen moments.
 */
#include "presentation/services/touch_layout.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/simulation.h"
#include "platform/host/window.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::UnorderedElementsAreArray;

// Collects the plain touch class as well as those that extend it. The order is whatever the
// element gives, so callers compare without regard to order.
std::vector<std::string> TouchClasses(const ui::Element& root) {
  std::vector<std::string> classes;
  for (const std::string& name : root.Classes())
    if (name.starts_with("touch")) classes.push_back(name);
  return classes;
}

TEST(TouchLayout, PixelsPerUnitFollowTheDensityOrAssume420Dpi) {
  EXPECT_FLOAT_EQ(TouchLayout::PixelsPerUnit(160), 0.75f);
  // Zero, negative, infinite and NaN densities all fall back to 420 dpi, where a unit is 0.75 *
  // 420 / 160 = 1.96875 pixels.
  for (const float unusable : {0.f, -3.f, INFINITY, NAN}) {
    EXPECT_FLOAT_EQ(TouchLayout::PixelsPerUnit(unusable), 1.96875f) << unusable;
    EXPECT_FLOAT_EQ(TouchLayout::Density(unusable), 420) << unusable;
  }
  // The slop is 8 pixels at 160 dpi and grows with the density: the fallback of 420 gives 8 * 420
  // / 160 = 21.
  EXPECT_FLOAT_EQ(TouchLayout::SlopPixels(160), 8);
  EXPECT_FLOAT_EQ(TouchLayout::SlopPixels(0), 21);
}

TEST(TouchLayout, AWideScreenIsScaledUpSoThatItSpansAtMost1344Units) {
  // At 0.75 pixels to the unit, 2560 pixels would be about 3413 units, so the unit grows to 2560 /
  // 1344 = 1.9048 pixels. At 420 dpi, 2400 pixels are about 1219 units and the density's own scale
  // stands.
  EXPECT_THAT(TouchLayout::PixelsPerUnit(160, 2560), FloatNear(1.9048f, 1e-4f));
  EXPECT_TRUE(TouchLayout::Scaled(160, 2560));
  EXPECT_FLOAT_EQ(TouchLayout::PixelsPerUnit(420, 2400), 1.96875f);
  EXPECT_FALSE(TouchLayout::Scaled(420, 2400));
  EXPECT_THAT(TouchLayout::SlopUnits(160, 2560), FloatNear(8 / 1.9048f, 1e-3f));
}

TEST(TouchLayout, TheSlopInAPanelsUnitsTakesItsWidthWhenThereIsOne) {
  // A screen of 2000 pixels over a panel of 1000 units has 2 pixels to the unit, so 8 pixels of
  // slop are 4 units. If either width is zero the ratio cannot be formed, and the panel's width is
  // ignored.
  EXPECT_FLOAT_EQ(TouchLayout::SlopUnits(160, 2000, 1000), 4);
  EXPECT_FLOAT_EQ(TouchLayout::SlopUnits(160, 2000, 0), TouchLayout::SlopUnits(160, 2000));
  EXPECT_FLOAT_EQ(TouchLayout::SlopUnits(160, 0, 1000), TouchLayout::SlopUnits(160, 0));
  EXPECT_TRUE(std::isnan(TouchLayout::DpPerUnitOf(nullptr, 2000, 160)));

  ui::Panel panel;
  // Before the first Update the panel has no width, and the answer is NaN as it is for a null
  // panel.
  EXPECT_TRUE(std::isnan(TouchLayout::DpPerUnitOf(&panel, 2688, 320)));
  panel.Update();
  ASSERT_FLOAT_EQ(panel.Root().Layout().Width, 1344);
  // 2688 pixels over 1344 units are 2 pixels to the unit, and at 320 dpi a dp is 2 pixels as well,
  // giving 1. A density of 0 counts as 420, giving 2 * 160 / 420.
  EXPECT_FLOAT_EQ(TouchLayout::DpPerUnitOf(&panel, 2688, 320), 1);
  EXPECT_FLOAT_EQ(TouchLayout::DpPerUnitOf(&panel, 2688, 0), 320 / 420.f);
}

TEST(TouchLayout, APhoneWhoseMenusWouldBeShortKeepsThemAtTheAuthoredScale) {
  // 1080 pixels at 1.96875 to the unit are 549 units: phone menus, while the duel is scaled.
  ui::Panel menus;
  ui::Panel duel;
  // The two calls differ in their last argument alone, which is true for menus.
  TouchLayout::Lay(&menus, &menus.Root(), 420, 2400, 1080, true);
  TouchLayout::Lay(&duel, &duel.Root(), 420, 2400, 1080, false);

  EXPECT_THAT(TouchClasses(menus.Root()), UnorderedElementsAreArray({"touch", "touch--phone"}));
  EXPECT_EQ(menus.Settings().Mode, ui::ScaleMode::FitReference);
  EXPECT_THAT(TouchClasses(duel.Root()), UnorderedElementsAreArray({"touch", "touch--density"}));
  EXPECT_EQ(duel.Settings().Mode, ui::ScaleMode::ConstantPixels);
  EXPECT_FLOAT_EQ(duel.Settings().Scale, 1.96875f);

  const ui::Ref<> inside = ui::Make();
  duel.Root().Add(inside);
  // Both roots carry the plain touch class, so On must look for more than that: it holds beneath
  // the density-scaled duel and not beneath the phone menus.
  EXPECT_TRUE(TouchLayout::On(*inside));
  menus.Root().Add(ui::Make());
  EXPECT_FALSE(TouchLayout::On(*menus.Root().Children()[0]));
}

TEST(TouchLayout, TallAndRoomyBeginExactlyAtTheirHeights) {
  // At 160 dpi a unit is 0.75 pixels, so 675 pixels are 900 units and 825 are 1100.
  struct Case {
    float TallPixels;
    std::vector<std::string> Classes;
  };
  // 674 pixels are about 898.7 units, just short of tall. The width of 1000 pixels is about 1333
  // units, under 1344, so the scaled class stays out of these cases.
  const Case cases[] = {
      {674, {"touch", "touch--density"}},
      {675, {"touch", "touch--density", "touch--tall"}},
      {825, {"touch", "touch--density", "touch--tall", "touch--roomy"}},
  };
  for (const Case& each : cases) {
    ui::Panel panel;
    ui::Element& root = panel.Root();
    // A class left from an earlier layout must be gone after Lay, so the phone class is put on
    // first.
    root.AddClass("touch--phone");
    TouchLayout::Lay(&panel, &root, 160, 1000, each.TallPixels, false);
    EXPECT_THAT(TouchClasses(root), UnorderedElementsAreArray(each.Classes)) << each.TallPixels;
  }
  ui::Panel wide;
  TouchLayout::Lay(&wide, &wide.Root(), 160, 2560, 1440, false);
  EXPECT_TRUE(wide.Root().HasClass("touch--scaled"));
}

TEST(TouchLayout, TheClassesFollowTheLaidOutPanelAsItIsResized) {
  host::Window::Resize({2687, 2000});
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels, .Scale = 2}};
  panel.Update();
  TouchLayout::Mark(&panel.Root(), true, true);
  // 1343.5 units wide and 1000 high.
  EXPECT_THAT(
      TouchClasses(panel.Root()),
      UnorderedElementsAreArray({"touch", "touch--density", "touch--tall", "touch--scaled"}));

  // Mark is not called again: an Update after the resize is enough to change the classes. The
  // panel is now 1000 units wide, so it loses the scaled class, and 1200 high, so it becomes
  // roomy.
  host::Window::Resize({2000, 2400});
  panel.Update();
  EXPECT_THAT(
      TouchClasses(panel.Root()),
      UnorderedElementsAreArray({"touch", "touch--density", "touch--tall", "touch--roomy"}));

  // Marking with false strips the classes and also ends the following, which the resize after it
  // confirms.
  TouchLayout::Mark(&panel.Root(), false, true);
  EXPECT_THAT(TouchClasses(panel.Root()), testing::IsEmpty());
  host::Window::Resize({2687, 2000});
  panel.Update();
  EXPECT_THAT(TouchClasses(panel.Root()), testing::IsEmpty());
  // The window is shared by whatever runs later in this process, so it is not left at the size
  // used above.
  host::Window::Resize({1344, 840});
}

TEST(TouchLayout, APanelThatIsNotLaidOutKeepsItsClasses) {
  ui::Panel panel;
  panel.Root().AddClass("touch--roomy");
  // No Update has run, so there is no size to judge by, and the class already present is left
  // alone.
  TouchLayout::Mark(&panel.Root(), true, true);
  EXPECT_TRUE(panel.Root().HasClass("touch--roomy"));
  TouchLayout::Size(nullptr);
}

TEST(TouchLayout, TheAuthoredScaleIsKeptOnceAndCanBeRestoredOrCopied) {
  ui::Panel panel{{.Mode = ui::ScaleMode::FitReference, .Scale = 1.5f}};
  TouchLayout::Scale(&panel, 160, 1000);
  // The second call replaces 0.75 with 1.96875 but must not take the first call's scale for the
  // authored one, or Unscale would give back 0.75 instead of 1.5.
  TouchLayout::Scale(&panel, 420, 1000);
  EXPECT_EQ(panel.Settings().Mode, ui::ScaleMode::ConstantPixels);
  EXPECT_FLOAT_EQ(panel.Settings().Scale, 1.96875f);

  // The copy carries the authored settings even though the panel itself is scaled at this point.
  const ui::PanelSettings copy = TouchLayout::Copy(panel);
  EXPECT_EQ(copy.Mode, ui::ScaleMode::FitReference);
  EXPECT_FLOAT_EQ(copy.Scale, 1.5f);

  TouchLayout::Unscale(&panel);
  EXPECT_EQ(panel.Settings().Mode, ui::ScaleMode::FitReference);
  EXPECT_FLOAT_EQ(panel.Settings().Scale, 1.5f);

  // Unscaling a panel that was never scaled has nothing to restore and leaves its settings as they
  // are.
  ui::Panel never{{.Mode = ui::ScaleMode::FitReference, .Scale = 2}};
  TouchLayout::Unscale(&never);
  EXPECT_FLOAT_EQ(never.Settings().Scale, 2);
  TouchLayout::Scale(nullptr, 160, 1000);
}

TEST(TouchLayout, PrepareLaysPanelsOutOnPhonesAlone) {
  ui::Panel desk;
  TouchLayout::Prepare(&desk, true);
  EXPECT_THAT(TouchClasses(desk.Root()), testing::IsEmpty());

  host::DeviceProfile tablet = host::DeviceProfile::Of(host::Platform::Android);
  tablet.ScreenSize = {2560, 1800};
  tablet.Dpi = 160;
  // The simulated device must exist before Prepare is called, since Prepare takes the platform,
  // screen size and density from the host.
  const host::SimulatedDevice device(tablet);
  ui::Panel menus;
  TouchLayout::Prepare(&menus, true);
  EXPECT_THAT(
      TouchClasses(menus.Root()),
      UnorderedElementsAreArray({"touch", "touch--density", "touch--scaled", "touch--tall"}));
  // The width sets the scale as in the wide case above, and 1800 pixels at 1.9048 are 945 units,
  // which is tall but not roomy.
  EXPECT_THAT(menus.Settings().Scale, FloatNear(2560 / 1344.f, 1e-5f));
  EXPECT_THAT(TouchLayout::SlopUnitsHere(&menus), FloatNear(8 * 1344 / 2560.f, 1e-3f));
}

}  // namespace
}  // namespace quennath::presentation
