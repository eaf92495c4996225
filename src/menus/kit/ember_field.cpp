/*
 * Shapes a fixed set of embers once from a seeded generator, then works out each one's place and
 * opacity from the clock alone. `SetTime` and `Advance` change only that clock and ask for a
 * repaint. `Paint` and `At` both go through `EmberPosition`, so they agree for the same size, and
 * any time can be shown without playing up to it.
 */
#include "menus/kit/ember_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "core/errors.h"
#include "platform/math/color.h"
#include "platform/math/interpolation.h"
#include "platform/ui/canvas.h"

namespace quennath::menus {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

/// Uniform in [0, 1), the same on every standard library: the Mersenne twister's output is fixed
/// by its standard, unlike the library's distributions.
class Uniform {
 public:
  explicit Uniform(std::uint32_t seed) : engine_(seed) {}
  // The shift keeps 24 bits, which a float holds exactly, so the largest draw is 16777215 /
  // 16777216. Converting all 32 bits could round up to 1.
  float operator()() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

 private:
  std::mt19937 engine_;
};

/// The draws are taken in the order of `Ember`'s members, one fresh value for each use.
std::vector<Ember> Shape(std::uint32_t seed, int count) {
  Uniform u(seed);
  std::vector<Ember> embers;
  embers.reserve(count);
  for (int i = 0; i < count; ++i) {
    Ember e;
    const float first = u();
    e.Across = (first + u()) / 2 * 0.84f + 0.08f;
    e.Rise = u() * 58 + 42;
    e.Offset = u();
    e.Sway = u() * 26 + 10;
    e.SwayRate = u() * 1.1f + 0.5f;
    e.SwayPhase = u() * kTau;
    e.Flicker = u() * 7 + 5;
    e.Size = u() * 1.8f + 1.1f;
    e.Reach = u() * 0.45f + 0.45f;
    embers.push_back(e);
  }
  return embers;
}

void Circle(ui::Canvas& canvas, Vec2 at, float radius, Color ink, float opacity) {
  canvas.Disc(at, radius, ink.WithAlpha(Clamp01(opacity)));
}

}  // namespace

EmberAt EmberPosition(const Ember& ember, float time, Vec2 size) {
  const float travel = size.y * ember.Reach + 24;
  // A cycle lasts `travel / Rise` seconds: with height 600, `Reach` 0.5 and `Rise` 54, travel is
  // 324 and a cycle takes 6 seconds. Subtracting the floor wraps negative times too: -0.25 becomes
  // 0.75.
  const float cycles = ember.Offset + time / (travel / ember.Rise);
  const float p = Clamp01(cycles - std::floor(cycles));
  const float fadeIn = Clamp01(p / 0.12f);
  // The fades bring the opacity to 0 at both ends of the cycle, which hides the jump from the top
  // back to below the lower edge.
  const float fadeOut = Clamp01((p - 0.45f) / 0.55f);
  EmberAt at;
  at.At.x = size.x * ember.Across + ember.Sway * std::sin(ember.SwayRate * time + ember.SwayPhase) +
            p * ember.Sway * 0.6f;
  at.At.y = size.y + 12 - travel * p;
  at.Opacity = fadeIn * (1 - fadeOut) *
               (0.78f + 0.22f * std::sin(3 * ember.SwayPhase + ember.Flicker * time));
  return at;
}

EmberField::EmberField() : embers_(Shape(Seed, Count)) {
  SetName(std::string(ElementName));
  AddClass(ClassName);
  SetPicking(ui::Picking::Ignore);
}

void EmberField::SetTime(float seconds) {
  if (seconds == time_) return;
  time_ = seconds;
  Repaint();
}

void EmberField::Advance(float seconds) {
  // The negated test also turns away NaN, which would otherwise stay in the clock for good.
  if (!(seconds > 0)) return;
  time_ += seconds;
  Repaint();
}

EmberAt EmberField::At(std::size_t index, Vec2 size) const {
  if (index >= embers_.size())
    throw ArgumentError("index", "The field has no ember " + std::to_string(index) + ".");
  return EmberPosition(embers_[index], time_, size);
}

void EmberField::Paint(ui::Canvas& canvas) {
  const Rect box = ContentRect();
  if (!(box.Width > 0) || !(box.Height > 0)) return;
  const Color c = Resolved().Color;
  const Color glow{c.R + (1 - c.R) * 0.35f, c.G * 0.65f, c.B * 0.65f, 1};
  const Color halo{c.R, c.G, c.B, 1};
  const Color core{c.R + (1 - c.R) * 0.6f, c.G + (1 - c.G) * 0.6f, c.B + (1 - c.B) * 0.6f, 1};
  for (const Ember& ember : embers_) {
    const EmberAt now = EmberPosition(ember, time_, box.Size());
    if (now.Opacity <= 0.01f) continue;
    const Vec2 at = box.Min() + now.At;
    // Widest and faintest first, so the bright core lands on top.
    Circle(canvas, at, ember.Size * 4.2f, glow, now.Opacity * 0.1f);
    Circle(canvas, at, ember.Size * 2.2f, halo, now.Opacity * 0.32f);
    Circle(canvas, at, ember.Size, core, now.Opacity * 0.95f);
  }
}

}  // namespace quennath::menus
