/*
 * Supplies the white alpha ramps from slots shared by the whole process. Each named ramp hands
 * `Baked` its slot, its direction and its stops; `Baked` returns the stored texture or fills the
 * slot anew, and `Wear` puts the result on an element.
 */
#include "menus/kit/matchmaking_ramps.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "menus/kit/binder_art.h"
#include "platform/math/color.h"
#include "platform/ui/element.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

struct Baking {
  std::shared_ptr<render::Texture> Fade, Glow, Sheen, Sweep, Wash, Light;
};

// Returned by reference, because `Baked` writes the new texture straight into the slot.
Baking& Kept() { return ProcessState::Get<Baking>(); }

constexpr std::array<RampStop, 2> kFade{{{0, 0}, {1, 1}}};
// Two keys of alpha 0 keep the first 45% clear, and the ramp then climbs to full at the end.
constexpr std::array<RampStop, 3> kGlow{{{0, 0}, {0.45F, 0}, {1, 1}}};
constexpr std::array<RampStop, 3> kSheen{{{0, 1}, {0.5F, 0}, {1, 0}}};
// Clear at both ends and full in the middle, the reverse of a ramp that starts at 1.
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
  BinderArt::Stretch(element);
}

std::shared_ptr<render::Texture> MatchmakingRamps::Baked(std::shared_ptr<render::Texture>& slot,
                                                         bool down,
                                                         std::span<const RampStop> stops) {
  // An empty slot and a lost texture take the same path. Baking again replaces only the slot's
  // pointer, so a caller that kept the earlier one has to ask again.
  if (slot && !slot->Lost()) return slot;
  std::vector<std::pair<float, Color>> keys;
  keys.reserve(stops.size());
  for (const RampStop& stop : stops)
    keys.emplace_back(stop.At, Color::White().WithAlpha(stop.Alpha));
  slot = BinderArt::Baked(BinderArt::Ramp(keys), false, down);
  slot->Rename(std::string(TextureName));
  return slot;
}

}  // namespace quennath::menus
