#include "presentation/board/detail/lifted.h"

#include <algorithm>
#include <unordered_map>

#include "core/process_state.h"

namespace quennath::presentation::detail {
namespace {

/// How many stages hold each renderer switched off, by the renderer's identity.
struct Holds {
  std::unordered_map<scene::Identity, int> Count;
};

}  // namespace

void Lifted::Lift(scene::Object& card) {
  auto& holds = ProcessState::Get<Holds>().Count;
  for (scene::MeshRenderer* renderer : card.FindAllBelow<scene::MeshRenderer>()) {
    const scene::Handle<scene::MeshRenderer> handle(*renderer);
    if (std::ranges::find(held_, handle) != held_.end()) continue;
    const auto held = holds.find(renderer->Id());
    if (held != holds.end()) {
      ++held->second;
    } else if (renderer->Suppressed) {
      continue;
    } else {
      holds.emplace(renderer->Id(), 1);
      renderer->Suppressed = true;
    }
    held_.push_back(handle);
  }
}

void Lifted::Unlift() {
  Holds* holds = ProcessState::Find<Holds>();
  for (const auto& handle : held_) {
    bool last = true;
    if (holds) {
      if (const auto held = holds->Count.find(handle.Id()); held != holds->Count.end()) {
        last = --held->second <= 0;
        if (last) holds->Count.erase(held);
      }
    }
    if (last && handle) handle->Suppressed = false;
  }
  held_.clear();
}

}  // namespace quennath::presentation::detail
