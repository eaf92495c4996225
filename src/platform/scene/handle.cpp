#include "platform/scene/handle.h"

#include <deque>
#include <vector>

#include "core/errors.h"

namespace quennath::scene {
namespace {

struct Cells {
  Identity* Take() {
    if (Free.empty()) return &All.emplace_back();
    Identity* cell = Free.back();
    Free.pop_back();
    return cell;
  }

  std::deque<Identity> All;
  std::vector<Identity*> Free;
  Identity Latest = 0;
};

/// Not process state, and never destroyed: a handle may outlive a reset and must still test false.
Cells& TheCells() {
  static Cells& cells = *new Cells;
  return cells;
}

}  // namespace

Tracked::Tracked() : id_(++TheCells().Latest), occupant_(TheCells().Take()) { *occupant_ = id_; }

Tracked::~Tracked() {
  Expire();
  TheCells().Free.push_back(occupant_);
}

void ThrowEmptyHandle() {
  throw InvalidOperationError("A handle was used that is empty or whose target was destroyed.");
}

}  // namespace quennath::scene
