/*
 * Paints the whole effect as a function of its age, with no per-frame state: the constructor draws
 * each spark's traits once, `Age` turns the clock into `age_` and asks for a repaint, and `Paint`
 * works out glow, burst and drift from that number. A dropped frame therefore changes nothing that
 * follows. `Start` and `Stop` put the start time back to unset, and the next `Age` while playing
 * fills it in.
 */
#include "presentation/motion/outcome_sparks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>

#include "core/errors.h"
#include "platform/ui/canvas.h"

namespace quennath::presentation {
namespace {

// NaN is equal to nothing, itself included, so it must be tested with std::isnan.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
constexpr float kPi = std::numbers::pi_v<float>;

/// Uniform in [0, 1), the same on every standard library.
class Uniform {
 public:
  explicit Uniform(std::uint32_t seed) : engine_(seed) {}
  // A float holds 24 bits exactly, so the top 24 of 32 divide without rounding and the largest
  // result stays below 1.
  float operator()() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

 private:
  std::mt19937 engine_;
};

void Disc(ui::Canvas& canvas, Vec2 at, float radius, Color ink, float alpha) {
  canvas.Disc(at, radius, ink.WithAlpha(std::clamp(alpha, 0.f, 1.f)));
}

}  // namespace

OutcomeSparks::OutcomeSparks(ui::Ref<> layer, ui::Ref<> around, ui::Ref<> shielding)
    : layer_(std::move(layer)),
      around_(std::move(around)),
      shielding_(std::move(shielding)),
      started_(kUnset) {
  if (!layer_) throw ArgumentError("sparks", "The sparks need a layer to paint on.");
  if (!around_) throw ArgumentError("title", "The sparks need an element to burst from.");
  if (!shielding_) throw ArgumentError("buttons", "The sparks need the buttons they keep off.");
  // The order of the draws is part of the look: adding, removing or swapping one shifts the values
  // after it.
  Uniform r(Seed);
  for (int i = 0; i < Burst; ++i) {
    burstAngle_[i] = r() * 2 * kPi;
    burstSpeed_[i] = r() * 420 + 220;
    burstLife_[i] = r() * 1.3f + 1.1f;
    burstSize_[i] = r() * 2.6f + 1.6f;
  }
  for (int i = 0; i < Drift; ++i) {
    driftX_[i] = (r() - 0.5f) * 820;
    driftPeriod_[i] = r() * 2.4f + 2.6f;
    driftPhase_[i] = driftPeriod_[i] * r();
    driftRise_[i] = r() * 60 + 50;
    driftSway_[i] = r() * 18 + 6;
    driftSize_[i] = r() * 2.2f + 1.2f;
  }
  layer_->SetPainter([this](ui::Canvas& canvas) { Paint(canvas); });
}

void OutcomeSparks::Start(bool victory, bool draw) {
  layer_->SetClass(DrawClass, draw);
  layer_->SetClass(VictoryClass, !draw && victory);
  layer_->SetClass(DefeatClass, !draw && !victory);
  playing_ = true;
  age_ = 0;
  started_ = kUnset;
  layer_->Repaint();
}

void OutcomeSparks::Stop() {
  playing_ = false;
  age_ = 0;
  started_ = kUnset;
  layer_->Repaint();
}

void OutcomeSparks::Age(double now) {
  if (!playing_) return;
  if (std::isnan(started_)) started_ = now;
  age_ = static_cast<float>(std::max(0.0, now - started_));
  layer_->Repaint();
}

void OutcomeSparks::Paint(ui::Canvas& canvas) const {
  if (!playing_) return;
  const Rect title = around_->WorldRect();
  if (!(title.Width > 0)) return;
  const Vec2 c = layer_->ToLocal(title.Center());
  const Rect buttons = shielding_->WorldRect();
  Rect shield;
  if (!std::isnan(buttons.Width)) {
    const Vec2 corner = layer_->ToLocal(buttons.Min());
    shield = {corner.x, corner.y, buttons.Width, buttons.Height};
  }
  const Color ink = layer_->Resolved().Color;
  const bool defeat = layer_->HasClass(DefeatClass);
  const float a = age_;

  const float k = std::clamp(a / 0.9f, 0.f, 1.f);
  const float glow = (0.85f + 0.15f * std::sin(1.6f * a)) * 0.011f * k;
  // The centre lies under all 22 faint discs and the rim under one, which fades the glow outwards;
  // at full size the largest is 286 in radius.
  for (int n = 22; n >= 1; --n) Disc(canvas, c, (0.6f + 0.4f * k) * 13 * n, ink, glow);

  if (!defeat) {
    for (int i = 0; i < Burst; ++i) {
      if (!(burstLife_[i] > a)) continue;
      // Distance under drag: it nears speed / 2.4, so 480 ends at 200 and has covered about 182
      // after one second.
      const float d = (1 - std::exp(-2.4f * a)) * burstSpeed_[i] / 2.4f;
      const Vec2 at{c.x + d * std::cos(burstAngle_[i]),
                    c.y + d * std::sin(burstAngle_[i]) + 40 * a * a};
      const float f = 1 - a / burstLife_[i];
      Spark(canvas, at, (0.4f * f + 0.6f) * burstSize_[i], f, ink, shield);
    }
  }

  const float g = std::clamp(a - 0.4f, 0.f, 1.f);
  for (int i = 0; i < Drift; ++i) {
    const float s = a + driftPhase_[i];
    // `q` restarts at 0 every period, and the spark jumps back to its first height; sin(p * pi) is
    // 0 at both ends, so the jump is not seen.
    const float q = std::fmod(s, driftPeriod_[i]);
    const float p = q / driftPeriod_[i];
    const float height = q * driftRise_[i];
    const Vec2 at{c.x + driftX_[i] + driftSway_[i] * std::sin(1.3f * s),
                  defeat ? c.y + height - 170 : c.y + 130 - height};
    Spark(canvas, at, driftSize_[i], g * (defeat ? 0.5f : 0.85f) * std::sin(p * kPi), ink, shield);
  }
}

void OutcomeSparks::Spark(ui::Canvas& canvas, Vec2 at, float size, float alpha, Color ink,
                          const Rect& shield) const {
  if (alpha <= 0.01f) return;
  const float halo = 3.2f * size;
  // The buttons' block is widened by the halo, so the glow round a spark stays off them too, not
  // just its centre.
  if (shield.Width > 0 && shield.Grown(halo).Contains(at)) return;
  Disc(canvas, at, halo, ink, 0.18f * alpha);
  Disc(canvas, at, size, Mix(ink, Color::White().WithAlpha(ink.A), 0.55f), alpha);
}

// The element may outlive the widget: its painting must not call back into it.
OutcomeSparks::~OutcomeSparks() { layer_->SetPainter({}); }

}  // namespace quennath::presentation
