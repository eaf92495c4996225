/*
 * Paints one control at a time into a box and judges it by how much red shows, in the whole
 * picture or in one rectangle of it. A change counts only once Frames() has run.
 */
#include "painted_panel.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"

namespace quennath::ui {
namespace {

using ControlPainting = PaintedPanel;

TEST_F(ControlPainting, AFieldKeepsALongTextWithinItsPadding) {
  const auto field = Box<TextField>({50, 50, 100, 30}, "padding: 0 10px; font-size: 20px;");
  field->SetValue(std::string(50, 'W'));
  Frames();
  EXPECT_GT(Red({60, 50, 80, 30}), 100);
  // Equal counts mean no red lies outside the padding: 50 + 10 to 150 - 10 leaves x from 60 to
  // 140.
  EXPECT_EQ(Red(), Red({60, 50, 80, 30}));
}

TEST_F(ControlPainting, AFieldShowsItsSelectionOnlyWhileItHasTheFocus) {
  const auto field =
      Box<TextField>({0, 0, 200, 30}, "color: black; font-size: 20px; --selection-color: #ff0000;");
  // The text is black, so that red can come only from the selection.
  field->SetValue("chosen");
  field->Focus();
  Frames();
  EXPECT_GT(Red(), 500);
  field->Blur();
  Frames();
  EXPECT_EQ(Red(), 0);
}

TEST_F(ControlPainting, AToggleTicksItsBox) {
  const auto toggle = Box<Toggle>({0, 0, 100, 18});
  Frames();
  EXPECT_EQ(Red({2, 2, 14, 14}), 0);
  toggle->SetValue(true);
  Frames();
  EXPECT_GT(Red({2, 2, 14, 14}), 15);
}

TEST_F(ControlPainting, AnImageIsCentredInItsBox) {
  Box<Image>({0, 0, 100, 40})->SetPicture(render::Texture::White());
  Frames();
  // The square picture takes the full height of 40 and spans x from 30 to 70: 40 * 40 = 1600.
  EXPECT_NEAR(Red({30, 0, 40, 40}), 1600, 5);
  EXPECT_NEAR(Red(), 1600, 5);
}

}  // namespace
}  // namespace quennath::ui
