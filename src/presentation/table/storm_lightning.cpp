/*
 * Works out the lightning from the clock alone: a slot's strike follows from its index and the
 * number of its current cycle, so nothing is carried from frame to frame. Each update, `Tick`
 * derives the strikes, hands them to the storm material and passes the strongest glow to the table
 * lighting. `Swell` shapes that slow glow, `Curve` the bolt's much shorter flash. Separately, the
 * signal before a camera draws leads to the `StormCache`.
 */
#include "presentation/table/storm_lightning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "presentation/table/table_detail.h"

namespace quennath::presentation {
namespace {

/// A flash too faint to draw.
constexpr float kUnseenFlash = 0.004f;

/// Draws in [0, 1) from a 32-bit seed; the same seed always gives the same draws.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : state_(seed) {}

  double Next() {
    // SplitMix32: one step of a Weyl sequence, then a mixing of its bits.
    std::uint32_t z = state_ += 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // The top 24 bits over 2^24 give at most 1 - 2^-24, so a draw never reaches 1.
    return (z >> 8) * (1.0 / 16777216.0);
  }

 private:
  std::uint32_t state_;
};

}  // namespace

float StormLightning::Swell(double since) {
  if (since < 0) return 0;
  const double a = std::clamp(4 * since, 0.0, 1.0);
  // A smoothstep: at 0.125 s `a` is 0.5 and so is the rise. The decay stays at 1 until 0.25 s,
  // where the light peaks.
  const double rise = 3 * a * a - 2 * a * a * a;
  return static_cast<float>(rise * std::exp(-std::max(since - 0.25, 0.0) / 0.9));
}

float StormLightning::Curve(double since, double again) {
  if (since < 0) return 0;
  // The flash holds full for 0.07 s, then falls. With `again` at 0.25 it is down to about 0.17
  // when the second flicker lifts it to 0.4.
  const double first = std::exp(-std::max(since - 0.07, 0.0) / 0.1);
  if (again >= 0 && since > again)
    return static_cast<float>(std::max(first, 0.4 * std::exp(-(since - again) / 0.11)));
  return static_cast<float>(first);
}

void StormLightning::Tick(double t) {
  if (!Storm) return;
  // The floor keeps `period`, which is divided by below, above zero.
  const double interval =
      std::max(static_cast<double>(Storm->GetFloat(FlashIntervalProperty)), 0.1);
  const double chance = Storm->GetFloat(FlashChanceProperty);
  float brightest = 0;
  std::array<Vec4, Slots> shown{};
  int shownCount = 0;

  for (int i = 0; i < Slots; ++i) {
    // Unequal periods keep the slots out of step: an interval of 10 s gives 10, 13.7 and 17.4 s.
    const double period = interval * (1 + 0.37 * i);
    const double offset = 1.7 * i;
    const auto cycle = static_cast<std::int64_t>(std::floor((t + offset) / period));
    // Seeded by slot and cycle, so that every frame of one cycle draws the same strike.
    const auto seed =
        static_cast<std::uint32_t>(i) * 104729u + static_cast<std::uint32_t>(cycle) * 7919u;
    Draws draws(seed);
    const double r1 = draws.Next();
    const double r2 = draws.Next();
    const double r3 = draws.Next();
    const double r4 = draws.Next();
    // Drawn last, so that leaving it out changes none of the other draws. The delay lies between
    // 0.2 and 0.32 s.
    const double again = r4 < 0.65 ? draws.Next() * 0.12 + 0.2 : -1;

    // The start falls in the first 60% of the cycle, which leaves the glow time to fade before the
    // next cycle replaces the strike. Slot 0 with a period of 10 s, cycle 2 and `r2` of 0.5 starts
    // at 23 s.
    const double start = period * static_cast<double>(cycle) - offset + period * r2 * 0.6;
    const bool fires = r1 < chance;
    strikes_[i] = Vec4{static_cast<float>(start), static_cast<float>(r3 * 997), fires ? 1 : 0,
                       static_cast<float>(again)};
    if (fires) brightest = std::max(brightest, Swell(t - start));
    if (const float flash = fires ? Curve(t - start, again) : 0; flash > kUnseenFlash) {
      // Visible strikes are packed to the front, with the flash in place of the 1 that marks a
      // firing strike.
      shown[shownCount] = strikes_[i];
      shown[shownCount++].z = flash;
    }
  }

  Storm->Set(StrikesProperty, std::span<const Vec4>(strikes_));
  Storm->Set(StormTimeProperty, static_cast<float>(t));
  Storm->Set(ShownStrikesProperty, std::span<const Vec4>(shown));
  Storm->Set(ShownStrikeCountProperty, static_cast<float>(shownCount));
  Storm->SetKeyword(StrikingKeyword, shownCount > 0);
  brightness_ = brightest;
  if (Lighting) Lighting->Flash(Storm->GetColor(BoltGlowProperty), brightest, LightBoost, MatFlash);
}

void StormLightning::OnWake() { loadedAt_ = scene::Time::Now(); }

void StormLightning::OnEnable() {
  connections_.Add(scene::Camera::BeforeDraw(), [this](scene::Camera& camera) { Ahead(camera); });
}

void StormLightning::OnUpdate() { Tick((scene::Time::Now() - loadedAt_).count()); }

void StormLightning::OnDisable() {
  // The connection goes first, since a camera drawing later would make the cache anew.
  connections_.Clear();
  cache_.reset();
  if (Lighting) Lighting->Flash(Color::Black(), 0, LightBoost, MatFlash);
}

void StormLightning::Ahead(scene::Camera& camera) {
  if (!TableDetail::Reduced()) return;
  if (&camera != scene::Camera::Main() || &camera.Owner().Scene() != &Owner().Scene()) return;
  if (!cache_) cache_ = std::make_unique<StormCache>();
  cache_->Record(camera);
}

}  // namespace quennath::presentation
