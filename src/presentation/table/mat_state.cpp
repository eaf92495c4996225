/*
 * Runs a playmat's simulation on the graphics side, with two float textures that take turns as
 * source and target. Step checks their size, draws the next state from the latest, swaps the two
 * and then may draw sprites from the result. Apply hands the outcome to a material or a block, so
 * it belongs after Step if it is to show that step.
 */
#include "presentation/table/mat_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/pass.h"

namespace quennath::presentation {
namespace {

// Null, lost and wrongly sized textures all count as unfit, so one test covers first use, loss and
// a change of size.
bool Fits(const std::shared_ptr<render::Texture>& picture, Int2 size) {
  return picture && !picture->Lost() && picture->Size() == size;
}

}  // namespace

bool MatState::Keeps(const render::Material& material) {
  return material.FindPass(StatePass).has_value();
}

void MatState::SizeTheState(const render::Material& material) {
  const Vec4 asked = material.GetVector(SizeProperty);
  // Fractions are cut off: (128.7, 32) gives 128 by 32. If either side is below 1, both fall back
  // to the default, so (0, 32) gives 64 by 32.
  const Int2 size = asked.x >= 1 && asked.y >= 1
                        ? Int2{static_cast<int>(asked.x), static_cast<int>(asked.y)}
                        : DefaultSize;
  // One unfit picture replaces both, which starts the simulation over from cleared pictures.
  if (Fits(pictures_[0], size) && Fits(pictures_[1], size)) return;
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = render::Texture::Create({.Name = "Playmat's state " + std::to_string(i),
                                            .Size = size,
                                            .Format = render::TextureFormat::Rgba32F,
                                            .Srgb = false,
                                            .Filter = render::Filter::Nearest,
                                            .Wrap = render::Wrap::Clamp});
    // This pass draws nothing and is there for its clear: the next step reads picture 0 as its
    // previous state, so it needs known contents.
    render::Pass clearing({.Targets = {pictures_[i]}, .Clear = Color::Transparent()});
  }
  current_ = 0;
}

void MatState::Step(const render::Material& material, const Vec4& aspect, float time,
                    render::PropertyBlock* block, float detail) {
  const auto pass = material.FindPass(StatePass);
  if (!pass) return;
  SizeTheState(material);
  render::PropertyBlock& values = block ? *block : own_;
  // The latest picture is read while the other is written, as a texture should not be sampled
  // while it is the target. With current_ at 0, the step reads 0, writes 1 and leaves current_ at
  // 1.
  values.Set(PreviousProperty, pictures_[static_cast<std::size_t>(current_)]);
  values.Set(TimeProperty, time);
  values.Set(AspectProperty, aspect);
  {
    render::Pass stepping({.Targets = {pictures_[static_cast<std::size_t>(1 - current_)]}});
    stepping.Cover(material, *pass, &values);
  }
  current_ = 1 - current_;

  const auto sprites = material.FindPass(SpritesPass);
  // Set anew on each step, so that Apply stops offering sprites once a material without their pass
  // is stepped.
  drewSprites_ = sprites.has_value();
  if (sprites) DrawSprites(material, *sprites, values, detail);
}

void MatState::DrawSprites(const render::Material& material, int pass, render::PropertyBlock& block,
                           float detail) {
  Vec2 base = Vec2(DefaultSpritesSize);
  if (material.Has(SpritesSizeProperty)) base = Vec2(material.GetVector(SpritesSizeProperty));
  // Rounded half to even, as the default rounding mode does.
  const Int2 size{std::max(16, static_cast<int>(std::nearbyint(base.x * detail))),
                  std::max(16, static_cast<int>(std::nearbyint(base.y * detail)))};
  if (!Fits(sprites_[0], size) || !Fits(sprites_[1], size)) {
    for (std::size_t i = 0; i < sprites_.size(); ++i)
      sprites_[i] = render::Texture::Create({.Name = "Playmat's sprites " + std::to_string(i),
                                             .Size = size,
                                             .Format = render::TextureFormat::Rgba8,
                                             .Srgb = false,
                                             .Filter = render::Filter::Bilinear,
                                             .Wrap = render::Wrap::Clamp});
  }
  const int instances = static_cast<int>(std::trunc(material.GetFloat(SpritesInstancesProperty)));
  // Step has already swapped the pictures, so the sprites are drawn from the state just made.
  block.Set(StateProperty, Latest());
  block.Set(ReadyProperty, 1.f);
  block.Set(SpritesPixelsProperty,
            Vec4{static_cast<float>(size.x), static_cast<float>(size.y), 0, 0});
  // The pass opens before the count is tested, so with no instances the pictures are still cleared
  // of the last step's sprites.
  render::Pass drawing({.Targets = {sprites_[0], sprites_[1]}, .Clear = Color::Transparent()});
  if (instances > 0)
    drawing.DrawGenerated(material, 6, instances, {.ShaderPass = pass, .Properties = &block});
}

void MatState::Apply(render::Material& material) const {
  material.Set(StateProperty, Latest());
  material.Set(ReadyProperty, Latest() ? 1.f : 0.f);
  if (drewSprites_) {
    material.Set(SpritesProperty, sprites_[0]);
    material.Set(SpriteShadesProperty, sprites_[1]);
  }
  // Without sprites this flag alone changes; textures bound earlier stay on the material.
  material.Set(SpritesReadyProperty, drewSprites_ ? 1.f : 0.f);
}

// Before the first step, the block's state and its ready flag are left as they were, whereas the
// material's overload writes a ready flag of 0.
void MatState::Apply(render::PropertyBlock& block) const {
  if (Latest()) {
    block.Set(StateProperty, Latest());
    block.Set(ReadyProperty, 1.f);
  }
  if (drewSprites_) {
    block.Set(SpritesProperty, sprites_[0]);
    block.Set(SpriteShadesProperty, sprites_[1]);
  }
  block.Set(SpritesReadyProperty, drewSprites_ ? 1.f : 0.f);
}

}  // namespace quennath::presentation
