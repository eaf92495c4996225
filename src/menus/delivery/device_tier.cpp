/*
 * Chooses between the two tiers from the override held in process state or, without one, from the
 * platform, memory and graphics API read at that moment.
 */
#include "menus/delivery/device_tier.h"

#include "core/process_state.h"

namespace quennath::menus {
namespace {

struct TierState {
  std::optional<Tier> override;
};

}  // namespace

Tier DeviceTier::Current() {
  if (const auto forced = Override()) return *forced;
  return Of(host::Device::Platform(), host::Device::MemoryMegabytes(), host::Window::Api());
}

Tier DeviceTier::Of(host::Platform platform, int memoryMegabytes, host::GraphicsApi api) {
  // The limit itself counts as roomy: an iOS device with 5000 MB is standard, one with 4999 is
  // low.
  const bool roomy = memoryMegabytes >= LowMemoryMegabytes;
  switch (platform) {
    case host::Platform::Ios: return roomy ? Tier::Standard : Tier::Low;
    case host::Platform::Android:
      return roomy && api != host::GraphicsApi::OpenGlEs3 ? Tier::Standard : Tier::Low;
    default: return Tier::Standard;
  }
}

std::optional<Tier> DeviceTier::Override() { return ProcessState::Get<TierState>().override; }

void DeviceTier::SetOverride(std::optional<Tier> tier) {
  ProcessState::Get<TierState>().override = tier;
}

std::string_view DeviceTier::Named(Tier tier) { return tier == Tier::Low ? "low" : "standard"; }

}  // namespace quennath::menus
