#pragma once

#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"

namespace quennath::presentation::detail {

/// The renderers that a stage switched off under the table card it stands in for. Two stages can
/// stand in for one card at once, as when a card on the cast stage is inspected: a renderer draws
/// again only once every stage that switched it off has let it go. A renderer switched off by
/// anything else is left as it is. Main thread.
class Lifted {
 public:
  Lifted() = default;
  Lifted(const Lifted&) = delete;
  Lifted& operator=(const Lifted&) = delete;
  ~Lifted() { Unlift(); }

  /// Switches off every renderer under `card`, inactive ones included, that this does not hold yet.
  void Lift(scene::Object& card);
  /// Lets go of every renderer this holds; those that no other stage holds draw again.
  void Unlift();

 private:
  std::vector<scene::Handle<scene::MeshRenderer>> held_;
};

}  // namespace quennath::presentation::detail
