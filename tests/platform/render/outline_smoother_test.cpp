/*
 * Measures outline smoothing by drawing one card at 128 and at 1024 pixels and holding the small
 * film against averages of the large one. A mesh is drawn into a pass, then added to the smoother
 * with the same pass and model matrix, and Apply changes the film. A second scene has nothing to
 * smooth and must stay the same byte for byte.
 */
#include "platform/render/outline_smoother.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "drawing.h"
#include "platform/render/device.h"
#include "support/graphics/graphics_test.h"

namespace quennath::render {
namespace {

Mat4 Tilted(Vec3 place) {
  return glm::rotate(glm::translate(Mat4(1), place), 0.6f, glm::normalize(Vec3(1, 0.2f, 0.3f)));
}

class OutlineSmootherTest : public GraphicsTest {
 protected:
  static PassOptions Looking(const Mat4& projection, std::shared_ptr<Texture> target) {
    // glm's projections look along negative z, so the view flips z: a card at z = 5 lands at -5,
    // between the planes at 1 and 50.
    return {.Targets = {std::move(target)},
            .Clear = Color::Black(),
            .ClearDepth = true,
            .View = glm::scale(Mat4(1), Vec3(1, 1, -1)),
            .Projection = projection};
  }

  static std::shared_ptr<Texture> Film(int side) {
    return Texture::Create({.Size = Int2(side), .Srgb = false, .Depth = true});
  }

  /// The pixels that are far from the mean of their 8 by 8 samples in `fine`.
  static int CountWrongPixels(const Image& image, const Image& fine) {
    int wrong = 0;
    for (int y = 0; y < image.Size.y; ++y) {
      for (int x = 0; x < image.Size.x; ++x) {
        int sum = 0;
        // Sample 13 of pixel (2, 0) is column 5, row 1 of its block: texel (21, 1) of `fine`.
        for (int sample = 0; sample < 64; ++sample)
          sum += fine.At(x * 8 + sample % 8, y * 8 + sample / 8).R;
        // With 32 of 64 samples white the mean is 127, which an unsmoothed 0 or 255 misses by far
        // more than 40.
        wrong += std::abs(image.At(x, y).R - sum / 64) > 40;
      }
    }
    return wrong;
  }

  const Mat4 perspective = glm::perspective(0.8f, 1.f, 1.f, 50.f);
  const std::shared_ptr<Mesh> card = WholeQuad();
  OutlineSmoother smoother;
};

TEST_F(OutlineSmootherTest, ComesCloseToTheTrueCoverageOfATiltedCard) {
  for (const Mat4& projection : {perspective, glm::ortho(-2.f, 2.f, -2.f, 2.f, 1.f, 50.f)}) {
    const Mat4 model = Tilted({0, 0, 5});
    const auto film = Film(128);
    const auto fine = Film(1024);
    Pass(Looking(projection, fine)).Draw(*card, *Unlit(Color::White()), {.Model = model});
    Pass pass(Looking(projection, film));
    pass.Draw(*card, *Unlit(Color::White()), {.Model = model});
    // Unless the plain drawing is clearly wrong, the limit of 8 below proves nothing.
    EXPECT_GT(CountWrongPixels(film->ReadBack(), fine->ReadBack()), 120);

    smoother.Add(pass, *card, model);
    smoother.Apply(pass);
    EXPECT_LT(CountWrongPixels(film->ReadBack(), fine->ReadBack()), 8);
  }
}

TEST_F(OutlineSmootherTest, LeavesAloneWhatCoversAnOutlineAndWhatLiesInsideOne) {
  Image checks = Image::Filled({64, 64}, {0, 0, 0, 255});
  for (std::size_t texel = 0; texel < checks.Pixels.size(); texel += 3)
    checks.Pixels[texel].R = 255;
  const auto patterned = Unlit(Color::White());
  patterned->SetMainTexture(Texture::FromImage(checks, {.Filter = Filter::Nearest}));
  const auto film = Film(128);
  Pass pass(Looking(perspective, film));
  // At distance 2 the view reaches 2 * tan(0.4) = 0.85 from its centre, so this card's edges at 1
  // fall outside the film and it hides the tilted card behind it.
  const Mat4 covering = glm::translate(Mat4(1), Vec3(0, 0, 2));
  for (const Mat4& model : {covering, Tilted({0, 0, 5})}) {
    pass.Draw(*card, *patterned, {.Model = model});
    smoother.Add(pass, *card, model);
  }
  const Image before = film->ReadBack();
  smoother.Apply(pass);
  EXPECT_TRUE(film->ReadBack().Pixels == before.Pixels);
}

}  // namespace
}  // namespace quennath::render
