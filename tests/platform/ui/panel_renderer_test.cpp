/*
 * Checks what the panel renderer puts on the screen and how much work it spends on it. Tests build
 * boxes, run frames and compare pixels or the sum of red with areas worked out by hand. Others
 * compare the number of draws or paints, since a still, covered or unchanged scene should cost
 * less than a new one. The last ones let a painter change or destroy what is being drawn.
 */
#include "platform/ui/panel_renderer.h"

#include <memory>
#include <span>

#include "painted_panel.h"
#include "platform/render/texture.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {
namespace {

using PanelDrawing = PaintedPanel;

TEST_F(PanelDrawing, HiddenOverflowClipsUnderRadiiTransformsAndOtherClips) {
  const Ref<> outer = Box({50, 50, 100, 100}, "overflow: hidden; rotate: 30deg");
  const Ref<> inner = Box({50, 0, 100, 100}, "overflow: hidden; border-radius: 50%", outer.get());
  Box({-200, -200, 500, 500}, "background: #f00", inner.get());
  Frames();
  // The circle of radius 50 covers 7854 pixels, and the outer box cuts off its right half.
  // Rotation leaves the area as it is.
  EXPECT_NEAR(Red(), 7854 / 2, 20);

  inner->Style().SetBorderWidth(10);
  Frames();
  // The border narrows the clip to a radius of 40, an area of 5027, again halved.
  EXPECT_NEAR(Red(), 5027 / 2, 20);
}

TEST_F(PanelDrawing, WhatScrollsIntoSightIsDrawn) {
  const Ref<> port = Box({0, 0, 100, 100}, "overflow: hidden");
  const Ref<> content = Box({0, 0, 10, 10}, {}, port.get());
  Box({0, 500, 20, 20}, "background: #f00", content.get());
  EXPECT_EQ(Frames(2), 0);
  // The box at 500 moves to 90 and is 20 high, so the port, which ends at 100, shows 10 rows of 20
  // pixels. Before the move it lay wholly outside and cost no draw.
  content->Style().Set(style::Translate, {0, -410});
  Frames();
  EXPECT_NEAR(Red(), 200, 0.1);
}

TEST_F(PanelDrawing, OpacityFadesAGroupAsOne) {
  const Ref<> group = Box({10, 20, 100, 100}, "background: #f00; opacity: 0.5");
  const Ref<> child = Box({50, 50, 100, 100}, "background: #0f0", group.get());
  Frames();
  EXPECT_THAT(At(10, 20), IsPixel(128, 0, 0));
  // Here the child covers the group's own red. Faded as one, the pixel is half of green; faded one
  // by one, red would shine through the child.
  EXPECT_THAT(At(80, 90), IsPixel(0, 128, 0));
  // The child reaches from 60 to 160 and from 70 to 170, so this is its last pixel, outside the
  // group's box but still faded with it.
  EXPECT_THAT(At(159, 169), IsPixel(0, 128, 0));

  group->Style().Set(style::Opacity, 0.25f);
  EXPECT_EQ(Frames(), 1);
  EXPECT_THAT(At(80, 90), IsPixel(0, 64, 0));

  child->Style().Set(style::BackgroundColor, Color::White());
  Frames();
  EXPECT_THAT(At(80, 90), IsPixel(64, 64, 64));
}

TEST_F(PanelDrawing, DrawsAreSharedWithoutChangingWhatLiesOnTop) {
  for (float row = 0; row < 8; ++row)
    Box<Label>({0, row * 32, 100, 30}, "background: #008")->SetText("Row");
  // Eight backgrounds and eight texts share two draws, because the rows do not overlap. The
  // backgrounds hold no red, so the red that follows comes from the text.
  EXPECT_EQ(Frames(), 2);
  EXPECT_GT(Red(), 100);

  // This box covers the texts, so it must not be merged into the earlier draw of backgrounds
  // beneath them.
  Box({0, 0, 100, 256}, "background: #008");
  Frames();
  EXPECT_EQ(Red(), 0);

  Box({0, 0, 256, 256}, "background: #040");
  // An opaque box over the whole panel leaves nothing else worth drawing.
  EXPECT_EQ(Frames(), 1);
}

TEST_F(PanelDrawing, AnElementPaintsAgainOnlyWhenItMust) {
  int paints = 0;
  const Ref<> element = Painter([&](Canvas&) { ++paints; });
  Frames(2);
  element->Style().Set(style::Rotate, 10);
  element->Style().Set(style::Opacity, 0.5f);
  Frames();
  // Rotation and opacity reuse what was painted. The request to repaint and the new width below
  // add one paint each, which makes three.
  EXPECT_EQ(paints, 1);
  element->Repaint();
  Frames();
  element->Style().Set(style::Width, 20);
  Frames();
  EXPECT_EQ(paints, 3);
}

TEST_F(PanelDrawing, WhatStandsStillBecomesOneDrawAndStillFollowsChanges) {
  const auto texture = render::Texture::FromImage(render::Image::Filled({1, 1}, {255, 0, 0, 255}));
  Ref<> last;
  for (float index = 0; index < 16; ++index) {
    last = Box({10 + index * 9, 20 + index * 11, 60, 40},
               "background: #123c; border: 1px solid #fc6; border-radius: 9px;"
               "box-shadow: 0 2px 6px #48f8");
  }
  Box({200, 10, 20, 20})->Style().Set(style::BackgroundImage, texture);
  EXPECT_GT(Frames(), 16);
  const render::Image direct = shown;
  // After enough frames without a change, more than 16 draws shrink to one, whose picture may
  // differ from the direct one by rounding of up to 4 per channel.
  EXPECT_EQ(Frames(12), 1);
  EXPECT_LE(LargestDifferenceFrom(direct), 4);

  const Rgba8 green{0, 255, 0, 255};
  // The upload changes no element, so the renderer has to notice the texture's new content by
  // itself.
  texture->Upload(std::as_bytes(std::span(&green, 1)));
  Frames();
  EXPECT_THAT(At(210, 20), IsPixel(0, 255, 0));

  Frames(12);
  last->RemoveFromParent();
  Frames();
  // The last box spans 145 to 205 by 185 to 225. This pixel lies just outside its rounded corner,
  // where its shadow falls, so the shadow has to go along with the box.
  EXPECT_THAT(At(204, 222), IsPixel(0, 0, 0));
}

TEST_F(PanelDrawing, AnElementThatLeavesLetsGoOfWhatItPaintedWith) {
  auto texture = render::Texture::Create({});
  const std::weak_ptr<render::Texture> watched = texture;
  // The painter captures the texture by reference and so does not own it. Once the test resets its
  // own pointer, only something kept from painting could hold the texture, even though `element`
  // is still alive.
  const Ref<> element = Painter([&](Canvas& on) { on.Picture(texture, {0, 0, 9, 9}); });
  Frames();
  element->RemoveFromParent();
  texture.reset();
  Frames();
  EXPECT_TRUE(watched.expired());
}

TEST_F(PanelDrawing, ATargetIsDrawnAtItsScaleAndOnlyWhenItWouldDiffer) {
  const auto film = render::Texture::Create({.Size = {40, 40}, .Premultiplied = true});
  panel.SetSettings({.Mode = ScaleMode::ConstantPixels, .Scale = 2, .Target = film});
  Box({0, 0, 10, 10}, "background: #ff000080");
  EXPECT_EQ(Frames(), 1);
  // At scale 2 the box covers 20 by 20 pixels at the top. Rows are read from the bottom, so in a
  // target 40 high it fills rows 20 to 39, and row 19 stays clear. Red is 128 because the colour
  // is multiplied by its alpha.
  EXPECT_THAT(film->ReadBack().At(19, 20), IsPixel(128, 0, 0, 128));
  EXPECT_THAT(film->ReadBack().At(19, 19), IsPixel(0, 0, 0, 0));
  EXPECT_EQ(Frames(), 0);
  film->Release();
  // Releasing the target loses its content, so the unchanged panel has to be drawn once more.
  EXPECT_EQ(Frames(), 1);
}

TEST_F(PanelDrawing, APanelKnowsWhenItShowsNothing) {
  const auto film = render::Texture::Create({.Size = {40, 40}, .Premultiplied = true});
  panel.SetSettings({.Mode = ScaleMode::ConstantPixels, .Target = film});
  const Ref<> holder = Box({0, 0, 20, 20}, {});
  const Ref<> mark = Box({0, 0, 10, 10}, "background: #ff0000; opacity: 0", holder.get());
  Frames();
  EXPECT_TRUE(panel.Renderer().ShowsNothing()) << "a bare box and a transparent one";
  mark->Style().Set(style::Opacity, 1.f);
  Frames();
  EXPECT_FALSE(panel.Renderer().ShowsNothing());
  mark->SetShown(false);
  Frames();
  EXPECT_TRUE(panel.Renderer().ShowsNothing());
}

TEST_F(PanelDrawing, HidingTheRootHidesEverything) {
  Box({0, 0, 10, 10}, "background: #f00");
  Frames(2);
  panel.Root().SetShown(false);
  Frames();
  EXPECT_EQ(Red(), 0);
  panel.Root().SetShown(true);
  Frames();
  EXPECT_NEAR(Red(), 100, 0.1);
}

TEST_F(PanelDrawing, APainterMayRestyleItsElementAndReplaceItself) {
  const auto label = Box<Label>({0, 0, 100, 40}, "color: #f00");
  label->SetText("Hello");
  label->SetPainter([&label = *label, box = Rect{0, 50, 10, 10}](Canvas& canvas) {
    // `box` is read from the closure after this line, so the renderer must keep the running
    // painter alive although the element has dropped it.
    label.SetPainter(nullptr);
    label.Style().Set(style::Color, Color::Black());
    label.MeasureText("Hello");
    canvas.Fill(box, Color::White());
  });
  Frames();
  EXPECT_NEAR(Red({0, 50, 10, 10}), 100, 0.1);
  Frames();
  // The text is black by now and the white box has lost its painter, so no red is left.
  EXPECT_EQ(Red(), 0);
}

TEST_F(PanelDrawing, APainterMayDestroyItsPanel) {
  auto doomed = std::make_unique<Panel>();
  int painted = 0;
  for (int count = 0; count < 2; ++count) {
    const Ref<> element = Box({0, 0, 50, 50}, "background: #f00", &doomed->Root());
    element->SetPainter([&](Canvas&) {
      // The counter is reached through the closure after the panel is gone, so the closure must
      // outlive the panel. Whichever painter runs first, the other must not run, hence a count of
      // one.
      doomed.reset();
      ++painted;
    });
  }
  // Painting has to wait for Draw: `doomed` is used again after Update.
  doomed->Update();
  doomed->Renderer().Draw();
  EXPECT_EQ(painted, 1);
}

}  // namespace
}  // namespace quennath::ui
