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
    if (std::ranges::find(held_, handle) == held_.end()) {
      // Off for a reason of its own, as a deck drawn in one batch is: not a stage's to hold.
      if (!holds.contains(renderer->Id()) && renderer->Suppressed) continue;
      ++holds[renderer->Id()];
      held_.push_back(handle);
    }
    // What was switched back on under the card, as a stack badge that came back down from the
    // cast stage is, goes off again.
    renderer->Suppressed = true;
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
