#include "menus/kit/matchmaking_ramps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/process_state.h"
#include "platform/render/image.h"
#include "platform/ui/element.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

struct Baking {
  std::shared_ptr<render::Texture> Fade, Glow, Sheen, Sweep, Wash, Light;
};

Baking& Kept() { return ProcessState::Get<Baking>(); }

constexpr std::array<RampStop, 2> kFade{{{0, 0}, {1, 1}}};
constexpr std::array<RampStop, 3> kGlow{{{0, 0}, {0.45F, 0}, {1, 1}}};
constexpr std::array<RampStop, 3> kSheen{{{0, 1}, {0.5F, 0}, {1, 0}}};
constexpr std::array<RampStop, 3> kSweep{{{0, 0}, {0.5F, 1}, {1, 0}}};
constexpr std::array<RampStop, 3> kWash{{{0, 1}, {0.55F, 0}, {1, 0}}};
constexpr std::array<RampStop, 3> kLight{{{0, 0}, {0.4F, 0}, {1, 1}}};

}  // namespace

std::shared_ptr<render::Texture> MatchmakingRamps::Fade() {
  return Baked(Kept().Fade, true, kFade);
}
std::shared_ptr<render::Texture> MatchmakingRamps::Glow() {
  return Baked(Kept().Glow, true, kGlow);
}
std::shared_ptr<render::Texture> MatchmakingRamps::Sheen() {
  return Baked(Kept().Sheen, true, kSheen);
}
std::shared_ptr<render::Texture> MatchmakingRamps::Sweep() {
  return Baked(Kept().Sweep, false, kSweep);
}
std::shared_ptr<render::Texture> MatchmakingRamps::Wash() {
  return Baked(Kept().Wash, false, kWash);
}
std::shared_ptr<render::Texture> MatchmakingRamps::Light() {
  return Baked(Kept().Light, true, kLight);
}

void MatchmakingRamps::Wear(ui::Element& element, std::shared_ptr<render::Texture> ramp) {
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(ramp)});
  element.Style().Set(ui::style::BackgroundSize, ui::BackgroundSize{});
  element.Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::NoRepeat);
}

std::shared_ptr<render::Texture> MatchmakingRamps::Baked(std::shared_ptr<render::Texture>& slot,
                                                         bool down,
                                                         std::span<const RampStop> stops) {
  if (slot && !slot->Lost()) return slot;
  render::Image image{.Size = down ? Int2(1, Length) : Int2(Length, 1), .Pixels = {}};
  image.Pixels.reserve(Length);
  for (int i = 0; i < Length; ++i) {
    const float along = (static_cast<float>(i) + 0.5F) / Length;
    // A texture's first row is its bottom one, so a ramp that runs down is laid in from its end.
    const float alpha = AlphaAt(stops, down ? 1 - along : along);
    image.Pixels.push_back({255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
  }
  slot = render::Texture::FromImage(image, {.Name = std::string(TextureName),
                                            .Mips = 1,
                                            .Filter = render::Filter::Bilinear,
                                            .Wrap = render::Wrap::Clamp});
  return slot;
}

float MatchmakingRamps::AlphaAt(std::span<const RampStop> stops, float at) {
  if (stops.empty()) return 0;
  if (at <= stops.front().At) return stops.front().Alpha;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const RampStop& a = stops[i - 1];
    const RampStop& b = stops[i];
    if (at <= b.At) {
      const float span = b.At - a.At;
      return span > 0 ? a.Alpha + (b.Alpha - a.Alpha) * (at - a.At) / span : b.Alpha;
    }
  }
  return stops.back().Alpha;
}

}  // namespace quennath::menus
