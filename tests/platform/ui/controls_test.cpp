/*
 * Shows markup in a panel, sends it clicks and keys, and compares what the controls report, how
 * they are styled and how large they come out. Handlers are connected before the input, since they
 * note only what comes after.
 */
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "played_panel.h"

namespace quennath::ui {
namespace {

using ControlsTest = PlayedPanel;

TEST_F(ControlsTest, AButtonFiresForItsChildrenAndTheKeyboardButNotForAButtonWithin) {
  Show("Button, Label { height: 50px; } #outer { height: 100px; }",
       R"(<Button name="outer"><Label text="Play"/><Button name="inner"/></Button>)");
  Notes fired;
  for (const char* name : {"outer", "inner"})
    Named<Button>(name).Clicked().connect([&fired, name] { fired.push_back(name); });
  // The label fills the upper 50px and the inner button the lower, so y 60 hits the inner button
  // and y 10 the label of the outer one.
  Click({10, 60});
  Click({10, 10});
  // The second click left the focus on the outer button, so the keys go there. The repeated Return
  // adds no note, hence four in all.
  Press(Key::Space);
  Press(Key::KeypadEnter);
  Play(host::KeyInput{.Key = Key::Return, .Repeat = true});
  EXPECT_EQ(fired, (Notes{"inner", "outer", "outer", "outer"}));
}

TEST_F(ControlsTest, AToggleReportsWhatChangesItUnlessThatIsSilent) {
  Show("", R"(<Toggle name="toggle" text="Remember" value="true"/>)");
  Toggle& toggle = Named<Toggle>("toggle");
  const Ref<> mark = toggle.FindByClass("toggle__mark");
  std::vector<bool> values;
  toggle.Changed().connect([&](bool value) { values.push_back(value); });
  EXPECT_EQ(mark->Resolved().Opacity, 1);
  Click({50, 10});
  EXPECT_EQ(mark->Resolved().Opacity, 0);
  Press(Key::Space);
  // Space has already made it true, so this changes nothing and reports nothing.
  toggle.SetValue(true);
  toggle.SetValueSilently(false);
  EXPECT_EQ(values, (std::vector{false, true}));
  EXPECT_FALSE(toggle.Value());
}

TEST_F(ControlsTest, AnImageKeepsItsProportions) {
  Show(
      "Image { align-self: flex-start; } #boxed { width: 100px; height: 100px; } #low { height: "
      "10px; }",
      R"(<Image name="free"/><Image name="boxed"/><Image name="low"/>)");
  for (const auto& image : panel.Root().FindAll<Image>())
    image->SetPicture(render::Texture::Create({.Size = {40, 20}}));
  Frame();
  EXPECT_EQ(Named("free").Layout().Size(), Vec2(40, 20));
  // The picture is twice as wide as it is high, so a height of 10 gives a width of 20.
  EXPECT_EQ(Named("low").Layout().Size(), Vec2(20, 10));
  // A width of 100 gives a height of 50, which leaves 25 above and below.
  EXPECT_EQ(Named<Image>("boxed").PictureRect(), (Rect{0, 25, 100, 50}));
}

}  // namespace
}  // namespace quennath::ui
